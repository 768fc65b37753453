// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard play: the cursor, and presses that are the mouse's clicks.
#include "Clavier.h"
#include "Partie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kwintel;
using namespace kwintel::test;

namespace {

using T = ToucheClavier;

// Every cell a free gem and no line anywhere, a lock at (11, 7) and a hole
// at (12, 7): the same board for the keys and for the mouse.
void Preparer(Jeu& jeu) {
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) Modifier(jeu).Plateau[c][l] = 10 + (c + 2 * l) % 4 + 1;
    Modifier(jeu).Plateau[11][7] = 42;
    Modifier(jeu).Plateau[12][7] = 0;
    Modifier(jeu).Niveau = 3;
}

struct Cas {
    const char* nom;
    std::vector<T> touches;
    std::vector<PointCase> clics; // what the same play is with the mouse
    bool ligne = false;           // the swap of (10, 7) and (10, 8) makes a line
};
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

class ToucheCommeClic : public testing::TestWithParam<Cas> {};

// The keys and the clicks leave the game in the same state, the same sounds
// played; a swap then plays out to the very same board.
TEST_P(ToucheCommeClic, KeysPlayExactlyAsTheEquivalentClicks) {
    Partie clavier(7);
    Partie souris(7);
    for (Jeu* jeu : {&clavier.jeu, &souris.jeu}) {
        Preparer(*jeu);
        if (GetParam().ligne) Poser(*jeu, {"11 11 14", "13 12 11"}, 8, 7);
    }
    Clavier touches(clavier.jeu, clavier.souris);

    for (T t : GetParam().touches) touches.Touche(t);
    for (PointCase c : GetParam().clics) {
        const int x = XDeColonne(c.Colonne);
        const int y = YDeLigne(c.Ligne);
        souris.souris.PbxJeuDragOver(x, y, EtatGlisser::Entree);
        souris.souris.PbxJeuDragOver(x, y, EtatGlisser::Deplacement);
        souris.souris.PbxJeuDragOver(x, y, EtatGlisser::Sortie);
    }

    const EtatJeu& k = clavier.jeu.Etat();
    const EtatJeu& m = souris.jeu.Etat();
    EXPECT_EQ(k.Selection, m.Selection);
    EXPECT_EQ(k.RotSens, m.RotSens);
    EXPECT_EQ(k.RotOrig.Colonne, m.RotOrig.Colonne);
    EXPECT_EQ(k.RotOrig.Ligne, m.RotOrig.Ligne);
    EXPECT_EQ(k.RotDest.Colonne, m.RotDest.Colonne);
    EXPECT_EQ(k.RotDest.Ligne, m.RotDest.Ligne);
    EXPECT_EQ(clavier.jeu.TmrRotation().Enabled(), souris.jeu.TmrRotation().Enabled());
    EXPECT_EQ(clavier.hote.Sons, souris.hote.Sons);

    clavier.AttendreRepos();
    souris.AttendreRepos();
    EXPECT_EQ(Lignes(clavier.jeu), Lignes(souris.jeu));
    EXPECT_EQ(clavier.hote.Sons, souris.hote.Sons);
    // The line was removed: the swap was kept, with no error sound.
    if (GetParam().ligne) {
        EXPECT_EQ(std::count(clavier.hote.Sons.begin(), clavier.hote.Sons.end(), Son::SonErreur),
                  0);
    }
}

// The first key only shows the cursor, in the middle of the board (10, 7).
INSTANTIATE_TEST_SUITE_P(
    Clavier, ToucheCommeClic,
    testing::Values(
        Cas{"Selects", {T::Appui, T::Appui}, {{10, 7}}},
        Cas{"DeselectsOnASecondPress", {T::Bas, T::Appui, T::Appui}, {{10, 7}, {10, 7}}},
        Cas{"MovesTheSelectionToAFartherGem",
            {T::Gauche, T::Appui, T::Gauche, T::Gauche, T::Appui},
            {{10, 7}, {8, 7}}},
        Cas{"SwapsWithTheNeighbourBelow",
            {T::Haut, T::Appui, T::Bas, T::Appui},
            {{10, 7}, {10, 8}}},
        Cas{"SwapsIntoALineAndTheCascadePlaysAlike",
            {T::Haut, T::Appui, T::Bas, T::Appui},
            {{10, 7}, {10, 8}},
            true},
        Cas{"SwapsWithTheNeighbourOnTheLeft",
            {T::Haut, T::Appui, T::Gauche, T::Appui},
            {{10, 7}, {9, 7}}},
        Cas{"IgnoresALockedGemAndAHole",
            {T::Droite, T::Droite, T::Appui, T::Droite, T::Appui},
            {{11, 7}, {12, 7}}},
        Cas{"EscapeTakesTheSelectionBack", {T::Droite, T::Appui, T::Echappe}, {{10, 7}, {10, 7}}},
        Cas{"StopsAtTheEdgeOfTheBoard",
            {T::Gauche, T::Gauche, T::Gauche, T::Gauche, T::Gauche, T::Gauche, T::Gauche, T::Gauche,
             T::Gauche, T::Gauche, T::Gauche, T::Haut, T::Haut, T::Haut, T::Haut, T::Haut, T::Haut,
             T::Haut, T::Appui},
            {{1, 1}}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Clavier, TheFirstKeyShowsTheCursorOnTheSelectionAndChangesNothingElse) {
    Partie p;
    Preparer(p.jeu);
    p.souris.PbxJeuMouseDown(XDeColonne(4), YDeLigne(5));
    p.hote.Sons.clear();
    Clavier touches(p.jeu, p.souris);
    EXPECT_FALSE(touches.Position().EstDefini());

    touches.Touche(T::Appui);
    EXPECT_EQ(touches.Position(), (PointCase{4, 5}));
    EXPECT_EQ(p.jeu.Etat().Selection, (PointCase{4, 5})); // not pressed: only shown
    EXPECT_TRUE(p.hote.Sons.empty());

    // Moving the cursor is the view's business: the game's hover mark stays.
    const PointCase survol = p.jeu.Etat().Survol;
    touches.Touche(T::Droite);
    touches.Touche(T::Bas);
    EXPECT_EQ(touches.Position(), (PointCase{5, 6}));
    EXPECT_EQ(p.jeu.Etat().Survol, survol);
    EXPECT_TRUE(p.hote.Sons.empty());
}

TEST(Clavier, TheMouseHidesTheCursorAndTheNextKeyOnlyShowsItAgain) {
    Partie p;
    Preparer(p.jeu);
    Clavier touches(p.jeu, p.souris);
    touches.Touche(T::Droite);
    touches.Touche(T::Droite);
    touches.Masquer();
    EXPECT_FALSE(touches.Visible());
    EXPECT_FALSE(touches.Position().EstDefini());
    // Hidden, a press does not act at a place the player cannot see.
    touches.Touche(T::Appui);
    EXPECT_FALSE(p.jeu.Etat().Selection.EstDefini());
    EXPECT_EQ(touches.Position(), (PointCase{10, 7}));
}

TEST(Clavier, KeysAreIgnoredLikeClicksWhileAPhaseRuns) {
    Partie p;
    Preparer(p.jeu);
    Clavier touches(p.jeu, p.souris);
    touches.Touche(T::Appui);
    Minuteries(p.jeu).TmrSuppression.SetEnabled(true);
    touches.Touche(T::Appui);
    EXPECT_FALSE(p.jeu.Etat().Selection.EstDefini());
    EXPECT_TRUE(p.hote.Sons.empty());
}

} // namespace
