// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Plateau.h"

#include <cstdint>
#include <vector>

namespace kwintel {

// Who started a swap.
enum class Joueur { Humain, Robot };

// Where a level stands: what a status line needs. Layers count one per layer
// (a cell with two layers counts 2), locks likewise.
struct Avancement {
    int32_t Niveau = 0;
    int CouchesRestantes = 0;
    int VerrousRestants = 0;
    int Coups = 0; // size of LstCoups when the snapshot was taken

    bool operator==(const Avancement&) const = default;
};

// One gem carried by a shuffle from its cell to another.
struct GemmeDeplacee {
    PointCase Depart;
    PointCase Arrivee;
    int Couleur = 0;

    bool operator==(const GemmeDeplacee&) const = default;
};

// One removal cycle that removed something, as it stands once its marked
// cells have taken their codes after removal.
struct BilanCycle {
    int32_t Combo = 0;      // 1 for the turn's first cycle, then 2, 3, ...
    int CasesRetirees = 0;  // gems removed (marked cells without a lock)
    int CouchesUsees = 0;   // layers worn
    int VerrousOuverts = 0; // locks opened
    Avancement Apres;       // the level's standing after the cycle

    bool operator==(const BilanCycle&) const = default;
};

// What the rules report, as it happens. A listener gets values, never the
// game, and returns nothing: it cannot change the game's course. It is called
// synchronously from inside the rules' handlers, so it must not pause or run
// events (no Attendre, no message box): it notes and returns. Every method has
// an empty default, so a listener overrides what it needs.
//
// The order for one turn: RotationDemarree, then per removal cycle
// CycleSuppression followed, once the refill has settled, by CoupsRecalcules;
// the turn ends with one of NiveauGagne (then the next level's
// NiveauCommence, CoupsRecalcules and NiveauDemarre), DernierNiveauGagne,
// PlusDeCoups or nothing, and then AuRepos. Any level start, however asked
// for, gives NiveauCommence, then CoupsRecalcules and NiveauDemarre once its
// first fill is over. A refused swap gives RotationDemarree,
// RotationRefusee and, once the swap is played back, AuRepos.
class EcouteurJeu {
public:
    virtual ~EcouteurJeu() = default;
    // A swap begins (its record is filled, its animation about to run). The
    // robot plays through the same clicks as the player; it says so itself.
    virtual void RotationDemarree(Joueur) {}
    // The swap made no line: it is about to be played back.
    virtual void RotationRefusee() {}
    // At the removal itself (the cells are white), once per cycle that marked
    // something.
    virtual void CycleSuppression(const BilanCycle&) {}
    // The move list was rebuilt: after each refill, on level 25's re-colouring,
    // at the end of a level's first fill and on any explicit rebuild.
    virtual void CoupsRecalcules(const Avancement&) {}
    // A level start has begun: the level's empty layout is on the board, its
    // look at it and its first fill are to come. Its layers and locks as the
    // layout gives them; Coups is 0, the board holding no gem yet.
    virtual void NiveauCommence(const Avancement&) {}
    // After the level's first fill, once the game can be played.
    virtual void NiveauDemarre(const Avancement&) {}
    // The level `niveau` was just won and is not the last; the next level's
    // start follows (once a hint on screen is over). Once per won level.
    virtual void NiveauGagne(int32_t /*niveau*/) {}
    // The last level was won: reported with the final message, once.
    virtual void DernierNiveauGagne() {}
    // A turn ended with layers left and no move: reported with the message.
    virtual void PlusDeCoups() {}
    // A stuck board was shuffled: each gem that changed cells, from where to
    // where, the board already holding the new arrangement and the move list
    // rebuilt (CoupsRecalcules came first). The rest follows.
    virtual void PlateauMelange(const std::vector<GemmeDeplacee>&) {}
    // The rules' own work is over and the game is idle (MoulinageEnCours is
    // false): at the end of a turn, of a level's first fill and of a hint. Not
    // reported while a hint still keeps the game busy; its end reports it.
    virtual void AuRepos() {}
    // A saved game was taken back (Jeu::Restaurer) instead of a level start:
    // the level's standing as restored. The game is at rest; no AuRepos follows.
    virtual void PartieRestauree(const Avancement&) {}
};

} // namespace kwintel
