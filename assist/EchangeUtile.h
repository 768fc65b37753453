// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Jeu.h"

#include <optional>

namespace kwintel {

// What a swap does for the level's goal: the layers it wears and the locks
// it opens, over its whole turn.
struct Gain {
    int CouchesUsees = 0;
    int VerrousOuverts = 0;

    int Total() const noexcept { return CouchesUsees + VerrousOuverts; }
    bool operator==(const Gain&) const = default;
};

// The gain of playing `coup` on `plateau`, a board of level `niveau`, worked
// out on a copy: the two colours exchanged, then each removal cycle as the
// rules run it (every line of three marked, each marked cell losing its gem
// and a layer or one lock, level 28's worn cells becoming holes), the falls
// after it tick by tick and level 29's closing edges, until no line is left.
// The gems a refill brings are drawn when the turn is played, so none is
// made up here: the cells they would fill stay empty, and only the gems on
// the board now make the cascade. Cells outside the board's codes answer as
// Case answers; nothing is counted, nothing of the game is touched.
Gain GainDeLEchange(const TPlateau& plateau, int32_t niveau, const Coup& coup);

// An available swap and what it would do.
struct EchangeUtile {
    Coup Echange;
    Gain Apport;
};

// The swap of the move list that does the most for the goal: the greatest
// gain, then the best score (what the robot plays by: the layers and locks
// its lines run through), then the first in the list. None when no available
// swap wears a layer or opens a lock, or the list is empty. Reads the board
// and the list as they stand and changes nothing.
std::optional<EchangeUtile> ChoisirEchangeUtile(const Jeu& jeu);

} // namespace kwintel
