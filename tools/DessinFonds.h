// Fonds 760 x 520 du plateau (19 x 13 cases de 40), encodés en JPEG.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace kwintel::art {

struct FondNomme {
    QString nom;     // sans extension ni suffixe @2x
    QByteArray jpeg; // 760 x 520 à l'échelle 1, 1520 x 1040 à l'échelle 2
};

std::vector<FondNomme> DessinerFonds(int echelle);

} // namespace kwintel::art
