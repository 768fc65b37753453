// SPDX-License-Identifier: GPL-3.0-or-later
#include "Clavier.h"

#include <algorithm>

namespace kwintel {

PointCase Clavier::Depart() const {
    if (jeu_.Etat().Selection.EstDefini()) return jeu_.Etat().Selection;
    if (jeu_.Etat().Survol.EstDefini()) return jeu_.Etat().Survol;
    return {(NbColonnes + 1) / 2, (NbLignes + 1) / 2};
}

void Clavier::Redessiner(PointCase cellule) {
    // A drawing request only: the board keeps its codes, the renderer reads
    // the cursor from the view.
    if (cellule.EstDefini()) jeu_.Hote().DessinerCase(cellule.Colonne, cellule.Ligne);
}

void Clavier::Touche(ToucheClavier touche) {
    if (touche == ToucheClavier::Echappe) {
        const PointCase selection = jeu_.Etat().Selection;
        if (selection.EstDefini())
            souris_.PbxJeuMouseDown(XDeColonne(selection.Colonne), YDeLigne(selection.Ligne));
        return;
    }
    if (!visible_) {
        visible_ = true;
        position_ = Depart();
        Redessiner(position_);
        return;
    }
    const PointCase ancienne = position_;
    switch (touche) {
    case ToucheClavier::Gauche: position_.Colonne = std::max(1, position_.Colonne - 1); break;
    case ToucheClavier::Droite:
        position_.Colonne = std::min(NbColonnes, position_.Colonne + 1);
        break;
    case ToucheClavier::Haut: position_.Ligne = std::max(1, position_.Ligne - 1); break;
    case ToucheClavier::Bas: position_.Ligne = std::min(NbLignes, position_.Ligne + 1); break;
    case ToucheClavier::Appui: {
        // Press and release on the cell's centre, as the mouse gives them.
        const int x = XDeColonne(position_.Colonne);
        const int y = YDeLigne(position_.Ligne);
        souris_.PbxJeuDragOver(x, y, EtatGlisser::Entree);
        souris_.PbxJeuDragOver(x, y, EtatGlisser::Deplacement);
        souris_.PbxJeuDragOver(x, y, EtatGlisser::Sortie);
        return;
    }
    case ToucheClavier::Echappe: return;
    }
    if (position_ == ancienne) return;
    Redessiner(ancienne);
    Redessiner(position_);
}

void Clavier::Masquer() {
    if (!visible_) return;
    visible_ = false;
    Redessiner(position_);
    // The hover mark the cursor stood in for shows again.
    Redessiner(jeu_.Etat().Survol);
}

} // namespace kwintel
