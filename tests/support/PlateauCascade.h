// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A board on which one swap starts a cascade of at least two removals, for the
// tests and the capture tool: every cell a plain gem of colours 1 to 4 with no
// line anywhere, colours 5 and 6 only where written here.
//
// Swapping CascadeA and CascadeB lines up column 5's three gems of colour 5
// (rows 8 to 10, each on a layer: "+3"); column 5 then falls by three rows,
// which brings its gem of colour 6 from row 7 beside the two of row 10 (the
// one at (4, 10) locked, on a layer): a second line. A layer stays, at
// (4, 10): the level is not won.

#include "AccesInterne.h"
#include "Case.h"

namespace kwintel::test {

inline constexpr PointCase CascadeA{5, 10}, CascadeB{6, 10};

inline void PlateauEnCascade(Jeu& jeu) {
    TPlateau& plateau = Modifier(jeu).Plateau;
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) plateau[c][l] = 10 + (c + 2 * l) % 4 + 1;
    plateau[5][8] = Case::De(2, 5);
    plateau[5][9] = Case::De(2, 5);
    plateau[5][10] = Case::De(2, plateau[5][10].Couleur());
    plateau[6][10] = Case::De(1, 5);
    plateau[5][7] = Case::De(1, 6);
    plateau[3][10] = Case::De(2, 6);
    plateau[4][10] = Case::De(5, 6);
}

} // namespace kwintel::test
