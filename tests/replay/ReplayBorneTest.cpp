// SPDX-License-Identifier: GPL-3.0-or-later
// The bounded replay the fuzzer runs: how a run ended must tell a stuck game
// from a scenario that asks too much or a robot left playing, and the
// commands fired later must run inside whatever waits when they fall due.
#include "HoteVirtuel.h"
#include "Replay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kwintel::BornesReplay;
using kwintel::IssueBornee;
using kwintel::JouerScenarioBorne;
using kwintel::ResultatBorne;

struct Sortie {
    ResultatBorne resultat;
    std::string sortie, erreurs;
};

Sortie Jouer(const std::string& texte, const BornesReplay& bornes) {
    std::istringstream scenario(texte);
    std::ostringstream sortie, erreurs;
    const ResultatBorne r = JouerScenarioBorne(scenario, sortie, erreurs, bornes);
    return {r, sortie.str(), erreurs.str()};
}

BornesReplay Differees(int64_t marge = 60'000) {
    BornesReplay b;
    b.marge = marge;
    b.commandesDifferees = true;
    return b;
}

struct CasIssue {
    const char* nom;
    const char* scenario;
    BornesReplay bornes;
    IssueBornee issue;
    bool robotEnMarche;
    bool differeeExecutee;
};

class IssueBorneeTest : public testing::TestWithParam<CasIssue> {};

TEST_P(IssueBorneeTest, SaysHowTheRunEnded) {
    const CasIssue& cas = GetParam();
    const Sortie s = Jouer(cas.scenario, cas.bornes);
    EXPECT_EQ(s.resultat.issue, cas.issue) << s.erreurs;
    EXPECT_EQ(s.resultat.statut, cas.issue == IssueBornee::Terminee ? 0 : 2);
    EXPECT_EQ(s.resultat.robotEnMarche, cas.robotEnMarche);
    EXPECT_EQ(s.resultat.differeeExecutee, cas.differeeExecutee);
    if (cas.issue != IssueBornee::Terminee) {
        EXPECT_EQ(s.erreurs.rfind("kwintel-sim: line ", 0), 0u) << s.erreurs;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replay, IssueBorneeTest,
    testing::Values(CasIssue{"ALevelPlayed", "start 1\nwait\nswap 1 1 1 2\nadvance 3000\nprint\n",
                             BornesReplay{}, IssueBornee::Terminee, false, false},
                    CasIssue{"AnUnknownCommand", "start 1\nlater 0 f4\n", BornesReplay{},
                             IssueBornee::Refusee, false, false},
                    CasIssue{"TooMuchTimeAskedFor", "start 1\nadvance 40000\nrobot 30000\n",
                             BornesReplay{}, IssueBornee::Demesure, false, false},
                    // The level start takes seconds; a margin of 0.1 s makes that wait
                    // look like a game that never rests.
                    CasIssue{"AWaitPastItsMargin", "start 1\nwait\n", Differees(100),
                             IssueBornee::Epuisee, false, false},
                    CasIssue{"TheRobotLeftPlaying", "start 1\nwait\nf4\n", Differees(),
                             IssueBornee::Epuisee, true, false},
                    // Each swap fired waits for the game to rest, and the next one fires
                    // inside that wait: nested thousands deep, the stack gave out.
                    CasIssue{"FiredCommandsNestingWithoutEnd",
                             "start 16\nevery 6 7890 swap 4 4 4 5\nadvance 2000\n", Differees(),
                             IssueBornee::Demesure, false, false},
                    CasIssue{"AFiredCommandOutlastedTheCommand",
                             "start 1\nwait\nlater 0 robot 100000\nadvance 10\n", Differees(5000),
                             IssueBornee::Epuisee, true, true}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(ReplayBorne, PrintsWhatTheUnboundedRunnerPrints) {
    const std::string scenario = "seed 3\nstart 2\nwait\nswap 5 5 6 5\nf3\nrobot 2000\nprint\n";
    std::istringstream entree(scenario);
    std::ostringstream sortie, erreurs;
    ASSERT_EQ(kwintel::JouerScenario(entree, sortie, erreurs), 0) << erreurs.str();
    const Sortie bornee = Jouer(scenario, Differees());
    EXPECT_EQ(bornee.resultat.issue, IssueBornee::Terminee) << bornee.erreurs;
    EXPECT_EQ(bornee.sortie, sortie.str());
}

TEST(ReplayBorne, AFiredCommandRunsInsideTheLevelStartsPause) {
    // `start` returns after the pause that opens the level; the fill that
    // follows keeps the game busy, and `wait` runs it: the print falls due
    // in the middle of it.
    const Sortie s = Jouer("start 1\nlater 200 print\nwait\nprint\n", Differees());
    ASSERT_EQ(s.resultat.issue, IssueBornee::Terminee) << s.erreurs;
    const std::size_t second = s.sortie.find("t=", 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(s.sortie.rfind("t=1200 niveau=1 combo=0 moulinage=1 init=1\n", 0), 0u) << s.sortie;
    EXPECT_NE(s.sortie.find("moulinage=0 init=0", second), std::string::npos) << s.sortie;
}

TEST(ReplayBorne, EveryFiresItsCountAtItsPeriodThenStops) {
    const Sortie s = Jouer("start 1\nwait\nevery 100 3 print\nadvance 1000\nprint\n", Differees());
    ASSERT_EQ(s.resultat.issue, IssueBornee::Terminee) << s.erreurs;
    std::vector<long> temps;
    for (std::size_t i = 0; i < s.sortie.size(); i = s.sortie.find('\n', i) + 1)
        if (s.sortie.compare(i, 2, "t=") == 0) temps.push_back(std::stol(s.sortie.substr(i + 2)));
    ASSERT_EQ(temps.size(), 4u) << s.sortie;
    EXPECT_EQ(temps[1] - temps[0], 100);
    EXPECT_EQ(temps[2] - temps[1], 100);
    EXPECT_EQ(temps[3] - temps[0], 900); // the advance began 100 ms before the first
}

TEST(ReplayBorne, AFiredCommandsErrorNamesTheLineThatScheduledIt) {
    const Sortie s = Jouer("start 1\n\nlater 5 level 99\nwait\n", Differees());
    EXPECT_EQ(s.resultat.issue, IssueBornee::Refusee);
    EXPECT_EQ(s.erreurs.rfind("kwintel-sim: line 3: ", 0), 0u) << s.erreurs;
}

TEST(ReplayBorne, TheReplayRunnerItselfKnowsNoneOfTheFuzzingCommands) {
    for (const char* ligne : {"later 0 print", "every 10 2 print", "f4"}) {
        std::istringstream entree("start 1\n" + std::string(ligne) + "\n");
        std::ostringstream sortie, erreurs;
        EXPECT_EQ(kwintel::JouerScenario(entree, sortie, erreurs), 2) << ligne;
        EXPECT_NE(erreurs.str().find("line 2: unknown command"), std::string::npos)
            << erreurs.str();
    }
}

// A game may wait in a loop with nothing scheduled; the budget must stop the
// clock there too, not only when an event falls due.
TEST(ReplayBorne, AWaitWithNothingScheduledStopsAtTheBudget) {
    kwintel::HoteVirtuel hote;
    hote.Borner(1'000, std::numeric_limits<uint64_t>::max());
    EXPECT_NO_THROW(hote.Attendre(600));
    EXPECT_THROW(
        {
            for (;;) hote.Attendre(250);
        },
        kwintel::HoteVirtuel::BudgetEpuise);
    EXPECT_LE(hote.Maintenant(), 1'000);
}

} // namespace
