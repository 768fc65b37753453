// SPDX-License-Identifier: GPL-3.0-or-later
// Pacing: the five interval values, the options that set them, and the debug
// buttons that jump between levels or change the speed of every phase.
#include "Jeu.h"

#include "Niveaux.h"

#include <array>
#include <limits>

namespace kwintel {

namespace {

// Never goes below 1: 3 gives 1, and so does anything from 2 down, zero and negatives included.
int32_t Moitie(int32_t valeur) { return valeur > 2 ? valeur / 2 : 1; }
uint32_t Moitie(uint32_t valeur) { return valeur > 2 ? valeur / 2 : 1; }

// Doubling stops short of overflow: a value that would leave its range stays.
int32_t Double(int32_t valeur) {
    constexpr int32_t max = std::numeric_limits<int32_t>::max() / 2;
    constexpr int32_t min = std::numeric_limits<int32_t>::min() / 2;
    return (valeur > max || valeur < min) ? valeur : valeur * 2;
}
uint32_t Double(uint32_t valeur) {
    return valeur > std::numeric_limits<uint32_t>::max() / 2 ? valeur : valeur * 2;
}

} // namespace

void Jeu::initTimers() {
    if (plateforme_.EstCoche(Commande::JeuRapide)) {
        // With step and floor both 15, a second removal cycle would get 15 - 15 = 0, below the
        // floor, so the cascade keeps a steady 15 ms.
        Rot_Intervalle = Rot_IntervalleRetour = Sup_Intervalle = Sup_IntervalleMini = Sup_PasCombo =
            15;
    } else {
        // A cascade's removal cycles run at 70, 60, 50, then 40 ms; the next step, 30, is under
        // the floor and is not applied.
        Rot_Intervalle = 30;
        Rot_IntervalleRetour = 30;
        Sup_Intervalle = 70;
        Sup_IntervalleMini = 40;
        Sup_PasCombo = 10;
    }
}

void Jeu::MnuJeuRapideClick() {
    // The mark is flipped first because initTimers reads it back to choose the values.
    plateforme_.Cocher(Commande::JeuRapide, !plateforme_.EstCoche(Commande::JeuRapide));
    initTimers();
}

void Jeu::MnuJeuFacileClick() {
    plateforme_.Cocher(Commande::JeuFacile, !plateforme_.EstCoche(Commande::JeuFacile));
    plateforme_.Repeindre();
}

void Jeu::BtnTricheNiveauClick(int niveau) {
    if (MoulinageEnCours()) return;
    Niveau = niveau;
    InitNiveau();
}

void Jeu::BtnTricheNiveauPrecedentClick() {
    if (MoulinageEnCours() || Niveau <= 1) return;
    --Niveau;
    InitNiveau();
}

void Jeu::BtnTricheNiveauSuivantClick() {
    if (MoulinageEnCours() || Niveau >= NbNiveaux) return;
    ++Niveau;
    InitNiveau();
}

void Jeu::BtnTricheAccelererClick() {
    // Halving drops remainders, so slowing down afterwards may not restore a value: 15 becomes 7,
    // then 14.
    for (int32_t* valeur : {&Rot_Intervalle, &Rot_IntervalleRetour, &Sup_Intervalle,
                            &Sup_IntervalleMini, &Sup_PasCombo})
        *valeur = Moitie(*valeur);
    // The swap and removal phases copy their values into the timers only on a first tick, so the
    // timers are scaled too for a phase already running to change pace.
    for (Minuterie* minuterie : {&tmrRotation_, &tmrSuppression_, &tmrDescente_})
        minuterie->SetInterval(Moitie(minuterie->Interval()));
}

void Jeu::BtnTricheRalentirClick() {
    // Step and floor scale with the interval, so a cascade keeps its shape: 70, 60, 50, 40 becomes
    // 140, 120, 100, 80.
    for (int32_t* valeur : {&Rot_Intervalle, &Rot_IntervalleRetour, &Sup_Intervalle,
                            &Sup_IntervalleMini, &Sup_PasCombo})
        *valeur = Double(*valeur);
    for (Minuterie* minuterie : {&tmrRotation_, &tmrSuppression_, &tmrDescente_})
        minuterie->SetInterval(Double(minuterie->Interval()));
}

} // namespace kwintel
