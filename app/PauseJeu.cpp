// SPDX-License-Identifier: GPL-3.0-or-later
#include "PauseJeu.h"

#include "CartePause.h"
#include "HoteQt.h"
#include "Modalite.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace kwintel {

namespace {

// The game's windows, each watched by its pause: one of them taking the
// focus from another is no other program.
std::vector<const QWidget*>& FenetresDuJeu() {
    static std::vector<const QWidget*> fenetres;
    return fenetres;
}

} // namespace

PauseJeu::PauseJeu(HoteQt& hote, QWidget* fenetre, CartePause* carte,
                   std::function<int64_t()> horloge)
    : hote_(hote), fenetre_(fenetre), inscrite_(fenetre), carte_(carte),
      horloge_(horloge ? std::move(horloge) : std::function<int64_t()>(HorlogeHorsDialogues)) {
    grace_.setSingleShot(true);
    connect(&grace_, &QTimer::timeout, this, &PauseJeu::Verifier);
    if (fenetre_) {
        fenetre_->installEventFilter(this);
        FenetresDuJeu().push_back(fenetre);
    }
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState etat) {
                if (etat != Qt::ApplicationActive) Surveiller();
            });
    if (carte_) carte_->Reprendre = [this] { Reprendre(); };
}

PauseJeu::~PauseJeu() {
    // By its address as given: the window may be gone already.
    std::erase(FenetresDuJeu(), inscrite_);
    if (carte_) carte_->Reprendre = nullptr;
}

void PauseJeu::Suspendre() {
    if (enPause_) return;
    enPause_ = true;
    grace_.stop();
    debutPause_ = horloge_();
    hote_.Geler();
    if (carte_) carte_->Montrer();
    if (Changement) Changement(true);
}

void PauseJeu::Reprendre() {
    if (!enPause_) return;
    enPause_ = false;
    tempsEnPause_ += horloge_() - debutPause_;
    if (carte_) carte_->Cacher();
    hote_.Degeler();
    if (Changement) Changement(false);
}

int64_t PauseJeu::Horloge() const {
    const int64_t maintenant = horloge_();
    return maintenant - tempsEnPause_ - (enPause_ ? maintenant - debutPause_ : 0);
}

bool PauseJeu::FenetreQuittee() const {
    if (!fenetre_) return false;
    if (fenetre_->isMinimized()) return true;
    // The window's own dialogs (About, help, a message, the levels) have it
    // as their parent: the player is still with the game.
    const QWidget* active = QApplication::activeWindow();
    if (!active) {
        // No window of ours has the focus (one of our dialogs just closed,
        // say): the player has left only if the application lost it too.
        return QGuiApplication::applicationState() != Qt::ApplicationActive;
    }
    const std::vector<const QWidget*>& jeu = FenetresDuJeu();
    for (const QWidget* w = active; w; w = w->parentWidget())
        if (std::find(jeu.begin(), jeu.end(), w) != jeu.end()) return false;
    return true;
}

bool PauseJeu::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == fenetre_) {
        switch (evenement->type()) {
        case QEvent::WindowDeactivate:
        case QEvent::WindowStateChange: Surveiller(); break;
        default: break;
        }
    }
    return false;
}

void PauseJeu::Surveiller() {
    if (enPause_ || !fenetre_) return;
    // Minimised, the player has plainly left: no grace.
    if (fenetre_->isMinimized()) {
        Verifier();
        return;
    }
    grace_.start(DelaiAuto);
}

void PauseJeu::Verifier() {
    if (enPause_ || !FenetreQuittee()) return;
    if (PauseAutoPermise && !PauseAutoPermise()) return;
    Suspendre();
}

} // namespace kwintel
