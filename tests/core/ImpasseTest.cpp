// SPDX-License-Identifier: GPL-3.0-or-later
// A stuck board's shuffle, and the cells that make a level impossible to win.
#include "Impasse.h"
#include "Partie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

using namespace kwintel;
using namespace kwintel::test;

namespace {

// Hears the shuffle's report.
struct Temoin : EcouteurJeu {
    std::vector<GemmeDeplacee> deplacements;
    int melanges = 0;
    void PlateauMelange(const std::vector<GemmeDeplacee>& d) override {
        deplacements = d;
        ++melanges;
    }
};

// A full board in four colours where no swap makes a line and no line
// stands: colour (c + 2l) mod 4 + 1. `type` gives each cell's type.
template <typename Type>
void PoserBloque(Jeu& jeu, Type type) {
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) {
            const int t = type(c, l);
            jeu.Aff(c, l, t == 0 ? Case() : Case::De(t, (c + 2 * l) % 4 + 1), true);
        }
    jeu.CalculerLstCoups();
}

// Whether a line of three gems of one colour stands anywhere.
bool UneLigne(const Jeu& jeu) {
    const auto& p = jeu.Etat().Plateau;
    const auto couleur = [&](int c, int l) {
        return EstSurPlateau(c, l) && p[c][l].EstPiece() ? p[c][l].Couleur() : 0;
    };
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) {
            const int k = couleur(c, l);
            if (k != 0 && ((couleur(c + 1, l) == k && couleur(c + 2, l) == k) ||
                           (couleur(c, l + 1) == k && couleur(c, l + 2) == k)))
                return true;
        }
    return false;
}

// The free gems' colours with their counts, and every other cell's code.
struct Inventaire {
    std::map<int, int> couleursLibres;
    std::vector<int32_t> fixes;
    std::vector<int> types;
    bool operator==(const Inventaire&) const = default;
};

Inventaire Inventorier(const Jeu& jeu) {
    Inventaire inv;
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) {
            const Case cellule = jeu.Etat().Plateau[c][l];
            inv.types.push_back(cellule.Type());
            if (cellule.EstPieceLibre())
                ++inv.couleursLibres[cellule.Couleur()];
            else
                inv.fixes.push_back(cellule.Code());
        }
    return inv;
}

// Boards that are stuck: a layer on every cell, or layers with locks and holes among them.
struct CasBloque {
    std::string nom;
    int (*type)(int c, int l);
};

void PrintTo(const CasBloque& cas, std::ostream* os) { *os << cas.nom; }

class MelangeTest : public testing::TestWithParam<CasBloque> {};

TEST_P(MelangeTest, KeepsEveryGemLayerAndLockAndLeavesASwapButNoLine) {
    for (const uint32_t graine : {1u, 7u, 99u}) {
        Partie p(graine);
        p.jeu.Demarrer({.Niveau = 28});
        p.AttendreRepos();
        PoserBloque(p.jeu, GetParam().type);
        ASSERT_TRUE(p.jeu.EstBloque());
        ASSERT_TRUE(p.jeu.MelangePossible());
        const Inventaire avant = Inventorier(p.jeu);
        const auto plateauAvant = p.jeu.Etat().Plateau;
        Temoin temoin;
        p.jeu.AjouterEcouteur(temoin);

        ASSERT_TRUE(p.jeu.Melanger());

        EXPECT_EQ(Inventorier(p.jeu), avant) << "seed " << graine;
        EXPECT_FALSE(UneLigne(p.jeu)) << "seed " << graine;
        EXPECT_FALSE(p.jeu.Etat().LstCoups.empty()) << "seed " << graine;
        EXPECT_FALSE(p.jeu.MoulinageEnCours());
        // The report says where each gem went, and the board agrees.
        EXPECT_EQ(temoin.melanges, 1);
        EXPECT_FALSE(temoin.deplacements.empty());
        for (const GemmeDeplacee& d : temoin.deplacements) {
            EXPECT_EQ(plateauAvant[d.Depart.Colonne][d.Depart.Ligne].Couleur(), d.Couleur);
            EXPECT_EQ(p.jeu.Etat().Plateau[d.Arrivee.Colonne][d.Arrivee.Ligne].Couleur(),
                      d.Couleur);
        }
        p.jeu.RetirerEcouteur(temoin);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plateaux, MelangeTest,
    testing::Values(CasBloque{"OneLayerEverywhere", [](int, int) { return 2; }},
                    CasBloque{"LayersLocksAndHoles",
                              [](int c, int l) {
                                  if ((c + l) % 7 == 0) return 0;     // holes
                                  if ((c * 3 + l) % 5 == 0) return 4; // one lock
                                  if ((c + 2 * l) % 6 == 0) return 8; // layer, two locks
                                  return 1 + (c * l) % 3;             // 0, 1 or 2 layers
                              }}),
    [](const testing::TestParamInfo<CasBloque>& info) { return info.param.nom; });

TEST(Melange, IsDrawnFromTheGamesGeneratorAndReplaysAlike) {
    std::array<std::vector<std::string>, 2> apres;
    for (std::vector<std::string>& lignes : apres) {
        Partie p(42);
        p.jeu.Demarrer({.Niveau = 28});
        p.AttendreRepos();
        PoserBloque(p.jeu, [](int, int) { return 2; });
        ASSERT_TRUE(p.jeu.Melanger());
        lignes = Lignes(p.jeu);
    }
    EXPECT_EQ(apres[0], apres[1]);
}

TEST(Melange, ChangesNothingOnABoardThatIsNotStuck) {
    Partie p(3);
    p.jeu.Demarrer({.Niveau = 2});
    p.AttendreRepos();
    ASSERT_FALSE(p.jeu.Etat().LstCoups.empty());
    const std::vector<std::string> avant = Lignes(p.jeu);
    EXPECT_FALSE(p.jeu.EstBloque());
    EXPECT_FALSE(p.jeu.MelangePossible());
    EXPECT_FALSE(p.jeu.Melanger());
    EXPECT_EQ(Lignes(p.jeu), avant);
}

TEST(Melange, SaysSoWhenNoArrangementCanGiveASwap) {
    Partie p(3);
    p.jeu.Demarrer({.Niveau = 28});
    p.AttendreRepos();
    // Two free gems of each of two colours, everything else holes or locked:
    // no arrangement of them makes a line of three.
    Remplir(p.jeu, 0);
    Poser(p.jeu, {"21 12 11 12", "41 0 0 0"}, 5, 5);
    p.jeu.CalculerLstCoups();
    ASSERT_TRUE(p.jeu.EstBloque());
    const std::vector<std::string> avant = Lignes(p.jeu);
    EXPECT_FALSE(p.jeu.MelangePossible());
    EXPECT_FALSE(p.jeu.Melanger());
    EXPECT_EQ(Lignes(p.jeu), avant);
}

// Cells with a layer that nothing can ever clear, on small crafted boards.
struct CasAtteinte {
    std::string nom;
    std::vector<std::string_view> rangees; // from row 1, column 1
    std::vector<PointCase> perdues;
};

void PrintTo(const CasAtteinte& cas, std::ostream* os) { *os << cas.nom; }

class HorsDAtteinteTest : public testing::TestWithParam<CasAtteinte> {};

TEST_P(HorsDAtteinteTest, FindsTheLayeredCellsNoGemOrLineCanReach) {
    Partie p;
    Remplir(p.jeu, 0);
    const CasAtteinte& cas = GetParam();
    for (std::size_t i = 0; i < cas.rangees.size(); ++i)
        Poser(p.jeu, {cas.rangees[i]}, 1, static_cast<int>(i) + 1);
    EXPECT_EQ(CasesHorsDAtteinte(p.jeu.Etat().Plateau), cas.perdues);
}

INSTANTIATE_TEST_SUITE_P(
    Plateaux, HorsDAtteinteTest,
    testing::Values(
        // A column open to the top: its empty layered foot fills again.
        CasAtteinte{"OpenColumn", {"11 12 13", "11 12 13", "11 20 13"}, {}},
        // Under a hole, an empty layered cell is fed diagonally.
        CasAtteinte{"FedDiagonally", {"11 0 13", "11 20 13", "11 12 13"}, {}},
        // Walled in by holes above and beside: nothing falls into it.
        CasAtteinte{"WalledIn",
                    {"11 12 13 14 15", "11 0 0 0 15", "11 0 20 0 15", "11 12 13 14 15"},
                    {{3, 3}}},
        // A locked gem above will fall once its locks open.
        CasAtteinte{"UnderALockedGem", {"0 0 0", "0 71 0", "11 20 13", "11 12 13"}, {}},
        // It holds a gem, but no three cells in a row or column pass through it.
        CasAtteinte{"NoLineThrough", {"11 12 0 0", "13 21 0 0", "0 0 0 0"}, {{2, 2}}}),
    [](const testing::TestParamInfo<CasAtteinte>& info) { return info.param.nom; });

} // namespace
