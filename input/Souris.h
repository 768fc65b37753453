// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Jeu.h"

namespace kwintel {

enum class Curseur { Defaut, Main };
enum class EtatGlisser { Entree, Deplacement, Sortie };

// The pointer logic of the board: hover, click and drag on paint-box pixels.
// Plain C++ so that the window, the robot and the replay all play through the
// very same rules. The host turns its pointer events into these calls and
// shows the cursor this logic asks for.
class Souris {
public:
    explicit Souris(Jeu& jeu) : jeu_(jeu) {}

    // Hover: moves the hover mark onto a free gem that could be selected or
    // swapped with the selection, and picks the cursor.
    void PbxJeuMouseMove(int x, int y);

    // Click: selects, deselects or moves the selection, or starts the swap of
    // the selection with a neighbouring free gem. Ignored while a phase runs
    // or a level starts, and on anything but a free gem. `auteur` says who
    // clicks, for the game's listeners: the robot clicks as the player does.
    void PbxJeuMouseDown(int x, int y, Joueur auteur = Joueur::Humain);

    // Drag over the board: a press enters (a click), motion moves (hover), a
    // release or exit leaves (a click, unless still on the pressed cell). Any
    // drag switches the robot off.
    void PbxJeuDragOver(int x, int y, EtatGlisser etat);

    Curseur CurseurCourant() const noexcept { return curseur_; }

private:
    void Redessiner(PointCase cellule);

    Jeu& jeu_;
    Curseur curseur_ = Curseur::Defaut;
};

} // namespace kwintel
