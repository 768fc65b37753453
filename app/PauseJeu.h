// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>

class QWidget;

namespace kwintel {

class CartePause;
class HoteQt;

// The player's pause of one window. Paused, the game's time stands still on
// the host (every game timer and every pending Attendre, nested ones
// included, keeps what it had left), the card covers the board, and the
// play clock of the records stops. Resumed, everything goes on from where it
// stood: a turn paused midway ends as it would have without the pause.
//
// It also pauses by itself when the player leaves the window: at once when
// the window is minimised, and when another program has taken the focus for
// DelaiAuto ms (the window's own dialogs, and another window of the game,
// are not another program), unless
// PauseAutoPermise says no (the robot is playing, the game has not started,
// the window is closing). Coming back does not resume: the player does.
class PauseJeu : public QObject {
public:
    // `fenetre`: the window whose focus is watched; `horloge`: the clock the
    // play clock runs on (ms, only differences matter), by default the one
    // that stands still under the game's dialogs.
    PauseJeu(HoteQt& hote, QWidget* fenetre, CartePause* carte,
             std::function<int64_t()> horloge = {});
    ~PauseJeu() override;
    PauseJeu(const PauseJeu&) = delete;
    PauseJeu& operator=(const PauseJeu&) = delete;

    // Both change nothing when already in that state.
    void Suspendre();
    void Reprendre();
    bool EnPause() const noexcept { return enPause_; }

    // The play clock in ms: the base clock less the time spent paused. What
    // the records measure a level's play time with. Only differences matter.
    int64_t Horloge() const;

    // How long another program may hold the focus before the game pauses
    // (ms): a focus that only flickers away (a notification, a window
    // manager passing it through) does not pause the game.
    int DelaiAuto = 500;
    // Whether an automatic pause may happen now; always when unset.
    std::function<bool()> PauseAutoPermise;
    // Told after every change, with the new state.
    std::function<void(bool enPause)> Changement;

    // Whether the player has left the window: minimised, or another
    // program's window active (not a window of the game, nor one of their
    // dialogs), or none of ours while the application has lost the focus.
    bool FenetreQuittee() const;
    // The focus has left and the grace runs: whether it pauses is decided
    // when it ends. Nothing in the program reads it: the tests do.
    bool GraceEnCours() const noexcept { return grace_.isActive(); }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // The focus may have left: pause now (minimised) or after the grace.
    void Surveiller();
    void Verifier();

    HoteQt& hote_;
    QPointer<QWidget> fenetre_;
    const QWidget* inscrite_; // among the game's windows
    QPointer<CartePause> carte_;
    std::function<int64_t()> horloge_;
    QTimer grace_;
    bool enPause_ = false;
    int64_t debutPause_ = 0; // on the base clock
    int64_t tempsEnPause_ = 0;
};

} // namespace kwintel
