// SPDX-License-Identifier: GPL-3.0-or-later
// A cell code read as a value: its digits, layers and locks, what kind of cell
// it is, what a removal leaves, and which codes are counted as bad.
#include "Case.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

using namespace kwintel;

namespace {

// Checks how a cell code is decoded, with no game or board behind it. A table of codes drives one
// parameterised test, which builds a cell from each code and compares its digits, layers, locks,
// kind and code after a removal. Two plain tests then cover the range counter and the edits that
// change the colour or strip the locks. They share no state, so rows can be added in any order.
struct CasCase {
    int32_t code;
    int type, couleur, couches, verrous;
    const char* genre; // "trou", "vide", "libre", "bloquee"
    int32_t apres;     // ApresSuppression
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of CasCase;
// a failing row is then shown by its code.
void PrintTo(const CasCase& c, std::ostream* os) { *os << c.code; }

class CaseTest : public testing::TestWithParam<CasCase> {};

TEST_P(CaseTest, AnswersWhatTheCodeSays) {
    const CasCase& c = GetParam();
    const Case cellule = c.code;
    EXPECT_EQ(cellule.Type(), c.type);
    EXPECT_EQ(cellule.Couleur(), c.couleur);
    EXPECT_EQ(cellule.Couches(), c.couches);
    EXPECT_EQ(cellule.Verrous(), c.verrous);
    EXPECT_EQ(cellule.EstANettoyer(), c.couches > 0);
    // As a std::string the comparisons below look at the text; on the bare const char* they would
    // compare addresses.
    const std::string genre = c.genre;
    EXPECT_EQ(cellule.EstTrou(), genre == "trou");
    EXPECT_EQ(cellule.EstCaseVide(), genre == "vide");
    EXPECT_EQ(cellule.EstPieceLibre(), genre == "libre");
    EXPECT_EQ(cellule.EstPieceBloquee(), genre == "bloquee");
    EXPECT_EQ(cellule.EstPiece(), genre == "libre" || genre == "bloquee");
    EXPECT_EQ(cellule.ApresSuppression().Code(), c.apres);
}

// For codes 10 .. 99 with tens digit t, layers are (t - 1) % 3 and locks (t - 1) / 3: 86 gives 7 %
// 3 = 1 and 7 / 3 = 2. Beyond 99 both counts read 0, yet the removal still follows the digit, so
// 147 leaves 17.
INSTANTIATE_TEST_SUITE_P(
    UnParType, CaseTest,
    testing::Values(CasCase{0, 0, 0, 0, 0, "trou", 10}, CasCase{7, 0, 7, 0, 0, "trou", 10},
                    CasCase{10, 1, 0, 0, 0, "vide", 10}, CasCase{12, 1, 2, 0, 0, "libre", 10},
                    CasCase{20, 2, 0, 1, 0, "vide", 10}, CasCase{27, 2, 7, 1, 0, "libre", 10},
                    CasCase{35, 3, 5, 2, 0, "libre", 20}, CasCase{41, 4, 1, 0, 1, "bloquee", 11},
                    CasCase{50, 5, 0, 1, 1, "vide", 20}, CasCase{63, 6, 3, 2, 1, "bloquee", 33},
                    CasCase{71, 7, 1, 0, 2, "bloquee", 41}, CasCase{86, 8, 6, 1, 2, "bloquee", 56},
                    CasCase{99, 9, 9, 2, 2, "bloquee", 69},
                    // Outside 0 .. 99: the digits of |code|; beyond 99 no cell at all.
                    CasCase{-47, 4, 7, 0, 1, "bloquee", 17}, CasCase{123, 2, 3, 0, 0, "trou", 10},
                    CasCase{147, 4, 7, 0, 0, "trou", 17},
                    CasCase{std::numeric_limits<int32_t>::min(), 4, 8, 0, 0, "trou", 18}));

TEST(Case, OnlyACodeOutsideTheRangeIsCounted) {
    int32_t compteur = 0;
    for (const int32_t code : {0, 7, 55, 99}) Case(code).Compter(compteur);
    EXPECT_EQ(compteur, 0);
    for (const int32_t code : {-1, 100, std::numeric_limits<int32_t>::max()})
        EXPECT_EQ(Case(code).Compter(compteur).Code(), code);
    EXPECT_EQ(compteur, 3);
}

// SansVerrou takes off both locks at once: type 9 loses 6 and becomes 3, so 95 gives 35. A hole
// stays a hole.
TEST(Case, AGemMovesInAndOutAndLocksOpenKeepingLayersAndGem) {
    EXPECT_EQ(Case(63).AvecCouleur(0).Code(), 60);
    EXPECT_EQ(Case(20).AvecCouleur(4).Code(), 24);
    EXPECT_EQ(Case(95).SansVerrou().Code(), 35);
    EXPECT_EQ(Case(70).SansVerrou().Code(), 10);
    EXPECT_EQ(Case(0).SansVerrou().Code(), 0);
    EXPECT_EQ(Case::De(5, 3), Case(53));
}

} // namespace
