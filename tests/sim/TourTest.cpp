// SPDX-License-Identifier: GPL-3.0-or-later
// Whole turns on the virtual clock: swaps, undo, cascades and their pace,
// level ends, drags and the commands that change the game's state.
#include "HoteVirtuel.h"
#include "Jeu.h"
#include "Scenario.h"
#include "Souris.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <functional>
#include <limits>
#include <regex>

using namespace kwintel;
using namespace kwintel::test;

namespace {

// A board with no line and no two neighbours of one colour: colour
// (c + 2r) mod 5 + 1 on plain cells everywhere.
std::string PlateauSansLigne() {
    std::string texte = "board\n";
    for (int r = 1; r <= 13; ++r) {
        // Colours run from 1 to 5, and the 10 added makes a plain cell: column 3 of row 3 gives 9
        // % 5 + 1 = 5, so 15. One step right shifts the colour by 1 and one step down by 2, modulo
        // 5, so neighbours always differ.
        for (int c = 1; c <= 19; ++c) texte += std::to_string(10 + (c + 2 * r) % 5 + 1) + " ";
        texte += "\n";
    }
    return texte;
}

// The wait lets level 1 finish filling before its cells are replaced; the cases then start from a
// known board at rest.
std::string EnTete() { return "seed 7\nstart 1\nwait\n" + PlateauSansLigne(); }

// Notes the pace of every removal cycle that finds lines, and of the descent
// that follows it.
struct HoteChrono : HoteVirtuel {
    // Set after construction, since the game needs its host first. It must be set before a removal
    // sound is played, as JouerSon reads the timers through it.
    Jeu* jeu = nullptr;
    std::vector<uint32_t> cycles, descentes;
    std::function<void()> auDeuxiemeCycle;
    // True at the start, so the falls that fill the level are not noted. A removal clears it, and
    // the first descent sound after that sets it again: one entry per cycle, however many steps
    // the fall takes.
    bool descenteNotee = true;
    void JouerSon(Son son) override {
        HoteVirtuel::JouerSon(son);
        if (son == Son::SonSuppression) {
            cycles.push_back(jeu->TmrSuppression().Interval());
            descenteNotee = false;
            // Called once the second cycle's pace is noted, so a change made by the hook first
            // shows in the third entry of `cycles`.
            if (cycles.size() == 2 && auDeuxiemeCycle) auDeuxiemeCycle();
        } else if (son == Son::SonDescente && !descenteNotee) {
            descentes.push_back(jeu->TmrDescente().Interval());
            descenteNotee = true;
        }
    }
};

// Seed 7 on level 1: swapping (10, 5) with (10, 6) sets off a cascade of ten
// removal cycles.
struct Cascade : testing::Test {
    // The order of these three matters: members are built from top to bottom, and the game is
    // given the host, then the mouse is given the game.
    HoteChrono hote;
    Jeu jeu{hote, 7};
    Souris souris{jeu};
    // Starts the game, lets the level fill, plays the swap as two presses and runs the clock until
    // the cascade is over. A hook for the second cycle has to be in place before the call.
    void Jouer(bool rapide) {
        hote.jeu = &jeu;
        jeu.Demarrer({.Rapide = rapide});
        ASSERT_TRUE(hote.JusquAuRepos(jeu));
        souris.PbxJeuMouseDown(XDeColonne(10), YDeLigne(5));
        souris.PbxJeuMouseDown(XDeColonne(10), YDeLigne(6));
        ASSERT_TRUE(hote.JusquAuRepos(jeu));
        ASSERT_GE(hote.cycles.size(), 6u);
    }
};

TEST_F(Cascade, EachLaterCycleOfATurnRunsTenMillisecondsFasterDownToForty) {
    Jouer(false);
    // From 70, each cycle takes off 10: 60, 50, 40. The fifth would come to 30 but is held at 40.
    EXPECT_EQ(std::vector<uint32_t>(hote.cycles.begin(), hote.cycles.begin() + 6),
              (std::vector<uint32_t>{70, 60, 50, 40, 40, 40}));
    EXPECT_EQ(hote.descentes, hote.cycles); // each fall keeps the pace of its cycle
}

TEST_F(Cascade, InFastModeEveryCycleAndFallRunsAtFifteen) {
    Jouer(true);
    for (uint32_t i : hote.cycles) EXPECT_EQ(i, 15u);
    for (uint32_t i : hote.descentes) EXPECT_EQ(i, 15u);
}

TEST_F(Cascade, SwitchingToFastModeMidTurnSpeedsUpFromTheCurrentPace) {
    // The switch comes during the second cycle, already noted at 60. From there the steps are of
    // 15: 45, 30, 15, and then 15 is the floor.
    hote.auDeuxiemeCycle = [this] { jeu.MnuJeuRapideClick(); };
    Jouer(false);
    EXPECT_EQ(std::vector<uint32_t>(hote.cycles.begin(), hote.cycles.begin() + 6),
              (std::vector<uint32_t>{70, 60, 45, 30, 15, 15}));
}

TEST(Tour, ARefusedSwapIsPlayedBackAndLeavesTheBoardAsItWas) {
    std::string texte = "start 1\nwait\nboard\n";
    for (int r = 1; r <= 11; ++r) texte += "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    // Swapping the 12 and the 13 of the bottom row leaves 13 12 11 under 11 12 23: at most two of
    // a colour touch, so no line forms. The rows above are holes, so nothing can fall in.
    texte +=
        "11 12 23 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "12 13 11 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "find\nprint\nswap 1 13 2 13\nprint\n";
    const Resultat r = Rejouer(texte);
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    const Bloc &avant = r.blocs[0], &apres = r.blocs[1];
    EXPECT_EQ(apres.plateau, avant.plateau);
    // Only the sounds since the previous print are listed, so those of the level's start are not
    // among them.
    EXPECT_EQ(apres.sons, "SonSelection SonRotation SonErreur");
    EXPECT_EQ(apres["combo"], "2");
    EXPECT_EQ(apres["sup_i"], "60"); // the cycle after the undo is the turn's second
    // No swap is left on this board, so the turn ends saying so.
    EXPECT_EQ(apres.messages, "Il n'y a plus de mouvements possibles.");
}

TEST(Tour, ALevelClearedEarlyInACascadeEndsOnlyWhenTheCascadeIsOver) {
    // Seed 7, level 1: the swap (10, 9)-(11, 9) clears the level's one layer,
    // at (10, 7), in its first cycle; the fall makes more lines.
    const Resultat r = Rejouer(
        "seed 7\nstart 1\nwait\nclick 10 9\nclick 11 9\n"
        "advance 600\nprint\nwait\nprint\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    const Bloc &pendant = r.blocs[0], &apres = r.blocs[1];
    // 10 is a plain cell without a gem: the layer is gone, yet the level number has not moved
    // while the turn still runs.
    EXPECT_EQ(pendant.Case(10, 7), 10);
    EXPECT_EQ(pendant["niveau"], "1");
    EXPECT_EQ(pendant["moulinage"], "1");
    // The sounds since the first print: several falls, then at least one more removal, and last
    // the end of the next level's fill. An early change of level would leave no removal after the
    // falls.
    EXPECT_TRUE(std::regex_search(apres.sons, std::regex("^SonDescente\\*\\d+ SonSuppression .*"
                                                         "SonFinInitNiveau$")))
        << apres.sons;
    EXPECT_EQ(apres["niveau"], "2");
    EXPECT_EQ(apres["init"], "0");
    EXPECT_EQ(apres.titre, "Kwintel [niveau 2]");
}

TEST(Tour, ClearingTheLastLevelSaysSoOnceAndLeavesTheBoardPlayable) {
    HoteVirtuel hote;
    Jeu jeu(hote, 5);
    Souris souris(jeu);
    jeu.Demarrer({.Niveau = 31});
    ASSERT_TRUE(hote.JusquAuRepos(jeu));
    // Plain cells everywhere but one layer, which a swap of (1,1)-(2,1) clears.
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) jeu.Aff(c, l, 10 + (c + 2 * l) % 5 + 1, false);
    // Row 1 now begins 11 12 21 11. Swapping the first two gives 12 11 21 11, three of colour 1 in
    // columns 2 to 4, and the line takes the layer in column 3 with it.
    jeu.Aff(1, 1, 11, false);
    jeu.Aff(2, 1, 12, false);
    jeu.Aff(3, 1, 21, false);
    jeu.Aff(4, 1, 11, false);
    // Brings the list of possible swaps in line with the cells just laid by hand.
    jeu.CalculerLstCoups();

    // Plays one swap as two presses, the second on the neighbour the swap points to, and runs the
    // clock until the turn is over.
    auto jouer = [&](const Coup& coup) {
        souris.PbxJeuMouseDown(XDeColonne(coup.Colonne), YDeLigne(coup.Ligne));
        souris.PbxJeuMouseDown(XDeColonne(coup.ColonneDestination()),
                               YDeLigne(coup.LigneDestination()));
        ASSERT_TRUE(hote.JusquAuRepos(jeu));
    };
    jouer(Coup{1, 1, Coup::H, 1});
    EXPECT_EQ(hote.Messages, std::vector<Message>{Message::FinDuJeu});
    EXPECT_EQ(jeu.Etat().Niveau, 31);
    EXPECT_TRUE(jeu.Etat().MessageFinalAffiche);

    // The board has no layer left, so each of these turns also ends on a cleared level; the
    // message count must stay at one all the same.
    for (int tour = 0; tour < 3 && !jeu.Etat().LstCoups.empty(); ++tour)
        jouer(jeu.Etat().LstCoups.front());
    EXPECT_EQ(hote.Messages.size(), 1u);

    jeu.BtnTricheNiveauClick(31); // a level start clears the flag again
    EXPECT_FALSE(jeu.Etat().MessageFinalAffiche);
}

TEST(Tour, NewGameDuringATurnChangesNothingAndWhenIdleStartsLevelOne) {
    const std::string debut = "seed 7\nstart 4\nwait\n";
    // This first replay serves to learn a swap that is possible. The same seed and level give the
    // same board in the second replay, where that swap is played.
    const Resultat repos = Rejouer(debut + "print\n");
    ASSERT_FALSE(repos.blocs.at(0).coups.empty());
    int colonne = 0, ligne = 0;
    char sens = 0;
    ASSERT_EQ(
        std::sscanf(repos.blocs[0].coups.front().c_str(), "%d/%d\\%c", &colonne, &ligne, &sens), 3);
    // Built only to work out the destination cell from the direction; the last field plays no part
    // in that here.
    const Coup coup{colonne, ligne, sens == 'H' ? Coup::H : Coup::V, 0};
    const std::string clics = "click " + std::to_string(coup.Colonne) + " " +
                              std::to_string(coup.Ligne) + "\nclick " +
                              std::to_string(coup.ColonneDestination()) + " " +
                              std::to_string(coup.LigneDestination()) + "\n";

    // The first f2 comes 400 ms into the turn, the second after the wait. No time passes between
    // the first two prints, so their boards can be compared cell for cell.
    const Resultat r = Rejouer(debut + clics + "advance 400\nprint\nf2\nprint\nwait\nf2\nprint\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    const Bloc &pendant = r.blocs[0], &apresF2 = r.blocs[1], &apres = r.blocs[2];
    EXPECT_EQ(pendant["moulinage"], "1");
    EXPECT_EQ(apresF2["niveau"], "4");
    EXPECT_EQ(apresF2.plateau, pendant.plateau);
    EXPECT_EQ(apresF2.titre, "Kwintel [niveau 4]");
    // No wait follows the second f2, so the level is caught as it starts, before any gem has come
    // in.
    EXPECT_EQ(apres["niveau"], "1");
    EXPECT_EQ(apres["init"], "1");
    EXPECT_EQ(apres.Case(10, 7), 20); // level 1's empty layout
    EXPECT_EQ(apres.Case(10, 8), 10);
}

// One row of the click table: replay commands played on the board of EnTete, and the state printed
// right after them.
struct CasGlisser {
    const char* nom;
    const char* actions;
    // Column, then row; "0,0" when nothing is selected.
    const char* selection;
    // Sounds in order, a run of the same one written as name*count, and "-" for none.
    const char* sons;
    bool rotation;
};

class GlisserTest : public testing::TestWithParam<CasGlisser> {};

TEST_P(GlisserTest, PressAndReleaseActAsTheClickTableSays) {
    const CasGlisser cas = GetParam();
    // The print before the actions takes the sounds of the setup with it. There is no wait after
    // them, so a swap they set off is still running when `rot` is printed.
    const Resultat r = Rejouer(EnTete() + "print\n" + cas.actions + "\nprint\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    const Bloc& b = r.blocs[1];
    EXPECT_EQ(b["selection"], cas.selection);
    EXPECT_EQ(b.sons, cas.sons);
    EXPECT_EQ(b["rot"], cas.rotation ? "1" : "0");
}

// `drag` presses on its first cell and releases on its second. In PressOnTheSelectedGem the click
// selects (3,3), the press drops that selection, and the release, finding none, selects (4,3)
// instead of swapping. In ReleaseFartherAway the press selects (3,3) and the release moves the
// selection to (6,3), with no deselection sound between. A press on a hole or a locked gem selects
// nothing, so there too the release makes the first selection.
INSTANTIATE_TEST_SUITE_P(
    TableDesClics, GlisserTest,
    testing::Values(
        CasGlisser{"PressOnAGemReleaseOnItsNeighbour", "drag 3 3 4 3", "0,0",
                   "SonSelection SonRotation", true},
        CasGlisser{"ReleaseFartherAway", "drag 3 3 6 3", "6,3", "SonSelection*2", false},
        CasGlisser{"ReleaseOnThePressedCell", "drag 3 3 3 3", "3,3", "SonSelection", false},
        CasGlisser{"PressOnTheSelectedGem", "click 3 3\ndrag 3 3 4 3", "4,3",
                   "SonSelection SonDeselection SonSelection", false},
        CasGlisser{"PressOnAHole", "set 5 5 0\ndrag 5 5 6 5", "6,5", "SonSelection", false},
        CasGlisser{"PressOnALockedGem", "set 5 5 43\ndrag 5 5 5 4", "5,4", "SonSelection", false},
        CasGlisser{"ReleaseBeyondTheRightEdge", "drag 19 3 20 3", "19,3", "SonSelection", false},
        CasGlisser{"ReleaseBelowTheBottomEdge", "drag 3 13 3 14", "3,13", "SonSelection", false},
        // 20 pixels left of the board still reads as column 1.
        CasGlisser{"ReleaseJustLeftOfTheBoard", "drag 2 5 0 5", "0,0", "SonSelection SonRotation",
                   true},
        CasGlisser{"ClickOnAnEmptyCell", "set 8 8 10\nclick 8 8", "0,0", "-", false},
        CasGlisser{"ClicksWhileASwapRuns", "drag 3 3 4 3\nclick 7 7\nclick 8 7", "0,0",
                   "SonSelection SonRotation", true}),
    [](const testing::TestParamInfo<CasGlisser>& info) { return info.param.nom; });

// The second click on (3,3) drops the selection, so at the last hover it is the lock on (9,9), not
// its distance from a selected gem, that keeps the mark on (3,4).
TEST(Survol, FollowsFreeGemsThatCouldBePickedNext) {
    const Resultat r = Rejouer(EnTete() +
                               "hover 3 3\nprint\nclick 3 3\nhover 6 6\nprint\n"
                               "hover 3 4\nprint\nset 9 9 41\nclick 3 3\nhover 9 9\nprint\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.blocs[0]["survol"], "3,3");
    EXPECT_EQ(r.blocs[1]["survol"], "3,3"); // (6,6) is no neighbour of the selection
    EXPECT_EQ(r.blocs[2]["survol"], "3,4");
    EXPECT_EQ(r.blocs[3]["survol"], "3,4"); // a locked gem never takes the mark
}

TEST(Tour, TheLevelButtonsStopAtBothEndsAndWaitForRest) {
    const Resultat r = Rejouer(
        "start 1\nwait\nprev\nprint\nlevel 31\nnext\nprint\nwait\nnext\n"
        "level 31\nprint\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.blocs[0]["niveau"], "1");
    // `prev` on level 1 does not even restart it: init would be 1, as no wait comes before the
    // print.
    EXPECT_EQ(r.blocs[0]["init"], "0");
    EXPECT_EQ(r.blocs[1]["niveau"], "31"); // ">" while level 31 starts: ignored
    EXPECT_EQ(r.blocs[2]["niveau"], "31"); // "31" on 31 restarts it
    EXPECT_EQ(r.blocs[2]["init"], "1");
}

// The largest v x 2^k that stays within `max`.
template <typename T>
T DoubleJusqua(T v, T max) {
    while (v <= max / 2) v *= 2;
    // From 30 with the int32_t maximum, 2147483647, this gives 30 x 2^26 = 2013265920. `v` must be
    // above zero: a zero would never leave the loop.
    return v;
}

TEST(Vitesse, FasterHalvesEveryValueAndTimerDownToOneAndSlowerDoublesThemBack) {
    const Resultat r = Rejouer(
        "start 1\nfaster\nprint\nslower\nprint\n"
        "faster\nfaster\nfaster\nfaster\nfaster\nfaster\nfaster\nprint\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.blocs[0].pacing, "15 15 35 20 5");
    // The timers take the new pace at once, while the level is still filling, along with the
    // stored values.
    EXPECT_EQ(r.blocs[0]["rot_i"], "15");
    EXPECT_EQ(r.blocs[0]["sup_i"], "35");
    EXPECT_EQ(r.blocs[0]["des_i"], "35");
    EXPECT_EQ(r.blocs[1].pacing, "30 30 70 40 10");
    // Seven halvings take 70 through 35, 17, 8, 4, 2 and 1, and the last leaves it there. 10 is
    // down to 1 after three. A value that reached 0 could never be doubled back.
    EXPECT_EQ(r.blocs[2].pacing, "1 1 1 1 1");
    EXPECT_EQ(r.blocs[2]["des_i"], "1");
}

TEST(Vitesse, HalvingThenDoublingLosesOddValues) {
    const Resultat r = Rejouer("fast 1\nstart 1\nfaster\nslower\nprint\n");
    // Fast mode holds 15 everywhere: half of it is 7 in whole numbers, and twice 7 is 14.
    EXPECT_EQ(r.blocs.at(0).pacing, "14 14 14 14 14");
    EXPECT_EQ(r.blocs.at(0)["rot_i"], "14");
}

TEST(Vitesse, DoublingStopsWhereAValueWouldOverflow) {
    std::string texte = "start 1\n";
    // Forty is more than any value can take: even 10, the smallest, stops after 27 doublings, at
    // 1342177280. Each value stops by itself, 70 after 24 and 30 after 26.
    for (int i = 0; i < 40; ++i) texte += "slower\n";
    const Resultat r = Rejouer(texte + "print\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    const int32_t max = std::numeric_limits<int32_t>::max();
    const uint32_t umax = std::numeric_limits<uint32_t>::max();
    EXPECT_EQ(r.blocs[0].pacing, std::to_string(DoubleJusqua(30, max)) + " " +
                                     std::to_string(DoubleJusqua(30, max)) + " " +
                                     std::to_string(DoubleJusqua(70, max)) + " " +
                                     std::to_string(DoubleJusqua(40, max)) + " " +
                                     std::to_string(DoubleJusqua(10, max)));
    // The timers' intervals are unsigned, so they go one doubling further than the stored values:
    // 30 reaches 4026531840 here against 2013265920 above.
    EXPECT_EQ(r.blocs[0]["rot_i"], std::to_string(DoubleJusqua(30u, umax)));
    EXPECT_EQ(r.blocs[0]["des_i"], std::to_string(DoubleJusqua(70u, umax)));
}

TEST(Options, EasyAndFastModeCommandsFlipTheirCheckMarks) {
    const Resultat r = Rejouer("start 1\nf9\nf10\nprint\nf9\nf10\nprint\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.blocs[0]["facile"], "1");
    EXPECT_EQ(r.blocs[0]["rapide"], "1");
    EXPECT_EQ(r.blocs[0].pacing, "15 15 15 15 15");
    EXPECT_EQ(r.blocs[0]["des_i"], "70"); // the running fill keeps its pace
    EXPECT_EQ(r.blocs[1]["facile"], "0");
    // Leaving fast mode brings back the five normal values, each its own, though fast mode had
    // made them all 15.
    EXPECT_EQ(r.blocs[1].pacing, "30 30 70 40 10");
}

} // namespace
