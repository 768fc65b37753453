// SPDX-License-Identifier: GPL-3.0-or-later
// The swap phase: the board takes the exchanged colours on the first tick,
// six frames slide the two gems past each other, and the seventh tick shows
// the result and hands over to removal. The undo of a refused swap runs the
// same code with Combo = 1, only at its own pace.
#include "Jeu.h"

namespace kwintel {

namespace {
constexpr int PasRotation = 6;
} // namespace

void Jeu::DemarrerRotation(PointCase origine, PointCase destination, Joueur auteur) {
    RotOrig = {origine.Colonne, origine.Ligne, Plateau[origine.Colonne][origine.Ligne]};
    RotDest = {destination.Colonne, destination.Ligne,
               Plateau[destination.Colonne][destination.Ligne]};
    if (RotOrig.Colonne < RotDest.Colonne)
        RotSens = SensDroite;
    else if (RotOrig.Colonne > RotDest.Colonne)
        RotSens = SensGauche;
    else if (RotOrig.Ligne < RotDest.Ligne)
        RotSens = SensBas;
    else
        RotSens = SensHaut;
    Combo = 0;
    Rot_CptLargeur = 0;
    tmrRotation_.SetEnabled(true);
    Notifier([auteur](EcouteurJeu& e) { e.RotationDemarree(auteur); });
}

void Jeu::TmrRotationTimer() {
    Rot_CptLargeur += PasRotation;

    if (Rot_CptLargeur == PasRotation) {
        // Each cell keeps its type (its layers and locks); only the colours
        // change places. The screen catches up frame by frame.
        Aff(RotOrig.Colonne, RotOrig.Ligne,
            Lire(RotOrig.Code, Lecture::Type).AvecCouleur(CouleurCase(RotDest.Code)), false);
        Aff(RotDest.Colonne, RotDest.Ligne,
            Lire(RotDest.Code, Lecture::Type).AvecCouleur(CouleurCase(RotOrig.Code)), false);
        tmrRotation_.SetInterval(
            static_cast<uint32_t>(Combo == 0 ? Rot_Intervalle : Rot_IntervalleRetour));
    }

    if (Rot_CptLargeur < TailleCase) {
        plateforme_.DessinerCadreRotation();
        return;
    }

    Aff(RotOrig.Colonne, RotOrig.Ligne, Plateau[RotOrig.Colonne][RotOrig.Ligne], true);
    Aff(RotDest.Colonne, RotDest.Ligne, Plateau[RotDest.Colonne][RotDest.Ligne], true);
    tmrRotation_.SetEnabled(false);
    Rot_CptLargeur = 0;
    Sup_Cpt = 0;
    tmrSuppression_.SetEnabled(true);
}

} // namespace kwintel
