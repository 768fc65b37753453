// SPDX-License-Identifier: GPL-3.0-or-later
// Gravity and refill. Each tick moves every free gem that can fall by one row,
// straight down or, where that is barred, diagonally; then drops new gems into
// the empty cells of the top row. The first tick that changes nothing ends the
// fill.
#include "Jeu.h"

namespace kwintel {

void Jeu::DeplacerPiece(int cs, int ls, int cd, int ld) {
    // Cells keep their types and layers; only the colour travels.
    Aff(cd, ld, Case::De(TypeCase(Plateau[cd][ld]), CouleurCase(Plateau[cs][ls])).Code(), true);
    Aff(cs, ls, Case::De(TypeCase(Plateau[cs][ls]), 0).Code(), true);
    ++Des_CptPiecesDesc;
}

// Whether a gem may slide diagonally into (colonne, ligne + 1): not when a free
// gem above it, past empty cells only, is going to fall straight in; yes when a
// hole or a locked gem (or anything else that is not a cell to fall through)
// stops whatever is above.
bool Jeu::ColonneOuverte(int colonne, int ligne) const {
    for (int l = ligne; l >= 1; --l) {
        if (EstPieceLibre(colonne, l)) return false;
        if (!EstCaseVide(colonne, l)) return true;
    }
    return true;
}

void Jeu::TmrDescenteTimer() {
    Des_CptPiecesDesc = 0;
    // A fill runs at the pace of the removal cycle before it.
    if (tmrSuppression_.Interval() != tmrDescente_.Interval())
        tmrDescente_.SetInterval(tmrSuppression_.Interval());
    plateforme_.JouerSon(Son::SonDescente);

    // Bottom-up, so a gem moves at most one row per tick and a column of gems
    // sinks as a block. Straight falls come first; down-left before down-right.
    for (int l = NbLignes - 1; l >= 1; --l) {
        for (int c = 1; c <= NbColonnes; ++c)
            if (EstPieceLibre(c, l) && EstCaseVide(c, l + 1)) DeplacerPiece(c, l, c, l + 1);
        for (int c = 2; c <= NbColonnes; ++c)
            if (EstPieceLibre(c, l) && EstCaseVide(c - 1, l + 1) && ColonneOuverte(c - 1, l))
                DeplacerPiece(c, l, c - 1, l + 1);
        for (int c = 1; c <= NbColonnes - 1; ++c)
            if (EstPieceLibre(c, l) && EstCaseVide(c + 1, l + 1) && ColonneOuverte(c + 1, l))
                DeplacerPiece(c, l, c + 1, l + 1);
    }

    for (int c = 1; c <= NbColonnes; ++c) {
        if (EstCaseVide(c, 1)) {
            Aff(c, 1, Case::De(TypeCase(Plateau[c][1]), TirerUneCouleurAuHasard()).Code(), true);
            ++Des_CptPiecesDesc;
        }
    }

    if (Des_CptPiecesDesc != 0) return;

    tmrDescente_.SetEnabled(false);
    Des_CptPiecesDesc = 0;
    if (InitNiveauEnCours)
        FinRemplissageInitial();
    else
        FinDescente();
}

void Jeu::FinDescente() {
    if (Niveau == 29) {
        // Level 29 closes in: every fill wears away the outermost cell of each
        // side of every row; column 10 always stays.
        for (int l = 1; l <= NbLignes; ++l) {
            int gauche = 1;
            while (gauche <= NbColonnes && Plateau[gauche][l] == 0) ++gauche;
            if (gauche <= 9) Aff(gauche, l, 0, true);
            int droite = NbColonnes;
            while (droite >= 1 && Plateau[droite][l] == 0) --droite;
            if (droite >= 11) Aff(droite, l, 0, true);
        }
    }
    CalculerLstCoups();
    Sup_Cpt = 0;
    tmrSuppression_.SetEnabled(true);
}

void Jeu::FinRemplissageInitial() {
    // A level never starts with a line: every gem in one gets a new colour,
    // shown blank for a moment, until no line runs through it. A new colour can
    // only make lines through the cell itself, so one pass is enough.
    for (int c = 1; c <= NbColonnes; ++c) {
        for (int l = 1; l <= NbLignes; ++l) {
            while (EstDansUneLigne(c, l)) {
                Aff(c, l, Case::De(TypeCase(Plateau[c][l]), 0).Code(), true);
                Attendre(25);
                Aff(c, l, Case::De(TypeCase(Plateau[c][l]), TirerUneCouleurAuHasard()).Code(),
                    true);
                Attendre(50);
            }
        }
    }
    CalculerLstCoups();
    InitNiveauEnCours = false;
    // The repaint inside CalculerLstCoups ran while the level start was still
    // under way, so the arrows were left out; show them now.
    if (plateforme_.EstCoche(Commande::JeuFacile)) plateforme_.Repeindre();
    plateforme_.JouerSon(Son::SonFinInitNiveau);
    if (Ecoute()) {
        const Avancement avancement = MesurerAvancement();
        Notifier([&avancement](EcouteurJeu& e) { e.NiveauDemarre(avancement); });
    }
    SignalerRepos();
}

} // namespace kwintel
