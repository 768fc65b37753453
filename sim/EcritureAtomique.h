// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kwintel {

// A file that is replaced whole or not at all. The text goes to a temporary
// file beside it, which takes the file's place in one rename once all of it
// is on disk: a full disk, a failed write or the end of the program midway
// leave the previous file as it was. An interrupt, a termination or a hang-up
// of the program removes the temporary file before the program ends as the
// signal says (unless the signal was ignored when the file was opened).
// A path that names something other than a plain file (a pipe, a device, a
// socket, /dev/stdout) is written through instead, never replaced.
class FichierAtomique {
public:
    FichierAtomique() = default;
    FichierAtomique(const FichierAtomique&) = delete;
    FichierAtomique& operator=(const FichierAtomique&) = delete;
    // Removes the temporary file when Remplacer has not put it in place.
    ~FichierAtomique();

    // Creates the temporary file beside `chemin` (beside the file a symbolic
    // link points to, which is made in the link's folder if it is not there
    // yet). False, with the reason in `erreur`, when that folder cannot take
    // it: the file could not be written either; or when `chemin` is a loop of
    // links, which names no file.
    bool Ouvrir(const std::string& chemin, std::string& erreur);

    // Writes `contenu` to the temporary file, syncs it and renames it over the
    // file, which keeps its permissions (a new file gets those the umask
    // leaves). False, with the reason in `erreur`, when a step fails; the
    // file is then untouched and the temporary file gone.
    bool Remplacer(std::string_view contenu, std::string& erreur);

private:
    void Abandonner();
    bool Traverser(std::string_view contenu, std::string& erreur);

    std::string cible_;
    std::string temporaire_;
    int descripteur_ = -1;
    int emplacement_ = -1;   // slot in the list the signal handler cleans
    bool traverser_ = false; // written through: no temporary file, no rename
};

// Whether two paths name the same file: the same text, the same existing
// file (links included), or the same name in the same folder.
bool MemeFichier(const std::string& a, const std::string& b);

} // namespace kwintel
