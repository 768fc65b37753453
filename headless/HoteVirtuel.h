// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Plateforme.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kwintel {

class Jeu;

// How long a game may stay busy before waiting for it to rest gives up: far
// beyond any level start or turn, so only a game that never rests reaches it.
inline constexpr int64_t AttenteMaximale = 3'600'000;

// A host with no window, on simulated time. Handlers take no time; only waits
// move the clock. Timer ticks and one-shot events due at the same instant run
// in the order they were scheduled. Drawing requests are ignored; sounds,
// messages and the title are recorded for whoever runs the game.
//
// The player's pause (Geler/Degeler) freezes the game's time: while frozen,
// no timer ticks and no Attendre of the game comes to its end, however far
// the clock moves; one-shot events (the outside world: a replay's commands,
// a test's actions) still run. Thawed, every timer's next tick and every
// pending Attendre's end come as much later as the freeze lasted, so a game
// paused and resumed plays exactly the turn it would have played unpaused.
class HoteVirtuel : public Plateforme {
public:
    int64_t Maintenant() const noexcept { return maintenant_; }
    // The game's own time: the clock less every freeze, the current one
    // included. Without a freeze it is the clock.
    int64_t TempsDeJeu() const noexcept {
        return maintenant_ - tempsGele_ - (gele_ ? maintenant_ - debutGel_ : 0);
    }

    // ---- The player's pause ---------------------------------------------------
    // Both may be called at any time, from inside a handler too; freezing a
    // frozen host, or thawing a running one, changes nothing.
    void Geler();
    void Degeler();
    bool Gele() const noexcept { return gele_; }

    // An Attendre of the game that is frozen with nothing scheduled that
    // could thaw it would wait for ever: it throws this instead.
    struct GelSansFin : std::logic_error {
        using std::logic_error::logic_error;
    };

    // ---- Scheduling -------------------------------------------------------
    void Armer(Minuterie& minuterie, uint32_t intervalle) override;
    void Desarmer(Minuterie& minuterie) override;
    void ArmerApres(Minuterie& minuterie, uint32_t premier, uint32_t intervalle) override;
    int64_t Restant(const Minuterie& minuterie) const override;
    // A host just made takes the clock of the one a game was saved on, so
    // the restored game's timeline goes on from there. Ignored once anything
    // is scheduled, and never back.
    void ReprendreHorloge(int64_t maintenant);
    // A one-shot event at `quand`; returns an id for Annuler.
    uint64_t Planifier(int64_t quand, std::function<void()> action);
    void Annuler(uint64_t id);

    // Whether an event is due at or before `limite`.
    bool EvenementDu(int64_t limite) const;
    // Sets the clock to the earliest event (never back) and dispatches it.
    // Returns false when nothing is scheduled.
    bool ExecuterProchain();
    // Runs every event due up to now + ms, then moves the clock to now + ms
    // unless a nested wait already carried it further.
    void Avancer(int64_t ms);

    // Dispatches what is due until `ms` ms of game time have passed, moving
    // the clock step by step (without a freeze: up to now + ms).
    void Attendre(int32_t ms) override;

    // Runs events until `jeu` is at rest (MoulinageEnCours false) and stops at
    // that moment: events due at the same instant stay queued. False when the
    // game is still busy after `limite` ms of game time, or has nothing left
    // to run.
    bool JusquAuRepos(const Jeu& jeu, int64_t limite = AttenteMaximale);

    // For runs that must end whatever they ask for (fuzzing): an event due
    // past `temps`, a wait that would move the clock past it, or one more
    // than `evenements` dispatched, throws BudgetEpuise out of whatever
    // handler is waiting. Unbounded by default.
    struct BudgetEpuise : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    void Borner(int64_t temps, uint64_t evenements) {
        butee_ = temps;
        evenementsMax_ = evenements;
    }

    // ---- Recorded output ------------------------------------------------------
    void AfficherMessage(Message message) override { Messages.push_back(message); }
    void DefinirTitre(int32_t niveau) override { Titre = niveau; }
    void JouerSon(Son son) override { Sons.push_back(son); }
    bool EstCoche(Commande commande) const override { return coches_[static_cast<int>(commande)]; }
    void Cocher(Commande commande, bool coche) override {
        coches_[static_cast<int>(commande)] = coche;
    }

    void DessinerCase(int, int) override {}
    void Repeindre() override {}
    void DessinerCadreRotation() override {}
    void DessinerConseil(int, int) override {}
    void DessinerCadresRobot(int, int, int, int) override {}

    // Called after every dispatched event (a timer tick or a one-shot event),
    // once its handler has returned: the soak checks the game's invariants
    // there.
    std::function<void()> ApresEvenement;

    // The level the title names; none until the rules first set it. Whoever
    // runs the game words it, and the messages, in its own language.
    std::optional<int32_t> Titre;
    std::vector<Son> Sons;
    std::vector<Message> Messages;

private:
    struct Evenement {
        int64_t quand;
        uint64_t ordre;               // scheduling order, for events due at the same instant
        Minuterie* minuterie;         // a timer tick, or
        std::function<void()> action; // a one-shot event
    };

    void Inserer(Evenement evenement);
    std::string Depasse() const;

    int64_t butee_ = std::numeric_limits<int64_t>::max();
    uint64_t evenementsMax_ = std::numeric_limits<uint64_t>::max();
    uint64_t evenementsExecutes_ = 0;
    // Index of the earliest event, or -1.
    int Prochain() const;
    void Executer(int index);

    int64_t maintenant_ = 0;
    bool gele_ = false;
    int64_t debutGel_ = 0;  // the clock when the freeze under way began
    int64_t tempsGele_ = 0; // the clock's time spent frozen, past freezes
    uint64_t compteur_ = 0;
    std::vector<Evenement> evenements_;
    std::array<bool, NbCommandes> coches_{};
};

} // namespace kwintel
