#pragma once

#include "Jeu.h"

#include <QImage>

#include <memory>

namespace kwintel {

// What the window needs from the board's renderer: a backing image of the
// whole board (760 x 520 device-independent pixels, at the device pixel ratio
// chosen at creation) and the drawing requests of the game.
class Peintre {
public:
    virtual ~Peintre() = default;

    virtual const QImage& Image() const = 0;
    qreal Ratio() const { return Image().devicePixelRatio(); }

    virtual void DessinerCase(Jeu& jeu, int colonne, int ligne) = 0;
    virtual void DessinerCadreRotation(Jeu& jeu) = 0;
    virtual void DessinerConseil(int colonne, int ligne) = 0;
    virtual void DessinerCadresRobot(int c1, int l1, int c2, int l2) = 0;
};

// The renderer of the board at `ratio` device pixels per board pixel.
std::unique_ptr<Peintre> CreerPeintre(qreal ratio);

} // namespace kwintel
