// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Etat.h"

#include <cstdint>
#include <string>

namespace kwintel {

// A game at rest, whole: what Jeu::Restaurer needs to go on exactly as the
// game saved would have. Taken only at rest (no phase, no level start, no
// hint), so no turn is ever half in it.
struct InstantanePartie {
    // The rules' state; the busy flags are clear, debug mode is the window's.
    EtatJeu Etat;
    // The two options' check marks.
    bool Facile = false;
    bool Rapide = false;
    // The intervals the three phase timers hold (all disabled at rest).
    uint32_t IntervalleRotation = 999;
    uint32_t IntervalleSuppression = 999;
    uint32_t IntervalleDescente = 999;
    // Level 25's re-colouring: whether its timer runs, and the ms left
    // before its next tick (0 .. its interval).
    bool Niveau25Actif = false;
    int32_t Niveau25Restant = 0;
    // The generator's state, as Hasard::Etat writes it.
    std::string Generateur;
};

} // namespace kwintel
