// SPDX-License-Identifier: GPL-3.0-or-later
// The useful swap's mark: the hint's frame on both cells and a two-headed
// arrow across their shared side, the same in board pixels at either scale.
#include "AtelierRendu.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QtMath>

#include <utility>

namespace kwintel {
namespace {

struct CasMarque {
    const char* nom;
    int echelle;
    PointCase a, b;
};
void PrintTo(const CasMarque& c, std::ostream* os) { *os << c.nom; }

// The mark painted alone over a transparent board at the case's scale.
QImage Peindre(const Rendu& rendu, int echelle, PointCase a, PointCase b) {
    QImage toile(LargeurPlateau * echelle, HauteurPlateau * echelle,
                 QImage::Format_ARGB32_Premultiplied);
    toile.setDevicePixelRatio(echelle);
    toile.fill(Qt::transparent);
    QPainter peintre(&toile);
    rendu.PeindreEchange(peintre, a, b);
    return toile;
}

// The alpha of the device pixel under board point `p`.
int Alpha(const QImage& toile, QPointF p) {
    const qreal r = toile.devicePixelRatio();
    return qAlpha(toile.pixel(qFloor(p.x() * r), qFloor(p.y() * r)));
}

class MarqueEchange : public testing::TestWithParam<CasMarque> {};

TEST_P(MarqueEchange, FramesBothCellsWithAnArrowAcrossTheirSharedSide) {
    const CasMarque& cas = GetParam();
    const Rendu rendu(cas.echelle, test::SourceTest());
    const QImage toile = Peindre(rendu, cas.echelle, cas.a, cas.b);

    // Nothing outside the two cells.
    const QRect zone = Rendu::ZoneEchange(cas.a, cas.b);
    const QRect zoneEcran(zone.topLeft() * cas.echelle, zone.size() * cas.echelle);
    int dehors = 0;
    for (int y = 0; y < toile.height(); ++y)
        for (int x = 0; x < toile.width(); ++x)
            if (qAlpha(toile.pixel(x, y)) != 0 && !zoneEcran.contains(x, y)) ++dehors;
    EXPECT_EQ(dehors, 0);

    // The test hint sprite's top bar, on each cell.
    for (const PointCase cellule : {cas.a, cas.b}) {
        const QRect carre = Rendu::RectangleCase(cellule.Colonne, cellule.Ligne);
        EXPECT_GT(Alpha(toile, carre.topLeft() + QPointF(20.5, 2.5)), 0);
    }

    // The arrow: white where the two cells meet, reaching well into both and
    // ending short of their middles.
    const QPointF milieu = QRectF(zone).center();
    EXPECT_EQ(toile.pixel(qFloor(milieu.x() * cas.echelle), qFloor(milieu.y() * cas.echelle)),
              qRgb(255, 255, 255));
    const QPointF axe = cas.a.Colonne == cas.b.Colonne ? QPointF(0, 1) : QPointF(1, 0);
    for (const qreal sens : {-1.0, 1.0}) {
        EXPECT_EQ(Alpha(toile, milieu + sens * 12.5 * axe), 255);
        EXPECT_EQ(Alpha(toile, milieu + sens * 18.5 * axe), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rendu, MarqueEchange,
                         testing::Values(CasMarque{"Across1x", 1, {4, 7}, {5, 7}},
                                         CasMarque{"Across2x", 2, {4, 7}, {5, 7}},
                                         CasMarque{"Down1x", 1, {19, 12}, {19, 13}},
                                         CasMarque{"Down2x", 2, {19, 12}, {19, 13}}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Cells that are no swap get no mark.
TEST(MarqueEchange, NothingForCellsThatAreNotNeighboursOnTheBoard) {
    const Rendu rendu(1, test::SourceTest());
    for (const auto& [a, b] :
         {std::pair{PointCase{3, 3}, PointCase{5, 3}}, std::pair{PointCase{3, 3}, PointCase{4, 4}},
          std::pair{PointCase{19, 5}, PointCase{20, 5}}}) {
        const QImage toile = Peindre(rendu, 1, a, b);
        QImage vide(toile.size(), toile.format());
        vide.setDevicePixelRatio(1);
        vide.fill(Qt::transparent);
        EXPECT_EQ(toile, vide) << a.Colonne << "," << a.Ligne << " " << b.Colonne << "," << b.Ligne;
    }
}

} // namespace
} // namespace kwintel
