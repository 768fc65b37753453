// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Minuterie.h"

#include <cstdint>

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

// What the rules have to tell the player, by name: the host words it in the
// player's language.
enum class Message {
    PlusDeCoups,       // a turn ended with layers left and no swap
    FinDuJeu,          // the last level is won
    ErreurSuppression, // a removal met a hole
};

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
    virtual void AfficherMessage(Message message) = 0;

    // The window title, which names level `niveau` (0 before the first level)
    // in the player's language.
    virtual void DefinirTitre(int32_t niveau) = 0;
    virtual void JouerSon(Son son) = 0;
    // The removal cue of the turn's `combo`-th removal cycle (1 for the
    // first): a host may let it climb with the cascade. Plays the plain slot
    // unless the host says otherwise.
    virtual void JouerSonSuppression(int32_t combo) {
        static_cast<void>(combo);
        JouerSon(Son::SonSuppression);
    }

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
