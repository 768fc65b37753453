// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Clavier.h"
#include "Rendu.h"
#include "Souris.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace kwintel {

// The board's paint box `PbxJeu`: 760 x 520 pixels at the client origin. It
// shows the renderer's backing image and turns the pointer into the calls of
// the pointer logic, as an automatic drag does:
//  - a left press starts a drag: enter, then move, at the press point;
//  - motion while the button is held: move over the board; leave at the first
//    point off the board; enter again (then move) on coming back;
//  - the release: leave at its point, unless the drag is off the board and has
//    already left;
//  - motion with no button: the hover logic. A right press does nothing.
// The keys go to the keyboard's logic: arrows, Space or Enter, Escape; the
// keyboard's cursor hides as soon as the mouse moves over the board.
// The cursor is the one the pointer logic asks for. The board is drawn by a
// renderer made for the screen's pixel density, made again if the window
// moves to a screen of another density.
class BoitePeinture : public QWidget {
public:
    BoitePeinture(const Jeu& jeu, Souris& souris, Clavier& clavier, QWidget* parent);
    ~BoitePeinture() override;

    // Builds the renderer (backgrounds, work bitmaps, sprites) and draws the
    // board as it stands. Until then drawing requests are dropped.
    void PreparerRendu();

    // Drawing requests of the game, drawn into the backing image at once and
    // shown at the next paint.
    void DessinerCase(int colonne, int ligne);
    void Repeindre(); // every cell, now (the paint handler FormPaint)
    void DessinerCadreRotation();
    void DessinerConseil(int colonne, int ligne);
    void DessinerCadresRobot(int c1, int l1, int c2, int l2);

    // The game it shows.
    const Jeu& JeuAffiche() const noexcept { return jeu_; }

    // Called once, at the first paint that shows a level's cells.
    std::function<void()> PremierePeinture;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    void Montrer(const QRect& zone);
    void Glisser(QPoint point, EtatGlisser etat);
    void MajCurseur();
    // The renderer learns where the keyboard's cursor is before each drawing.
    kwintel::Rendu& RenduAJour();

    const Jeu& jeu_;
    Souris& souris_;
    Clavier& clavier_;
    std::unique_ptr<kwintel::Rendu> rendu_;
    bool glisse_ = false;         // a left-button drag is under way
    bool dedans_ = false;         // ... and the pointer is over the board
    QPoint dernierPoint_{-1, -1}; // where the pointer last moved, to tell a real move
};

} // namespace kwintel
