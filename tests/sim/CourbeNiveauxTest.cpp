// SPDX-License-Identifier: GPL-3.0-or-later
// The difficulty curve of the designed levels, measured as kwintel-sim analyze
// does: a level edit that builds a wall (a cell only bad luck clears) or makes
// a level end stuck shows up here, not in a player's game.
#include "Analyse.h"

#include "Niveaux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <thread>
#include <vector>

using namespace kwintel;

namespace {

TEST(CourbeNiveaux, TheDesignedLevelsAreWonWithoutAWallAndGetHarderByThirds) {
#ifdef __SANITIZE_ADDRESS__
    // A property of the layouts, not of memory handling: the ordinary build
    // measures it, the sanitized one (twenty times slower) need not.
    GTEST_SKIP() << "measured in the ordinary build";
#endif
    OptionsAnalyse options;
    for (int n = 1; n <= NbNiveaux; ++n)
        if (!NiveauFixe(n)) options.Niveaux.push_back(n);
    ASSERT_EQ(options.Niveaux.size(), 24u);
    options.Parties = 40;
    options.Graine = 1;
    options.Taches = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    std::array<double, 3> sommes{};
    std::array<int, 3> nombres{};
    for (const StatsNiveau& s : Analyser(options)) {
        const int visee = MedianeVisee(s.Niveau).value();
        EXPECT_GE(s.Gagnees * 100, 95 * s.Parties) << "level " << s.Niveau << " won too rarely";
        EXPECT_LE(s.Bloquees * 100, 5 * s.Parties) << "level " << s.Niveau << " ends stuck";
        ASSERT_TRUE(s.CoupsMediane.has_value()) << "level " << s.Niveau;
        EXPECT_LE(*s.CoupsMediane, visee) << "level " << s.Niveau;
        EXPECT_LE(*s.CoupsP90, 2 * visee) << "level " << s.Niveau << ": a long tail";
        const int tiers = s.Niveau <= 10 ? 0 : s.Niveau <= 20 ? 1 : 2;
        sommes[tiers] += *s.CoupsMediane;
        ++nombres[tiers];
    }
    const double premier = sommes[0] / nombres[0];
    const double deuxieme = sommes[1] / nombres[1];
    const double troisieme = sommes[2] / nombres[2];
    EXPECT_LT(premier, deuxieme);
    EXPECT_LT(deuxieme, troisieme);
}

} // namespace
