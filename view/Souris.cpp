/*
 * Turns board pixel positions from mouse and drag events into hover, selection and swap changes
 * held in the shared game object. A press on a free gem deselects it, selects it, moves the
 * selection to it or starts a swap, depending on the current selection. A drag goes through the
 * same press and move handlers.
 */
#include "Souris.h"

namespace kwintel {

// One running timer of the three is enough to block presses and freeze the hover cell.
bool Souris::SaisieOccupee() const noexcept {
    return jeu_.TmrRotation.Enabled() || jeu_.TmrSuppression.Enabled() ||
           jeu_.TmrDescente.Enabled();
}

void Souris::Redessiner(PointCase cellule) {
    jeu_.Aff(cellule.Colonne, cellule.Ligne, jeu_.Plateau[cellule.Colonne][cellule.Ligne], true);
}

void Souris::PbxJeuMouseMove(int x, int y) {
    const PointCase cellule{ColonneDeX(x), LigneDeY(y)};
    if (SaisieOccupee()) {
        curseur_ = Curseur::Defaut;
        return;
    }
    // Movement inside the hovered cell ends here, so it causes no redraw.
    if (cellule == jeu_.Survol) {
        curseur_ = Curseur::Main;
        return;
    }
    if (!jeu_.EstPieceLibre(cellule.Colonne, cellule.Ligne)) {
        curseur_ = Curseur::Defaut;
        return;
    }
    // A refused cell changes only the cursor; Survol keeps its previous cell.
    if (jeu_.Selection.EstDefini() && !SontVoisines(jeu_.Selection, cellule)) {
        curseur_ = Curseur::Defaut;
        return;
    }
    curseur_ = Curseur::Main;
    // Saved before Survol is overwritten, so that both cells are redrawn with the new state in
    // place.
    const PointCase ancien = jeu_.Survol;
    jeu_.Survol = cellule;
    if (ancien.EstDefini()) Redessiner(ancien);
    Redessiner(cellule);
}

void Souris::PbxJeuMouseDown(int x, int y) {
    const PointCase cellule{ColonneDeX(x), LigneDeY(y)};
    if (SaisieOccupee() || jeu_.InitNiveauEnCours) return;
    if (!jeu_.EstPieceLibre(cellule.Colonne, cellule.Ligne)) return;

    Plateforme& hote = jeu_.Hote();
    if (cellule == jeu_.Selection) {
        hote.JouerSon(Son::SonDeselection);
        jeu_.Selection = {};
        Redessiner(cellule);
        return;
    }
    if (jeu_.Selection.EstDefini() && !SontVoisines(jeu_.Selection, cellule)) {
        hote.JouerSon(Son::SonSelection);
        const PointCase ancienne = jeu_.Selection;
        jeu_.Selection = cellule;
        Redessiner(ancienne);
        Redessiner(cellule);
        return;
    }
    if (!jeu_.Selection.EstDefini()) {
        hote.JouerSon(Son::SonSelection);
        jeu_.Selection = cellule;
        Redessiner(cellule);
        return;
    }
    // A neighbour of the selection: the swap starts on the press. The swap
    // animation redraws both cells, so nothing is redrawn here.
    hote.JouerSon(Son::SonRotation);
    // Copied first, because the selection is cleared before the swap starts.
    const PointCase origine = jeu_.Selection;
    jeu_.Selection = {};
    jeu_.Survol = {};
    jeu_.DemarrerRotation(origine, cellule);
}

void Souris::PbxJeuDragOver(int x, int y, EtatGlisser etat) {
    Plateforme& hote = jeu_.Hote();
    if (hote.EstCoche(Commande::Robot)) hote.Cocher(Commande::Robot, false);
    switch (etat) {
    case EtatGlisser::Entree:
        jeu_.DepartGlisser = {x, y};
        PbxJeuMouseDown(x, y);
        break;
    case EtatGlisser::Deplacement:
        PbxJeuMouseMove(x, y);
        break;
    case EtatGlisser::Sortie:
        // Cells are compared, not pixels: a second press in the starting cell would deselect the
        // gem that Entree had just selected. Released on a neighbour instead, that press starts
        // the swap.
        if (ColonneDeX(x) == ColonneDeX(jeu_.DepartGlisser.X) &&
            LigneDeY(y) == LigneDeY(jeu_.DepartGlisser.Y))
            break;
        PbxJeuMouseDown(x, y);
        break;
    }
}

} // namespace kwintel
