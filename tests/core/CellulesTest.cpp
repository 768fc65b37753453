// SPDX-License-Identifier: GPL-3.0-or-later
// The cell vocabulary: the five tests, the digits, what a removal leaves, the
// board writer, and the anomaly counters that stand in for errors.
#include "Partie.h"

#include <gtest/gtest.h>

using namespace kwintel;
using kwintel::test::Interne;
using kwintel::test::Partie;

namespace {

// Checks the game's own way of asking about cells, where a question also has a side effect: an odd
// code or a cell off the board raises an anomaly counter. The tests put codes on the board with
// Aff, question the cells through the game, then compare the answers and often the whole array of
// ten counters. That array adds up over the life of a Partie, so each test, and each read in the
// LireCase table, starts from a new one. The last test needs no game: it maps pixels to cells and
// back.
struct CasCellule {
    int32_t code;
    bool piece, libre, bloquee, vide, aNettoyer;
};

class CelluleTest : public testing::TestWithParam<CasCellule> {};

TEST_P(CelluleTest, EachTestAnswersByTheCodeStoredInTheCell) {
    const CasCellule cas = GetParam();
    Partie p;
    p.jeu.Aff(4, 5, cas.code, false);
    EXPECT_EQ(p.jeu.EstPiece(4, 5), cas.piece);
    EXPECT_EQ(p.jeu.EstPieceLibre(4, 5), cas.libre);
    EXPECT_EQ(p.jeu.EstPieceBloquee(4, 5), cas.bloquee);
    EXPECT_EQ(p.jeu.EstCaseVide(4, 5), cas.vide);
    EXPECT_EQ(p.jeu.EstCaseANettoyer(4, 5), cas.aNettoyer);
}

// A lock alone does not make a locked gem: 40 and 70 have no colour, so they count as empty. 20
// and 50 are empty and still to be cleaned, so those two answers can hold together. 123 fails all
// five tests although its tens digit is 2, while -15 is judged as 15.
INSTANTIATE_TEST_SUITE_P(Codes, CelluleTest,
                         testing::Values(
                             //          piece  libre  bloq   vide   nettoyer
                             CasCellule{0, false, false, false, false, false}, // hole
                             CasCellule{7, false, false, false, false, false}, // never in play
                             CasCellule{10, false, false, false, true, false},
                             CasCellule{11, true, true, false, false, false},
                             CasCellule{19, true, true, false, false, false},
                             CasCellule{20, false, false, false, true, true},
                             CasCellule{27, true, true, false, false, true},
                             CasCellule{39, true, true, false, false, true},
                             CasCellule{40, false, false, false, true, false},
                             CasCellule{41, true, false, true, false, false},
                             CasCellule{50, false, false, false, true, true},
                             CasCellule{63, true, false, true, false, true},
                             CasCellule{70, false, false, false, true, false},
                             CasCellule{86, true, false, true, false, true},
                             CasCellule{99, true, false, true, false, true},
                             CasCellule{123, false, false, false, false, false},
                             CasCellule{-15, true, true, false, false, false}));

TEST(Cellule, OutOfRangeCodesAreCountedByEachTestAndJudgedByTheirAbsoluteValue) {
    Partie p;
    p.jeu.Aff(1, 1, -27, false);
    EXPECT_TRUE(p.jeu.EstPiece(1, 1));
    EXPECT_TRUE(p.jeu.EstPieceLibre(1, 1));
    EXPECT_FALSE(p.jeu.EstPieceBloquee(1, 1));
    EXPECT_FALSE(p.jeu.EstCaseVide(1, 1));
    EXPECT_TRUE(p.jeu.EstCaseANettoyer(1, 1));
    // One call to each of the five tests adds one to its own counter, so EstPiece must not go
    // through the counted EstPieceLibre or EstPieceBloquee. The last 1 comes from Aff, which
    // counted -27 when it stored it.
    EXPECT_EQ(p.jeu.Etat().Controles.Valeurs(),
              (std::array<int32_t, 10>{1, 1, 1, 1, 0, 1, 0, 0, 0, 1}));
}

TEST(Cellule, OffBoardCellsAreNeverAnythingAndEachTestCountsThem) {
    Partie p;
    const std::pair<int, int> dehors[] = {{0, 1}, {20, 1}, {1, 0}, {1, 14}, {-3, 200}};
    for (auto [c, l] : dehors) {
        EXPECT_FALSE(p.jeu.EstPiece(c, l));
        EXPECT_FALSE(p.jeu.EstPieceLibre(c, l));
        EXPECT_FALSE(p.jeu.EstPieceBloquee(c, l));
        EXPECT_FALSE(p.jeu.EstCaseVide(c, l));
        EXPECT_FALSE(p.jeu.EstCaseANettoyer(c, l));
    }
    // Five cells give 5 per test, so (-3, 200), wrong in both directions, still counts once. The
    // last counter stays 0 because nothing was written.
    EXPECT_EQ(p.jeu.Etat().Controles.Valeurs(),
              (std::array<int32_t, 10>{5, 5, 5, 5, 0, 5, 0, 0, 0, 0}));
}

TEST(Cellule, DigitsAreTakenFromTheAbsoluteValueAndOutOfRangeIsCounted) {
    Partie p;
    EXPECT_EQ(p.jeu.TypeCase(7), 0);
    EXPECT_EQ(p.jeu.CouleurCase(7), 7);
    EXPECT_EQ(p.jeu.TypeCase(86), 8);
    EXPECT_EQ(p.jeu.Etat().Controles.AutoControle_08, 0);
    EXPECT_EQ(p.jeu.TypeCase(123), 2);
    EXPECT_EQ(p.jeu.CouleurCase(123), 3);
    EXPECT_EQ(p.jeu.TypeCase(-47), 4);
    // The absolute value of this minimum does not fit in int32_t, so negating it in that type
    // would overflow; the digit has to come from a wider or unsigned value.
    EXPECT_EQ(p.jeu.TypeCase(std::numeric_limits<int32_t>::min()), 4); // 2147483648
    // The three type reads outside 0 .. 99 are 123, -47 and the minimum; the only such colour read
    // is 123, hence the 1 below.
    EXPECT_EQ(p.jeu.Etat().Controles.AutoControle_08, 3);
    EXPECT_EQ(p.jeu.Etat().Controles.AutoControle_07, 1);
}

// The questions the level-25 re-colouring, level 28's removal, the sprites,
// the robot's target, the move score and the removal rule ask: of the type
// digit, even beyond 99.
TEST(Cellule, TypeQuestionsAnswerByTheTypeDigit) {
    // With t the type digit, durete is t itself and valeurLigne is t - 1, which makes a hole worth
    // -1. A gem survives a removal from t = 4 up, where there is a lock to take instead.
    struct Cas {
        int32_t code;
        bool uneCouche, deuxCouches, trou;
        int couches, verrous, durete, valeurLigne;
        bool gardeSaPiece;
    };
    // Unlike Couches and Verrous, these answers do not drop to 0 beyond 99: 150 has type digit 5,
    // so one layer and one lock, and 1000 has type digit 0, so it is a hole.
    const Cas cas[] = {
        // code  1 layer 2 layers hole  layers locks hard  score  keeps gem
        {0, false, false, true, 0, 0, 0, -1, false},
        {15, false, false, false, 0, 0, 1, 0, false},
        {20, true, false, false, 1, 0, 2, 1, false},
        {34, false, true, false, 2, 0, 3, 2, false},
        {41, false, false, false, 0, 1, 4, 3, true},
        {63, false, false, false, 2, 1, 6, 5, true},
        {77, false, false, false, 0, 2, 7, 6, true},
        {95, false, false, false, 2, 2, 9, 8, true},
        {123, true, false, false, 1, 0, 2, 1, false},
        {-135, false, true, false, 2, 0, 3, 2, false},
        {150, false, false, false, 1, 1, 5, 4, true},
        {1000, false, false, true, 0, 0, 0, -1, false},
    };
    for (const Cas& c : cas) {
        const Case cellule = c.code;
        EXPECT_EQ(cellule.EstUneCoucheSansVerrou(), c.uneCouche) << c.code;
        EXPECT_EQ(cellule.EstDeuxCouchesSansVerrou(), c.deuxCouches) << c.code;
        EXPECT_EQ(cellule.EstTrouDuType(), c.trou) << c.code;
        EXPECT_EQ(cellule.CouchesDuType(), c.couches) << c.code;
        EXPECT_EQ(cellule.VerrousDuType(), c.verrous) << c.code;
        EXPECT_EQ(cellule.Durete(), c.durete) << c.code;
        EXPECT_EQ(cellule.ValeurDansUneLigne(), c.valeurLigne) << c.code;
        EXPECT_EQ(cellule.GardeSaPieceALaSuppression(), c.gardeSaPiece) << c.code;
    }
}

// Every counted read of the board names what reads it: an out-of-range code,
// or a cell off the board, adds one to that read's counter and to no other,
// and the cell comes back as stored (a hole off the board).
TEST(LireCase, EachReadCountsInItsOwnCounterOnly) {
    struct Cas {
        Lecture lecture;
        std::size_t compteur; // its place among AutoControle_01 .. _10
    };
    // Places 4 and 9 are absent: no read listed here uses them, and the last one belongs to Aff.
    const Cas cas[] = {
        {Lecture::Piece, 0},    {Lecture::PieceLibre, 1},    {Lecture::PieceBloquee, 2},
        {Lecture::CaseVide, 3}, {Lecture::CaseANettoyer, 5}, {Lecture::Couleur, 6},
        {Lecture::Type, 7},     {Lecture::Suppression, 8},
    };
    for (const Cas& c : cas) {
        Partie p;
        p.jeu.Aff(3, 4, 123, false);
        p.jeu.Aff(3, 5, 45, false);
        // Taken after both Aff calls, since storing 123 has already raised the last counter; an
        // expected array of zeros would fail.
        std::array<int32_t, 10> attendu = p.jeu.Etat().Controles.Valeurs();
        EXPECT_EQ(p.jeu.LireCase(3, 5, c.lecture).Code(), 45);
        EXPECT_EQ(p.jeu.Etat().Controles.Valeurs(), attendu) << c.compteur;
        EXPECT_EQ(p.jeu.LireCase(3, 4, c.lecture).Code(), 123);
        EXPECT_EQ(p.jeu.LireCase(20, 4, c.lecture).Code(), 0);
        EXPECT_EQ(p.jeu.LireCase(3, 0, c.lecture).Code(), 0);
        EXPECT_EQ(p.jeu.Lire(Case(-7), c.lecture).Code(), -7);
        // The four counted reads are the stored 123, the two cells off the board, and -7, which
        // Lire judges as a bare value with no cell behind it.
        attendu[c.compteur] += 4;
        EXPECT_EQ(p.jeu.Etat().Controles.Valeurs(), attendu) << c.compteur;
    }
}

// From type 4 up, the code drops by 30 and the gem stays: 86 gives 56. Below that, the gem goes
// and the type falls by one but not under 1: 35 gives 20, 12 and 27 both give 10, and an empty 10
// stays 10.
TEST(Cellule, ARemovalTakesALayerFromAnOpenCellOrALockFromALockedOne) {
    const std::pair<int32_t, int32_t> cas[] = {{12, 10}, {27, 10}, {35, 20}, {47, 17}, {58, 28},
                                               {63, 33}, {71, 41}, {86, 56}, {95, 65}, {10, 10}};
    Partie p;
    for (auto [avant, apres] : cas)
        EXPECT_EQ(Interne(p.jeu).ValeurApresSuppression(avant), apres) << avant;
    EXPECT_TRUE(p.hote.Messages.empty());
    EXPECT_EQ(p.jeu.Etat().Controles.Valeurs(), (std::array<int32_t, 10>{}));
}

// The error is told by a message alone: 0 lies inside the valid range, so no counter moves, and
// the caller still gets a usable code, 10.
TEST(Cellule, ARemovalInAHoleReportsTheErrorAndGivesAPlainCell) {
    Partie p;
    EXPECT_EQ(Interne(p.jeu).ValeurApresSuppression(0), 10);
    EXPECT_EQ(p.hote.Messages, std::vector<Message>{Message::ErreurSuppression});
    EXPECT_EQ(p.jeu.Etat().Controles.Valeurs(), (std::array<int32_t, 10>{}));
}

// A single removal raises three counters: its own, the type's and the colour's. Type 4 loses its
// lock and becomes 1, and colour 7 is kept, which gives 17.
TEST(Cellule, ARemovalOnAnOutOfRangeCodeIsCountedThroughEveryDigitItReads) {
    Partie p;
    EXPECT_EQ(Interne(p.jeu).ValeurApresSuppression(147), 17); // type 4, colour 7
    EXPECT_EQ(p.jeu.Etat().Controles.AutoControle_09, 1);
    EXPECT_EQ(p.jeu.Etat().Controles.AutoControle_08, 1);
    EXPECT_EQ(p.jeu.Etat().Controles.AutoControle_07, 1);
}

// Column 19, row 13 is the last cell of the board, so this also shows that the bounds include it.
// The counter keeps its 1 when the valid 99 replaces 150.
TEST(Aff, StoresEvenAnOutOfRangeCodeButCountsIt) {
    Partie p;
    p.jeu.Aff(19, 13, 150, true);
    EXPECT_EQ(p.jeu.Etat().Plateau[19][13], 150);
    EXPECT_EQ(p.jeu.Etat().Controles.AutoControle_10, 1);
    p.jeu.Aff(19, 13, 99, true);
    EXPECT_EQ(p.jeu.Etat().Controles.AutoControle_10, 1);
}

TEST(Aff, NeverWritesOutsideTheBoardAndCountsOncePerCall) {
    Partie p;
    // Must be a copy: a reference would compare the board with itself and hide a stray write.
    const TPlateau avant = p.jeu.Etat().Plateau;
    p.jeu.Aff(0, 5, 11, true);
    p.jeu.Aff(20, 5, 11, true);
    p.jeu.Aff(5, 14, 500, true); // off the board and out of range: one count
    EXPECT_EQ(p.jeu.Etat().Plateau, avant);
    EXPECT_EQ(p.jeu.Etat().Controles.AutoControle_10, 3);
}

// Cells are 40 pixels wide, so the column is x / 40 + 1: 759 gives 18 + 1 = 19. The result is not
// clamped: 760 gives 20 and -40 gives 0, both off the board, whereas -39 .. -1 still fall in
// column 1. The way back gives the middle of the cell, (19 - 1) * 40 + 20 = 740, so converting a
// cell to pixels and back returns the same cell.
TEST(Conversions, PixelsMapToCellsByTruncatingDivision) {
    EXPECT_EQ(ColonneDeX(0), 1);
    EXPECT_EQ(ColonneDeX(39), 1);
    EXPECT_EQ(ColonneDeX(40), 2);
    EXPECT_EQ(ColonneDeX(759), 19);
    EXPECT_EQ(ColonneDeX(760), 20);
    EXPECT_EQ(ColonneDeX(-39), 1); // truncates toward zero
    EXPECT_EQ(ColonneDeX(-40), 0);
    EXPECT_EQ(LigneDeY(519), 13);
    EXPECT_EQ(LigneDeY(520), 14);
    EXPECT_EQ(XDeColonne(1), 20);
    EXPECT_EQ(XDeColonne(19), 740);
    EXPECT_EQ(YDeLigne(13), 500);
}

} // namespace
