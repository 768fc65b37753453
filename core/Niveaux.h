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

// The layout of a level, or nullptr for a level outside 1 .. 31.
const Disposition* NomDuTableau(int niveau) noexcept;

// The colour digits that may appear on a level, in their fixed order ("12345");
// empty for a level outside 1 .. 31.
std::string_view CouleursAutorisees(int niveau) noexcept;

// Which of the three background pictures (1, 2 or 3) lies behind a level's
// cells; 1 for a level outside 1 .. 31.
int NumeroFond(int niveau) noexcept;

// The robot's median number of swaps to win a level from its start, as
// kwintel-sim analyze measures it (100 games, seed 1); 0 for a level outside
// 1 .. 31. A player's record is weighed against it.
int MedianeRobot(int niveau) noexcept;

} // namespace kwintel
