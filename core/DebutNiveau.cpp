// SPDX-License-Identifier: GPL-3.0-or-later
// Starting a level: the empty layout, the one-second look at it, and the hand
// over to the first fill. Also the commands that choose a level from outside
// play, and level 25's re-colouring timer.
#include "Jeu.h"

#include "Niveaux.h"

namespace kwintel {

void Jeu::InitNiveau() {
    if (MoulinageEnCours()) return;

    MessageFinalAffiche = false;
    InitNiveauEnCours = true;
    tmrRotation_.SetInterval(static_cast<uint32_t>(Rot_Intervalle));
    tmrSuppression_.SetInterval(static_cast<uint32_t>(Sup_Intervalle));
    tmrDescente_.SetInterval(static_cast<uint32_t>(Sup_Intervalle));
    Combo = 0;
    Selection = {};
    Survol = {};
    // The title names the new level before its first cell shows.
    plateforme_.DefinirTitre(Niveau);

    if (const Disposition* disposition = NomDuTableau(Niveau)) {
        for (int c = 1; c <= NbColonnes; ++c) {
            for (int l = 1; l <= NbLignes; ++l) {
                const char car = (*disposition)[l - 1][c - 1];
                Aff(c, l, car == ' ' ? Case() : Case::De(car - '0', 0), true);
            }
        }
    }
    if (Ecoute()) {
        // The board holds no gem: the move list of the board before says nothing.
        Avancement avancement = MesurerAvancement();
        avancement.Coups = 0;
        Notifier([&avancement](EcouteurJeu& e) { e.NiveauCommence(avancement); });
    }

    // The player sees the empty layout for a second; events keep flowing, and
    // InitNiveauEnCours keeps every other level start out meanwhile.
    Attendre(1000);

    tmrNiveau25_.SetEnabled(RegleDuNiveau(Niveau) == RegleNiveau::RecolorationDesDoublesCouches);
    Des_CptPiecesDesc = 0;
    tmrDescente_.SetEnabled(true);
}

void Jeu::Demarrer(const Depart& depart) {
    plateforme_.Cocher(Commande::JeuFacile, depart.Facile);
    plateforme_.Cocher(Commande::JeuRapide, depart.Rapide);
    initTimers();
    // The title the window shows before its first level does.
    plateforme_.DefinirTitre(Niveau);
    FormActivate(depart.Niveau);
}

void Jeu::FormActivate(int32_t niveauStocke) {
    // A stored level outside the catalogue (edited by hand, or from a newer
    // version) restarts the game rather than leaving it without a layout.
    Niveau = (niveauStocke > NbNiveaux || niveauStocke < 1) ? 1 : niveauStocke;
    InitNiveau();
}

void Jeu::MnuNouvellePartieClick() {
    if (MoulinageEnCours()) return;
    Niveau = 1;
    InitNiveau();
}

void Jeu::ApresConseil() {
    // A turn still running ends with its own level-end test, which finds the
    // board as clear as it was.
    if (NiveauGagneEnAttente && !MoulinageEnCours())
        TestFinDeNiveau();
    else
        SignalerRepos();
}

void Jeu::TmrNiveau25Timer() {
    if (RegleDuNiveau(Niveau) != RegleNiveau::RecolorationDesDoublesCouches || MoulinageEnCours())
        return;
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            if (LireCase(c, l, Lecture::Type).EstDeuxCouchesSansVerrou())
                Aff(c, l, Case::De(3, TirerUneCouleurAuHasard()), true);
    CalculerLstCoups();
}

} // namespace kwintel
