// SPDX-License-Identifier: GPL-3.0-or-later
// The designed levels measured as kwintel-sim analyze does: a level edit that
// builds a wall (a cell only bad luck clears) or makes a level end stuck shows
// up here, not in a player's game. The medians the levels carry for weighing a player's record are
// checked against the same measure.
#include "Analyse.h"

#include "Niveaux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

using namespace kwintel;

namespace {

int Taches() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

TEST(CourbeNiveaux, TheTargetRisesGeometricallyFromTenToFourHundred) {
    EXPECT_NEAR(MedianeVisee(2).value(), 10.0, 1e-9);
    EXPECT_NEAR(MedianeVisee(30).value(), 400.0, 1e-9);
    // The same ratio from one level to the next, over a fixed level's gap too.
    const double pas = std::pow(40.0, 1.0 / 28);
    EXPECT_NEAR(MedianeVisee(3).value() / MedianeVisee(2).value(), pas, 1e-9);
    EXPECT_NEAR(MedianeVisee(22).value() / MedianeVisee(20).value(), pas * pas, 1e-9);
    for (const int fixe : {1, 21, 24, 25, 28, 29, 31}) EXPECT_FALSE(MedianeVisee(fixe)) << fixe;
}

// The catalogue fixes each designed level's counts (cells, types, layers);
// only where the layers, locks and holes go is ours. Placed well, every
// designed level is one the robot wins almost always without ever ending
// stuck, and a new player mostly wins too, whatever its place on the curve.
TEST(CourbeNiveaux, EveryDesignedLevelIsWonByTheRobotAndMostlyByANovice) {
#ifdef __SANITIZE_ADDRESS__
    // A property of the layouts, not of memory handling: the ordinary build
    // measures it, the sanitized one (twenty times slower) need not.
    GTEST_SKIP() << "measured in the ordinary build";
#endif
    OptionsAnalyse options;
    for (int n = 1; n <= NbNiveaux; ++n)
        if (!NiveauFixe(n)) options.Niveaux.push_back(n);
    ASSERT_EQ(options.Niveaux.size(), 24u);
    options.Parties = 100;
    options.Graine = 1;
    options.Taches = Taches();
    options.Joueurs = {Profil::Robot, Profil::Novice};

    for (const StatsNiveau& s : Analyser(options)) {
        if (s.Joueur == Profil::Robot) {
            EXPECT_GE(s.Gagnees * 100, 95 * s.Parties) << "level " << s.Niveau << " won too rarely";
            EXPECT_LE(s.Bloquees * 100, 5 * s.Parties) << "level " << s.Niveau << " ends stuck";
        } else {
            EXPECT_GE(s.Gagnees * 100, 70 * s.Parties)
                << "level " << s.Niveau << " is won too rarely by a novice";
        }
    }
}

TEST(CourbeNiveaux, TheLevelsCarryTheMediansTheAnalyzerMeasures) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "measured in the ordinary build";
#endif
    OptionsAnalyse options;
    for (int n = 1; n <= NbNiveaux; ++n) options.Niveaux.push_back(n);
    options.Parties = 100;
    options.Graine = 1;
    options.Taches = Taches();

    for (const StatsNiveau& s : Analyser(options)) {
        ASSERT_TRUE(s.CoupsMediane.has_value()) << "level " << s.Niveau;
        EXPECT_EQ(MedianeRobot(s.Niveau), *s.CoupsMediane)
            << "level " << s.Niveau << ": print the table again (README, Levels)";
    }
}

} // namespace
