// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A game on the virtual clock, and small text boards, for the test suites.

#include "AccesInterne.h"
#include "HoteVirtuel.h"
#include "Jeu.h"
#include "Souris.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kwintel::test {

struct Partie {
    // A game just made, with no level: tests start one with jeu.Demarrer, as
    // every program does, or write the board they need.
    explicit Partie(uint32_t graine = 1) : jeu(hote, graine) {}
    HoteVirtuel hote;
    Jeu jeu;
    Souris souris{jeu};

    // Runs events until the game is at rest (or `limite` ms have passed).
    void AttendreRepos(int64_t limite = AttenteMaximale);
};

// Writes a block of codes (rows of space-separated numbers) into the board with
// its top-left cell at (colonne, ligne); everything else is left as it was.
void Poser(Jeu& jeu, std::initializer_list<std::string_view> rangees, int colonne = 1,
           int ligne = 1);

// Sets every cell of the board to `code`.
void Remplir(Jeu& jeu, int32_t code);

// The board as rows of space-separated codes, row 1 first.
std::vector<std::string> Lignes(const Jeu& jeu);

} // namespace kwintel::test
