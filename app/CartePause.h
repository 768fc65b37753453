// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace kwintel {

// The card over a paused game: it covers the whole board, so a paused board
// can be neither played nor studied, and says that the game is paused and
// how to resume. While it shows, it takes the keyboard, and the board under
// it gets no input (a drag under way when the pause came included). A click
// on it, or any key but a lone modifier (so Alt still opens the menus),
// calls Reprendre.
//
// It is a sibling laid over the board, not a child of it: whatever the board
// shows over its cells (the banner) stays under the card. It follows the
// board's place and size. `plateau` must have a parent.
class CartePause : public QWidget {
public:
    explicit CartePause(QWidget* plateau);

    // The texts in `langue` (1 French, otherwise English).
    void Traduire(int32_t langue);
    // Over the board with the keyboard, or gone with the keyboard back to
    // the board.
    void Montrer();
    void Cacher();

    // The player asks to resume.
    std::function<void()> Reprendre;

    const QString& Titre() const noexcept { return titre_; }
    const QString& Consigne() const noexcept { return consigne_; }

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Demander();

    QPointer<QWidget> plateau_;
    QString titre_;
    QString consigne_;
};

} // namespace kwintel
