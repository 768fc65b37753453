// SPDX-License-Identifier: GPL-3.0-or-later
// Starting a level: the order of its steps, its refusal while busy, the stored
// level at start-up, the new-game command and level 25's timer.
#include "Niveaux.h"
#include "Partie.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

using namespace kwintel;
using namespace kwintel::test;
using kwintel::test::Partie;

namespace {

// Records the title at the moment the first cell is drawn.
struct HoteTemoin : HoteVirtuel {
    // Stays empty until a cell is drawn, so a level start that draws nothing fails the comparison
    // with 12.
    std::optional<int32_t> titreAuPremierDessin;
    int dessins = 0;
    void DessinerCase(int, int) override {
        // The test uses the count before the increment, so only the very first draw copies the
        // title; later draws just add to the count.
        if (dessins++ == 0) titreAuPremierDessin = Titre;
    }
};

TEST(DebutNiveau, TheTitleNamesTheNewLevelBeforeTheFirstCellIsDrawn) {
    HoteTemoin hote;
    Jeu jeu(hote, 1);
    // InitNiveau takes no level: it starts whichever one the state holds, so the tests write
    // Niveau first.
    Modifier(jeu).Niveau = 12;
    jeu.InitNiveau();
    EXPECT_EQ(hote.titreAuPremierDessin, 12);
    // A lower bound, since a cell may be drawn more than once; one draw per board cell is the
    // least a full layout needs.
    EXPECT_GE(hote.dessins, NbColonnes * NbLignes);
}

TEST(DebutNiveau, WritesTheEmptyLayoutPausesOneSecondThenStartsTheFill) {
    Partie p;
    Modifier(p.jeu).Niveau = 1;
    p.jeu.InitNiveau();
    // The one-second pause passes on the host's virtual clock inside InitNiveau itself. On return
    // the fill is only armed: its timer is enabled, but no tick has run, so the board still holds
    // the bare layout.
    EXPECT_EQ(p.hote.Maintenant(), 1000);
    EXPECT_TRUE(p.jeu.Etat().InitNiveauEnCours);
    EXPECT_TRUE(p.jeu.TmrDescente().Enabled());
    EXPECT_EQ(p.jeu.TmrDescente().Interval(), 70u);
    const Disposition& d = *NomDuTableau(1);
    // The layout is text indexed by row then column from 0, while Plateau is indexed by column
    // then row from 1, hence the swapped and shifted indices. A space is a hole, code 0; a digit
    // is a cell type with no gem on it, so '1' gives 10.
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            EXPECT_EQ(p.jeu.Etat().Plateau[c][l],
                      d[l - 1][c - 1] == ' ' ? 0 : Case::De(d[l - 1][c - 1] - '0', 0).Code());
}

TEST(DebutNiveau, ResetsTheTurnStateButKeepsTheLastSwap) {
    Partie p;
    Modifier(p.jeu).Combo = 3;
    Modifier(p.jeu).Selection = {4, 4};
    Modifier(p.jeu).Survol = {5, 4};
    Modifier(p.jeu).RotOrig = {4, 4, 12};
    Modifier(p.jeu).RotDest = {5, 4, 13};
    Modifier(p.jeu).MessageFinalAffiche = true;
    Modifier(p.jeu).Niveau = 3;
    p.jeu.InitNiveau();
    EXPECT_EQ(p.jeu.Etat().Combo, 0);
    EXPECT_FALSE(p.jeu.Etat().Selection.EstDefini());
    EXPECT_FALSE(p.jeu.Etat().Survol.EstDefini());
    EXPECT_FALSE(p.jeu.Etat().MessageFinalAffiche);
    // These two keep the values written above, unlike the selection and hover cells, which
    // InitNiveau clears.
    EXPECT_EQ(p.jeu.Etat().RotOrig.Code, 12);
    EXPECT_EQ(p.jeu.Etat().RotDest.Colonne, 5);
}

TEST(DebutNiveau, IsRefusedWhileBusyWithoutChangingAnything) {
    Partie p;
    p.jeu.FormActivate(2);
    ASSERT_TRUE(p.jeu.MoulinageEnCours()); // the fill is about to run
    const TPlateau plateau = p.jeu.Etat().Plateau;
    const std::optional<int32_t> titre = p.hote.Titre;
    const int64_t t = p.hote.Maintenant();

    // Written straight into the state so that a start wrongly let through would show: the title
    // would change to 5. The two commands after it would replace the 5 with 1 or 7.
    Modifier(p.jeu).Niveau = 5;
    p.jeu.InitNiveau();
    p.jeu.MnuNouvellePartieClick();
    p.jeu.BtnTricheNiveauClick(7);
    EXPECT_EQ(p.jeu.Etat().Niveau, 5); // only our own write
    EXPECT_EQ(p.jeu.Etat().Plateau, plateau);
    EXPECT_EQ(p.hote.Titre, titre);
    // An unchanged clock shows that the one-second pause of a level start did not run either.
    EXPECT_EQ(p.hote.Maintenant(), t);

    // A hint on screen counts as busy too.
    p.AttendreRepos();
    Modifier(p.jeu).ConseilEnCours = true;
    Modifier(p.jeu).Niveau = 9;
    p.jeu.InitNiveau();
    EXPECT_EQ(p.hote.Titre, titre);
}

TEST(DebutNiveau, TheStoredLevelStartsWhenInRangeAndLevelOneOtherwise) {
    // Pairs of stored level and level started. 31 is the last valid one, so 32 falls back to 1
    // just as 0 and -4 do.
    const std::pair<int32_t, int32_t> cas[] = {{31, 31}, {32, 1}, {1, 1},
                                               {0, 1},   {-4, 1}, {17, 17}};
    for (auto [stocke, attendu] : cas) {
        // A new game for each value, because FormActivate leaves the game busy with its fill.
        Partie p;
        p.jeu.FormActivate(stocke);
        EXPECT_EQ(p.jeu.Etat().Niveau, attendu) << stocke;
        EXPECT_EQ(p.hote.Titre, attendu);
    }
}

TEST(DebutNiveau, NewGameStartsLevelOneOnlyWhenIdle) {
    Partie p;
    p.jeu.FormActivate(6);
    p.jeu.MnuNouvellePartieClick(); // busy: ignored
    EXPECT_EQ(p.jeu.Etat().Niveau, 6);
    p.AttendreRepos();
    p.jeu.MnuNouvellePartieClick();
    EXPECT_EQ(p.jeu.Etat().Niveau, 1);
    EXPECT_TRUE(p.jeu.Etat().InitNiveauEnCours);
    // The refill has not ticked yet, so a cell without a gem shows that the layout was written
    // afresh.
    EXPECT_FALSE(p.jeu.EstPiece(10, 7)); // an empty layout again
}

TEST(DebutNiveau, LevelTwentyFiveRunsItsTimerUntilAnotherLevelStarts) {
    Partie p;
    p.jeu.FormActivate(25);
    EXPECT_TRUE(p.jeu.TmrNiveau25().Enabled());
    p.AttendreRepos();
    // Each level change needs the wait before it, as a busy game ignores the command. Going to 26
    // stops the timer, and stepping back to 25 must start it again.
    p.jeu.BtnTricheNiveauClick(26);
    EXPECT_FALSE(p.jeu.TmrNiveau25().Enabled());
    p.AttendreRepos();
    p.jeu.BtnTricheNiveauPrecedentClick();
    EXPECT_TRUE(p.jeu.TmrNiveau25().Enabled());
}

TEST(DebutNiveau, LevelTwentyFiveRecoloursItsDoubleLayerCellsEverySecondWhenIdle) {
    Partie p(3);
    p.jeu.FormActivate(25);
    p.AttendreRepos();
    // Emptied by hand so that a filled list at the end can only come from a rebuild during the
    // ticks.
    Modifier(p.jeu).LstCoups.clear();

    std::vector<std::pair<int, int>> doubles;
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            if (Case(p.jeu.Etat().Plateau[c][l]).Type() == 3) doubles.emplace_back(c, l);
    // Guards the loops below, which would check nothing if no cell of type 3 were found.
    ASSERT_EQ(doubles.size(), 17u);

    const TPlateau avant = p.jeu.Etat().Plateau;
    int change = 0;
    for (int seconde = 0; seconde < 5; ++seconde) {
        p.hote.Avancer(1000);
        for (auto [c, l] : doubles) {
            EXPECT_EQ(Case(p.jeu.Etat().Plateau[c][l]).Type(), 3);
            // Compares with the board before the first tick, not with the previous second. A draw
            // may give a cell its old colour again, so the test asks for one difference among the
            // 85 comparisons (17 cells, 5 seconds), not for a change each time.
            change += p.jeu.Etat().Plateau[c][l] != avant[c][l];
        }
    }
    EXPECT_GT(change, 0);
    EXPECT_FALSE(p.jeu.Etat().LstCoups.empty()); // rebuilt after each re-colouring
    // Cells of the other types must keep their whole code, colour included.
    for (int c = 1; c <= NbColonnes; ++c) {
        for (int l = 1; l <= NbLignes; ++l) {
            if (Case(p.jeu.Etat().Plateau[c][l]).Type() == 3) continue;
            EXPECT_EQ(p.jeu.Etat().Plateau[c][l], avant[c][l]);
        }
    }

    // During a hint nothing is re-coloured.
    const TPlateau pendant = p.jeu.Etat().Plateau;
    Modifier(p.jeu).ConseilEnCours = true;
    // Long enough for three re-colourings at one a second, had the hint not held them back.
    p.hote.Avancer(3000);
    EXPECT_EQ(p.jeu.Etat().Plateau, pendant);
}

TEST(DebutNiveau, AColourIsDrawnFromTheCurrentLevelsColoursOnly) {
    Partie p;
    for (int niveau : {1, 7, 30}) {
        Modifier(p.jeu).Niveau = niveau;
        const std::string_view permises = CouleursAutorisees(niveau);
        std::set<int> vues;
        // With 500 draws, missing a permitted colour is very unlikely. The equal sizes and the
        // membership check together prove that the colours seen are exactly the permitted ones,
        // which are stored as digit characters.
        for (int i = 0; i < 500; ++i) vues.insert(Interne(p.jeu).TirerUneCouleurAuHasard());
        EXPECT_EQ(vues.size(), permises.size()) << niveau;
        for (int v : vues) EXPECT_NE(permises.find(char('0' + v)), std::string_view::npos);
    }
}

} // namespace
