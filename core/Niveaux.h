// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Plateau.h"

#include <array>
#include <string_view>

namespace kwintel {

inline constexpr int NbNiveaux = 31;

// A level's layout: 13 rows of exactly 19 characters, row 1 first. A space is a
// hole; a digit d is an empty cell of type d (code d x 10). Gems are never part
// of a layout: the level's first fill brings them.
using Disposition = std::array<std::string_view, NbLignes>;

// Where a level's layout comes from: given cell for cell with the game, or
// designed here within the counts the game gives the level (its cells, the
// number of each type, its layers).
enum class Origine { Fixe, Dessinee };

// The rule a level adds to everyone's. The phases ask the level for it; none
// of them knows which level number carries which rule.
enum class RegleNiveau {
    Aucune,
    // Every second, at rest, the gems on cells of type 3 (two layers, no lock)
    // take new colours drawn for the level (TmrNiveau25).
    RecolorationDesDoublesCouches,
    // A cell marked for removal while of type 2 (one layer, no lock) is worn
    // through: it becomes a hole.
    CoucheUseeEnTrou,
    // After every fill but the level's first, the outermost cell on each side
    // of every row becomes a hole (column 10, the middle, always stays).
    BordsQuiSeResserrent,
};

// The layout of a level, or nullptr for a level outside 1 .. 31.
const Disposition* NomDuTableau(int niveau) noexcept;

// The colour digits that may appear on a level, in their fixed order ("12345");
// empty for a level outside 1 .. 31.
std::string_view CouleursAutorisees(int niveau) noexcept;

// Whether a level's layout is given cell for cell (false outside 1 .. 31).
bool NiveauFixe(int niveau) noexcept;

// The rule of its own a level adds; RegleNiveau::Aucune for most levels and
// for a level outside 1 .. 31.
RegleNiveau RegleDuNiveau(int niveau) noexcept;

// Which of the three background pictures (1, 2 or 3) lies behind a level's
// cells; 1 for a level outside 1 .. 31.
int NumeroFond(int niveau) noexcept;

// The robot's median number of swaps to win a level from its start, as
// kwintel-sim analyze measures it (100 games, seed 1); 0 for a level outside
// 1 .. 31. A player's record is weighed against it.
int MedianeRobot(int niveau) noexcept;

} // namespace kwintel
