// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Minuterie.h"

#include <cstdint>
#include <string>

namespace kwintel {

// The seven sound cues, by slot. What each slot sounds like, and what playing
// it stops, is the host's business; the rules only say when.
enum class Son {
    SonFinInitNiveau,
    SonSelection,
    SonDeselection,
    SonRotation,
    SonErreur,
    SonSuppression,
    SonDescente,
};
inline constexpr int NbSons = 7;
const char* NomSon(Son son) noexcept;

// The menu items whose check marks are game state. The check marks are the
// only copy of the two options and of the hint/robot/debug switches.
enum class Commande { Conseil, Robot, JeuFacile, JeuRapide, Debug };
inline constexpr int NbCommandes = 5;

// Everything the rules take from the window system, behind one seam. The real
// window implements it on Qt; the virtual-clock host runs the same rules with
// no window on simulated time.
class Plateforme : public Ordonnanceur {
public:
    // Dispatches pending events (timer ticks, input, paints, commands) until
    // `ms` milliseconds have passed; 0 dispatches what is pending once. Any
    // handler may run nested inside, so callers re-read what they need after.
    virtual void Attendre(int32_t ms) = 0;

    // A modal message box titled "Kwintel" with one "OK" button; returns when
    // it is closed. Events keep being dispatched while it is open.
    virtual void AfficherMessage(const std::string& texte) = 0;

    virtual void DefinirTitre(const std::string& titre) = 0;
    virtual void JouerSon(Son son) = 0;

    virtual bool EstCoche(Commande commande) const = 0;
    virtual void Cocher(Commande commande, bool coche) = 0;

    // Drawing requests. The host draws from the game state; a host without a
    // screen ignores them.
    virtual void DessinerCase(int colonne, int ligne) = 0;    // one cell, from its stored code
    virtual void Repeindre() = 0;                             // every cell (the paint handler)
    virtual void DessinerCadreRotation() = 0;                 // one frame of the running swap
    virtual void DessinerConseil(int colonne, int ligne) = 0; // hint sprite over a cell
    virtual void DessinerCadresRobot(int c1, int l1, int c2, int l2) = 0; // red frames
};

} // namespace kwintel
