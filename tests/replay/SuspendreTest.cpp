// SPDX-License-Identifier: GPL-3.0-or-later
// A game suspended at rest and resumed in a fresh game goes on exactly as the
// game that never stopped: the replay's output, to the byte, over random
// scenarios on every level, with the pair at every rest.
#include "Scenario.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace kwintel::test;

namespace {

// A scenario of commands as a player's session gives them (no cell written
// by hand: the rules never hold what `set` can make). Most commands are
// followed by a wait, so the game comes to rest often and at varied moments
// (level 25's timer anywhere in its second, a selection or a hover on show).
std::vector<std::string> ScenarioAuHasard(std::mt19937& r, int niveau) {
    auto tirer = [&r](int min, int max) { return std::uniform_int_distribution<int>(min, max)(r); };
    std::vector<std::string> lignes;
    lignes.push_back("seed " + std::to_string(r()));
    if (tirer(0, 3) == 0) lignes.push_back("easy 1");
    if (tirer(0, 3) == 0) lignes.push_back("fast 1");
    if (tirer(0, 4) == 0) lignes.push_back("lang 2");
    lignes.push_back("start " + std::to_string(niveau));
    lignes.push_back("wait");
    const int n = tirer(6, 22);
    for (int i = 0; i < n; ++i) {
        const int x = tirer(0, 99);
        const int c = tirer(1, 19), l = tirer(1, 13);
        if (x < 28) {
            const bool h = tirer(0, 1) == 0;
            const int c2 = h ? (c < 19 ? c + 1 : c - 1) : c;
            const int l2 = h ? l : (l < 13 ? l + 1 : l - 1);
            lignes.push_back("swap " + std::to_string(c) + ' ' + std::to_string(l) + ' ' +
                             std::to_string(c2) + ' ' + std::to_string(l2));
        } else if (x < 36) {
            lignes.push_back("click " + std::to_string(c) + ' ' + std::to_string(l));
        } else if (x < 41) {
            lignes.push_back("hover " + std::to_string(c) + ' ' + std::to_string(l));
        } else if (x < 45) {
            lignes.push_back("drag " + std::to_string(c) + ' ' + std::to_string(l) + ' ' +
                             std::to_string(c) + ' ' + std::to_string(l < 13 ? l + 1 : l - 1));
        } else if (x < 56) {
            const int durees[] = {1, 15, 70, 250, 400, 999, 1000, 1500, 2600};
            lignes.push_back("advance " + std::to_string(durees[tirer(0, 8)]));
        } else if (x < 68) {
            const int durees[] = {500, 3000, 8000, 20000};
            lignes.push_back("robot " + std::to_string(durees[tirer(0, 3)]));
        } else if (x < 73) {
            lignes.push_back("f3");
        } else if (x < 77) {
            lignes.push_back(tirer(0, 1) ? "f9" : "f10");
        } else if (x < 79) {
            lignes.push_back(tirer(0, 1) ? "faster" : "slower");
        } else if (x < 81) {
            lignes.push_back("level " + std::to_string(tirer(1, 31)));
        } else if (x < 83) {
            lignes.push_back(tirer(0, 1) ? "next" : "prev");
        } else if (x < 85) {
            lignes.push_back("f2");
        } else if (x < 87) {
            lignes.push_back("shuffle");
        } else if (x < 89) {
            lignes.push_back("find");
        } else {
            lignes.push_back("print");
        }
        if (tirer(0, 9) < 7) lignes.push_back("wait");
    }
    lignes.push_back("wait");
    lignes.push_back("print");
    return lignes;
}

// The commands after which the game is at rest: each ends with a wait.
bool AuRepos(const std::string& ligne) {
    return ligne == "wait" || ligne.rfind("swap ", 0) == 0 || ligne.rfind("robot ", 0) == 0;
}

std::string Texte(const std::vector<std::string>& lignes, bool suspendre) {
    std::string texte;
    bool demarre = false;
    for (const std::string& ligne : lignes) {
        texte += ligne + '\n';
        demarre = demarre || ligne.rfind("start ", 0) == 0;
        if (suspendre && demarre && AuRepos(ligne)) texte += "suspend\nresume\n";
    }
    return texte;
}

class SuspendreReprendreTest : public testing::TestWithParam<int> {};

// 310 scenarios, ten on each level: the pair at every rest changes nothing.
TEST_P(SuspendreReprendreTest, AtEveryRestChangesNothingInTheOutput) {
    const int lot = GetParam();
    for (int i = 0; i < 10; ++i) {
        const int niveau = lot + 1;
        std::mt19937 r(static_cast<uint32_t>(1000 * lot + i));
        const std::vector<std::string> lignes = ScenarioAuHasard(r, niveau);
        const std::string sans = Texte(lignes, false);
        const std::string avec = Texte(lignes, true);
        const Resultat attendu = Rejouer(sans);
        ASSERT_EQ(attendu.statut, 0) << attendu.erreurs << sans;
        const Resultat obtenu = Rejouer(avec);
        ASSERT_EQ(obtenu.statut, 0) << obtenu.erreurs;
        ASSERT_EQ(obtenu.sortie, attendu.sortie) << "level " << niveau << ", scenario:\n" << avec;
    }
}

INSTANTIATE_TEST_SUITE_P(ToutesLesPartiesDeNiveau, SuspendreReprendreTest, testing::Range(0, 31));

TEST(Suspendre, ResumesSoundsAndMessagesNotYetPrintedAndTheLevel25Rhythm) {
    // Sounds of the first fill still unprinted; level 25 re-colours every
    // second from its own start, not from the resume.
    const std::string debut = "seed 9\nstart 25\nwait\nadvance 430\n";
    // The next re-colouring falls 805 ms after the resume (at t=11000, on
    // the level's own beat), not a whole second after it.
    const std::string fin = "advance 900\nprint\nadvance 1000\nprint\n";
    const Resultat sans = Rejouer(debut + fin);
    const Resultat avec = Rejouer(debut + "suspend\nresume\n" + fin);
    ASSERT_EQ(avec.statut, 0) << avec.erreurs;
    ASSERT_EQ(sans.blocs.size(), 2u);
    EXPECT_NE(sans.blocs[0].sons, "-");
    EXPECT_EQ(avec.sortie, sans.sortie);
}

struct CasRefus {
    const char* scenario;
    int ligne;
    const char* message;
};

class SuspendreRefusTest : public testing::TestWithParam<CasRefus> {};

TEST_P(SuspendreRefusTest, StopsWithStatusTwoNamingTheLine) {
    const CasRefus cas = GetParam();
    const Resultat r = Rejouer(cas.scenario);
    EXPECT_EQ(r.statut, 2);
    EXPECT_NE(r.erreurs.find("line " + std::to_string(cas.ligne) + ": " + cas.message),
              std::string::npos)
        << r.erreurs;
}

INSTANTIATE_TEST_SUITE_P(
    Grammaire, SuspendreRefusTest,
    testing::Values(
        CasRefus{"suspend\n", 1, "'suspend' before 'start'"},
        CasRefus{"start 1\nsuspend\n", 2, "'suspend' while the game is busy"},
        CasRefus{"start 1\nwait\nresume\n", 3, "'resume' while a game runs"},
        CasRefus{"start 1\nwait\nsuspend\nprint\n", 4, "'print' while the game is suspended"},
        CasRefus{"start 1\nwait\nsuspend\nsuspend\n", 4, "'suspend' while the game is suspended"},
        CasRefus{"start 1\nwait\nsuspend\nstart 1\n", 4, "'start' given twice"},
        CasRefus{"start 1\nwait\nsuspend\nseed 3\n", 4, "'seed' after 'start'"},
        CasRefus{"start 1\nwait\nsuspend 1\n", 3, "'suspend' takes 0 argument(s)"},
        // A board the rules could not hold: a cell code out of range.
        CasRefus{"start 1\nwait\nset 1 1 100\nsuspend\nresume\n", 5,
                 "'resume' cannot take the game back: a cell code out of range"}));

TEST(Suspendre, AGameCanBeSuspendedAndResumedAgainAndAgain) {
    const std::string debut = "seed 4\nstart 3\nwait\nrobot 3000\n";
    const Resultat sans = Rejouer(debut + "robot 3000\nprint\n");
    const Resultat avec =
        Rejouer(debut + "suspend\nresume\nsuspend\nresume\nrobot 3000\nsuspend\nresume\nprint\n");
    ASSERT_EQ(avec.statut, 0) << avec.erreurs;
    EXPECT_EQ(avec.sortie, sans.sortie);
}

} // namespace
