// SPDX-License-Identifier: GPL-3.0-or-later
#include "Partie.h"

#include <sstream>
#include <stdexcept>

namespace kwintel::test {

void Partie::AttendreRepos(int64_t limite) {
    // Reaching the limit throws, so a test stops here instead of checking a board still in motion.
    if (!hote.JusquAuRepos(jeu, limite)) throw std::runtime_error("the game never came to rest");
}

void Poser(Jeu& jeu, std::initializer_list<std::string_view> rangees, int colonne, int ligne) {
    int l = ligne;
    for (std::string_view rangee : rangees) {
        std::istringstream flux{std::string(rangee)};
        int c = colonne;
        // A row ends where no further number can be read, so rows may differ in length: "11 12"
        // placed at column 3 writes columns 3 and 4 only.
        for (int32_t code; flux >> code; ++c) jeu.Aff(c, l, code, false);
        ++l;
    }
}

void Remplir(Jeu& jeu, int32_t code) {
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) jeu.Aff(c, l, code, false);
}

std::vector<std::string> Lignes(const Jeu& jeu) {
    std::vector<std::string> lignes;
    for (int l = 1; l <= NbLignes; ++l) {
        std::string texte;
        // The board is indexed column first, so columns are the inner loop here.
        for (int c = 1; c <= NbColonnes; ++c)
            texte += (c > 1 ? " " : "") + std::to_string(jeu.Etat().Plateau[c][l].Code());
        lignes.push_back(texte);
    }
    return lignes;
}

} // namespace kwintel::test
