// SPDX-License-Identifier: GPL-3.0-or-later
// The board's 760 x 520 backgrounds (19 x 13 cells of 40), encoded as JPEG.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace kwintel::art {

struct FondNomme {
    QString nom;     // without extension or @2x suffix
    QByteArray jpeg; // 760 x 520 at scale 1, 1520 x 1040 at scale 2
};

std::vector<FondNomme> DessinerFonds(int echelle);

} // namespace kwintel::art
