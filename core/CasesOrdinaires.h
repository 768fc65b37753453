// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Case.h"
#include "Plateau.h"

#include <array>
#include <cstdint>

namespace kwintel {

// What the rules ask of a cell, read from a table for the codes of play
// (0 .. 99): the loops that scan the whole board on every tick read it instead
// of decoding digits. A code outside 0 .. 99 must be counted by the cell tests
// that meet it, so such a board takes the rules' general path instead.
struct ProprietesCase {
    uint8_t Couches = 0, Verrous = 0;
    uint8_t CouleurPiece = 0; // the gem's colour, 0 when the cell holds no gem
    bool Libre = false;       // EstPieceLibre
    bool Vide = false;        // EstCaseVide
};

inline constexpr std::array<ProprietesCase, 100> ProprietesDesCodes = [] {
    std::array<ProprietesCase, 100> table{};
    for (int code = 0; code < 100; ++code) {
        const Case cellule = code;
        table[code] = {static_cast<uint8_t>(cellule.Couches()),
                       static_cast<uint8_t>(cellule.Verrous()),
                       static_cast<uint8_t>(cellule.EstPiece() ? cellule.Couleur() : 0),
                       cellule.EstPieceLibre(), cellule.EstCaseVide()};
    }
    return table;
}();

// The table's entry for an ordinary cell (code 0 .. 99).
inline const ProprietesCase& Proprietes(Case cellule) noexcept {
    return ProprietesDesCodes[static_cast<std::size_t>(cellule.Code())];
}

// Whether every cell of the board holds a code within 0 .. 99.
inline bool PlateauOrdinaire(const TPlateau& plateau) noexcept {
    bool ordinaire = true;
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) ordinaire &= !plateau[c][l].HorsDomaine();
    return ordinaire;
}

} // namespace kwintel
