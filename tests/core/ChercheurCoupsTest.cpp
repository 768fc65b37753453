// SPDX-License-Identifier: GPL-3.0-or-later
// The move finder: which swaps make a line, their scores, and the list order.
#include "Partie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

using namespace kwintel;
using kwintel::test::Modifier;
using kwintel::test::Partie;
using kwintel::test::Poser;
using kwintel::test::Remplir;

namespace {

// Moves in their text form, as the debug panel and the replay show them.
using Coups = std::vector<std::string>;

struct Chercheur : testing::Test {
    Partie p;
    void SetUp() override { Remplir(p.jeu, 0); }
    Coups Trouver() {
        p.jeu.CalculerLstCoups();
        Coups textes;
        for (const Coup& coup : p.jeu.Etat().LstCoups) textes.push_back(coup.Texte());
        return textes;
    }
};

TEST_F(Chercheur, ScoresEachLineByTheLayersAndLocksOfItsCells) {
    Poser(p.jeu, {"11 12 11 11"}, 1, 5);
    EXPECT_EQ(Trouver(), Coups{"1/5\\H:0"}); // H1: 1 + 1 + 1 - 3
    p.jeu.Aff(3, 5, 31, false);
    EXPECT_EQ(Trouver(), Coups{"1/5\\H:2"}); // a double layer adds 2
    p.jeu.Aff(4, 5, 71, false);
    EXPECT_EQ(Trouver(), Coups{"1/5\\H:8"}); // a locked gem of the colour counts too
}

TEST_F(Chercheur, AGemLandingInTheMiddleOfFiveScoresEveryThreeInside) {
    Poser(p.jeu, {"0 21", "0 21", "11 12", "0 21", "0 21"}, 1, 3);
    // H3 + H5 + H7 for the pair in row 5, 2 each; the column itself also
    // offers two vertical swaps that rebuild one of its threes.
    EXPECT_EQ(Trouver(), (Coups{"1/5\\H:6", "2/4\\V:2", "2/5\\V:2"}));
}

TEST_F(Chercheur, BothGemsOfOneSwapAddUp) {
    // (2,2) lands in (3,2) next to 22 22; (3,2) lands in (2,2) under 13 13.
    Poser(p.jeu, {"0 13 0 0 0", "0 13 0 0 0", "0 12 13 22 22"});
    EXPECT_EQ(Trouver(), Coups{"2/3\\H:2"});
}

TEST_F(Chercheur, NeverListsAPairWithALockedGemAnEmptyCellOrAHole) {
    // Each row would give 1/r\\H if its second cell held a free gem of colour 2.
    Poser(p.jeu, {"11 42 11 11", "0", "11 10 11 11", "0", "11 0 11 11"});
    EXPECT_EQ(Trouver(), Coups{});
}

TEST_F(Chercheur, FindsSwapsAtTheEdgesOfTheBoardOnly) {
    // A vertical line waiting at the bottom-right corner, and a horizontal one
    // along the top-left edge.
    Poser(p.jeu, {"14", "14", "15", "14"}, 19, 10);
    Poser(p.jeu, {"12 12 13 12"});
    EXPECT_EQ(Trouver(), (Coups{"19/12\\V:0", "3/1\\H:0"}));
    // A row-13 cell has no vertical pair below; column 19 none to the right.
    Remplir(p.jeu, 0);
    Poser(p.jeu, {"16 16 17 16"}, 16, 13);
    EXPECT_EQ(Trouver(), Coups{"18/13\\H:0"});
}

TEST_F(Chercheur, ListsEntriesInTextOrderOfTheirNumerals) {
    // Independent spots, each offering one swap.
    Poser(p.jeu, {"11 12 11 11"}, 1, 1);
    Poser(p.jeu, {"13 14 13 13"}, 1, 10);
    Poser(p.jeu, {"11 12 11 11"}, 2, 12);
    Poser(p.jeu, {"15 16 15 15"}, 10, 3);
    Poser(p.jeu, {"17", "17", "18", "17"}, 16, 1);
    EXPECT_EQ(Trouver(), (Coups{"1/1\\H:0", "1/10\\H:0", "10/3\\H:0", "16/3\\V:0", "2/12\\H:0"}));
}

TEST_F(Chercheur, ForOneCellTheHorizontalSwapComesFirst) {
    Poser(p.jeu, {"11 12 11 11", "12", "11", "11"});
    EXPECT_EQ(Trouver(), (Coups{"1/1\\H:0", "1/1\\V:0"}));
}

TEST_F(Chercheur, ASwapOfTwoGemsOfOneColourIsListedOnlyBesideAStandingLine) {
    Poser(p.jeu, {"11 0 0", "11"});
    EXPECT_EQ(Trouver(), Coups{});
    Poser(p.jeu, {"11 11 11", "11"}); // the gem from (1, 2) lands beside 11 11
    EXPECT_EQ(Trouver(), Coups{"1/1\\V:0"});
}

TEST_F(Chercheur, ReadsTheBoardWithoutChangingIt) {
    Poser(p.jeu, {"11 12 11 11"}, 1, 5);
    const TPlateau avant = p.jeu.Etat().Plateau;
    Trouver();
    EXPECT_EQ(p.jeu.Etat().Plateau, avant);
    EXPECT_EQ(p.jeu.Etat().Controles.Valeurs(), (std::array<int32_t, 10>{}));
}

// The finder reads a board of ordinary codes through a fast path and any
// other board through the counting cell tests; both must list the same swaps.
// Each code here at (19, 13) is neither a gem nor a colour, like a hole there;
// they lie on every side of 0 .. 99 (just above, below 128, far above, below).
TEST_F(Chercheur, GivesTheSameListWhetherOrNotTheBoardHoldsAnOutOfRangeCode) {
    constexpr int32_t HorsDomaine[] = {100, 120, 150, 1000, -10};
    std::array<int32_t, std::size(HorsDomaine)> comptes{};
    std::mt19937 alea(2024);
    for (int essai = 0; essai < 300; ++essai) {
        const int32_t code = HorsDomaine[essai % std::size(HorsDomaine)];
        for (int c = 1; c <= NbColonnes; ++c) {
            for (int l = 1; l <= NbLignes; ++l) {
                // Mostly free gems of few colours, so that many swaps score.
                const int type = alea() % 4 == 0 ? static_cast<int>(alea() % 10)
                                                 : 1 + static_cast<int>(alea() % 3);
                p.jeu.Aff(c, l, Case::De(type, 1 + static_cast<int>(alea() % 4)).Code(), false);
            }
        }
        p.jeu.Aff(19, 13, 0, false);
        const Coups ordinaire = Trouver();
        const int32_t avant = p.jeu.Etat().Controles.AutoControle_02;
        p.jeu.Aff(19, 13, code, false);
        EXPECT_EQ(Trouver(), ordinaire) << "board " << essai << ", code " << code;
        comptes[essai % std::size(HorsDomaine)] += p.jeu.Etat().Controles.AutoControle_02 - avant;
    }
    // The counting path did run, for every code.
    for (std::size_t k = 0; k < std::size(HorsDomaine); ++k)
        EXPECT_GT(comptes[k], 0) << "code " << HorsDomaine[k];
}

// The finder checked against a plain enumeration, written from the rules
// alone: swap the two gems, then look at every line of three through the
// cell each gem lands in, leaving out the other cell of the pair. A line
// counts when its three cells show the gem's colour digit, and adds what its
// three cells' types are worth; the list is sorted by CoupAvant afterwards.
// Every read goes through the game's counted tests, as the rules make them:
// whether both cells hold free gems (the second only when the first does);
// then, per line lying on the board, the colours of the gem, the nearer other
// cell and, when that one matches, the farther (one on either side: the left
// or upper one first); the types of the three cells of a line that counts.
std::vector<Coup> ListeDeReference(const Jeu& jeu) {
    std::vector<Coup> coups;
    const TPlateau& plateau = jeu.Etat().Plateau;
    for (int c = 1; c <= NbColonnes; ++c) {
        for (int l = 1; l <= NbLignes; ++l) {
            for (const Coup::Sens sens : {Coup::H, Coup::V}) {
                const PointCase p{c, l};
                const PointCase q{c + (sens == Coup::H), l + (sens == Coup::V)};
                if (!EstSurPlateau(q.Colonne, q.Ligne)) continue;
                if (!jeu.EstPieceLibre(p.Colonne, p.Ligne) ||
                    !jeu.EstPieceLibre(q.Colonne, q.Ligne))
                    continue;
                bool trouve = false;
                int score = 0;
                // The gem from `depart` landing in `arrivee`, whose other
                // cell is `depart`.
                for (const auto& [depart, arrivee] : {std::pair{p, q}, std::pair{q, p}}) {
                    for (const auto& [dc, dl] : {std::pair{1, 0}, std::pair{0, 1}}) {
                        for (int debut = -2; debut <= 0; ++debut) {
                            // The two other cells, the nearer first.
                            std::array<PointCase, 2> autres{};
                            int n = 0;
                            bool exclue = false, dehors = false;
                            for (const int k : {-1, 1, -2, 2}) {
                                if (k < debut || k > debut + 2) continue;
                                const PointCase x{arrivee.Colonne + k * dc, arrivee.Ligne + k * dl};
                                exclue |= x == depart;
                                dehors |= !EstSurPlateau(x.Colonne, x.Ligne);
                                autres[static_cast<std::size_t>(n++)] = x;
                            }
                            if (exclue || dehors) continue;
                            const auto couleur = [&](PointCase x) {
                                return jeu.CouleurCase(plateau[x.Colonne][x.Ligne]);
                            };
                            const int gemme = couleur(depart);
                            if (couleur(autres[0]) != gemme || couleur(autres[1]) != gemme)
                                continue;
                            trouve = true;
                            for (const PointCase x : {arrivee, autres[0], autres[1]})
                                score += jeu.TypeCase(plateau[x.Colonne][x.Ligne]) - 1;
                        }
                    }
                }
                if (trouve) coups.push_back({c, l, sens, score});
            }
        }
    }
    std::sort(coups.begin(), coups.end(), CoupAvant);
    return coups;
}

// Per level, boards as its start leaves them, then changed at random: cells
// recoloured among few colours (lines to be made everywhere), some given any
// type (holes, layers, locks, a hole with a colour digit), and on one board
// in four a code outside 0 .. 99 somewhere, which the counting read meets.
class ChercheurEtReference : public testing::TestWithParam<int> {};

TEST_P(ChercheurEtReference, ListTheSameSwapsAndCountTheSameReads) {
    const int niveau = GetParam();
    Partie p(static_cast<uint32_t>(niveau));
    p.jeu.Demarrer({.Niveau = niveau});
    p.AttendreRepos();
    const TPlateau depart = p.jeu.Etat().Plateau;
    Partie temoin;
    std::mt19937 alea(static_cast<uint32_t>(1000 + niveau));
    constexpr int32_t HorsDomaine[] = {100, 123, 127, 150, 1000, -15, -123};
    for (int essai = 0; essai < 60; ++essai) {
        TPlateau plateau = depart;
        const int couleurs = 2 + essai % 5;
        for (int c = 1; c <= NbColonnes; ++c) {
            for (int l = 1; l <= NbLignes; ++l) {
                Case& cellule = plateau[c][l];
                const int tirage = static_cast<int>(alea() % 16);
                if (tirage < 10)
                    cellule = cellule.AvecCouleur(1 + static_cast<int>(alea() % couleurs));
                else if (tirage < 12)
                    cellule = Case::De(static_cast<int>(alea() % 10),
                                       static_cast<int>(alea() % (couleurs + 1)));
            }
        }
        if (essai % 4 == 3) {
            const int32_t code = HorsDomaine[alea() % std::size(HorsDomaine)];
            plateau[1 + alea() % NbColonnes][1 + alea() % NbLignes] = code;
        }
        for (Partie* partie : {&p, &temoin}) {
            Modifier(partie->jeu).Plateau = plateau;
            Modifier(partie->jeu).Controles = {};
        }
        p.jeu.CalculerLstCoups();
        EXPECT_EQ(p.jeu.Etat().LstCoups, ListeDeReference(temoin.jeu))
            << "level " << niveau << ", board " << essai;
        EXPECT_EQ(p.jeu.Etat().Controles.Valeurs(), temoin.jeu.Etat().Controles.Valeurs())
            << "level " << niveau << ", board " << essai;
    }
}

INSTANTIATE_TEST_SUITE_P(TousLesNiveaux, ChercheurEtReference, testing::Range(1, 32));

} // namespace
