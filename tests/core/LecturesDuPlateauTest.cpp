// SPDX-License-Identifier: GPL-3.0-or-later
// The phases that scan the whole board on every tick read a board of codes
// within 0 .. 99 through tables and row masks, and any other board through
// the counting cell tests. Both reads must play alike: the same two games,
// one with a code of 150 at (19, 13) where the other has a hole (no cell
// either way), must move, mark and list the same.
#include "Partie.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace kwintel;
using namespace kwintel::test;

namespace {

struct Phase {
    const char* nom;
    std::function<void(Jeu&)> jouer; // one step; the test compares after each
    int pas;
};

void PrintTo(const Phase& phase, std::ostream* sortie) { *sortie << phase.nom; }

class LecturesDuPlateau : public testing::TestWithParam<Phase> {};

// Mostly free gems of few colours, so that lines, falls and swaps abound,
// with holes, empty cells, layers and locks among them.
TPlateau PlateauAuHasard(std::mt19937& alea, int couleurs) {
    TPlateau plateau{};
    for (int c = 1; c <= NbColonnes; ++c) {
        for (int l = 1; l <= NbLignes; ++l) {
            const int tirage = static_cast<int>(alea() % 10);
            const int type = tirage < 6 ? 1 + tirage % 3 : static_cast<int>(alea() % 10);
            const int couleur = alea() % 6 == 0 ? 0 : 1 + static_cast<int>(alea() % couleurs);
            plateau[c][l] = Case::De(type, couleur).Code();
        }
    }
    plateau[19][13] = 0;
    return plateau;
}

TEST_P(LecturesDuPlateau, PlaysAlikeWhetherOrNotTheBoardHoldsAnOutOfRangeCode) {
    const Phase& phase = GetParam();
    std::mt19937 alea(7);
    for (int essai = 0; essai < 200; ++essai) {
        Partie ordinaire(static_cast<uint32_t>(essai)), compte(static_cast<uint32_t>(essai));
        const TPlateau plateau = PlateauAuHasard(alea, essai % 2 ? 4 : 9);
        for (Partie* p : {&ordinaire, &compte}) {
            Modifier(p->jeu).Plateau = plateau;
            // The refill's colours. Not level 29, whose fill wears away the
            // outermost cell of a row: a hole there, and not a code of 150.
            Modifier(p->jeu).Niveau = 1 + essai % 28;
        }
        compte.jeu.Aff(19, 13, 150, false);
        for (int pas = 0; pas < phase.pas; ++pas) {
            phase.jouer(ordinaire.jeu);
            phase.jouer(compte.jeu);
            TPlateau attendu = ordinaire.jeu.Etat().Plateau, obtenu = compte.jeu.Etat().Plateau;
            attendu[19][13] = obtenu[19][13] = 0;
            ASSERT_EQ(obtenu, attendu) << phase.nom << ", board " << essai << ", step " << pas;
            ASSERT_EQ(compte.jeu.Etat().Marques, ordinaire.jeu.Etat().Marques)
                << phase.nom << ", board " << essai << ", step " << pas;
            ASSERT_EQ(compte.jeu.Etat().LstCoups, ordinaire.jeu.Etat().LstCoups)
                << phase.nom << ", board " << essai << ", step " << pas;
            ASSERT_EQ(compte.jeu.Etat().Des_CptPiecesDesc, ordinaire.jeu.Etat().Des_CptPiecesDesc);
        }
        EXPECT_EQ(ordinaire.jeu.Etat().Controles.Valeurs(), (std::array<int32_t, 10>{}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Phases, LecturesDuPlateau,
    testing::Values(Phase{"descent", [](Jeu& jeu) { Interne(jeu).TmrDescenteTimer(); }, 15},
                    Phase{"removal",
                          [](Jeu& jeu) {
                              Modifier(jeu).Combo = 1;
                              Modifier(jeu).Sup_Cpt = 0;
                              Minuteries(jeu).TmrSuppression.SetEnabled(true);
                              for (int tic = 0; tic < 10; ++tic) Interne(jeu).TmrSuppressionTimer();
                          },
                          1},
                    Phase{"move list", [](Jeu& jeu) { jeu.CalculerLstCoups(); }, 1}),
    [](const testing::TestParamInfo<Phase>& info) {
        std::string nom = info.param.nom;
        std::erase(nom, ' ');
        return nom;
    });

} // namespace
