// SPDX-License-Identifier: GPL-3.0-or-later
// The useful swap: which available swap serves the level's goal best, worked
// out on small boards of holes where only the written cells play.
#include "EchangeUtile.h"
#include "Partie.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

using namespace kwintel;
using namespace kwintel::test;

namespace {

struct CasEchangeUtile {
    const char* nom;
    int32_t niveau;
    // Rows of codes from (1, 1); every other cell a hole, so nothing refills.
    std::vector<std::string_view> plateau;
    std::optional<Coup> attendu; // compared without its score
    Gain gain;
};
void PrintTo(const CasEchangeUtile& c, std::ostream* os) { *os << c.nom; }

class EchangeUtileTest : public testing::TestWithParam<CasEchangeUtile> {};

TEST_P(EchangeUtileTest, PointsAtTheSwapThatWearsTheMostLayersOrOpensTheMostLocks) {
    const CasEchangeUtile& cas = GetParam();
    Partie p;
    Modifier(p.jeu).Niveau = cas.niveau;
    Remplir(p.jeu, 0);
    int ligne = 1;
    for (const std::string_view rangee : cas.plateau) Poser(p.jeu, {rangee}, 1, ligne++);
    p.jeu.CalculerLstCoups();
    ASSERT_FALSE(p.jeu.Etat().LstCoups.empty()) << "the board offers no swap at all";

    const std::optional<EchangeUtile> choix = ChoisirEchangeUtile(p.jeu);

    if (!cas.attendu) {
        EXPECT_FALSE(choix) << choix->Echange;
        return;
    }
    ASSERT_TRUE(choix);
    Coup choisi = choix->Echange;
    choisi.Score = cas.attendu->Score;
    EXPECT_EQ(choisi, *cas.attendu);
    EXPECT_EQ(choix->Apport, cas.gain);
}

INSTANTIATE_TEST_SUITE_P(
    Plateaux, EchangeUtileTest,
    testing::Values(
        // A plain line in row 1; in row 3 a line through a layer.
        CasEchangeUtile{"ALayerBeatsAPlainLine",
                        2,
                        {"11 11 12 11", "0", "23 13 14 13"},
                        Coup{3, 3, Coup::H},
                        {.CouchesUsees = 1}},
        // In row 3 the line runs through a locked gem, which stays, unlocked.
        CasEchangeUtile{"ALockBeatsAPlainLine",
                        2,
                        {"12 12 13 12", "0", "41 11 12 11"},
                        Coup{3, 3, Coup::H},
                        {.VerrousOuverts = 1}},
        // Column 3: swapping (2, 5) and (3, 5) makes a plain line whose
        // removal drops the 5 of (3, 2) into (3, 5), beside two layers: a
        // second line wears both. Row 10's swap wears one layer at once, and
        // its lines score better: the robot would play it.
        CasEchangeUtile{"ACascadeCountsWithTheLineThatStartsIt",
                        2,
                        {"0 0 16", "0 0 15", "0 0 11", "0 0 11", "0 11 12 25 25", "0 0 14", "0",
                         "0", "0", "21 11 12 11"},
                        Coup{2, 5, Coup::H},
                        {.CouchesUsees = 2}},
        // Swapping (2, 4) and (3, 4) lines up column 3 over two layers;
        // the 5 of (3, 1) then falls beside two more. On level 28 the worn
        // cells are holes by then: it stays up, and that second line never
        // forms.
        CasEchangeUtile{"ACascadeThroughWornCells",
                        2,
                        {"0 0 15", "0 0 21", "0 0 21", "0 11 12 25 25", "0", "0", "13 13 14 13"},
                        Coup{2, 4, Coup::H},
                        {.CouchesUsees = 4}},
        CasEchangeUtile{"OnLevel28WornCellsHoldTheCascadeBack",
                        28,
                        {"0 0 15", "0 0 21", "0 0 21", "0 11 12 25 25", "0", "0", "13 13 14 13"},
                        Coup{2, 4, Coup::H},
                        {.CouchesUsees = 2}},
        // Layers and a lock lie where no swap's line or cascade reaches.
        CasEchangeUtile{"NoneWhenNoSwapReachesALayerOrALock",
                        2,
                        {"11 11 12 11", "0", "26 0 47 0 33"},
                        std::nullopt,
                        {}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(EchangeUtile, NoneWithoutAnySwap) {
    Partie p;
    Modifier(p.jeu).Niveau = 2;
    Remplir(p.jeu, 0);
    Poser(p.jeu, {"21 12 21"});
    p.jeu.CalculerLstCoups();
    ASSERT_TRUE(p.jeu.Etat().LstCoups.empty());
    EXPECT_FALSE(ChoisirEchangeUtile(p.jeu));
}

// Worked out on a copy: the board, the move list and the anomaly counters
// stay as they were, a code outside the board's included.
TEST(EchangeUtile, ChangesNothingOfTheGameAndCountsNothing) {
    Partie p;
    Modifier(p.jeu).Niveau = 2;
    Remplir(p.jeu, 0);
    Poser(p.jeu, {"21 11 12 11 0 123", "0 0 11 0 0 -45"});
    p.jeu.CalculerLstCoups();
    const std::vector<std::string> plateau = Lignes(p.jeu);
    const std::vector<Coup> coups = p.jeu.Etat().LstCoups;
    const auto compteurs = p.jeu.Etat().Controles.Valeurs();

    const std::optional<EchangeUtile> choix = ChoisirEchangeUtile(p.jeu);

    ASSERT_TRUE(choix);
    EXPECT_EQ(choix->Apport, Gain{.CouchesUsees = 1});
    EXPECT_EQ(Lignes(p.jeu), plateau);
    EXPECT_EQ(p.jeu.Etat().LstCoups, coups);
    EXPECT_EQ(p.jeu.Etat().Controles.Valeurs(), compteurs);
}

} // namespace
