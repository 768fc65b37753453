// SPDX-License-Identifier: GPL-3.0-or-later
// Gravity, one tick at a time, on small boards surrounded by holes (so the
// refill of row 1 stays out of the way unless a test wants it).
#include "Partie.h"

#include <gtest/gtest.h>

using namespace kwintel;
using namespace kwintel::test;
using kwintel::test::Partie;
using kwintel::test::Poser;
using kwintel::test::Remplir;

namespace {

struct Descente : testing::Test {
    Partie p;
    void SetUp() override {
        Remplir(p.jeu, 0);
        Modifier(p.jeu).Niveau = 1;
    }
    int32_t At(int c, int l) const { return p.jeu.Etat().Plateau[c][l].Code(); }
    void Tic() { Interne(p.jeu).TmrDescenteTimer(); }
};

TEST_F(Descente, AColumnOfGemsSinksOneRowPerTick) {
    Poser(p.jeu, {"11", "12", "10", "10"}, 5, 2);
    Tic();
    EXPECT_EQ((std::array{At(5, 2), At(5, 3), At(5, 4), At(5, 5)}), (std::array{10, 11, 12, 10}));
    EXPECT_EQ(p.jeu.Etat().Des_CptPiecesDesc, 2);
    Tic();
    EXPECT_EQ((std::array{At(5, 3), At(5, 4), At(5, 5)}), (std::array{10, 11, 12}));
}

TEST_F(Descente, OnlyTheColourTravelsCellsKeepTheirTypes) {
    Poser(p.jeu, {"32", "20"}, 5, 2);
    Tic();
    EXPECT_EQ(At(5, 2), 30);
    EXPECT_EQ(At(5, 3), 22);
}

TEST_F(Descente, AGemBlockedBelowSlidesDownLeftOrElseDownRight) {
    // A locked gem under the free one; both lower neighbours empty, with holes
    // above them.
    Poser(p.jeu, {"0 11 0", "10 42 10"}, 4, 3);
    Tic();
    EXPECT_EQ(At(4, 4), 11);
    EXPECT_EQ(At(6, 4), 10);

    Remplir(p.jeu, 0);
    Poser(p.jeu, {"0 11 0", "0 42 10"}, 4, 3);
    Tic();
    EXPECT_EQ(At(6, 4), 11);
}

TEST_F(Descente, ACellReachableFromBothSidesTakesTheUpperRightGem) {
    Poser(p.jeu, {"11 0 12", "41 10 42"}, 4, 3);
    Tic();
    EXPECT_EQ(At(5, 4), 12);
    EXPECT_EQ(At(4, 3), 11);
    EXPECT_EQ(At(6, 3), 10); // emptied: a plain cell without a gem
}

TEST_F(Descente, AnEmptyCellIsLeftForTheGemFallingStraightIntoIt) {
    // (5,5) could take (6,4) diagonally, but 13 is coming down column 5.
    Poser(p.jeu, {"13 0", "10 14", "10 41"}, 5, 3);
    Tic();
    EXPECT_EQ(At(5, 4), 13);
    EXPECT_EQ(At(5, 5), 10);
    EXPECT_EQ(At(6, 4), 14);
    Tic();
    EXPECT_EQ(At(5, 5), 13);
    EXPECT_EQ(At(6, 4), 14); // column 5 below it is full now
}

TEST_F(Descente, GemsNeverPassThroughAHoleOrALockedGem) {
    Poser(p.jeu, {"11", "0", "10"}, 5, 2);
    Poser(p.jeu, {"12", "43", "10"}, 8, 2);
    Tic();
    EXPECT_EQ(At(5, 2), 11);
    EXPECT_EQ(At(5, 4), 10);
    EXPECT_EQ(At(8, 2), 12);
    EXPECT_EQ(At(8, 4), 10);
    EXPECT_FALSE(p.jeu.TmrDescente().Enabled()); // nothing moved: the fill ended
}

TEST_F(Descente, RefilledGemsFallOnTheNextTickNotTheOneThatMadeThem) {
    Poser(p.jeu, {"10", "10"}, 5, 1);
    Tic();
    EXPECT_TRUE(p.jeu.EstPieceLibre(5, 1));
    EXPECT_TRUE(p.jeu.EstCaseVide(5, 2));
    const int couleur = p.jeu.CouleurCase(At(5, 1));
    Tic();
    EXPECT_EQ(At(5, 2), 10 + couleur);
    EXPECT_TRUE(p.jeu.EstPieceLibre(5, 1));
}

TEST_F(Descente, TheTickThatMovesNothingStillSoundsThenHandsOverToRemoval) {
    Poser(p.jeu, {"11 12 11 11"}, 1, 13);
    Minuteries(p.jeu).TmrDescente.SetEnabled(true);
    Modifier(p.jeu).Sup_Cpt = 4;
    Tic();
    EXPECT_EQ(p.hote.Sons, std::vector<Son>{Son::SonDescente});
    EXPECT_FALSE(p.jeu.TmrDescente().Enabled());
    EXPECT_TRUE(p.jeu.TmrSuppression().Enabled());
    EXPECT_EQ(p.jeu.Etat().Sup_Cpt, 0);
    EXPECT_EQ(p.jeu.Etat().LstCoups, (std::vector<Coup>{{1, 13, Coup::H, 0}})); // rebuilt at rest
}

TEST_F(Descente, AFillAdoptsTheIntervalOfTheRemovalCycleBeforeIt) {
    Minuteries(p.jeu).TmrSuppression.SetInterval(50);
    Minuteries(p.jeu).TmrDescente.SetInterval(70);
    Tic();
    EXPECT_EQ(p.jeu.TmrDescente().Interval(), 50u);
}

TEST_F(Descente, LevelTwentyNineWearsAwayTheOuterCellOfEachSideAfterEveryFill) {
    Modifier(p.jeu).Niveau = 29;
    // Locked gems: nothing can move, so the first tick ends the fill.
    for (int c = 1; c <= NbColonnes; ++c) p.jeu.Aff(c, 1, 41, false); // a full row
    p.jeu.Aff(10, 2, 41, false);                                      // column 10 only
    for (int c = 5; c <= 15; ++c) p.jeu.Aff(c, 3, 42, false);         // columns 5 .. 15
    p.jeu.Aff(9, 4, 41, false);
    p.jeu.Aff(11, 4, 43, false);
    p.jeu.Aff(3, 5, 44, false); // left side only

    Tic();
    EXPECT_EQ(At(1, 1), 0);
    EXPECT_EQ(At(19, 1), 0);
    EXPECT_EQ(At(2, 1), 41);
    EXPECT_EQ(At(10, 2), 41);
    EXPECT_EQ(At(5, 3), 0);
    EXPECT_EQ(At(15, 3), 0);
    EXPECT_EQ(At(9, 4), 0);
    EXPECT_EQ(At(11, 4), 0);
    EXPECT_EQ(At(3, 5), 0);

    Minuteries(p.jeu).TmrSuppression.SetEnabled(false);
    Tic();
    EXPECT_EQ(At(2, 1), 0);
    EXPECT_EQ(At(18, 1), 0);
    EXPECT_EQ(At(3, 1), 41);
    EXPECT_EQ(At(10, 2), 41);
}

TEST_F(Descente, TheLevelStartFillRecoloursEveryLineAndLeavesTheGameIdle) {
    Modifier(p.jeu).Niveau = 29; // its wearing-away rule must not run after a level start
    Poser(p.jeu, {"11 11 11 11", "42 12 42 13", "42 14 42 15"}, 1, 1);
    Modifier(p.jeu).InitNiveauEnCours = true;
    Minuteries(p.jeu).TmrDescente.SetEnabled(true);
    p.hote.Cocher(Commande::JeuFacile, true);
    Tic();

    EXPECT_FALSE(p.jeu.Etat().InitNiveauEnCours);
    EXPECT_FALSE(p.jeu.MoulinageEnCours());
    EXPECT_EQ(Case(At(1, 1)).Type(), 1); // kept its cell, at worst re-coloured
    for (int c = 1; c <= 4; ++c)
        for (int l = 1; l <= 3; ++l)
            EXPECT_FALSE(Interne(p.jeu).EstDansUneLigne(c, l)) << c << "," << l;
    EXPECT_EQ(Case(At(1, 2)).Type(), 4);    // a locked gem in a line keeps its lock
    EXPECT_GE(p.hote.Maintenant(), 2 * 75); // two lines at least: 25 + 50 ms each
    EXPECT_EQ(p.hote.Sons.back(), Son::SonFinInitNiveau);
}

} // namespace
