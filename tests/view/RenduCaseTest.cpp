// SPDX-License-Identifier: GPL-3.0-or-later
// How one cell is composed: its layers, in their order, at their places.
#include "AtelierRendu.h"

#include "Niveaux.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kwintel {
namespace {

using test::Couche;
using test::Minuteries;
using test::Modifier;
using test::Partie;

// One cell's state and the layers it must show, bottom first.
struct CasCase {
    std::string nom;
    int32_t code;
    bool survolee;
    bool selectionnee;
    int supCpt;
    int32_t marque;
    std::vector<Couche> couches;
};

void PrintTo(const CasCase& cas, std::ostream* os) { *os << cas.nom; }

// One renderer per scale for the whole table: each case redraws its cell
// entirely, so nothing carries over from one case to the next.
class CompositionDUneCase : public ::testing::TestWithParam<std::tuple<CasCase, int>> {
protected:
    static void SetUpTestSuite() {
        for (int echelle : {1, 2})
            rendus_[echelle - 1] = std::make_unique<Rendu>(echelle, test::SourceTest());
    }
    static void TearDownTestSuite() {
        for (auto& rendu : rendus_) rendu.reset();
    }
    static Rendu& RenduA(int echelle) { return *rendus_[echelle - 1]; }

private:
    static inline std::array<std::unique_ptr<Rendu>, 2> rendus_;
};

TEST_P(CompositionDUneCase, MontreSesCouchesDansLOrdre) {
    const auto& [cas, echelle] = GetParam();
    Partie partie;
    Jeu& jeu = partie.jeu;
    constexpr int c = 7;
    constexpr int l = 5;
    Modifier(jeu).Plateau[c][l] = cas.code;
    if (cas.survolee) Modifier(jeu).Survol = {c, l};
    if (cas.selectionnee) Modifier(jeu).Selection = {c, l};
    Modifier(jeu).Sup_Cpt = cas.supCpt;
    Modifier(jeu).Marques[c][l] = cas.marque;
    Rendu& rendu = RenduA(echelle);

    rendu.DessinerCase(jeu, c, l);

    const QImage attendue = test::CaseAttendue(rendu.BmpFond(NumeroFond(jeu.Etat().Niveau)), c, l,
                                               echelle, cas.couches);
    EXPECT_EQ(test::PixelsDifferents(test::CaseDe(rendu.Surface(), c, l), attendue), 0);
    EXPECT_EQ(jeu.Etat().Plateau[c][l], cas.code);
}

const QPoint Leve(-1, -2);

INSTANTIATE_TEST_SUITE_P(
    Cases, CompositionDUneCase,
    ::testing::Combine(
        ::testing::Values(
            // A hole: the pale veil, then the bevel as its colour-0 "gem".
            CasCase{"trou", 0, false, false, 0, 0, {{"Ico00"}, {"Ico10"}}},
            // An empty plain cell carries the bevel twice.
            CasCase{"case_vide", 10, false, false, 0, 0, {{"Ico10"}, {"Ico10"}}},
            CasCase{"case_vide_une_couche", 20, false, false, 0, 0, {{"Ico20"}, {"Ico10"}}},
            CasCase{"gemme_simple", 13, false, false, 0, 0, {{"Ico10"}, {"Ico13"}}},
            CasCase{"gemme_deux_couches", 35, false, false, 0, 0, {{"Ico30"}, {"Ico15"}}},
            CasCase{"verrou_blanc", 47, false, false, 0, 0, {{"Ico10"}, {"Ico17"}, {"Ico40"}}},
            CasCase{
                "verrou_blanc_couche", 58, false, false, 0, 0, {{"Ico20"}, {"Ico18"}, {"Ico40"}}},
            CasCase{"verrou_noir", 71, false, false, 0, 0, {{"Ico10"}, {"Ico11"}, {"Ico70"}}},
            CasCase{"verrou_noir_deux_couches",
                    96,
                    false,
                    false,
                    0,
                    0,
                    {{"Ico30"}, {"Ico16"}, {"Ico70"}}},
            // A code beyond 0 .. 99 is drawn by the digits of |code|.
            CasCase{"hors_domaine_123", 123, false, false, 0, 0, {{"Ico20"}, {"Ico13"}}},
            CasCase{"hors_domaine_moins_147",
                    -147,
                    false,
                    false,
                    0,
                    0,
                    {{"Ico10"}, {"Ico17"}, {"Ico40"}}},
            CasCase{"hors_domaine_1000", 1000, false, false, 0, 0, {{"Ico00"}, {"Ico10"}}},
            // Hovered: the shadow stays at rest, the gem rises.
            CasCase{"survolee", 12, true, false, 0, 0, {{"Ico10"}, {"IcoSurvol"}, {"Ico12", Leve}}},
            // The lock does not rise with its gem.
            CasCase{"survolee_verrouillee",
                    42,
                    true,
                    false,
                    0,
                    0,
                    {{"Ico10"}, {"IcoSurvol"}, {"Ico12", Leve}, {"Ico40"}}},
            // Selected and hovered: the halo only, nothing rises.
            CasCase{"selectionnee_et_survolee",
                    12,
                    true,
                    true,
                    0,
                    0,
                    {{"Ico10"}, {"IcoSelection"}, {"Ico12"}}},
            // A hovered cell without a gem shows the shadow but lifts nothing.
            CasCase{"trou_survole", 0, true, false, 0, 0, {{"Ico00"}, {"IcoSurvol"}, {"Ico10"}}},
            // The removal veils fade in and out over the ten ticks.
            CasCase{"voile_1", 14, false, false, 1, 14, {{"Ico10"}, {"Ico14"}, {"IcoSuppr1"}}},
            CasCase{"voile_4", 14, false, false, 4, 14, {{"Ico10"}, {"Ico14"}, {"IcoSuppr4"}}},
            CasCase{"voile_5", 14, false, false, 5, 14, {{"Ico10"}, {"Ico14"}, {"IcoSuppr5"}}},
            CasCase{"voile_6", 14, false, false, 6, 14, {{"Ico10"}, {"Ico14"}, {"IcoSuppr5"}}},
            CasCase{"voile_8", 14, false, false, 8, 14, {{"Ico10"}, {"Ico14"}, {"IcoSuppr3"}}},
            CasCase{"voile_10", 14, false, false, 10, 14, {{"Ico10"}, {"Ico14"}, {"IcoSuppr1"}}},
            CasCase{"voile_sur_verrou",
                    44,
                    false,
                    false,
                    2,
                    44,
                    {{"Ico10"}, {"Ico14"}, {"Ico40"}, {"IcoSuppr2"}}},
            // No veil without a mark, nor outside ticks 1 to 10.
            CasCase{"sans_marque", 14, false, false, 5, 0, {{"Ico10"}, {"Ico14"}}},
            CasCase{"hors_cycle_0", 14, false, false, 0, 14, {{"Ico10"}, {"Ico14"}}},
            CasCase{"hors_cycle_11", 14, false, false, 11, 14, {{"Ico10"}, {"Ico14"}}}),
        ::testing::Values(1, 2)),
    [](const auto& info) {
        return std::get<0>(info.param).nom + "_x" + std::to_string(std::get<1>(info.param));
    });

// Drawing reads the cell as the rules read it: whether it holds a gem, its
// type for the base and again for the lock, its colour for the gem unless a
// fall hides it. A bad code is counted once by each of those reads.
TEST(RenduCase, UnCodeHorsDomaineEstCompteParChaqueLectureDuDessin) {
    Partie partie;
    Rendu rendu(1, test::SourceTest());
    const auto compteurs = [&] { return partie.jeu.Etat().Controles.Valeurs(); };
    Modifier(partie.jeu).Plateau[3][3] = 45;
    std::array<int32_t, 10> attendus = compteurs();
    rendu.DessinerCase(partie.jeu, 3, 3);
    EXPECT_EQ(compteurs(), attendus);

    Modifier(partie.jeu).Plateau[3][3] = 123;
    rendu.DessinerCase(partie.jeu, 3, 3);
    attendus[0] += 1; // EstPiece
    attendus[6] += 1; // the gem's colour
    attendus[7] += 2; // the base's type, the lock's type
    EXPECT_EQ(compteurs(), attendus);

    rendu.CacherGemme({3, 3}, true);
    rendu.DessinerCase(partie.jeu, 3, 3);
    attendus[0] += 1;
    attendus[7] += 2;
    EXPECT_EQ(compteurs(), attendus);
}

TEST(RenduCase, UneCaseHorsDuPlateauNeDessineRien) {
    Partie partie;
    Rendu rendu(1, test::SourceTest());
    rendu.FormPaint(partie.jeu);
    const QImage avant = rendu.Surface().copy();

    for (const auto& [c, l] : {std::pair{0, 5}, {20, 5}, {5, 0}, {5, 14}, {-3, -3}})
        rendu.DessinerCase(partie.jeu, c, l);

    EXPECT_EQ(test::PixelsDifferents(rendu.Surface(), avant, 0), 0);
}

TEST(RenduCase, LeFondVientDuNiveau) {
    // Two levels on different backgrounds: each cell shows its own square of
    // its level's background.
    Rendu rendu(1, test::SourceTest());
    for (int niveau : {1, 24, 25}) {
        Partie partie;
        Modifier(partie.jeu).Niveau = niveau;
        partie.Remplir(0);
        rendu.DessinerCase(partie.jeu, 19, 13);
        rendu.DessinerCase(partie.jeu, 1, 1);
        for (const auto& [c, l] : {std::pair{19, 13}, {1, 1}}) {
            const QImage attendue = test::CaseAttendue(rendu.BmpFond(NumeroFond(niveau)), c, l, 1,
                                                       {{"Ico00"}, {"Ico10"}});
            EXPECT_EQ(test::PixelsDifferents(test::CaseDe(rendu.Surface(), c, l), attendue), 0)
                << "level " << niveau << " cell " << c << "/" << l;
        }
    }
}

TEST(RenduCase, LaGemmeSurvoleeMonteDUnPixelAGaucheEtDeuxEnHaut) {
    Partie partie;
    Modifier(partie.jeu).Plateau[3][3] = 12;
    Modifier(partie.jeu).Survol = {3, 3};
    Rendu rendu(1, test::SourceTest());
    rendu.DessinerCase(partie.jeu, 3, 3);

    const QRect gemme = test::CarreGemme;
    const QImage& s = rendu.Surface();
    // The gem's top-left corner has moved up and left...
    EXPECT_EQ(test::PixelCase(s, 3, 3, gemme.left() - 1, gemme.top() - 2), test::CouleurGemme(2));
    // ...uncovering the shadow at its bottom-right corner.
    EXPECT_EQ(test::PixelCase(s, 3, 3, gemme.right(), gemme.bottom()), test::CouleurOmbre);
    EXPECT_EQ(test::PixelCase(s, 3, 3, gemme.right(), gemme.bottom() - 1), test::CouleurOmbre);
}

TEST(RenduCase, LaSelectionLEmporteSurLeSurvol) {
    Partie partie;
    Modifier(partie.jeu).Plateau[3][3] = 12;
    Modifier(partie.jeu).Survol = {3, 3};
    Modifier(partie.jeu).Selection = {3, 3};
    Rendu rendu(1, test::SourceTest());
    rendu.DessinerCase(partie.jeu, 3, 3);

    const QImage& s = rendu.Surface();
    const QRect halo = test::CarreHalo;
    EXPECT_EQ(test::PixelCase(s, 3, 3, halo.left(), halo.top()), test::CouleurHalo);
    EXPECT_EQ(test::PixelCase(s, 3, 3, test::CarreOmbre.right(), test::CarreOmbre.bottom()),
              test::CouleurHalo);
    EXPECT_EQ(test::PixelCase(s, 3, 3, test::CarreGemme.left(), test::CarreGemme.top()),
              test::CouleurGemme(2));
    EXPECT_EQ(test::PixelCase(s, 3, 3, test::CarreGemme.left() - 1, test::CarreGemme.top() - 2),
              test::CouleurHalo);
}

// The keyboard's cursor is a frame over everything the cell holds; the gem
// stays in place and the mouse's hover mark, wherever it is, is not drawn.
TEST(RenduCase, LeCurseurDuClavierEncadreLaCaseSansLeverLaGemme) {
    for (const int echelle : {1, 2}) {
        SCOPED_TRACE("x" + std::to_string(echelle));
        for (const PointCase survol : {PointCase{3, 3}, PointCase{4, 3}}) {
            Partie partie;
            Modifier(partie.jeu).Plateau[3][3] = 12;
            Modifier(partie.jeu).Plateau[4][3] = 13;
            Modifier(partie.jeu).Survol = survol;
            Rendu rendu(echelle, test::SourceTest());
            rendu.DefinirCurseur({3, 3});
            rendu.DessinerCase(partie.jeu, 3, 3);
            rendu.DessinerCase(partie.jeu, 4, 3);
            const QImage& fond = rendu.BmpFond(NumeroFond(partie.jeu.Etat().Niveau));
            EXPECT_EQ(
                test::PixelsDifferents(test::CaseDe(rendu.Surface(), 3, 3),
                                       test::CaseAttendue(fond, 3, 3, echelle,
                                                          {{"Ico10"}, {"Ico12"}, {"IcoCurseur"}})),
                0);
            EXPECT_EQ(test::PixelsDifferents(
                          test::CaseDe(rendu.Surface(), 4, 3),
                          test::CaseAttendue(fond, 4, 3, echelle, {{"Ico10"}, {"Ico13"}})),
                      0);
        }
    }
}

TEST(RenduCase, LeVerrouNeBougeJamais) {
    Partie partie;
    Modifier(partie.jeu).Plateau[3][3] = 72;
    Modifier(partie.jeu).Plateau[4][3] = 72;
    Modifier(partie.jeu).Survol = {3, 3};
    Rendu rendu(1, test::SourceTest());
    rendu.DessinerCase(partie.jeu, 3, 3);
    rendu.DessinerCase(partie.jeu, 4, 3);

    const QRect verrou = test::CarreVerrou;
    for (int c : {3, 4}) {
        EXPECT_EQ(test::PixelCase(rendu.Surface(), c, 3, verrou.left(), verrou.top()),
                  qRgb(0, 0, 0));
        EXPECT_EQ(test::PixelCase(rendu.Surface(), c, 3, verrou.right(), verrou.bottom()),
                  qRgb(0, 0, 0));
    }
}

TEST(RenduCase, AuCinquiemeTopLaCaseMarqueeEstBlanchePure) {
    // With the real artwork: the fade's middle frames hide the cell entirely.
    Partie partie;
    Modifier(partie.jeu).Plateau[8][8] = 95;
    Modifier(partie.jeu).Marques[8][8] = 95;
    for (int echelle : {1, 2}) {
        Rendu rendu(echelle);
        for (int cpt : {5, 6}) {
            Modifier(partie.jeu).Sup_Cpt = cpt;
            rendu.DessinerCase(partie.jeu, 8, 8);
            QImage blanche(TailleCase * echelle, TailleCase * echelle,
                           QImage::Format_ARGB32_Premultiplied);
            blanche.fill(Qt::white);
            EXPECT_EQ(test::PixelsDifferents(test::CaseDe(rendu.Surface(), 8, 8), blanche, 0), 0)
                << "Sup_Cpt " << cpt << " x" << echelle;
        }
    }
}

TEST(RenduCase, UnTrouMontreLeFondPaliSousLeCadre) {
    // With the real artwork: paler than the background, never darker, and the
    // bevel's dark bottom row darker than the veil above it.
    Partie partie;
    partie.Remplir(0);
    Rendu rendu;
    rendu.DessinerCase(partie.jeu, 6, 6);
    const QImage fond = rendu.BmpFond(NumeroFond(partie.jeu.Etat().Niveau));
    const QImage cellule = test::CaseDe(rendu.Surface(), 6, 6);
    for (int y = 1; y < 39; y += 5) {
        for (int x = 1; x < 39; x += 5) {
            const QRgb f = fond.pixel(200 + x, 200 + y);
            const QRgb p = cellule.pixel(x, y);
            EXPECT_GT(qGray(p), qGray(f)) << x << "," << y;
        }
    }
    EXPECT_LT(qGray(cellule.pixel(20, 39)), qGray(cellule.pixel(20, 38)));
}

TEST(RenduCase, FormPaintDessineChaqueCaseCommeDessinerCase) {
    Partie partie;
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            Modifier(partie.jeu).Plateau[c][l] = (c * 7 + l * 13) % 100;
    Modifier(partie.jeu).Survol = {4, 4};
    const TPlateau avant = partie.jeu.Etat().Plateau;
    Rendu complet(1, test::SourceTest());
    Rendu parCase(1, test::SourceTest());

    complet.FormPaint(partie.jeu);
    for (int l = NbLignes; l >= 1; --l)
        for (int c = NbColonnes; c >= 1; --c) parCase.DessinerCase(partie.jeu, c, l);

    EXPECT_EQ(test::PixelsDifferents(complet.Surface(), parCase.Surface(), 0), 0);
    EXPECT_EQ(partie.jeu.Etat().Plateau, avant);
}

// Completing a board composes the cells never drawn, as FormPaint does, and
// nothing more: a board whose every cell was drawn is not composed again
// (its cells are not read again), and a cell drawn before stays as drawn.
TEST(RenduCase, CompleterNeComposeQueLesCasesJamaisDessinees) {
    Partie partie;
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            Modifier(partie.jeu).Plateau[c][l] = (c * 5 + l * 11) % 100;
    const auto compteurs = [&] { return partie.jeu.Etat().Controles.Valeurs(); };
    Rendu reference(1, test::SourceTest());
    reference.FormPaint(partie.jeu);

    Rendu enPartie(1, test::SourceTest());
    EXPECT_FALSE(enPartie.Complet());
    enPartie.DessinerCase(partie.jeu, 3, 4);
    enPartie.DessinerCase(partie.jeu, 19, 13);
    enPartie.DessinerCadresRobot(3, 4, 4, 4); // over a drawn cell: kept
    const QImage avant = enPartie.Surface().copy();
    enPartie.Completer(partie.jeu);
    EXPECT_TRUE(enPartie.Complet());
    const QImage apres = enPartie.Surface();
    EXPECT_EQ(test::PixelsDifferents(test::CaseDe(apres, 3, 4), test::CaseDe(avant, 3, 4), 0), 0);
    for (const auto& [c, l] : {std::pair{1, 1}, {10, 7}, {19, 12}, {18, 13}})
        EXPECT_EQ(test::PixelsDifferents(test::CaseDe(apres, c, l),
                                         test::CaseDe(reference.Surface(), c, l), 0),
                  0)
            << c << "," << l;

    Rendu parCase(1, test::SourceTest());
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) parCase.DessinerCase(partie.jeu, c, l);
    EXPECT_TRUE(parCase.Complet());
    Modifier(partie.jeu).Plateau[6][6] = 45; // a bad code: any read of it counts
    const auto lus = compteurs();
    parCase.Completer(partie.jeu);
    EXPECT_EQ(compteurs(), lus);
    EXPECT_EQ(test::PixelsDifferents(parCase.Surface(), reference.Surface(), 0), 0);
}

} // namespace
} // namespace kwintel
