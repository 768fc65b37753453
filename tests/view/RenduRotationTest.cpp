// SPDX-License-Identifier: GPL-3.0-or-later
// Swap frames, the hint flash and the robot's frames: drawn straight onto the
// board surface over what the cells show.
#include "AtelierRendu.h"

#include "Niveaux.h"

#include <gtest/gtest.h>

namespace kwintel {
namespace {

using test::Minuteries;
using test::Modifier;
using test::Partie;

// A swap seen on the board at p = 18: where each gem's square starts, in board
// pixels, and where the two cells' bases are.
struct CasRotation {
    int sens;
    PointCase origine;
    PointCase destination;
    QPoint zone;      // top-left of the two-cell area on the board
    QPoint gemmeDest; // top-left of the destination's gem square
    QPoint gemmeOrig; // top-left of the origin's gem square
};

void PrintTo(const CasRotation& cas, std::ostream* os) { *os << "RotSens " << cas.sens; }

class CadreRotation : public ::testing::TestWithParam<std::tuple<CasRotation, int>> {};

TEST_P(CadreRotation, AP18ChaqueGemmeEstOuLeTableauLaMet) {
    const auto& [cas, echelle] = GetParam();
    Partie partie;
    Jeu& jeu = partie.jeu;
    // The origin on a one-layer tile, the destination on a two-layer tile.
    Modifier(jeu).RotOrig = {cas.origine.Colonne, cas.origine.Ligne, 21};
    Modifier(jeu).RotDest = {cas.destination.Colonne, cas.destination.Ligne, 35};
    Modifier(jeu).RotSens = cas.sens;
    Modifier(jeu).Rot_CptLargeur = 18;
    // What the board holds meanwhile (swapped, selected) must not show.
    Modifier(jeu).Plateau[cas.origine.Colonne][cas.origine.Ligne] = 25;
    Modifier(jeu).Selection = cas.origine;
    Rendu rendu(echelle, test::SourceTest());
    rendu.FormPaint(jeu);

    rendu.DessinerCadreRotation(jeu);

    const QImage& s = rendu.Surface();
    auto pixel = [&](QPoint p) { return s.pixel(p * echelle); };
    const QRect gemme = test::CarreGemme;
    const QPoint orig = cas.zone + cas.gemmeOrig + gemme.topLeft();
    const QPoint dest = cas.zone + cas.gemmeDest + gemme.topLeft();
    // The corners of each square that the other gem does not cover.
    const QPoint versDest = dest - orig;
    const QPoint coinOrig = versDest.x() + versDest.y() > 0 ? orig : orig + QPoint(19, 19);
    const QPoint coinDest = versDest.x() + versDest.y() > 0 ? dest + QPoint(19, 19) : dest;
    EXPECT_EQ(pixel(coinOrig), test::CouleurGemme(1));
    EXPECT_EQ(pixel(coinDest), test::CouleurGemme(5));
    // Where they overlap, the origin's gem is on top.
    EXPECT_EQ(pixel((orig + dest) / 2 + QPoint(10, 10)), test::CouleurGemme(1));
    // Bases from the saved codes: the origin's one-layer tile, the
    // destination's two-layer tile, each in its own cell.
    const QPoint baseOrig((cas.origine.Colonne - 1) * 40 + 1, (cas.origine.Ligne - 1) * 40 + 1);
    const QPoint baseDest((cas.destination.Colonne - 1) * 40 + 1,
                          (cas.destination.Ligne - 1) * 40 + 1);
    EXPECT_EQ(qGray(pixel(baseOrig + QPoint(1, 1))), 221);
    EXPECT_EQ(qGray(pixel(baseDest + QPoint(1, 1))), 49);
    // No halo in a frame.
    EXPECT_NE(pixel(baseOrig + test::CarreHalo.topLeft()), test::CouleurHalo);
}

INSTANTIATE_TEST_SUITE_P(
    Sens, CadreRotation,
    ::testing::Combine(::testing::Values(
                           // origin (5, 4): x0 = 160, y0 = 120
                           CasRotation{1, {5, 4}, {6, 4}, {160, 120}, {22, 0}, {18, 0}},
                           CasRotation{2, {5, 4}, {4, 4}, {120, 120}, {18, 0}, {22, 0}},
                           CasRotation{3, {5, 4}, {5, 5}, {160, 120}, {0, 22}, {0, 18}},
                           CasRotation{4, {5, 4}, {5, 3}, {160, 80}, {0, 18}, {0, 22}}),
                       ::testing::Values(1, 2)),
    [](const auto& info) {
        return "RotSens" + std::to_string(std::get<0>(info.param).sens) + "_x" +
               std::to_string(std::get<1>(info.param));
    });

TEST(CadreRotation, LeFondEstCeluiDesDeuxCases) {
    Partie partie;
    Modifier(partie.jeu).RotOrig = {5, 4, 10};
    Modifier(partie.jeu).RotDest = {6, 4, 10};
    Modifier(partie.jeu).RotSens = SensDroite;
    Modifier(partie.jeu).Rot_CptLargeur = 6;
    Rendu rendu(1, test::SourceTest());
    rendu.DessinerCadreRotation(partie.jeu);
    const QImage attendue =
        test::CaseAttendue(rendu.BmpFond(NumeroFond(partie.jeu.Etat().Niveau)), 6, 4, 1,
                           {{"Ico10"}, {"Ico10", {-6, 0}}, {"Ico10", {-34, 0}}});
    EXPECT_EQ(test::PixelsDifferents(test::CaseDe(rendu.Surface(), 6, 4), attendue), 0);
}

TEST(CadreRotation, SansSensValideRienNEstDessine) {
    Partie partie;
    Rendu rendu(1, test::SourceTest());
    rendu.FormPaint(partie.jeu);
    const QImage avant = rendu.Surface().copy();
    Modifier(partie.jeu).RotOrig = {5, 4, 11};
    Modifier(partie.jeu).RotDest = {6, 4, 12};
    Modifier(partie.jeu).Rot_CptLargeur = 12;
    for (int sens : {0, 5, -1}) {
        Modifier(partie.jeu).RotSens = sens;
        rendu.DessinerCadreRotation(partie.jeu);
    }
    EXPECT_EQ(test::PixelsDifferents(rendu.Surface(), avant, 0), 0);
}

TEST(Conseil, VoileLaCaseParDessusCeQuElleMontre) {
    Partie partie;
    Modifier(partie.jeu).Plateau[3][2] = 14;
    Rendu rendu(1, test::SourceTest());
    rendu.FormPaint(partie.jeu);
    rendu.DessinerConseil(3, 2);
    const QImage attendue = test::CaseAttendue(rendu.BmpFond(NumeroFond(partie.jeu.Etat().Niveau)),
                                               3, 2, 1, {{"Ico10"}, {"Ico14"}, {"IcoConseil"}});
    EXPECT_EQ(test::PixelsDifferents(test::CaseDe(rendu.Surface(), 3, 2), attendue), 0);
    // Redrawing the cell removes it.
    rendu.DessinerCase(partie.jeu, 3, 2);
    const QImage nette = test::CaseAttendue(rendu.BmpFond(NumeroFond(partie.jeu.Etat().Niveau)), 3,
                                            2, 1, {{"Ico10"}, {"Ico14"}});
    EXPECT_EQ(test::PixelsDifferents(test::CaseDe(rendu.Surface(), 3, 2), nette), 0);
}

TEST(CadresRobot, EncadrentLesDeuxCasesEnRougeSansLesRemplir) {
    Partie partie;
    Rendu rendu(1, test::SourceTest());
    rendu.FormPaint(partie.jeu);
    const QImage avant = rendu.Surface().copy();
    rendu.DessinerCadresRobot(4, 7, 5, 7);
    const QImage& s = rendu.Surface();
    const QRgb rouge = qRgb(255, 0, 0);
    for (int c : {4, 5}) {
        const int x = (c - 1) * 40;
        const int y = 6 * 40;
        EXPECT_EQ(s.pixel(x + 1, y + 20), rouge);
        EXPECT_EQ(s.pixel(x + 20, y + 2), rouge);
        EXPECT_EQ(s.pixel(x + 38, y + 20), rouge);
        EXPECT_EQ(s.pixel(x + 20, y + 38), rouge);
        EXPECT_EQ(s.pixel(x + 20, y + 20), avant.pixel(x + 20, y + 20));
        EXPECT_EQ(s.pixel(x + 10, y + 10), avant.pixel(x + 10, y + 10));
    }
    // Far from both frames nothing changed.
    EXPECT_EQ(s.pixel(300, 100), avant.pixel(300, 100));
}

} // namespace
} // namespace kwintel
