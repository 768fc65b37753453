// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Coup.h"
#include "Plateau.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kwintel {

class Jeu;

// The soak's second opinion: the rules that decide what a turn does, written
// again from their statement, plainly, with no call into the game's own code,
// so that a fault in the game cannot hide behind the very code it is in.
// Every function here reads codes in 0 .. 99 (the soak checks that first).

// Every swap of two neighbouring free gems that makes a line of three, scored
// by the types of the lines' cells, in the move list's order. A swap's lines
// are the lines of three through a landing cell that do not hold the other
// cell of the pair, each counted once; the score adds (type - 1) over every
// cell of every such line.
std::vector<Coup> CoupsSelonLesRegles(const TPlateau& plateau);

// The removal marks of the board: the code of every gem that stands in a row
// or column of three gems (locked or not) of one colour, 0 elsewhere.
TPlateau MarquesSelonLesRegles(const TPlateau& plateau);

// What one removal leaves in a cell: a lock opened (gem, colour and layers
// kept), or else the gem gone and one layer worn, if any.
int32_t CodeApresUsure(int32_t code);

// Where gravity would still move a gem on this board, in one sentence, or
// nothing: a free gem above an empty cell falls straight into it; one beside
// and above an empty cell slides into it, unless a free gem above that cell,
// past empty cells only, is to fall straight in; and an empty cell of the top
// row gets a new gem. A fill ends on the first tick that does none of these.
std::optional<std::string> ChuteSelonLesRegles(const TPlateau& plateau);

// The checks the soak runs after every event of the game, beside its own:
// - at rest, the move list is CoupsSelonLesRegles of the board, scores and
//   order included;
// - the first tick of a removal cycle marks exactly the lines of the board,
//   and a cycle that marks nothing leaves no line behind;
// - the cycle's last tick leaves every marked cell worn by exactly one layer
//   or one lock (on level 28 a cell marked with one layer becomes a hole) and
//   every other cell as it was;
// - at rest, gravity has nothing left to move (ChuteSelonLesRegles);
// - within one attempt at a level, no more than `coupsSansUsureMax` swaps in a
//   row wear no layer and open no lock: a game that only shuffles gems forever
//   is stuck, whether or not a swap is left.
class ControleRegles {
public:
    explicit ControleRegles(int64_t coupsSansUsureMax) : coupsSansUsureMax_(coupsSansUsureMax) {}

    // What went wrong after the event just dispatched, in one sentence, or
    // nothing.
    std::optional<std::string> Verifier(const Jeu& jeu);

    // The longest run of swaps without wear seen so far in one level attempt.
    int64_t PlusLongueSerieSansUsure() const noexcept { return plusLongueSerie_; }
    int64_t LimiteSansUsure() const noexcept { return coupsSansUsureMax_; }
    // The layers worn and locks opened by removal cycles so far, all levels.
    int64_t CouchesUsees() const noexcept { return couchesUsees_; }
    int64_t VerrousOuverts() const noexcept { return verrousOuverts_; }

private:
    std::optional<std::string> VerifierCycle(const Jeu& jeu);

    const int64_t coupsSansUsureMax_;
    int64_t coupsSansUsure_ = 0;
    int64_t plusLongueSerie_ = 0;
    int64_t couchesUsees_ = 0;
    int64_t verrousOuverts_ = 0;
    bool rotationVue_ = false;
    bool suppressionVue_ = false;
    bool cycleEnCours_ = false;
    TPlateau avantCycle_{};
    TPlateau marquesAttendues_{};
};

} // namespace kwintel
