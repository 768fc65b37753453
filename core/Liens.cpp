// SPDX-License-Identifier: GPL-3.0-or-later
#include "Liens.h"

#include <system_error>

namespace kwintel {

namespace fs = std::filesystem;

namespace {

// As many links as the system follows in a row before it calls them a loop.
constexpr int LiensEnChaineMax = 40;

} // namespace

std::optional<fs::path> AuBoutDesLiens(const fs::path& chemin) {
    std::error_code erreur;
    if (!fs::is_symlink(fs::symlink_status(chemin, erreur))) return chemin;
    if (fs::exists(fs::status(chemin, erreur))) {
        // What it leads to is there: the system's own answer, or the path as
        // it is where no path names it (a pipe under /proc/self/fd), which
        // the system resolves when it is opened.
        fs::path vrai = fs::canonical(chemin, erreur);
        return erreur ? chemin : vrai;
    }
    if (erreur == std::errc::too_many_symbolic_link_levels) return std::nullopt;
    // A link to a file not made yet: followed by hand to the name it ends on.
    fs::path destination = chemin;
    for (int liens = 0; liens <= LiensEnChaineMax; ++liens) {
        if (!fs::is_symlink(fs::symlink_status(destination, erreur))) return destination;
        const fs::path cible = fs::read_symlink(destination, erreur);
        if (erreur) return destination;
        destination = cible.is_absolute() ? cible : destination.parent_path() / cible;
    }
    return std::nullopt;
}

} // namespace kwintel
