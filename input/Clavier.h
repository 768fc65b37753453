// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Souris.h"

namespace kwintel {

enum class ToucheClavier { Gauche, Droite, Haut, Bas, Appui, Echappe };

// Keyboard play on the board: a cursor the arrow keys move cell by cell, and
// a press at the cursor that is exactly a mouse click there (press and release
// on the cell's centre, through the pointer logic), so selection, swap,
// refusal and the robot's switch-off behave as with the mouse. Escape takes
// the selection back through the same click logic, as a click on the
// selected gem does.
//
// The cursor is the view's, not the game's: moving it changes nothing in the
// game's state, and it is drawn as the hover mark (the renderer shows it in
// place of Survol while it is visible). It appears with the first arrow or
// press (which only shows it, so nothing happens at a place the player could
// not see) and hides when the mouse takes over.
class Clavier {
public:
    Clavier(Jeu& jeu, Souris& souris) : jeu_(jeu), souris_(souris) {}

    void Touche(ToucheClavier touche);
    // The mouse moved over the board: the cursor goes until the next key.
    void Masquer();

    bool Visible() const noexcept { return visible_; }
    // The cursor's cell; (0, 0) while hidden.
    PointCase Position() const noexcept { return visible_ ? position_ : PointCase{}; }

private:
    // Where the cursor first shows: on the selection, else on the hover
    // mark, else in the middle of the board.
    PointCase Depart() const;
    void Redessiner(PointCase cellule);

    Jeu& jeu_;
    Souris& souris_;
    PointCase position_;
    bool visible_ = false;
};

} // namespace kwintel
