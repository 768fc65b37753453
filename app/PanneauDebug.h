// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Jeu.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

namespace kwintel {

// The debug panel to the right of the board: internal values and the move
// list, written every tick of TmrDebug. Each text goes on a box of the
// window's colour, so a new text covers the old one; a line the new texts do
// not cover stays until the panel is cleared (when debug mode comes on).
class PanneauDebug : public QWidget {
public:
    explicit PanneauDebug(QWidget* parent);

    // The left column, one entry per 15-pixel line from the top.
    static QStringList Valeurs(const Jeu& jeu, bool debugActif);

    void Ecrire(const Jeu& jeu, bool debugActif);
    void Effacer();

    const QImage& Image() const noexcept { return image_; }

    // Where the panel starts on the window, and where its move list column is.
    static constexpr int Gauche = 762;
    static constexpr int GaucheCoups = 887;

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    QImage image_;
};

} // namespace kwintel
