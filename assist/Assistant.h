// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Jeu.h"
#include "Souris.h"

#include <cstddef>

namespace kwintel {

// Help for the player: the hint, which flashes one available swap, and the
// robot, which plays by itself through the same clicks a player makes. Both
// read the move list and never change the board themselves.
class Assistant {
public:
    Assistant(Jeu& jeu, Souris& souris) : jeu_(jeu), souris_(souris) {}

    // Flashes a randomly chosen available swap, first on one cell (1.5 s) then
    // on the other (1 s); returns when the flashing is over. Ignored while the
    // game is busy; says so when no swap is left.
    void MnuConseilClick();

    // Switches the robot on or off once the game is at rest. Switched on, it
    // plays until its check mark is cleared (this command again, a drag over
    // the board, closing the window) or no swap is left, and returns only then.
    // Used while a run of it is under way (the robot playing, or waiting to
    // start), it returns at once: that run does the switching when the game
    // is at rest, so presses never pile up on the stack.
    void MnuRobotClick();

    // The entry of LstCoups the robot plays (the list must not be empty): the
    // best score, then the lowest row, then a vertical swap, then the later
    // entry; when nothing scores, the first entry near the board's hardest cell.
    static std::size_t ChoisirCoupRobot(const Jeu& jeu);

private:
    void FlasherCase(int colonne, int ligne, int32_t duree);
    // Flips the robot's check mark once for every press taken since the last
    // time, as each of them would have done on its own.
    void AppliquerBascules();

    Jeu& jeu_;
    Souris& souris_;
    bool robotEnCours_ = false; // a run of MnuRobotClick is on the stack
    int basculesEnAttente_ = 0; // presses it has still to apply
};

} // namespace kwintel
