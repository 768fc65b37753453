// SPDX-License-Identifier: GPL-3.0-or-later
// The removal phase: one cycle per enabling. Tick 1 counts the cycle, paces it
// and marks every line; ticks 1 to 10 fade the marked cells to white and back;
// the removal itself happens at tick 5, while the cells are white; tick 10
// hands over to gravity. A cycle that marks nothing ends the turn.
#include "CasesOrdinaires.h"
#include "Jeu.h"

#include "Niveaux.h"

namespace kwintel {

namespace {
constexpr int TicRetrait = 5;
constexpr int DernierTic = 10;

// Marks every cell of every line of three, horizontal then vertical, with the
// code it holds; `ligne` says whether three cells form a line. True when it
// marked anything.
template <typename Ligne>
bool Marquer(TPlateau& marques, const TPlateau& plateau, Ligne ligne) {
    // Cleared in place: assigning {} would build a whole board to copy in.
    for (auto& colonne : marques) colonne.fill(Case());
    bool marque = false;
    auto marquer = [&](int c, int l) {
        if (marques[c][l] == Case()) marques[c][l] = plateau[c][l];
        marque = true;
    };
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes - 2; ++c)
            if (ligne(c, l, c + 1, l, c + 2, l)) {
                marquer(c, l);
                marquer(c + 1, l);
                marquer(c + 2, l);
            }
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes - 2; ++l)
            if (ligne(c, l, c, l + 1, c, l + 2)) {
                marquer(c, l);
                marquer(c, l + 1);
                marquer(c, l + 2);
            }
    return marque;
}

// Calls `f(c, l)` for every marked cell, column by column, reading the marks
// as it goes; a column with no mark at all is passed over in one test (a
// cycle marks a few cells of a few columns, and every tick visits them).
template <typename F>
void PourChaqueMarque(const TPlateau& marques, F f) {
    for (int c = 1; c <= NbColonnes; ++c) {
        int32_t unes = 0;
        for (int l = 1; l <= NbLignes; ++l) unes |= marques[c][l].Code();
        if (unes == 0) continue;
        for (int l = 1; l <= NbLignes; ++l)
            if (marques[c][l] != Case()) f(c, l);
    }
}
} // namespace

bool Jeu::MarquerLesLignes() {
    if (!PlateauOrdinaire(Plateau)) {
        return Marquer(Marques, Plateau, [this](int c1, int l1, int c2, int l2, int c3, int l3) {
            return FormentUneLigne(c1, l1, c2, l2, c3, l3);
        });
    }
    // Codes within 0 .. 99 count nothing: the colour of each gem, read once,
    // answers FormentUneLigne (three gems of one colour) by two comparisons.
    std::array<std::array<uint8_t, NbLignes + 1>, NbColonnes + 1> couleurs{};
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) couleurs[c][l] = Proprietes(Plateau[c][l]).CouleurPiece;
    return Marquer(Marques, Plateau, [&couleurs](int c1, int l1, int c2, int l2, int c3, int l3) {
        const uint8_t couleur = couleurs[c1][l1];
        return couleur != 0 && couleurs[c2][l2] == couleur && couleurs[c3][l3] == couleur;
    });
}

void Jeu::TmrSuppressionTimer() {
    ++Sup_Cpt;

    if (Sup_Cpt == 1) {
        ++Combo;
        // Each later cycle of a cascade runs a step faster, down to a floor.
        if (Combo == 1) {
            tmrSuppression_.SetInterval(static_cast<uint32_t>(Sup_Intervalle));
        } else {
            const int64_t d = int64_t{tmrSuppression_.Interval()} - Sup_PasCombo;
            if (d >= Sup_IntervalleMini) tmrSuppression_.SetInterval(static_cast<uint32_t>(d));
        }

        const bool marque = MarquerLesLignes();

        if (marque) {
            plateforme_.JouerSonSuppression(Combo);
        } else {
            tmrSuppression_.SetEnabled(false);
            Sup_Cpt = 0;
            if (Combo == 1) {
                // The swap made no line: play it back. The board already holds
                // the exchanged colours, so re-reading the two cells and
                // swapping again restores them.
                plateforme_.JouerSon(Son::SonErreur);
                RotOrig.Code = Plateau[RotOrig.Colonne][RotOrig.Ligne];
                RotDest.Code = Plateau[RotDest.Colonne][RotDest.Ligne];
                Rot_CptLargeur = 0;
                tmrRotation_.SetEnabled(true);
                Notifier([](EcouteurJeu& e) { e.RotationRefusee(); });
            } else {
                TestFinDeNiveau();
            }
        }
    }

    PourChaqueMarque(Marques, [this](int c, int l) { Aff(c, l, Plateau[c][l], true); });

    if (Sup_Cpt == TicRetrait) {
        PourChaqueMarque(Marques, [this](int c, int l) {
            Aff(c, l, ValeurApresSuppression(Plateau[c][l]), false);
        });
        if (Ecoute()) {
            const BilanCycle bilan = BilanDuCycle();
            Notifier([&bilan](EcouteurJeu& e) { e.CycleSuppression(bilan); });
        }
    }

    if (Sup_Cpt == DernierTic) {
        Sup_Cpt = 0;
        PourChaqueMarque(Marques, [this](int c, int l) {
            // On a level whose worn layers become holes, a cell marked while of
            // type 2 is worn through.
            const bool troue = RegleDuNiveau(Niveau) == RegleNiveau::CoucheUseeEnTrou &&
                               Lire(Marques[c][l], Lecture::Type).EstUneCoucheSansVerrou();
            Aff(c, l, troue ? Case() : Plateau[c][l], true);
        });
        tmrSuppression_.SetEnabled(false);
        Sup_Cpt = 0;
        Des_CptPiecesDesc = 0;
        tmrDescente_.SetEnabled(true);
    }
}

BilanCycle Jeu::BilanDuCycle() const {
    // Each marked cell lost its gem and a layer, or one lock: the marks keep
    // the codes the cells had before.
    BilanCycle bilan;
    bilan.Combo = Combo;
    PourChaqueMarque(Marques, [&](int c, int l) {
        const Case avant = Marques[c][l];
        if (avant.Verrous() > 0) {
            ++bilan.VerrousOuverts;
        } else {
            ++bilan.CasesRetirees;
            if (avant.Couches() > 0) ++bilan.CouchesUsees;
        }
    });
    bilan.Apres = MesurerAvancement();
    return bilan;
}

void Jeu::TestFinDeNiveau() {
    int aNettoyer = 0;
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            if (EstCaseANettoyer(c, l)) ++aNettoyer;

    if (aNettoyer > 0) {
        if (LstCoups.empty()) {
            Notifier([](EcouteurJeu& e) { e.PlusDeCoups(); });
            plateforme_.AfficherMessage(Message::PlusDeCoups);
        }
        SignalerRepos();
        return;
    }
    if (NiveauGagneEnAttente || Niveau < NbNiveaux) {
        // Counted once per won level, however many turns end on its board.
        // The level start that follows reports its own rest.
        if (!NiveauGagneEnAttente) {
            ++Niveau;
            Notifier([gagne = Niveau - 1](EcouteurJeu& e) { e.NiveauGagne(gagne); });
        }
        // A hint keeps the game busy and a level start would be refused: the
        // next level waits for the hint's end instead of being skipped.
        NiveauGagneEnAttente = ConseilEnCours;
        if (!NiveauGagneEnAttente) InitNiveau();
        return;
    }
    if (!MessageFinalAffiche) {
        Notifier([](EcouteurJeu& e) { e.DernierNiveauGagne(); });
        plateforme_.AfficherMessage(Message::FinDuJeu);
    }
    MessageFinalAffiche = true;
    SignalerRepos();
}

} // namespace kwintel
