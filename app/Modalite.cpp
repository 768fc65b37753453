// SPDX-License-Identifier: GPL-3.0-or-later
#include "Modalite.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>

namespace kwintel {

namespace {

// Refuses the input meant for one window and its controls.
class FiltreEntrees : public QObject {
public:
    explicit FiltreEntrees(QWidget* fenetre) : fenetre_(fenetre) {}

    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (!fenetre_ || !EstEntree(evenement->type())) return false;
        const auto* widget = qobject_cast<QWidget*>(objet);
        if (!widget || widget->window() != fenetre_) return false;
        // Accepted, a shortcut override tells Qt the key is taken: the
        // window's shortcuts (F2, F4, ...) then do not fire.
        evenement->accept();
        return true;
    }

private:
    static bool EstEntree(QEvent::Type type) {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease: return true;
        default: return false;
        }
    }

    QPointer<QWidget> fenetre_;
};

// The clock of HorlogeHorsDialogues: dialogs may nest, the clock stops at
// the first and goes on once the last has closed.
struct HorlogeJeu {
    QElapsedTimer depuis;
    int64_t arrete = 0; // time spent under dialogs, closed ones
    int64_t debutArret = 0;
    int ouverts = 0;

    HorlogeJeu() { depuis.start(); }
    int64_t Maintenant() const {
        const int64_t t = depuis.elapsed();
        return t - arrete - (ouverts > 0 ? t - debutArret : 0);
    }
    void Ouvrir() {
        if (ouverts++ == 0) debutArret = depuis.elapsed();
    }
    void Fermer() {
        if (--ouverts == 0) arrete += depuis.elapsed() - debutArret;
    }
};

HorlogeJeu& Horloge() {
    static HorlogeJeu horloge;
    return horloge;
}

} // namespace

int64_t HorlogeHorsDialogues() { return Horloge().Maintenant(); }

int ExecuterModal(QDialog& dialogue, QWidget* fenetre) {
    FiltreEntrees filtre(fenetre);
    qApp->installEventFilter(&filtre);
    dialogue.setWindowModality(Qt::NonModal);
    QEventLoop boucle;
    QObject::connect(&dialogue, &QDialog::finished, &boucle, &QEventLoop::quit);
    QObject::connect(&dialogue, &QObject::destroyed, &boucle, &QEventLoop::quit);
    const QPointer<QDialog> garde(&dialogue);
    Horloge().Ouvrir();
    dialogue.show();
    dialogue.raise();
    dialogue.activateWindow();
    // exec() refuses to run once the application has been told to exit: the
    // dialog then goes at once, as the game does.
    if (boucle.exec(QEventLoop::DialogExec) < 0 && garde) garde->hide();
    qApp->removeEventFilter(&filtre);
    Horloge().Fermer();
    // The focus goes back to the window the dialog was over, as it would
    // from a modal dialog: with no window manager to hand it back, no
    // window of the game would be active, as if the player had left it.
    if (fenetre && fenetre->isVisible() && !QApplication::activeWindow()) fenetre->activateWindow();
    return garde ? garde->result() : QDialog::Rejected;
}

} // namespace kwintel
