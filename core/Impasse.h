// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Evenements.h"
#include "Hasard.h"
#include "Plateau.h"

#include <optional>
#include <vector>

namespace kwintel {

// A new arrangement of a stuck board's free gems (the gems on cells without
// a lock) among those same cells: the same gems, so the same colours and
// counts; layers, locks, holes and locked gems stay where they are. The
// arrangement makes no line of three anywhere and leaves at least one swap
// that makes one. Each gem is placed cell by cell among those that make no
// line there, drawn from `hasard`; up to `essais` tries. Nothing when no try
// gave such an arrangement (too few free gems of any one colour, say), or when
// the board holds a code outside 0 .. 99, which only a crafted board has.
// The result lists every gem that changes cells, in the order of the cells
// it lands in (column by column, top to bottom).
std::optional<std::vector<GemmeDeplacee>> ChercherMelange(const TPlateau& plateau, Hasard& hasard,
                                                          int essais);

// The cells that still carry a layer and can never be cleared whatever is
// played: an empty cell that no gem can ever fall or slide into (no path of
// cells leads to it from the top row or from a cell that holds a gem, by the
// fill's straight and diagonal moves), or a cell that no line of three
// cells passes through at all. Either makes the level impossible to win.
// Reads the board as it stands and counts nothing.
std::vector<PointCase> CasesHorsDAtteinte(const TPlateau& plateau);

} // namespace kwintel
