// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor the pointer logic asks for while hovering the board.
#include "Partie.h"

#include <gtest/gtest.h>

using namespace kwintel;
using namespace kwintel::test;
using kwintel::test::Partie;
using kwintel::test::Poser;
using kwintel::test::Remplir;

namespace {

struct Curseurs : testing::Test {
    Partie p;
    void SetUp() override {
        Remplir(p.jeu, 0);
        // The text rows run along the columns from (2, 2): 41 lands at (3, 3) as the lock, 10 at
        // (4, 3) as the empty cell, and 11 at (5, 4). Cells outside this block stay holes.
        Poser(p.jeu, {"11 12 13 14", "15 41 10 12", "13 14 15 11"}, 2, 2);
    }
    // A hover can move the game's mark, so the order of calls within a test matters.
    Curseur Survoler(int c, int l) {
        p.souris.PbxJeuMouseMove(XDeColonne(c), YDeLigne(l));
        return p.souris.CurseurCourant();
    }
};

TEST_F(Curseurs, WithNothingSelectedEveryFreeGemShowsTheHand) {
    EXPECT_EQ(Survoler(2, 2), Curseur::Main);
    EXPECT_EQ(Survoler(5, 4), Curseur::Main);
    EXPECT_EQ(p.jeu.Etat().Survol, (PointCase{5, 4}));
}

TEST_F(Curseurs, AnythingButAFreeGemShowsTheArrowAndKeepsTheHoverMark) {
    // Sets the mark that each later hover must leave in place.
    Survoler(2, 2);
    for (auto [c, l] : {std::pair{3, 3}, {4, 3}, {1, 1}, {20, 3}, {3, 14}}) {
        EXPECT_EQ(Survoler(c, l), Curseur::Defaut) << c << "," << l; // lock, empty, hole, off board
        EXPECT_EQ(p.jeu.Etat().Survol, (PointCase{2, 2}));
    }
}

TEST_F(Curseurs, WithASelectionOnlyItsFreeNeighboursShowTheHand) {
    p.souris.PbxJeuMouseDown(XDeColonne(3), YDeLigne(2));
    EXPECT_EQ(Survoler(3, 2), Curseur::Defaut); // the selection itself
    EXPECT_EQ(Survoler(4, 3), Curseur::Defaut); // diagonal
    // This cell holds a free gem, 14, so only its distance from the selection rules out the hand.
    EXPECT_EQ(Survoler(5, 2), Curseur::Defaut); // two away
    EXPECT_EQ(Survoler(4, 2), Curseur::Main);
    EXPECT_EQ(p.jeu.Etat().Survol, (PointCase{4, 2}));
    EXPECT_EQ(Survoler(4, 2), Curseur::Main); // staying on the hovered cell
}

TEST_F(Curseurs, WhileAPhaseRunsHoveringShowsTheArrowAndChangesNothing) {
    // Switching the timer on by hand stands for a running phase; (2, 2) would otherwise show the
    // hand.
    Minuteries(p.jeu).TmrSuppression.SetEnabled(true);
    EXPECT_EQ(Survoler(2, 2), Curseur::Defaut);
    EXPECT_FALSE(p.jeu.Etat().Survol.EstDefini());
}

} // namespace
