// SPDX-License-Identifier: GPL-3.0-or-later
// Every cell of every level can be reached by falling gems once its locks are
// open: holes are the only lasting walls, and a cell no gem can reach would
// make its level unwinnable.
#include "Niveaux.h"
#include "Partie.h"

#include <gtest/gtest.h>

using namespace kwintel;
using namespace kwintel::test;
using kwintel::test::Partie;

namespace {

class AccessibiliteTest : public testing::TestWithParam<int> {};

TEST_P(AccessibiliteTest, GravityFillsEveryCellOnceTheLocksAreOpen) {
    const int niveau = GetParam();
    Partie p;
    Modifier(p.jeu).Niveau = 1; // colours only: no level rule may reshape the board here
    const Disposition& d = *NomDuTableau(niveau);
    for (int c = 1; c <= NbColonnes; ++c) {
        for (int l = 1; l <= NbLignes; ++l) {
            const int type = d[l - 1][c - 1] == ' ' ? 0 : d[l - 1][c - 1] - '0';
            p.jeu.Aff(c, l, Case::De(type, 0).SansVerrou().Code(), false);
        }
    }
    // Tick the ordinary fill until a tick changes nothing.
    Minuteries(p.jeu).TmrDescente.SetEnabled(true);
    for (int tic = 0; tic < 1000 && p.jeu.TmrDescente().Enabled(); ++tic)
        Interne(p.jeu).TmrDescenteTimer();
    ASSERT_FALSE(p.jeu.TmrDescente().Enabled());

    for (int c = 1; c <= NbColonnes; ++c) {
        for (int l = 1; l <= NbLignes; ++l) {
            if (d[l - 1][c - 1] == ' ') continue;
            EXPECT_TRUE(p.jeu.EstPiece(c, l))
                << "level " << niveau << " cell (" << c << ", " << l << ") is never reached";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TousLesNiveaux, AccessibiliteTest, testing::Range(1, NbNiveaux + 1));

// The first fill keeps the layout's cell types and leaves no line anywhere.
// (Cells sealed under locks may stay empty until those locks open.)
TEST(Accessibilite, TheFirstFillOfEveryLevelKeepsTheLayoutAndLeavesNoLine) {
    for (int niveau = 1; niveau <= NbNiveaux; ++niveau) {
        Partie p(static_cast<uint32_t>(niveau));
        p.jeu.Demarrer({.Niveau = niveau});
        p.AttendreRepos();
        const Disposition& d = *NomDuTableau(niveau);
        for (int c = 1; c <= NbColonnes; ++c) {
            for (int l = 1; l <= NbLignes; ++l) {
                const char car = d[l - 1][c - 1];
                if (car == ' ') continue;
                EXPECT_EQ(Case(p.jeu.Etat().Plateau[c][l]).Type(), car - '0') << niveau;
                EXPECT_FALSE(Interne(p.jeu).EstDansUneLigne(c, l)) << "level " << niveau;
            }
        }
    }
}

} // namespace
