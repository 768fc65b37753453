// SPDX-License-Identifier: GPL-3.0-or-later
// The 40 x 40 sprites of Kwintel's board, drawn at scale 1 or 2.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace kwintel::art {

struct SpriteNomme {
    QString nom;  // without extension or @2x suffix
    QImage image; // 40 x 40 at scale 1, 80 x 80 at scale 2
};

// Every sprite of the game, in the order in which they appear in the resource.
std::vector<SpriteNomme> DessinerSprites(int echelle);

} // namespace kwintel::art
