// SPDX-License-Identifier: GPL-3.0-or-later
// The replay runner's contract: the state block to the character, the
// grammar, and its errors.
#include "Scenario.h"

#include <gtest/gtest.h>

#include <regex>

using namespace kwintel::test;

namespace {

// The comparison covers the whole output, so any new field, changed spacing or reordered line
// breaks it. With no `wait` in the scenario, the clock stands at 1000, after the pause that
// `start` runs, while moulinage and init are still 1.
TEST(Replay, PrintsTheStateBlockToTheCharacter) {
    const Resultat r = Rejouer("seed 7\nstart 1\nprint\n");
    // Asserted first, so that a refused scenario shows its error text and not a long mismatch of
    // blocks.
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    // Right after the start: the empty layout of level 1, the fill armed.
    EXPECT_EQ(r.sortie,
              "t=1000 niveau=1 combo=0 moulinage=1 init=1\n"
              "timers: rot=0/30 sup=0/70 des=1/70 n25=0\n"
              "pacing: 30 30 70 40 10\n"
              "title: Kwintel [niveau 1]\n"
              "selection=0,0 survol=0,0 robot=0 conseil=0 facile=0 rapide=0\n"
              "board:\n"
              " 0  0  0  0  0 10 10  0  0  0  0  0 10 10  0  0  0  0  0\n"
              " 0  0  0  0 10 10 10 10  0  0  0 10 10 10 10  0  0  0  0\n"
              " 0  0  0 10 10 10 10 10 10  0 10 10 10 10 10 10  0  0  0\n"
              " 0  0  0 10 10 10 10 10 10 10 10 10 10 10 10 10  0  0  0\n"
              " 0  0  0 10 10 10 10 10 10 10 10 10 10 10 10 10  0  0  0\n"
              " 0  0  0 10 10 10 10 10 10 10 10 10 10 10 10 10  0  0  0\n"
              " 0  0  0 10 10 10 10 10 10 20 10 10 10 10 10 10  0  0  0\n"
              " 0  0  0  0 10 10 10 10 10 10 10 10 10 10 10  0  0  0  0\n"
              " 0  0  0  0  0 10 10 10 10 10 10 10 10 10  0  0  0  0  0\n"
              " 0  0  0  0  0  0 10 10 10 10 10 10 10  0  0  0  0  0  0\n"
              " 0  0  0  0  0  0  0 10 10 10 10 10  0  0  0  0  0  0  0\n"
              " 0  0  0  0  0  0  0  0 10 10 10  0  0  0  0  0  0  0  0\n"
              " 0  0  0  0  0  0  0  0  0 10  0  0  0  0  0  0  0  0  0\n"
              "moves: -\n"
              "sounds: -\n"
              "messages: -\n"
              "controles: 0 0 0 0 0 0 0 0 0 0\n");
}

TEST(Replay, CountsRunsOfOneSoundAndShowsOnlyWhatCameSinceTheLastPrint) {
    const Resultat r = Rejouer("seed 7\nstart 1\nwait\nprint\nprint\n");
    ASSERT_EQ(r.blocs.size(), 2u);
    // A run of one sound is folded into name*count, and a sound heard once carries no count. The
    // count of the descents is left open; only the order and the single closing sound are fixed.
    EXPECT_TRUE(
        std::regex_match(r.blocs[0].sons, std::regex("SonDescente\\*[0-9]+ SonFinInitNiveau")))
        << r.blocs[0].sons;
    EXPECT_EQ(r.blocs[0]["moulinage"], "0");
    EXPECT_FALSE(r.blocs[0].coups.empty());
    // Nothing runs between the two prints, and the first one used up the list of sounds.
    EXPECT_EQ(r.blocs[1].sons, "-");
}

// `tel` plays the same seed without a pause and serves as the yardstick for the interrupted run.
TEST(Replay, APausedFillStandsStillAndThenEndsAsTheUnpausedOne) {
    const Resultat tel = Rejouer("seed 7\nstart 1\nwait\nprint\n");
    // The first print falls at 1000 + 140 = 1140, in the middle of the fill, and the paused minute
    // brings the clock to 61140.
    const Resultat r = Rejouer(
        "seed 7\nstart 1\nadvance 140\nprint\npause\nadvance 60000\nprint\nunpause\n"
        "wait\nprint\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    ASSERT_EQ(r.blocs.size(), 3u);
    // A minute paused: the same board, still filling, only the clock moved.
    EXPECT_EQ(r.blocs[1]["t"], "61140");
    EXPECT_EQ(r.blocs[1].plateau, r.blocs[0].plateau);
    EXPECT_EQ(r.blocs[1]["moulinage"], "1");
    EXPECT_EQ(r.blocs[1].sons, "-");
    // Resumed, the level ends as it would have, a minute later.
    ASSERT_EQ(tel.blocs.size(), 1u);
    // Only the pause is added: the 140 ms advanced before it are part of the fill's own time,
    // which the reference run spends too.
    EXPECT_EQ(std::stoll(r.blocs[2]["t"]), std::stoll(tel.blocs[0]["t"]) + 60000);
    EXPECT_EQ(r.blocs[2].plateau, tel.blocs[0].plateau);
    EXPECT_EQ(r.blocs[2].coups, tel.blocs[0].coups);
}

TEST(Replay, WaitingOnAPausedGameIsAnError) {
    // The first scenario pauses during the fill; the second pauses a board already at rest, where
    // `f3` must be refused as `wait` is.
    for (const char* scenario : {"start 1\npause\nwait\n", "start 1\nwait\npause\nf3\n"}) {
        const Resultat r = Rejouer(scenario);
        EXPECT_EQ(r.statut, 2) << scenario;
        EXPECT_NE(r.erreurs.find("paused"), std::string::npos) << r.erreurs;
    }
}

TEST(Replay, WritesWideAndNegativeCodesRightAlignedAndCountsThem) {
    const Resultat r = Rejouer("start 1\nset 1 1 123\nset 2 1 -5\nset 20 1 11\nprint\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    // Cells are padded to two characters with a space between them, so 123 pushes the rest of its
    // row one place to the right.
    EXPECT_EQ(r.blocs[0].plateau[0].substr(0, 9), "123 -5  0");
    // The three `set` lines bring the last figure to 3, including the one at column 20, which lies
    // past the 19 columns the board prints.
    EXPECT_EQ(r.blocs[0].controles, "0 0 0 0 0 0 0 0 0 3");
}

TEST(Replay, SkipsCommentsAndBlankLinesAndReadsStartUpSettings) {
    const Resultat r = Rejouer(
        "# settings first\n\n  seed 3   # trailing\neasy 1\nfast 1\nlang 2\n"
        "start 40\nprint\n");
    // A stored level of 40 is not an error for `start`: the game opens on level 1. The title's
    // wording follows `lang`, and `fast` sets all five pacing values to 15.
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    const Bloc& b = r.blocs[0];
    EXPECT_EQ(b["niveau"], "1");
    EXPECT_EQ(b["facile"], "1");
    EXPECT_EQ(b["rapide"], "1");
    EXPECT_EQ(b.pacing, "15 15 15 15 15");
    EXPECT_EQ(b.titre, "Kwintel [level 1]");
}

TEST(Replay, ABoardIsReadRowByRowAndWrittenWithoutRebuildingTheMoveList) {
    std::string texte = "start 1\nboard\n";
    for (int r = 1; r <= 13; ++r) {
        if (r == 5) texte += "# a comment between rows\n\n";
        // Odd rows are filled with 11 and even rows with 10, so a reader that swapped columns and
        // rows would fail the check at column 4, row 2.
        for (int c = 1; c <= 19; ++c) texte += std::to_string(10 + r % 2) + " ";
        texte += "\n";
    }
    texte += "print\nfind\nprint\n";
    const Resultat r = Rejouer(texte);
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.blocs[0].Case(1, 1), 11);
    EXPECT_EQ(r.blocs[0].Case(19, 13), 11);
    EXPECT_EQ(r.blocs[0].Case(4, 2), 10);
    EXPECT_TRUE(r.blocs[0].coups.empty());  // the level was never filled
    EXPECT_FALSE(r.blocs[1].coups.empty()); // until asked, the list stays as it was
}

// A stuck board (four colours, (c + 2r) mod 4, no swap makes a line), one
// layer on every cell, then `shuffle`: what the stuck message's button does.
TEST(Replay, ShuffleFreesAStuckBoardTheSameWayEveryTimeAndLeavesOthersAlone) {
    // The codes run from 21 to 24: column 1 of row 1 gives (1 + 2) % 4 = 3, hence 24, and column 2
    // gives 0, hence 21.
    std::string texte = "seed 9\nstart 28\nwait\nboard\n";
    for (int r = 1; r <= 13; ++r) {
        for (int c = 1; c <= 19; ++c) texte += std::to_string(20 + (c + 2 * r) % 4 + 1) + " ";
        texte += "\n";
    }
    // `board` leaves the move list as the fill built it, so `find` must come first for the empty
    // list in the first block to mean a stuck board.
    texte += "find\nprint\nshuffle\nprint\nshuffle\nprint\n";
    const Resultat r = Rejouer(texte);
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    ASSERT_EQ(r.blocs.size(), 3u);
    EXPECT_TRUE(r.blocs[0].coups.empty());
    EXPECT_FALSE(r.blocs[1].coups.empty());
    EXPECT_NE(r.blocs[1].plateau, r.blocs[0].plateau);
    // Not stuck any more: a second shuffle changes nothing.
    EXPECT_EQ(r.blocs[2].plateau, r.blocs[1].plateau);
    EXPECT_EQ(r.blocs[2].coups, r.blocs[1].coups);
    // The whole scenario is replayed from the same seed, so the shuffle must draw the same board
    // again.
    EXPECT_EQ(Rejouer(texte).sortie, r.sortie);
}

struct CasErreur {
    const char* scenario;
    int ligne;
};

class ErreurReplayTest : public testing::TestWithParam<CasErreur> {};

TEST_P(ErreurReplayTest, StopsWithStatusTwoNamingTheLine) {
    const CasErreur cas = GetParam();
    const Resultat r = Rejouer(cas.scenario);
    EXPECT_EQ(r.statut, 2);
    EXPECT_NE(r.erreurs.find("line " + std::to_string(cas.ligne) + ":"), std::string::npos)
        << r.erreurs;
}

// Several cases sit just past a limit: 4294967296 is one more than the largest seed, 2147483648
// one more than a 32-bit signed integer holds, and levels 0 and 32 frame the range `level` takes.
// A row that is too short is reported at its own line, but a board whose rows run out is reported
// at the line of `board`.
INSTANTIATE_TEST_SUITE_P(
    Grammaire, ErreurReplayTest,
    testing::Values(CasErreur{"seed 1\nstart 1\nseed 2\n", 3}, // setting after start
                    CasErreur{"click 1 1\n", 1},               // play before start
                    CasErreur{"print\n", 1}, CasErreur{"start 1\n\nstart 2\n", 3}, // start twice
                    CasErreur{"easy 2\n", 1}, CasErreur{"fast -1\n", 1}, CasErreur{"seed -1\n", 1},
                    CasErreur{"seed 4294967296\n", 1}, CasErreur{"start 1\nlevel 32\n", 2},
                    CasErreur{"start 1\nlevel 0\n", 2}, CasErreur{"start 1\nadvance -5\n", 2},
                    CasErreur{"start 1\nclick 1\n", 2}, CasErreur{"start 1\nclick one 1\n", 2},
                    CasErreur{"start 1\nset 1 1 +5\n", 2},
                    CasErreur{"start 1\nset 1 1 2147483648\n", 2}, CasErreur{"start 1\nPRINT\n", 2},
                    CasErreur{"start 1\njump\n", 2}, CasErreur{"start 1\nboard\n1 2 3\n", 3},
                    CasErreur{"start 1\nboard\n" // 12 rows only
                              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n",
                              2}));

// The word is checked before the state of the game, so a typing error on the first line is not
// reported as a command played too early.
TEST(Replay, AnUnknownWordIsUnknownBeforeTheStartToo) {
    for (const char* scenario : {"jump\n", "start 1\njump\n"}) {
        const Resultat r = Rejouer(scenario);
        EXPECT_EQ(r.statut, 2);
        EXPECT_NE(r.erreurs.find("unknown command 'jump'"), std::string::npos) << r.erreurs;
    }
}

// The run stops at `bogus`, so the second print never happens, yet the first block stays in the
// output.
TEST(Replay, KeepsWhatWasPrintedBeforeAnError) {
    const Resultat r = Rejouer("start 1\nprint\nbogus\nprint\n");
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.blocs.size(), 1u);
}

// `start` takes levels outside the range that `level` enforces, as a stored value may be anything;
// 4294967295 is the largest unsigned 32-bit seed.
TEST(Replay, AcceptsTheWholeRangeOfSeedsAndStoredLevels) {
    EXPECT_EQ(Rejouer("seed 4294967295\nstart -7\n").statut, 0);
    EXPECT_EQ(Rejouer("seed 0\nstart 2147483647\n").statut, 0);
}

} // namespace
