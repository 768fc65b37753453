// SPDX-License-Identifier: GPL-3.0-or-later
#include "Aides.h"

#include "PanneauDebug.h"

#include <QPushButton>

namespace kwintel::test {
namespace {

// The state is written by hand with distinct values, so each expected line can be traced to one
// field. The window is never shown and no game is played.
TEST(Debug, PanelListsTheValuesLineByLine) {
    ReglagesTemporaires reglages;
    TForm1 fenetre(reglages.Registre());
    Jeu& jeu = fenetre.Partie();
    Modifier(jeu).Niveau = 7;
    Modifier(jeu).Survol = {3, 4};
    Modifier(jeu).RotOrig = {5, 6, 23};
    Minuteries(jeu).TmrDescente.SetEnabled(true);
    // Two moves are stored, but the panel prints only how many there are: LstCoups=2.
    Modifier(jeu).LstCoups = {Coup{1, 1, Coup::H, 0}, Coup{2, 2, Coup::V, 3}};
    Modifier(jeu).Controles.AutoControle_10 = 12;
    const QStringList lignes = PanneauDebug::Valeurs(jeu, true);
    // ASSERT rather than EXPECT, because the checks below index up to 35 and would read past the
    // end of a shorter list.
    ASSERT_EQ(lignes.size(), 36); // y = 0 .. 525, one line every 15 pixels
    // The trailing spaces are part of the expected text: five on the ordinary lines, three on the
    // AutoControle ones.
    EXPECT_EQ(lignes[0], QStringLiteral("Niveau=7     "));
    EXPECT_EQ(lignes[2], QStringLiteral("Survol=3,4     "));
    EXPECT_EQ(lignes[4], QStringLiteral("RotOrig=5,6->23     "));
    // A spacer line, which still carries its five spaces.
    EXPECT_EQ(lignes[7], QStringLiteral("     "));
    EXPECT_EQ(lignes[8], QStringLiteral("Rot.Enabled=False     "));
    EXPECT_EQ(lignes[10], QStringLiteral("Des.Enabled=True     "));
    EXPECT_EQ(lignes[11], QStringLiteral("Debug.Enabled=True     "));
    EXPECT_EQ(lignes[19], QStringLiteral("Des.Interval=999     "));
    EXPECT_EQ(lignes[24], QStringLiteral("LstCoups=2     "));
    // The AutoControle lines follow each other, number n at index 25 + n: 01 at 26 and 10 at 35.
    EXPECT_EQ(lignes[26], QStringLiteral("AutoControle_01=0   "));
    EXPECT_EQ(lignes[35], QStringLiteral("AutoControle_10=12   "));
}

TEST(Debug, ButtonsLieJustBelowTheBoard) {
    ReglagesTemporaires reglages;
    TForm1 fenetre(reglages.Registre());
    // The level buttons do not exist until debug mode is entered, so this must come before the
    // lookups.
    Controle<QAction>(fenetre, "MnuDebug")->trigger();
    EXPECT_EQ(Controle<QPushButton>(fenetre, "BtnTricheNiveauPrecedent")->geometry(),
              QRect(0, 520, 17, 20));
    // Level n starts at x = 16 * n, so 31 starts at 496, with the previous and next buttons at 0
    // and 512. Each is 17 wide on a step of 16, so neighbours share one pixel column.
    EXPECT_EQ(Controle<QPushButton>(fenetre, "BtnTricheNiveau01")->geometry(),
              QRect(16, 520, 17, 20));
    EXPECT_EQ(Controle<QPushButton>(fenetre, "BtnTricheNiveau31")->geometry(),
              QRect(496, 520, 17, 20));
    EXPECT_EQ(Controle<QPushButton>(fenetre, "BtnTricheNiveau31")->text(), QStringLiteral("31"));
    EXPECT_EQ(Controle<QPushButton>(fenetre, "BtnTricheNiveauSuivant")->geometry(),
              QRect(512, 520, 17, 20));
    // The speed buttons follow the same pattern, 65 wide on a step of 64: 632 + 64 = 696.
    EXPECT_EQ(Controle<QPushButton>(fenetre, "BtnTricheAccelerer")->geometry(),
              QRect(632, 520, 65, 20));
    EXPECT_EQ(Controle<QPushButton>(fenetre, "BtnTricheRalentir")->geometry(),
              QRect(696, 520, 65, 20));
    EXPECT_EQ(Controle<QPushButton>(fenetre, "BtnTricheAccelerer")->text(),
              QStringLiteral("Accélérer"));
    // A button that took the focus on a click would take the keyboard away from the board.
    EXPECT_EQ(Controle<QPushButton>(fenetre, "BtnTricheAccelerer")->focusPolicy(), Qt::NoFocus);

    // The speed buttons act at any time, on the pacing and the timers.
    Jeu& jeu = fenetre.Partie();
    QTest::mouseClick(Controle<QPushButton>(fenetre, "BtnTricheAccelerer"), Qt::LeftButton);
    // Speeding up halves the pacing from 70 to 35, and the descent interval from 999 to 499,
    // rounded down. Slowing down then brings the pacing back to 70.
    EXPECT_EQ(jeu.Etat().Sup_Intervalle, 35);
    EXPECT_EQ(jeu.TmrDescente().Interval(), 499u);
    QTest::mouseClick(Controle<QPushButton>(fenetre, "BtnTricheRalentir"), Qt::LeftButton);
    EXPECT_EQ(jeu.Etat().Sup_Intervalle, 70);
    // A level button does nothing while the game is busy.
    Modifier(jeu).Niveau = 4;
    // A running removal timer makes the game busy, so the button for level 10 must leave level 4
    // in place.
    Minuteries(jeu).TmrSuppression.SetEnabled(true);
    QTest::mouseClick(Controle<QPushButton>(fenetre, "BtnTricheNiveau10"), Qt::LeftButton);
    EXPECT_EQ(jeu.Etat().Niveau, 4);
}

TEST(Debug, LeavingDebugModeRepaintsAndShrinks) {
    ReglagesTemporaires reglages;
    TForm1 fenetre(reglages.Registre());
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    // Out of debug mode the strip under the board is the status line's; the
    // level buttons are made when debug mode is first entered.
    EXPECT_EQ(fenetre.findChild<QPushButton*>(QStringLiteral("BtnTricheNiveau01")), nullptr);
    EXPECT_TRUE(Controle<QWidget>(fenetre, "LigneStatut")->isVisible());
    Controle<QAction>(fenetre, "MnuDebug")->trigger();
    QPushButton* bouton = Controle<QPushButton>(fenetre, "BtnTricheNiveau01");
    EXPECT_TRUE(bouton->isVisible());
    // Called by hand to run one debug tick without waiting for the timer.
    fenetre.TmrDebugTimer();
    // 250 wider and 20 taller; the status line stays under the board, below
    // the strip of level buttons.
    EXPECT_EQ(fenetre.centralWidget()->size(), TailleClient + QSize(250, 20));
    QWidget* statut = Controle<QWidget>(fenetre, "LigneStatut");
    EXPECT_EQ(statut->geometry(), QRect(0, 540, 760, HauteurStatut));
    // QRect's bottom is the last row inside: 520 + 20 - 1 = 539. The status line at 540 therefore
    // touches the buttons without covering them.
    EXPECT_EQ(Controle<QPushButton>(fenetre, "BtnTricheNiveau01")->geometry().bottom(), 539);
    EXPECT_TRUE(fenetre.Partie().Etat().ModeDebug);
    Controle<QAction>(fenetre, "MnuDebug")->trigger();
    EXPECT_EQ(fenetre.centralWidget()->size(), TailleClient);
    EXPECT_EQ(statut->geometry(), QRect(0, 520, 760, HauteurStatut));
    // The pointer taken earlier is still used here, so leaving debug mode must hide the buttons
    // and not delete them.
    EXPECT_FALSE(bouton->isVisible());
    // Back in debug mode, the same buttons show again.
    Controle<QAction>(fenetre, "MnuDebug")->trigger();
    // Comparing pointers shows that the buttons were reused, not made a second time under the same
    // name.
    EXPECT_EQ(Controle<QPushButton>(fenetre, "BtnTricheNiveau01"), bouton);
    EXPECT_TRUE(bouton->isVisible());
    Controle<QAction>(fenetre, "MnuDebug")->trigger();
    fenetre.close();
    // Closing only hides the window; the object lives to the end of the test, so its game can
    // still be read.
    EXPECT_FALSE(fenetre.Partie().Etat().ModeDebug);
}

} // namespace
} // namespace kwintel::test
