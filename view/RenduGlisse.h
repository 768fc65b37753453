// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Jeu.h"

#include <QPointF>

#include <array>
#include <cstdint>
#include <vector>

namespace kwintel {

// A gem falling one row, straight down or diagonally, as the board shows it
// between two gravity ticks: drawn on its way from its old cell to its new
// one rather than jumping a whole cell at each tick.
struct Chute {
    PointCase Depart; // row 0: a new gem dropping in from above the board
    PointCase Arrivee;
    int Couleur = 0;

    bool operator==(const Chute&) const = default;
};

// Tells which gems a gravity tick moved, from the drawing requests the rules
// make meanwhile: a gem is stored into its new cell, then its old cell is
// emptied, so a cell that loses its gem goes with the gem of that colour
// that has just reached the cell below it or one of the two below it
// diagonally. A gem that appears in the top row with no cell emptied for it
// is a new one, dropping in from above. Nothing here changes the game.
class SuiviChutes {
public:
    // The board as it stands is the starting point; nothing is noted.
    void Recaler(const Jeu& jeu);
    // Cell (colonne, ligne) is drawn again, the board holding its new code.
    // With `enChute` (a gravity tick is running), the moves are noted;
    // otherwise only the cell's colour is.
    // Returns true when a gem has just reached this cell during a tick.
    bool Noter(const Jeu& jeu, int colonne, int ligne, bool enChute);
    // The falls noted since the last call, arrivals still unmatched in the
    // top row counted as new gems; forgets them all.
    std::vector<Chute> Prendre();
    // The falls noted so far in this tick, matched or not.
    bool Vide() const noexcept { return chutes_.empty() && arrivees_.empty(); }

private:
    std::array<std::array<int8_t, NbLignes + 2>, NbColonnes + 2> couleurs_{};
    std::vector<Chute> chutes_;
    std::vector<Chute> arrivees_; // gems that came in, their origin not yet seen
};

// Where a falling gem's 40 x 40 square stands, in board pixels, a fraction
// `t` (0 .. 1, clamped) of the way: at its old cell for 0, its new one for 1.
QPointF PositionChute(const Chute& chute, double t) noexcept;

} // namespace kwintel
