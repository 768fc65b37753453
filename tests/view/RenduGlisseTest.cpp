// SPDX-License-Identifier: GPL-3.0-or-later
// The falls of a gravity tick, told from the cells the rules redraw, and
// where a falling gem is drawn between two ticks.
#include "RenduGlisse.h"
#include "AccesInterne.h"
#include "HoteVirtuel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kwintel::test {
namespace {

// A host that hands every drawing request of a cell to the follower.
class HoteQuiSuit : public HoteVirtuel {
public:
    const Jeu* jeu = nullptr;
    SuiviChutes suivi;
    void DessinerCase(int colonne, int ligne) override {
        if (jeu) suivi.Noter(*jeu, colonne, ligne, true);
    }
};

// Holes everywhere but: a column of two gems over an empty cell, topped by
// the empty top row (column 5), and a gem that can only slide down-left
// (column 8 over a hole, column 7 empty under a hole).
struct Chutes : testing::Test {
    HoteQuiSuit hote;
    Jeu jeu{hote, 7};
    void SetUp() override {
        Modifier(jeu).Niveau = 1;
        for (int c = 1; c <= NbColonnes; ++c)
            for (int l = 1; l <= NbLignes; ++l) Modifier(jeu).Plateau[c][l] = 0;
        Modifier(jeu).Plateau[5][1] = 11;
        Modifier(jeu).Plateau[5][2] = 12;
        Modifier(jeu).Plateau[5][3] = 10;
        Modifier(jeu).Plateau[8][4] = 13;
        Modifier(jeu).Plateau[7][5] = 10;
        hote.jeu = &jeu;
        hote.suivi.Recaler(jeu);
    }
};

TEST_F(Chutes, OneTickGivesEachGemItsWayStraightDiagonalOrFromAbove) {
    Interne(jeu).TmrDescenteTimer();
    std::vector<Chute> chutes = hote.suivi.Prendre();
    const int nouvelle = jeu.Etat().Plateau[5][1].Couleur();
    ASSERT_NE(nouvelle, 0);
    const std::vector<Chute> attendues = {
        {{8, 4}, {7, 5}, 3},
        {{5, 2}, {5, 3}, 2},
        {{5, 1}, {5, 2}, 1},
        {{5, 0}, {5, 1}, nouvelle},
    };
    EXPECT_EQ(chutes, attendues);
    // Taken once.
    EXPECT_TRUE(hote.suivi.Prendre().empty());
}

// Outside a tick (a removal, a swap's end) a cell losing its gem is no fall.
TEST_F(Chutes, OutsideATickNothingFalls) {
    SuiviChutes suivi;
    suivi.Recaler(jeu);
    Modifier(jeu).Plateau[5][2] = 10;
    suivi.Noter(jeu, 5, 2, false);
    Modifier(jeu).Plateau[5][3] = 12;
    suivi.Noter(jeu, 5, 3, false);
    EXPECT_TRUE(suivi.Prendre().empty());
}

struct CasPosition {
    Chute chute;
    double t;
    QPointF attendue; // top-left of the gem's square, board pixels
};

class PositionsEntreDeuxPas : public testing::TestWithParam<CasPosition> {};

TEST_P(PositionsEntreDeuxPas, MoveSmoothlyFromOneCellToTheNext) {
    const QPointF position = PositionChute(GetParam().chute, GetParam().t);
    EXPECT_DOUBLE_EQ(position.x(), GetParam().attendue.x());
    EXPECT_DOUBLE_EQ(position.y(), GetParam().attendue.y());
}

INSTANTIATE_TEST_SUITE_P(Chutes, PositionsEntreDeuxPas,
                         testing::Values(
                             // Straight down from row 2 to row 3 of column 5, in 10 ms frames of a
                             // 70 ms tick.
                             CasPosition{{{5, 2}, {5, 3}, 2}, 0.0, {160, 40}},
                             CasPosition{{{5, 2}, {5, 3}, 2}, 10.0 / 70, {160, 40 + 40.0 / 7}},
                             CasPosition{{{5, 2}, {5, 3}, 2}, 0.5, {160, 60}},
                             CasPosition{{{5, 2}, {5, 3}, 2}, 60.0 / 70, {160, 40 + 240.0 / 7}},
                             CasPosition{{{5, 2}, {5, 3}, 2}, 1.0, {160, 80}},
                             // Diagonally, down and left.
                             CasPosition{{{8, 4}, {7, 5}, 3}, 0.25, {270, 130}},
                             // A new gem, from above the board.
                             CasPosition{{{5, 0}, {5, 1}, 4}, 0.0, {160, -40}},
                             CasPosition{{{5, 0}, {5, 1}, 4}, 0.75, {160, -10}},
                             // Past either end it stays at the end.
                             CasPosition{{{5, 2}, {5, 3}, 2}, -0.5, {160, 40}},
                             CasPosition{{{5, 2}, {5, 3}, 2}, 1.5, {160, 80}}));

} // namespace
} // namespace kwintel::test
