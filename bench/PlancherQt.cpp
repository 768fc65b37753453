// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt itself costs before any game: a window shaped like Kwintel's (a
// menu bar with three menus, a 760 x 520 opaque board painted one colour, a
// status line under it) and nothing else: no pictures, no sound, no rules,
// no settings. `make compare` starts it beside Kwintel and its peers, so that
// Kwintel's start and memory can be read against the toolkit's floor as well
// as against the other games: what lies below this program's figures cannot
// be won back by Kwintel's own code.
//
// A measuring tool, never installed.
#include "Plateau.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QStatusBar>

namespace {

// An opaque board of Kwintel's size, as cheap to paint as a widget can be.
class Plateau final : public QWidget {
public:
    Plateau() {
        setFixedSize(kwintel::LargeurPlateau, kwintel::HauteurPlateau);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* evenement) override {
        QPainter(this).fillRect(evenement->rect(), QColor(0x20, 0x30, 0x40));
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow fenetre;
    fenetre.menuBar()->setNativeMenuBar(false);
    // Menus with items and shortcuts, as the game's: their texts are measured
    // with the window's fonts, which loads the font database.
    QMenu* jeu = fenetre.menuBar()->addMenu(QStringLiteral("&Game"));
    jeu->addAction(QStringLiteral("&New game"))->setShortcut(Qt::Key_F2);
    jeu->addAction(QStringLiteral("&Hint"))->setShortcut(Qt::Key_F3);
    jeu->addSeparator();
    jeu->addAction(QStringLiteral("&Quit"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* options = fenetre.menuBar()->addMenu(QStringLiteral("&Options"));
    options->addAction(QStringLiteral("&Easy game"))->setCheckable(true);
    options->addAction(QStringLiteral("&Sound"))->setCheckable(true);
    fenetre.menuBar()->addMenu(QStringLiteral("?"))->addAction(QStringLiteral("&About"));
    fenetre.setCentralWidget(new Plateau);
    fenetre.statusBar()->addWidget(new QLabel(QStringLiteral("Level 1")));
    fenetre.setWindowTitle(QStringLiteral("Qt floor"));
    fenetre.show();
    return application.exec();
}
