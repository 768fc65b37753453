// SPDX-License-Identifier: GPL-3.0-or-later
#include "Aides.h"

#include "BoitePeinture.h"
#include "HoteQt.h"
#include "Unit2.h"

#include <QAction>
#include <QActionGroup>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace kwintel::test {
namespace {

// Builds a real TForm1 over temporary settings and checks its geometry, its menus, the options it
// loads, its shortcuts, what it draws and what it saves. The settings come first, since the window
// takes them in its constructor, and they outlive it, so a test can read back what the window
// stored as it was destroyed. Controls are fetched by object name, and the game is read through
// Partie().Etat(). Modifier and Minuteries put the game into states that would be slow or chancy
// to reach by playing. Tests that compare pictures first wait for the falls to end.
TEST(Fenetre, ClientAreaIsTheBoardAndTheStatusLineAndTheWindowIsFixed) {
    ReglagesTemporaires reglages;
    TForm1 fenetre(reglages.Registre());
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));

    EXPECT_EQ(Controle<BoitePeinture>(fenetre, "PbxJeu")->size(), QSize(760, 520));
    EXPECT_EQ(fenetre.centralWidget()->size(), QSize(760, 520 + HauteurStatut));
    EXPECT_EQ(
        Controle<BoitePeinture>(fenetre, "PbxJeu")->mapTo(fenetre.centralWidget(), QPoint(0, 0)),
        QPoint(0, 0));
    // The window grows by the status line, right under the board.
    EXPECT_EQ(Controle<QWidget>(fenetre, "LigneStatut")->geometry(),
              QRect(0, 520, 760, HauteurStatut));
    // The menu bar sits above the client area, not in it.
    EXPECT_EQ(fenetre.centralWidget()->y(), fenetre.menuBar()->height());
    EXPECT_EQ(fenetre.size(), QSize(760, 520 + HauteurStatut + fenetre.menuBar()->height()));
    EXPECT_EQ(fenetre.minimumSize(), fenetre.maximumSize());
    EXPECT_FALSE(fenetre.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(fenetre.windowFlags() & Qt::WindowMinimizeButtonHint);
    fenetre.close();
}

// One expected row of a menu. A null action stands for a separator, and the other three fields are
// then not looked at.
struct Entree {
    QAction* action;
    QString legende; // French
    // Left empty, it asserts that the action has no shortcut at all.
    QKeySequence raccourci;
    bool cochable;
};

TEST(Fenetre, MenuBarHoldsTheFourMenusInOrder) {
    // Language 1 is French, the language the expected captions below are written in.
    ReglagesTemporaires reglages{{"Langue", 1}};
    TForm1 fenetre(reglages.Registre());
    const QList<QAction*> barre = fenetre.menuBar()->actions();
    ASSERT_EQ(barre.size(), 4); // DEBUG is never shown in the bar
    EXPECT_EQ(barre[0]->menu(), Controle<QMenu>(fenetre, "MnuJeu"));
    EXPECT_EQ(barre[1]->menu(), Controle<QMenu>(fenetre, "MnuOptions"));
    EXPECT_EQ(barre[2]->menu(), Controle<QMenu>(fenetre, "MnuAffichage"));
    EXPECT_EQ(barre[3]->menu(), Controle<QMenu>(fenetre, "MnuPointInterrogation"));
    EXPECT_EQ(barre[2]->text(), QStringLiteral("&Affichage"));

    // The row count is asserted before the loop because the loop indexes the menu's actions by the
    // expected rows. A failed ASSERT leaves only this lambda, so the menus after it are still
    // checked.
    auto verifier = [](QMenu* menu, const std::vector<Entree>& attendues) {
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(attendues.size()))
            << menu->title().toStdString();
        for (size_t i = 0; i < attendues.size(); ++i) {
            const Entree& e = attendues[i];
            if (!e.action) {
                EXPECT_TRUE(actions[i]->isSeparator()) << i;
                continue;
            }
            // Compares pointers, so a row in the wrong place fails even when its caption would be
            // right.
            EXPECT_EQ(actions[i], e.action) << i;
            // The stored text may carry an & for the mnemonic, as "&Affichage" does above, so it
            // is stripped before comparing.
            EXPECT_EQ(SansMnemonique(e.action->text()), e.legende);
            EXPECT_EQ(e.action->shortcut(), e.raccourci) << e.legende.toStdString();
            EXPECT_EQ(e.action->isCheckable(), e.cochable) << e.legende.toStdString();
        }
    };
    // Ten rows, with the separators at indexes 3 and 8. Hint, Robot and Pause are states and so
    // checkable, while the others are plain commands.
    verifier(
        Controle<QMenu>(fenetre, "MnuJeu"),
        {{Controle<QAction>(fenetre, "MnuNouvellePartie"), "Nouvelle partie", Qt::Key_F2, false},
         {Controle<QAction>(fenetre, "MnuRecommencerNiveau"), "Recommencer le niveau",
          QKeySequence(Qt::CTRL | Qt::Key_R), false},
         {Controle<QAction>(fenetre, "MnuNiveaux"), "Niveaux…", QKeySequence(Qt::CTRL | Qt::Key_L),
          false},
         {nullptr, {}, {}, false},
         {Controle<QAction>(fenetre, "MnuConseil"), "Conseil", Qt::Key_F3, true},
         {Controle<QAction>(fenetre, "MnuEchangeUtile"), "Échange utile",
          QKeySequence(Qt::SHIFT | Qt::Key_F3), false},
         {Controle<QAction>(fenetre, "MnuRobot"), "Robot", Qt::Key_F4, true},
         {Controle<QAction>(fenetre, "MnuPause"), "Pause", Qt::Key_P, true},
         {nullptr, {}, {}, false},
         {Controle<QAction>(fenetre, "MnuQuitter"), "Quitter", QKeySequence(Qt::CTRL | Qt::Key_Q),
          false}});
    // A submenu appears in its parent as its menuAction(), so the Langue row is compared with that
    // action and not with the QMenu.
    verifier(
        Controle<QMenu>(fenetre, "MnuOptions"),
        {{Controle<QAction>(fenetre, "MnuJeuFacile"), "Jeu facile (flèches)", Qt::Key_F9, true},
         {Controle<QAction>(fenetre, "MnuJeuRapide"), "Jeu rapide", Qt::Key_F10, true},
         {nullptr, {}, {}, false},
         {Controle<QAction>(fenetre, "MnuSon"), "Son", {}, true},
         {Controle<QMenu>(fenetre, "MnuLangue")->menuAction(), "Langue", {}, false}});
    verifier(Controle<QMenu>(fenetre, "MnuLangue"),
             {{Controle<QAction>(fenetre, "MnuLangueFrancais"), "Français", {}, true},
              {Controle<QAction>(fenetre, "MnuLangueAnglais"), "English", {}, true}});
    verifier(Controle<QMenu>(fenetre, "MnuAffichage"),
             {{Controle<QAction>(fenetre, "MnuTailleNormale"), "Normale", {}, true},
              {Controle<QAction>(fenetre, "MnuTailleGrande"), "Grande (×1,5)", {}, true},
              {Controle<QAction>(fenetre, "MnuTailleTresGrande"), "Très grande (×2)", {}, true},
              {nullptr, {}, {}, false},
              {Controle<QAction>(fenetre, "MnuPleinEcran"), "Plein écran", Qt::Key_F11, true}});
    // The three sizes are one choice.
    EXPECT_TRUE(Controle<QAction>(fenetre, "MnuTailleNormale")->actionGroup()->isExclusive());
    // An exclusive group unticks the other members when one is ticked, which works only between
    // actions that share the same group object.
    EXPECT_EQ(Controle<QAction>(fenetre, "MnuTailleNormale")->actionGroup(),
              Controle<QAction>(fenetre, "MnuTailleTresGrande")->actionGroup());
    verifier(Controle<QMenu>(fenetre, "MnuPointInterrogation"),
             {{Controle<QAction>(fenetre, "MnuCommentJouer"), "Comment jouer", Qt::Key_F1, false},
              {Controle<QAction>(fenetre, "MnuApropos"), "A propos...", {}, false}});
    EXPECT_EQ(Controle<QAction>(fenetre, "MnuDebug")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_F9));
}

TEST(Fenetre, OptionsComeFromTheSettings) {
    // The stored 5 shows that the easy mode is ticked by a value other than 1 as well.
    ReglagesTemporaires reglages{{"Facile", 5}, {"Rapide", 1}};
    TForm1 fenetre(reglages.Registre());
    EXPECT_TRUE(Controle<QAction>(fenetre, "MnuJeuFacile")->isChecked());
    EXPECT_TRUE(Controle<QAction>(fenetre, "MnuJeuRapide")->isChecked());
    // With the fast mark off the same field reads 70, as ShortcutsRunTheirCommands checks after
    // F10. A 15 here therefore means that the mark was set before the pacing was worked out.
    EXPECT_EQ(fenetre.Partie().Etat().Sup_Intervalle, 15); // pacing read the fast-mode mark
}

// ---- Settings saved at destruction ------------------------------------------

struct CasSauvegarde {
    // Becomes the suffix of the test's name, where GoogleTest accepts letters, digits and
    // underscores, and no duplicates within the suite.
    const char* nom;
    // A plain function pointer, so the lambdas given for it cannot capture anything. It runs once
    // the level has been set to 9.
    void (*preparer)(Jeu&);
    int32_t niveauSauve;
};
// GoogleTest finds this overload by the argument's namespace and prints the name in place of the
// struct's raw bytes.
void PrintTo(const CasSauvegarde& c, std::ostream* os) { *os << c.nom; }

class Sauvegarde : public testing::TestWithParam<CasSauvegarde> {};

// The window is put on level 9, brought into the state of the case, then destroyed, and the
// settings are read afterwards. An empty move list at rest stores level 1. The same empty list
// during a level start or a cascade stores 9, because the list is then not yet final.
TEST_P(Sauvegarde, SavesTheLevelUnlessNoMoveIsLeftAtRest) {
    ReglagesTemporaires reglages{{"Langue", 2}, {"Facile", 1}};
    {
        // The inner block ends the window's life before the settings are read: the values checked
        // below are written by its destruction.
        TForm1 fenetre(reglages.Registre());
        Jeu& jeu = fenetre.Partie();
        // Written straight into the state, so no level start runs and the case decides alone
        // whether one is in progress.
        Modifier(jeu).Niveau = 9;
        GetParam().preparer(jeu);
        // "Rapide" is absent from the initial settings, so reading 1 back proves that the current
        // mark was saved and not merely an old value kept.
        Controle<QAction>(fenetre, "MnuJeuRapide")->setChecked(true);
    }
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QString::number(GetParam().niveauSauve));
    EXPECT_EQ(reglages.Lire("Langue"), QStringLiteral("2"));
    EXPECT_EQ(reglages.Lire("Facile"), QStringLiteral("1"));
    EXPECT_EQ(reglages.Lire("Rapide"), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(
    Fenetre, Sauvegarde,
    testing::Values(CasSauvegarde{"AtRestNoMoveLeft",
                                  [](Jeu& jeu) { Modifier(jeu).LstCoups.clear(); }, 1},
                    CasSauvegarde{"AtRestWithMoves",
                                  [](Jeu& jeu) {
                                      // One entry is enough, since what counts here is that the
                                      // list is not empty.
                                      Modifier(jeu).LstCoups = {Coup{4, 7, Coup::H, 3}};
                                  },
                                  9},
                    CasSauvegarde{"DuringALevelStart",
                                  [](Jeu& jeu) {
                                      Modifier(jeu).LstCoups.clear();
                                      // This flag is the only difference from AtRestNoMoveLeft,
                                      // and it turns the saved level from 1 into 9.
                                      Modifier(jeu).InitNiveauEnCours = true;
                                  },
                                  9},
                    // Between the steps of a cascade the list is rebuilt on a board whose
                    // lines are not removed yet, and may be empty for a moment.
                    CasSauvegarde{"DuringACascade",
                                  [](Jeu& jeu) {
                                      Modifier(jeu).LstCoups.clear();
                                      // The running removal timer is what marks the cascade; the
                                      // list is as empty as in the first case.
                                      Minuteries(jeu).TmrSuppression.SetEnabled(true);
                                  },
                                  9}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Commands through their shortcuts -----------------------------------------

TEST(Fenetre, ShortcutsRunTheirCommands) {
    ReglagesTemporaires reglages{{"Rapide", 1}, {"Niveau_v1-1", 4}};
    TForm1 fenetre(reglages.Registre());
    // Qt matches these shortcuts for the active window, so the window has to be on screen before
    // any key is sent.
    MontrerEtAttendreRepos(fenetre);
    Jeu& jeu = fenetre.Partie();
    ASSERT_EQ(jeu.Etat().Niveau, 4);

    QTest::keyClick(&fenetre, Qt::Key_F9);
    EXPECT_TRUE(Controle<QAction>(fenetre, "MnuJeuFacile")->isChecked());
    QTest::keyClick(&fenetre, Qt::Key_F9);
    EXPECT_FALSE(Controle<QAction>(fenetre, "MnuJeuFacile")->isChecked());

    // The fast mode was stored as 1, so the first F10 unticks it and the interval goes to its
    // slower value of 70.
    QTest::keyClick(&fenetre, Qt::Key_F10);
    EXPECT_FALSE(Controle<QAction>(fenetre, "MnuJeuRapide")->isChecked());
    EXPECT_EQ(jeu.Etat().Sup_Intervalle, 70);

    // Ctrl+F9 works although DEBUG shows nowhere.
    QTest::keyClick(&fenetre, Qt::Key_F9, Qt::ControlModifier);
    EXPECT_TRUE(Controle<QAction>(fenetre, "MnuDebug")->isChecked());
    EXPECT_TRUE(jeu.Etat().ModeDebug);
    EXPECT_TRUE(fenetre.TmrDebug().Enabled());
    // Debug mode changes the size of the client area, and the second Ctrl+F9 has to bring back the
    // normal one along with stopping the timer.
    EXPECT_EQ(fenetre.centralWidget()->size(), TailleClientDebug);
    QTest::keyClick(&fenetre, Qt::Key_F9, Qt::ControlModifier);
    EXPECT_FALSE(Controle<QAction>(fenetre, "MnuDebug")->isChecked());
    EXPECT_FALSE(jeu.Etat().ModeDebug);
    EXPECT_FALSE(fenetre.TmrDebug().Enabled());
    EXPECT_EQ(fenetre.centralWidget()->size(), TailleClient);

    // F2 asks first above level 1; Yes starts level 1, and the command
    // returns after the level's one-second look.
    AvecLeModal([&] { QTest::keyClick(&fenetre, Qt::Key_F2); },
                [](QWidget* question) {
                    qobject_cast<QMessageBox*>(question)->button(QMessageBox::Yes)->click();
                });
    EXPECT_EQ(jeu.Etat().Niveau, 1);
    EXPECT_TRUE(jeu.Etat().InitNiveauEnCours);
    fenetre.close();
}

TEST(Fenetre, CheckMarksOfHintAndRobotAreTheGamesNotTheMenus) {
    ReglagesTemporaires reglages;
    TForm1 fenetre(reglages.Registre());
    Jeu& jeu = fenetre.Partie();
    // Busy: the hint is refused, and its mark must not flip by itself.
    Minuteries(jeu).TmrDescente.SetEnabled(true);
    // A checkable QAction flips its own mark before its handlers run, so a refused command has to
    // end with the mark back where it was.
    Controle<QAction>(fenetre, "MnuConseil")->trigger();
    EXPECT_FALSE(Controle<QAction>(fenetre, "MnuConseil")->isChecked());
    Minuteries(jeu).TmrDescente.SetEnabled(false);
    // F9's handler flips the mark once, not twice.
    Controle<QAction>(fenetre, "MnuJeuFacile")->trigger();
    // The mark starts unticked, so one flip leaves it ticked, whereas a second one in the handler
    // would cancel the first.
    EXPECT_TRUE(Controle<QAction>(fenetre, "MnuJeuFacile")->isChecked());
}

struct CasFacile {
    const char* nom;
    int stocke; // the stored option
};
void PrintTo(const CasFacile& c, std::ostream* os) { *os << c.nom; }

class FlechesFenetre : public testing::TestWithParam<CasFacile> {};

// The arrows follow the option's mark, however it was set: by the stored
// option as the level starts, then by F9, which repaints the board at once.
TEST_P(FlechesFenetre, ShowExactlyWhileTheEasyModeIsTicked) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 1}, {"Rapide", 1}, {"Facile", GetParam().stocke}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    const Jeu& jeu = fenetre.Partie();
    BoitePeinture& boite = *Controle<BoitePeinture>(fenetre, "PbxJeu");
    // Gems still falling would be drawn away from their cells, and the picture would not match the
    // board at rest.
    ASSERT_TRUE(QTest::qWaitFor([&] { return boite.ChutesEnCours().empty(); }, 20000));
    // A cell where a swap starts, with no layer for the reminder to ring.
    PointCase cellule;
    // Takes the first move whose starting cell has nothing to clear. If there is none, the cell
    // stays undefined and the assertion after the loop stops the test.
    for (const Coup& coup : jeu.Etat().LstCoups)
        if (!jeu.EstCaseANettoyer(coup.Colonne, coup.Ligne)) {
            cellule = {coup.Colonne, coup.Ligne};
            break;
        }
    ASSERT_TRUE(cellule.EstDefini());

    QAction* facile = Controle<QAction>(fenetre, "MnuJeuFacile");
    const bool stocke = GetParam().stocke == 1;
    // Each pass ends with a trigger that sets up the next. Stored on, the passes expect ticked,
    // unticked, ticked; stored off, the reverse. The first pass thus tests the stored option and
    // the other two the command.
    for (const bool coche : {stocke, !stocke, stocke}) {
        SCOPED_TRACE(coche ? "ticked" : "unticked");
        ASSERT_EQ(facile->isChecked(), coche);
        EXPECT_TRUE(MontreLaCase(boite, jeu, cellule, coche));
        // The opposite picture must not match, or a cell that looks the same with and without
        // arrows would pass the line above.
        EXPECT_FALSE(MontreLaCase(boite, jeu, cellule, !coche));
        facile->trigger();
    }
    fenetre.close();
}

INSTANTIATE_TEST_SUITE_P(Fenetre, FlechesFenetre,
                         testing::Values(CasFacile{"StoredOff", 0}, CasFacile{"StoredOn", 1}));

// The renderer made on another thread at the start is made for the primary
// screen; a window that opens on a screen of another density must not show
// it scaled: the board is drawn again at its own screen's density, from the
// game as it stands.
TEST(Fenetre, ARendererMadeForAnotherDensityIsNotShown) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 1}, {"Rapide", 1}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    const Jeu& jeu = fenetre.Partie();
    BoitePeinture& boite = *Controle<BoitePeinture>(fenetre, "PbxJeu");
    ASSERT_TRUE(QTest::qWaitFor([&] { return boite.ChutesEnCours().empty(); }, 20000));

    // Picks a density that differs from the board's own: a ratio of 1.5 gets a renderer for 1.0,
    // and a ratio of 1 gets one for 2.0.
    boite.PreparerRendu(RenduEnFond(boite.devicePixelRatioF() > 1 ? 1.0 : 2.0, 1));
    EXPECT_TRUE(MontreLePlateau(boite, jeu));
    fenetre.close();
}

} // namespace
} // namespace kwintel::test
