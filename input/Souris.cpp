// SPDX-License-Identifier: GPL-3.0-or-later
#include "Souris.h"

namespace kwintel {

void Souris::Redessiner(PointCase cellule) { jeu_.RedessinerCase(cellule.Colonne, cellule.Ligne); }

// The checks run from cheapest refusal to acceptance, and each early return sets only the cursor.
// The hover mark therefore stays on its last accepted cell when the pointer leaves for a cell that
// cannot be played.
void Souris::PbxJeuMouseMove(int x, int y) {
    const PointCase cellule{ColonneDeX(x), LigneDeY(y)};
    if (jeu_.PhaseEnCours()) {
        curseur_ = Curseur::Defaut;
        return;
    }
    if (cellule == jeu_.Etat().Survol) {
        curseur_ = Curseur::Main;
        return;
    }
    if (!jeu_.EstPieceLibre(cellule.Colonne, cellule.Ligne)) {
        curseur_ = Curseur::Defaut;
        return;
    }
    if (jeu_.Etat().Selection.EstDefini() && !SontVoisines(jeu_.Etat().Selection, cellule)) {
        curseur_ = Curseur::Defaut;
        return;
    }
    curseur_ = Curseur::Main;
    // Copied before DefinirSurvol replaces it, so that the cell losing the mark can be redrawn as
    // well as the one gaining it.
    const PointCase ancien = jeu_.Etat().Survol;
    jeu_.DefinirSurvol(cellule);
    if (ancien.EstDefini()) Redessiner(ancien);
    Redessiner(cellule);
}

void Souris::PbxJeuMouseDown(int x, int y, Joueur auteur) {
    const PointCase cellule{ColonneDeX(x), LigneDeY(y)};
    // Stricter than the hover, which tests the phase but not the level start.
    if (jeu_.PhaseEnCours() || jeu_.Etat().InitNiveauEnCours) return;
    if (!jeu_.EstPieceLibre(cellule.Colonne, cellule.Ligne)) return;

    Plateforme& hote = jeu_.Hote();
    // Tested before the neighbour checks, so that a second click on the selected gem takes the
    // selection back.
    if (cellule == jeu_.Etat().Selection) {
        hote.JouerSon(Son::SonDeselection);
        jeu_.DefinirSelection({});
        Redessiner(cellule);
        return;
    }
    if (jeu_.Etat().Selection.EstDefini() && !SontVoisines(jeu_.Etat().Selection, cellule)) {
        hote.JouerSon(Son::SonSelection);
        const PointCase ancienne = jeu_.Etat().Selection;
        jeu_.DefinirSelection(cellule);
        Redessiner(ancienne);
        Redessiner(cellule);
        return;
    }
    if (!jeu_.Etat().Selection.EstDefini()) {
        hote.JouerSon(Son::SonSelection);
        jeu_.DefinirSelection(cellule);
        Redessiner(cellule);
        return;
    }
    // A neighbour of the selection: the swap starts on the press. The swap
    // animation redraws both cells, so nothing is redrawn here.
    hote.JouerSon(Son::SonRotation);
    // Kept as a copy because the selection is cleared before the swap that needs it starts.
    const PointCase origine = jeu_.Etat().Selection;
    jeu_.DefinirSelection({});
    jeu_.DefinirSurvol({});
    jeu_.DemarrerRotation(origine, cellule, auteur);
}

void Souris::PbxJeuDragOver(int x, int y, EtatGlisser etat) {
    Plateforme& hote = jeu_.Hote();
    if (hote.EstCoche(Commande::Robot)) hote.Cocher(Commande::Robot, false);
    switch (etat) {
    case EtatGlisser::Entree:
        // Recorded before the click, for the release to compare with.
        jeu_.DefinirDepartGlisser({x, y});
        PbxJeuMouseDown(x, y);
        break;
    case EtatGlisser::Deplacement: PbxJeuMouseMove(x, y); break;
    case EtatGlisser::Sortie:
        // Cells are compared, not pixels: a press that selected a gem, released a few pixels away
        // in the same cell, would otherwise deselect it at once.
        if (ColonneDeX(x) == ColonneDeX(jeu_.Etat().DepartGlisser.X) &&
            LigneDeY(y) == LigneDeY(jeu_.Etat().DepartGlisser.Y))
            break;
        // A release elsewhere is a second click: press on a gem, release on a free neighbour, and
        // the two swap.
        PbxJeuMouseDown(x, y);
        break;
    }
}

} // namespace kwintel
