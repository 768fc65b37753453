// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Plateforme.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QAction;
class QEventLoop;
class QMessageBox;
class QTimer;
class QWidget;

namespace kwintel {

class BoitePeinture;
class Sons;

// The game's platform on Qt, for the real window.
//  - Timers: one periodic QTimer (millisecond precision) per game timer; the
//    enabled flag and the interval rules live in Minuterie, the host only
//    (re)starts and stops.
//  - Attendre: a local event loop ended by a deadline, so a pause dispatches
//    every event (paints, ticks, clicks, commands) and sleeps in between;
//    pauses nest.
//  - The player's pause (Geler/Degeler) freezes the game's time: every game
//    timer stops with the time its next tick had left, every Attendre under
//    way stops counting; thawed, each goes on from where it stood. Events
//    keep being dispatched meanwhile, so the window lives (and can resume).
//  - Messages: a modal box titled "Kwintel" with one "OK".
//  - The check marks of the commands are those of the menu's actions.
//  - Drawing goes to the paint box.
//
// Closing the window: Arreter() ends every pause and message box under way at
// once and makes later ones return immediately, so the handlers waiting on the
// stack unwind before the window goes. Each pause met after that first calls
// the `Immobiliser` hook, which stops the game's phases: a loop that waits for
// the game to come to rest (the robot) then ends instead of spinning.
class HoteQt : public QObject, public Plateforme {
public:
    explicit HoteQt(QObject* parent = nullptr);
    ~HoteQt() override;

    void Relier(BoitePeinture* boite, QWidget* fenetre, Sons* sons,
                const std::array<QAction*, NbCommandes>& commandes);

    void Armer(Minuterie& minuterie, uint32_t intervalle) override;
    void Desarmer(Minuterie& minuterie) override;
    void ArmerApres(Minuterie& minuterie, uint32_t premier, uint32_t intervalle) override;
    int64_t Restant(const Minuterie& minuterie) const override;

    void Attendre(int32_t ms) override;
    // The rules' message, worded in the window's language.
    void AfficherMessage(Message message) override;
    // A message box of the window's own, with its text as given.
    void AfficherMessage(const std::string& texte);
    void DefinirTitre(int32_t niveau) override;
    void JouerSon(Son son) override;
    void JouerSonSuppression(int32_t combo) override;
    bool EstCoche(Commande commande) const override;
    void Cocher(Commande commande, bool coche) override;

    void DessinerCase(int colonne, int ligne) override;
    void Repeindre() override;
    void DessinerCadreRotation() override;
    void DessinerConseil(int colonne, int ligne) override;
    void DessinerCadresRobot(int c1, int l1, int c2, int l2) override;

    // Freezes or thaws the game's time; either may be called at any time,
    // inside a nested Attendre too. Freezing a frozen host, or thawing a
    // running one, changes nothing.
    void Geler();
    void Degeler();
    bool Gele() const noexcept { return gele_; }
    // The game's own time in ms, the clock less the time spent frozen:
    // what Attendre counts. Only differences mean anything.
    int64_t TempsDeJeu() const;
    // The game timers whose ticks are running now (not frozen, not off).
    // Nothing in the program reads it: the pause's tests do.
    int MinuteriesActives() const;

    // Ends every pause and message box under way, for good.
    void Arreter();
    bool EnArret() const noexcept { return arret_; }
    // Called once when the end begins, before any pause is ended.
    std::function<void()> AuDebutArret;
    // Called by every pause met after that.
    std::function<void()> Immobiliser;
    // Called with each message box of the game before it shows, to add the
    // window's own buttons, and once it has closed, with the same box.
    std::function<void(QMessageBox&)> AvantMessage;
    std::function<void(QMessageBox&)> ApresMessage;
    // The window's language, read each time a text is made (French without).
    std::function<int32_t()> Langue;

    // Pauses currently running, nested. Nothing in the program reads it: the
    // shutdown tests do, to show that a close unwinds every pause.
    int PausesEnCours() const noexcept { return static_cast<int>(boucles_.size()); }

private:
    void MarquerArret();
    int32_t LangueFenetre() const { return Langue ? Langue() : 1; }

    // A game timer's QTimer, with the interval its ticks keep: after a thaw
    // the first tick comes when the frozen one had left, the next ones at
    // the interval again.
    struct Minuteur {
        std::unique_ptr<QTimer> qt;
        int intervalle = 0;
        std::optional<int64_t> resteGele; // armed, frozen with this left
    };
    // A pause under way: its loop, its deadline timer and its end in game time.
    struct Pause {
        QEventLoop* boucle;
        QTimer* echeance;
        int64_t fin;
    };

    std::unordered_map<Minuterie*, Minuteur> minuteries_;
    std::vector<Pause> boucles_;
    QElapsedTimer horloge_;
    bool gele_ = false;
    int64_t debutGel_ = 0;
    int64_t tempsGele_ = 0;
    std::vector<QPointer<QMessageBox>> messages_;
    QPointer<BoitePeinture> boite_;
    QPointer<QWidget> fenetre_;
    QPointer<Sons> sons_;
    std::array<QPointer<QAction>, NbCommandes> commandes_{};
    bool arret_ = false;
};

} // namespace kwintel
