// Sprites 40 x 40 du plateau de Kwintel, dessinés à l'échelle 1 ou 2.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace kwintel::art {

struct SpriteNomme {
    QString nom;  // sans extension ni suffixe @2x
    QImage image; // 40 x 40 à l'échelle 1, 80 x 80 à l'échelle 2
};

// Tous les sprites du jeu, dans l'ordre où ils figurent dans la ressource.
std::vector<SpriteNomme> DessinerSprites(int echelle);

} // namespace kwintel::art
