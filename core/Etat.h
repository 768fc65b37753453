// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Coup.h"
#include "Plateau.h"

#include <cstdint>
#include <vector>

namespace kwintel {

// One cell of the swap record, with the cell it held when saved.
struct CaseSauvee {
    int32_t Colonne = 0;
    int32_t Ligne = 0;
    Case Code;
};

// A point in board pixels.
struct PointPixel {
    int32_t X = 0;
    int32_t Y = 0;
};

// Where the destination of a swap lies, seen from its origin.
enum SensRotation : int32_t { SensDroite = 1, SensGauche = 2, SensBas = 3, SensHaut = 4 };

// The whole state of one game: plain data, owned by the rules (Jeu), which
// every layer reads and only the rules' operations change.
struct EtatJeu {
    TPlateau Plateau{}; // every cell a hole until the first level start
    TPlateau Marques{}; // removal marks: the cell as it was when marked, code 0 = none
    // Counted by reads too, so a const game still counts what it meets.
    mutable AutoControles Controles;

    int32_t Niveau = 0; // current level, 1 .. 31 once a level has started

    // Pacing, in milliseconds.
    int32_t Rot_Intervalle = 30;
    int32_t Rot_IntervalleRetour = 30;
    int32_t Sup_Intervalle = 70;
    int32_t Sup_IntervalleMini = 40;
    int32_t Sup_PasCombo = 10;

    // Phase state.
    int32_t Combo = 0;             // removal cycles run in this turn
    int32_t Sup_Cpt = 0;           // tick 1 .. 10 of the removal cycle, 0 outside one
    int32_t Des_CptPiecesDesc = 0; // gems moved or added in this descent tick
    int32_t Rot_CptLargeur = 0;    // pixels the swapped gems have slid
    bool InitNiveauEnCours = false;
    bool ConseilEnCours = false;
    bool MessageFinalAffiche = false;
    // A level won while a hint flashes: its successor starts when the hint
    // ends (a level start cannot begin during a hint).
    bool NiveauGagneEnAttente = false;
    bool ModeDebug = false;

    // Swap record.
    CaseSauvee RotOrig;
    CaseSauvee RotDest;
    int32_t RotSens = 0;

    // Pointer state.
    PointCase Selection;
    PointCase Survol;
    PointPixel DepartGlisser;

    // Every available swap, kept in the order of CoupAvant.
    std::vector<Coup> LstCoups;
};

} // namespace kwintel
