// SPDX-License-Identifier: GPL-3.0-or-later
// Quitting while something waits (a level start, a hint, the robot, a message
// box, the About dialog) ends cleanly: every pause unwinds, the handlers
// return, and the settings are saved when the window goes.
#include "Aides.h"

#include "HoteQt.h"
#include "Unit2.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <functional>

// The entry through which a platform hands Qt a window manager's close
// request (the close button, WM_DELETE_WINDOW): QtGui exports it, but its
// header belongs to the platform API that is not installed.
class QWindowSystemInterface {
public:
    struct SynchronousDelivery;
    template <typename Delivery>
    static bool handleCloseEvent(QWindow* window);
};

namespace kwintel::test {
namespace {

// The close button of the window's frame, as the window manager sends it.
void BoutonFermer(QWidget& fenetre) {
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
        fenetre.windowHandle());
}

// Runs `commande` from the event loop, ends the game `apres` ms later (by
// closing the window unless told otherwise), and waits for the command to
// return.
void FermerPendant(TForm1& fenetre, std::function<void()> commande, int apres,
                   std::function<void()> fin = {}) {
    bool rendu = false;
    QTimer::singleShot(0, &fenetre, [&] {
        commande();
        rendu = true;
    });
    QTimer::singleShot(apres, &fenetre, [&] {
        if (fin)
            fin();
        else
            fenetre.close();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return rendu; }, 30000));
    if (!fin) {
        EXPECT_FALSE(fenetre.isVisible());
    }
    EXPECT_TRUE(fenetre.Hote().EnArret());
    EXPECT_EQ(fenetre.Hote().PausesEnCours(), 0);
}

TEST(Arret, DuringTheLevelStartSavesThatLevel) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 7}};
    {
        TForm1 fenetre(reglages.Registre());
        bool enPause = false;
        QTimer::singleShot(300, &fenetre, [&] {
            enPause = fenetre.Partie().Etat().InitNiveauEnCours;
            fenetre.close();
        });
        fenetre.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre.isVisible(); }, 10000));
        EXPECT_TRUE(enPause);
    }
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("7"));
}

TEST(Arret, WithTheRobotOnStopsItAndSavesTheLevel) {
    // The last level: the robot cannot win it in the second and a half it plays.
    ReglagesTemporaires reglages{{"Rapide", 1}, {"Niveau_v1-1", 31}};
    {
        TForm1 fenetre(reglages.Registre());
        MontrerEtAttendreRepos(fenetre);
        bool robotVu = false;
        QTimer::singleShot(800, &fenetre,
                           [&] { robotVu = Controle<QAction>(fenetre, "MnuRobot")->isChecked(); });
        FermerPendant(
            fenetre, [&] { Controle<QAction>(fenetre, "MnuRobot")->trigger(); }, 1500);
        EXPECT_TRUE(robotVu);
        EXPECT_FALSE(Controle<QAction>(fenetre, "MnuRobot")->isChecked());
    }
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("31"));
}

TEST(Arret, WhenTheApplicationEndsWithoutAClose) {
    // The session ends or the application is told to quit: no close event,
    // but the robot must stop all the same.
    ReglagesTemporaires reglages{{"Rapide", 1}, {"Niveau_v1-1", 2}};
    {
        TForm1 fenetre(reglages.Registre());
        MontrerEtAttendreRepos(fenetre);
        FermerPendant(
            fenetre, [&] { Controle<QAction>(fenetre, "MnuRobot")->trigger(); }, 1000,
            [&] { fenetre.Hote().Arreter(); });
        EXPECT_FALSE(Controle<QAction>(fenetre, "MnuRobot")->isChecked());
    }
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("2"));
}

TEST(Arret, WhileTheRobotWaitsForTheLevelStartItNeverStarts) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 5}};
    TForm1 fenetre(reglages.Registre());
    fenetre.show();
    // The level start is under way: the robot waits for it, then the window closes.
    FermerPendant(
        fenetre, [&] { Controle<QAction>(fenetre, "MnuRobot")->trigger(); }, 400);
    EXPECT_FALSE(Controle<QAction>(fenetre, "MnuRobot")->isChecked());
}

// The robot asked for during a pause that keeps the game busy must not wait on
// top of it: the level would never fill and the game would freeze.
struct CasRobotPendantPause {
    const char* nom;
    void (*demander)(TForm1&); // schedules the command during the pause
};
void PrintTo(const CasRobotPendantPause& c, std::ostream* os) { *os << c.nom; }

class RobotPendantPause : public testing::TestWithParam<CasRobotPendantPause> {};

TEST_P(RobotPendantPause, StartsOnceThePauseIsOver) {
    ReglagesTemporaires reglages{{"Rapide", 1}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    // The robot, once on, plays inside the event loop until it stops: watch
    // for it from a timer, then close the window to stop it.
    bool robotVu = false, auRepos = false;
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, &fenetre, [&] {
        if (!Controle<QAction>(fenetre, "MnuRobot")->isChecked()) return;
        robotVu = true;
        auRepos =
            !fenetre.Partie().Etat().InitNiveauEnCours && !fenetre.Partie().Etat().ConseilEnCours;
        fenetre.close();
    });
    guet.start(20);
    // Should the game freeze instead, closing it unwinds everything.
    QTimer::singleShot(15000, &fenetre, [&] { fenetre.close(); });
    bool rendu = false;
    QTimer::singleShot(0, &fenetre, [&] {
        GetParam().demander(fenetre);
        rendu = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return rendu && !fenetre.isVisible(); }, 30000));
    EXPECT_TRUE(robotVu);
    EXPECT_TRUE(auRepos);
}

INSTANTIATE_TEST_SUITE_P(
    Arret, RobotPendantPause,
    testing::Values(CasRobotPendantPause{"LevelStart",
                                         [](TForm1& f) {
                                             QTimer::singleShot(300, &f, [&f] {
                                                 Controle<QAction>(f, "MnuRobot")->trigger();
                                             });
                                             Controle<QAction>(f, "MnuNouvellePartie")->trigger();
                                         }},
                    CasRobotPendantPause{"Hint",
                                         [](TForm1& f) {
                                             QTimer::singleShot(300, &f, [&f] {
                                                 Controle<QAction>(f, "MnuRobot")->trigger();
                                             });
                                             Controle<QAction>(f, "MnuConseil")->trigger();
                                         }}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Arret, DuringAHintClearsItsMark) {
    ReglagesTemporaires reglages{{"Rapide", 1}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    ASSERT_FALSE(fenetre.Partie().Etat().LstCoups.empty());
    FermerPendant(
        fenetre, [&] { Controle<QAction>(fenetre, "MnuConseil")->trigger(); }, 500);
    EXPECT_FALSE(Controle<QAction>(fenetre, "MnuConseil")->isChecked());
    EXPECT_FALSE(fenetre.Partie().Etat().ConseilEnCours);
}

TEST(Arret, WithAMessageBoxOpenClosesIt) {
    ReglagesTemporaires reglages;
    TForm1 fenetre(reglages.Registre());
    FermerPendant(
        fenetre, [&] { fenetre.Hote().AfficherMessage("Il n'y a plus de mouvements possibles."); },
        300);
    // Nothing more is shown once the window is closing.
    fenetre.Hote().AfficherMessage("encore");
}

TEST(Arret, WithTheAboutDialogOpenClosesIt) {
    ReglagesTemporaires reglages;
    TForm1 fenetre(reglages.Registre());
    FermerPendant(
        fenetre, [&] { Controle<QAction>(fenetre, "MnuApropos")->trigger(); }, 300);
    EXPECT_FALSE(Controle<TForm2>(fenetre, "Form2")->isVisible());
}

// The close button pressed while a dialog is open over the window: the dialog
// goes, the settings are saved and the window closes, as at any other time.
struct CasDialogueOuvert {
    const char* nom;
    void (*ouvrir)(TForm1&); // returns when the dialog has closed
};
void PrintTo(const CasDialogueOuvert& c, std::ostream* os) { *os << c.nom; }

class BoutonFermerAvecDialogue : public testing::TestWithParam<CasDialogueOuvert> {};

TEST_P(BoutonFermerAvecDialogue, ClosesTheDialogSavesAndEnds) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 5}, {"Rapide", 1}};
    {
        TForm1 fenetre(reglages.Registre());
        MontrerEtAttendreRepos(fenetre);
        // Changed after the level start's save: only the end saves it.
        Controle<QAction>(fenetre, "MnuJeuFacile")->trigger();
        bool rendu = false;
        QTimer::singleShot(0, &fenetre, [&] {
            GetParam().ouvrir(fenetre);
            rendu = true;
        });
        bool dialogueVu = false;
        QTimer::singleShot(300, &fenetre, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != &fenetre && w->isVisible()) dialogueVu = true;
            BoutonFermer(fenetre);
        });
        // Should the dialog stay, unwind it from inside its own wait, as the
        // test could not return otherwise.
        bool reste = false;
        QTimer::singleShot(3000, &fenetre, [&] {
            if (rendu) return;
            reste = true;
            fenetre.Hote().Arreter();
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return rendu; }, 10000));
        EXPECT_FALSE(reste) << "the dialog stayed open";
        EXPECT_TRUE(dialogueVu);
        EXPECT_FALSE(fenetre.isVisible());
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    }
    EXPECT_EQ(reglages.Lire("Facile"), QStringLiteral("1"));
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("5"));
}

INSTANTIATE_TEST_SUITE_P(
    Arret, BoutonFermerAvecDialogue,
    testing::Values(
        CasDialogueOuvert{"About",
                          [](TForm1& f) { Controle<QAction>(f, "MnuApropos")->trigger(); }},
        CasDialogueOuvert{
            "MessageBox",
            [](TForm1& f) { f.Hote().AfficherMessage("Il n'y a plus de mouvements possibles."); }}),
    [](const auto& info) { return std::string(info.param.nom); });

// While a dialog is open the window takes no input: a click on the board or a
// key for a command does nothing.
TEST(Arret, WhileADialogIsOpenTheWindowTakesNoInput) {
    ReglagesTemporaires reglages{{"Rapide", 1}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    bool rendu = false, essaye = false;
    QTimer::singleShot(0, &fenetre, [&] {
        Controle<QAction>(fenetre, "MnuApropos")->trigger();
        rendu = true;
    });
    // Inside the dialog's own wait.
    QTimer::singleShot(200, &fenetre, [&] {
        auto* boite = Controle<BoitePeinture>(fenetre, "PbxJeu");
        EXPECT_TRUE(Controle<TForm2>(fenetre, "Form2")->isVisible());
        QTest::mouseClick(boite, Qt::LeftButton, {}, Centre(3, 3));
        QTest::keyClick(&fenetre, Qt::Key_F4);
        QTest::keyClick(&fenetre, Qt::Key_F9);
        essaye = true;
        Controle<TForm2>(fenetre, "Form2")->accept();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return rendu; }, 10000));
    EXPECT_TRUE(essaye);
    EXPECT_EQ(fenetre.Partie().Etat().Selection, (PointCase{0, 0}));
    EXPECT_FALSE(Controle<QAction>(fenetre, "MnuRobot")->isChecked());
    EXPECT_FALSE(Controle<QAction>(fenetre, "MnuJeuFacile")->isChecked());
}

} // namespace
} // namespace kwintel::test
