// SPDX-License-Identifier: GPL-3.0-or-later
// The removal cycle, tick by tick: what is marked, what a removal leaves, and
// level 28's wearing-through rule.
#include "Partie.h"

#include <gtest/gtest.h>

using namespace kwintel;
using namespace kwintel::test;
using kwintel::test::Partie;
using kwintel::test::Poser;
using kwintel::test::Remplir;

namespace {

struct Suppression : testing::Test {
    Partie p;
    void SetUp() override {
        Remplir(p.jeu, 0);
        Modifier(p.jeu).Niveau = 1;
        Modifier(p.jeu).Combo = 1; // a later cycle of a turn
    }
    int32_t At(int c, int l) const { return p.jeu.Etat().Plateau[c][l].Code(); }
    void Cycle() {
        Modifier(p.jeu).Sup_Cpt = 0;
        Minuteries(p.jeu).TmrSuppression.SetEnabled(true);
        for (int tic = 0; tic < 10; ++tic) Interne(p.jeu).TmrSuppressionTimer();
    }
};

TEST_F(Suppression, ACrossOfTwoFiveRunsIsRemovedAsOneUnionEachCellOnce) {
    Poser(p.jeu, {"0 0 11 0 0", "0 0 11 0 0", "11 11 31 11 11", "0 0 11 0 0", "0 0 11 0 0"}, 3, 3);
    Cycle();
    int marques = 0;
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) marques += p.jeu.Etat().Marques[c][l] != 0;
    EXPECT_EQ(marques, 9);
    EXPECT_EQ(p.jeu.Etat().Marques[5][5], 31);
    EXPECT_EQ(At(5, 5), 20); // one removal: one layer off, not two
    EXPECT_EQ(At(3, 5), 10);
    EXPECT_EQ(At(5, 7), 10);
}

TEST_F(Suppression, ALockedGemInALineLosesALockAndKeepsItsColourInPlace) {
    Poser(p.jeu, {"11 11 41", "0 0 0", "96 96 96"});
    Cycle();
    EXPECT_EQ(At(1, 1), 10);
    EXPECT_EQ(At(3, 1), 11);
    EXPECT_EQ(At(1, 3), 66); // double lock, two layers: one lock opened
}

TEST_F(Suppression, TheCellChangesAtTickFiveWhileWhiteAndGravityTakesOverAtTen) {
    Poser(p.jeu, {"12 12 12"}, 1, 13);
    Modifier(p.jeu).Sup_Cpt = 0;
    Minuteries(p.jeu).TmrSuppression.SetEnabled(true);
    for (int tic = 1; tic <= 4; ++tic) Interne(p.jeu).TmrSuppressionTimer();
    EXPECT_EQ(At(1, 13), 12);
    Interne(p.jeu).TmrSuppressionTimer();
    EXPECT_EQ(p.jeu.Etat().Sup_Cpt, 5);
    EXPECT_EQ(At(1, 13), 10);
    for (int tic = 6; tic <= 9; ++tic) Interne(p.jeu).TmrSuppressionTimer();
    EXPECT_TRUE(p.jeu.TmrSuppression().Enabled());
    Interne(p.jeu).TmrSuppressionTimer();
    EXPECT_EQ(p.jeu.Etat().Sup_Cpt, 0);
    EXPECT_FALSE(p.jeu.TmrSuppression().Enabled());
    EXPECT_TRUE(p.jeu.TmrDescente().Enabled());
    EXPECT_EQ(p.hote.Sons, std::vector<Son>{Son::SonSuppression});
}

TEST_F(Suppression, OnLevelTwentyEightACellMarkedWithTypeTwoWearsThrough) {
    Modifier(p.jeu).Niveau = 28;
    Poser(p.jeu, {"21 31 11", "0 0 0", "52 12 12"});
    Cycle();
    EXPECT_EQ(At(1, 1), 0);  // type 2: a hole
    EXPECT_EQ(At(2, 1), 20); // type 3 loses one layer; its second removal will hole it
    EXPECT_EQ(At(3, 1), 10);
    EXPECT_EQ(At(1, 3), 22); // type 5: the lock opens first
}

TEST_F(Suppression, ACycleThatMarksNothingLaterInATurnEndsIt) {
    Poser(p.jeu, {"11 12 11 11"}, 1, 13); // no line, but a move left
    p.jeu.Aff(10, 13, 20, false);         // and a layer still to clear
    p.jeu.CalculerLstCoups();
    Minuteries(p.jeu).TmrSuppression.SetEnabled(true);
    Interne(p.jeu).TmrSuppressionTimer();
    EXPECT_EQ(p.jeu.Etat().Combo, 2);
    EXPECT_EQ(p.jeu.Etat().Sup_Cpt, 0);
    EXPECT_FALSE(p.jeu.MoulinageEnCours());
    EXPECT_TRUE(p.hote.Messages.empty());
}

} // namespace
