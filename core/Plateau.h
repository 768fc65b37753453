// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Case.h"

#include <array>
#include <cstdint>

namespace kwintel {

// Board geometry: 19 columns by 13 rows of 40-pixel cells.
inline constexpr int NbColonnes = 19;
inline constexpr int NbLignes = 13;
inline constexpr int TailleCase = 40;
inline constexpr int LargeurPlateau = NbColonnes * TailleCase; // 760
inline constexpr int HauteurPlateau = NbLignes * TailleCase;   // 520

// The board as cells, each over its code (type x 10 + colour), indexed
// [column][row] with both indices 1-based; index 0 of each dimension is never
// used, so the rules can be written with the same numbers the player sees.
// The array holds exactly what Aff stored, a bad code included: the rules
// read it through Jeu::LireCase, which counts what the read meets.
using TPlateau = std::array<std::array<Case, NbLignes + 1>, NbColonnes + 1>;

inline constexpr bool EstSurPlateau(int colonne, int ligne) noexcept {
    return colonne >= 1 && colonne <= NbColonnes && ligne >= 1 && ligne <= NbLignes;
}

// Pixel <-> cell. The division truncates toward zero and the result is not
// clipped, so a point 1 to 39 pixels left of the board still maps to column 1.
inline constexpr int ColonneDeX(int x) noexcept { return x / TailleCase + 1; }
inline constexpr int LigneDeY(int y) noexcept { return y / TailleCase + 1; }
// Centre pixel of a cell: where the robot and the replay click.
inline constexpr int XDeColonne(int colonne) noexcept {
    return (colonne - 1) * TailleCase + TailleCase / 2;
}
inline constexpr int YDeLigne(int ligne) noexcept {
    return (ligne - 1) * TailleCase + TailleCase / 2;
}

// A cell of the board, (0, 0) meaning none.
struct PointCase {
    int32_t Colonne = 0;
    int32_t Ligne = 0;
    bool EstDefini() const noexcept { return Colonne != 0 && Ligne != 0; }
    bool operator==(const PointCase&) const = default;
};

// Two cells are neighbours when they share a side.
inline bool SontVoisines(PointCase a, PointCase b) noexcept {
    const int dc = a.Colonne > b.Colonne ? a.Colonne - b.Colonne : b.Colonne - a.Colonne;
    const int dl = a.Ligne > b.Ligne ? a.Ligne - b.Ligne : b.Ligne - a.Ligne;
    return dc + dl == 1;
}

// The reads of a cell that count a bad code, each in a counter of its own:
// the five cell tests, the two digits and the removal rule.
enum class Lecture {
    Piece,         // EstPiece
    PieceLibre,    // EstPieceLibre
    PieceBloquee,  // EstPieceBloquee
    CaseVide,      // EstCaseVide
    CaseANettoyer, // EstCaseANettoyer
    Couleur,       // CouleurCase
    Type,          // TypeCase
    Suppression,   // ValeurApresSuppression
};

// Anomaly counters: bad input met by the cell tests, the digit functions, the
// removal rule and the board writer is counted here instead of failing. Only
// the debug panel shows them.
struct AutoControles {
    int32_t AutoControle_01 = 0; // EstPiece
    int32_t AutoControle_02 = 0; // EstPieceLibre
    int32_t AutoControle_03 = 0; // EstPieceBloquee
    int32_t AutoControle_04 = 0; // EstCaseVide
    int32_t AutoControle_05 = 0; // never bumped
    int32_t AutoControle_06 = 0; // EstCaseANettoyer
    int32_t AutoControle_07 = 0; // CouleurCase
    int32_t AutoControle_08 = 0; // TypeCase
    int32_t AutoControle_09 = 0; // ValeurApresSuppression
    int32_t AutoControle_10 = 0; // Aff

    // The counter that counts the reads of `lecture`.
    constexpr int32_t& Compteur(Lecture lecture) noexcept {
        switch (lecture) {
        case Lecture::Piece: return AutoControle_01;
        case Lecture::PieceLibre: return AutoControle_02;
        case Lecture::PieceBloquee: return AutoControle_03;
        case Lecture::CaseVide: return AutoControle_04;
        case Lecture::CaseANettoyer: return AutoControle_06;
        case Lecture::Couleur: return AutoControle_07;
        case Lecture::Type: return AutoControle_08;
        case Lecture::Suppression: return AutoControle_09;
        }
        return AutoControle_05; // unreachable: every read is named above
    }

    // The ten values in order, for printing and the debug panel.
    std::array<int32_t, 10> Valeurs() const noexcept {
        return {AutoControle_01, AutoControle_02, AutoControle_03, AutoControle_04,
                AutoControle_05, AutoControle_06, AutoControle_07, AutoControle_08,
                AutoControle_09, AutoControle_10};
    }
};

} // namespace kwintel
