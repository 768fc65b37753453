// SPDX-License-Identifier: GPL-3.0-or-later
// Gravity and refill. Each tick moves every free gem that can fall by one row,
// straight down or, where that is barred, diagonally; then drops new gems into
// the empty cells of the top row. The first tick that changes nothing ends the
// fill.
#include "CasesOrdinaires.h"
#include "Jeu.h"
#include "Niveaux.h"

#include <bit>
#include <utility>

namespace kwintel {

void Jeu::DeplacerPiece(int cs, int ls, int cd, int ld) {
    // Cells keep their types and layers; only the colour travels. Both cells
    // lie on the board: the reads are counted as LireCase counts them, without
    // its bounds test, which a tick moving the whole board pays for visibly.
    const Case destination = Lire(Plateau[cd][ld], Lecture::Type);
    Aff(cd, ld, destination.AvecCouleur(Lire(Plateau[cs][ls], Lecture::Couleur).Couleur()), true);
    Aff(cs, ls, Lire(Plateau[cs][ls], Lecture::Type).AvecCouleur(0), true);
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

    if (!TomberParMasques()) Tomber();

    if (Des_CptPiecesDesc != 0) return;

    tmrDescente_.SetEnabled(false);
    Des_CptPiecesDesc = 0;
    if (InitNiveauEnCours)
        FinRemplissageInitial();
    else
        FinDescente();
}

void Jeu::Tomber() {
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
            Aff(c, 1, LireCase(c, 1, Lecture::Type).AvecCouleur(TirerUneCouleurAuHasard()), true);
            ++Des_CptPiecesDesc;
        }
    }
}

bool Jeu::TomberParMasques() {
    // Tomber's moves in Tomber's order, on one bit per column for the free
    // gems and the empty cells of each row. Every tick scans the whole board
    // and most of it lies still, so the masks pass over a quiet row in a few
    // operations. A move touches its source and its target only, so within
    // one loop a move never changes the source or target of a later
    // candidate: each loop takes its candidates from the masks at its start,
    // and tests the one thing an earlier move can change, whether the column
    // is open, as the moves before left it.
    std::array<uint32_t, NbLignes + 2> libres{}, vides{};
    for (int c = 1; c <= NbColonnes; ++c) {
        for (int l = 1; l <= NbLignes; ++l) {
            const Case cellule = Plateau[c][l];
            if (cellule.HorsDomaine()) return false; // to be counted by the cell tests
            const ProprietesCase& p = Proprietes(cellule);
            libres[l] |= uint32_t{p.Libre} << c;
            vides[l] |= uint32_t{p.Vide} << c;
        }
    }
    // Codes within 0 .. 99 move and arrive as codes within 0 .. 99.
    const auto deplacer = [&](int cs, int ls, int cd, int ld) {
        DeplacerPiece(cs, ls, cd, ld);
        for (const auto& [c, l] : {std::pair{cs, ls}, std::pair{cd, ld}}) {
            const ProprietesCase& p = Proprietes(Plateau[c][l]);
            const uint32_t bit = 1u << c;
            libres[l] = (libres[l] & ~bit) | (p.Libre ? bit : 0u);
            vides[l] = (vides[l] & ~bit) | (p.Vide ? bit : 0u);
        }
    };
    const auto ouverte = [&](int colonne, int ligne) {
        const uint32_t bit = 1u << colonne;
        for (int l = ligne; l >= 1; --l) {
            if (libres[l] & bit) return false;
            if (!(vides[l] & bit)) return true;
        }
        return true;
    };
    for (int l = NbLignes - 1; l >= 1; --l) {
        for (uint32_t m = libres[l] & vides[l + 1]; m != 0; m &= m - 1) {
            const int c = std::countr_zero(m);
            deplacer(c, l, c, l + 1);
        }
        for (uint32_t m = libres[l] & (vides[l + 1] << 1); m != 0; m &= m - 1) {
            const int c = std::countr_zero(m);
            if (ouverte(c - 1, l)) deplacer(c, l, c - 1, l + 1);
        }
        for (uint32_t m = libres[l] & (vides[l + 1] >> 1); m != 0; m &= m - 1) {
            const int c = std::countr_zero(m);
            if (ouverte(c + 1, l)) deplacer(c, l, c + 1, l + 1);
        }
    }

    for (uint32_t m = vides[1]; m != 0; m &= m - 1) {
        const int c = std::countr_zero(m);
        Aff(c, 1, LireCase(c, 1, Lecture::Type).AvecCouleur(TirerUneCouleurAuHasard()), true);
        ++Des_CptPiecesDesc;
    }
    return true;
}

void Jeu::FinDescente() {
    if (RegleDuNiveau(Niveau) == RegleNiveau::BordsQuiSeResserrent) {
        // The board closes in: every fill wears away the outermost cell of
        // each side of every row; column 10 always stays.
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
                Aff(c, l, LireCase(c, l, Lecture::Type).AvecCouleur(0), true);
                Attendre(25);
                Aff(c, l, LireCase(c, l, Lecture::Type).AvecCouleur(TirerUneCouleurAuHasard()),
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
