// SPDX-License-Identifier: GPL-3.0-or-later
// The player's pause in the window: P or the menu item freezes the game and
// its record clock under a card, a key or a click on the card resumes, and
// the window pauses by itself when the player leaves it for another
// program, not for its own dialogs, and not while the robot plays.
#include "Aides.h"

#include "CartePause.h"
#include "HoteQt.h"
#include "LigneEtat.h"
#include "Minuterie.h"
#include "Modalite.h"
#include "Partie.h"
#include "PauseJeu.h"
#include "SuiviPartie.h"

#include <QMessageBox>

namespace kwintel::test {
namespace {

// Lets `ms` ms of the dialogs' clock go by, processing events: long enough
// for several ticks of any phase, were they running.
void LaisserPasser(int64_t ms) {
    const int64_t depuis = HorlogeHorsDialogues();
    ASSERT_TRUE(QTest::qWaitFor([&] { return HorlogeHorsDialogues() - depuis >= ms; }, 20000));
}

// Notes the dialogs' clock when the first level becomes playable and when
// it is won.
struct Chrono : EcouteurJeu {
    int64_t demarre = -1;
    int64_t gagne = -1;
    void NiveauDemarre(const Avancement&) override {
        if (demarre < 0) demarre = HorlogeHorsDialogues();
    }
    void NiveauGagne(int32_t) override {
        if (gagne < 0) gagne = HorlogeHorsDialogues();
    }
};

// The Qt host itself: frozen inside a wait of the game, the wait and the
// timers stand still; thawed, the wait ends after what it had left and the
// timer ticks again.
TEST(Pause, TheQtHostFreezesItsTimersAndAWaitUnderWay) {
    HoteQt hote;
    int tics = 0;
    Minuterie minuterie(hote, 20, [&] { ++tics; });
    minuterie.SetEnabled(true);
    int ticsAuGel = -1;
    int64_t gel = 0;
    bool immobile = false;
    // The first event the wait dispatches freezes it; 300 ms later a watch
    // looks and thaws.
    QTimer::singleShot(0, &hote, [&] {
        hote.Geler();
        ticsAuGel = tics;
        gel = HorlogeHorsDialogues();
    });
    QTimer guet;
    guet.setInterval(5);
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (!hote.Gele() || HorlogeHorsDialogues() - gel < 300) return;
        immobile = tics == ticsAuGel && hote.MinuteriesActives() == 0 && hote.PausesEnCours() == 1;
        hote.Degeler();
        guet.stop();
    });
    guet.start();
    const int64_t jeu = hote.TempsDeJeu();
    const int64_t mur = HorlogeHorsDialogues();
    hote.Attendre(150);
    EXPECT_TRUE(immobile);
    EXPECT_GE(hote.TempsDeJeu() - jeu, 150);
    EXPECT_GE(HorlogeHorsDialogues() - mur, 450);
    EXPECT_EQ(hote.MinuteriesActives(), 1);
    const int apres = tics;
    EXPECT_TRUE(QTest::qWaitFor([&] { return tics > apres; }, 5000));
}

struct CasPause {
    const char* nom;
    int32_t langue;
    const char* titre;
    const char* consigne;
    bool parLeMenu;      // paused from the menu item, else the P key
    bool reprendParClic; // resumed by a click on the card, else a key
};
void PrintTo(const CasPause& c, std::ostream* os) { *os << c.nom; }

class PauseFenetre : public testing::TestWithParam<CasPause> {};

// A swap that wins the level starts; paused at once, the turn, the level's
// end, the record clock and the next level wait; resumed, all of it goes on.
TEST_P(PauseFenetre, PausingMidTurnFreezesTheGameAndTheRecordClockUntilResumed) {
    const CasPause& cas = GetParam();
    ReglagesTemporaires reglages{{"Niveau_v1-1", 3}, {"Langue", cas.langue}};
    TForm1 fenetre(reglages.Registre());
    Chrono chrono;
    fenetre.Partie().AjouterEcouteur(chrono);
    MontrerEtAttendreRepos(fenetre);
    auto* carte = Controle<CartePause>(fenetre, "CartePause");
    auto* menu = Controle<QAction>(fenetre, "MnuPause");
    EXPECT_EQ(menu->text(), QStringLiteral("&Pause"));
    EXPECT_EQ(menu->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)}));
    PlateauAUnCoupDeLaVictoire(fenetre.Partie());

    fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(GagneA.Colonne), YDeLigne(GagneA.Ligne));
    fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(GagneB.Colonne), YDeLigne(GagneB.Ligne));
    ASSERT_TRUE(fenetre.Partie().PhaseEnCours());
    if (cas.parLeMenu)
        menu->trigger();
    else
        QTest::keyClick(&fenetre, Qt::Key_P);
    const int64_t debutPause = HorlogeHorsDialogues();

    ASSERT_TRUE(fenetre.Pause().EnPause());
    EXPECT_TRUE(menu->isChecked());
    EXPECT_TRUE(carte->isVisible());
    EXPECT_EQ(carte->geometry(), Controle<BoitePeinture>(fenetre, "PbxJeu")->geometry());
    EXPECT_EQ(carte->Titre(), QString::fromUtf8(cas.titre));
    EXPECT_EQ(carte->Consigne(), QString::fromUtf8(cas.consigne));
    EXPECT_EQ(fenetre.Hote().MinuteriesActives(), 0);
    const std::vector<std::string> plateau = Lignes(fenetre.Partie());
    const int64_t horloge = fenetre.Pause().Horloge();

    LaisserPasser(600);

    // Nothing moved: the same swap under way, the same board, the clock still.
    EXPECT_TRUE(fenetre.Partie().PhaseEnCours());
    EXPECT_EQ(fenetre.Partie().Etat().Niveau, 3);
    EXPECT_EQ(fenetre.Pause().Horloge(), horloge);
    EXPECT_EQ(Lignes(fenetre.Partie()), plateau);
    EXPECT_EQ(fenetre.Hote().MinuteriesActives(), 0);
    EXPECT_TRUE(fenetre.Pause().EnPause());

    const int64_t finPause = HorlogeHorsDialogues();
    if (cas.reprendParClic)
        QTest::mouseClick(carte, Qt::LeftButton, {}, carte->rect().center());
    else
        QTest::keyClick(carte, Qt::Key_Space);
    EXPECT_FALSE(fenetre.Pause().EnPause());
    EXPECT_FALSE(menu->isChecked());
    EXPECT_FALSE(carte->isVisible());
    EXPECT_TRUE(fenetre.Partie().PhaseEnCours());

    // The turn ends, the level is won and the next one starts.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fenetre.Partie().Etat().Niveau == 4 && !fenetre.Partie().MoulinageEnCours(); },
        20000));
    // The level's first win is its record, and its play time leaves the
    // pause out (a few ms of slack for the order the listeners read clocks in).
    const Record record = fenetre.LesRecords().De(3);
    ASSERT_TRUE(record.Existe());
    EXPECT_GT(record.TempsMs, 0);
    EXPECT_LE(record.TempsMs, (chrono.gagne - chrono.demarre) - (finPause - debutPause) + 20);
    fenetre.Partie().RetirerEcouteur(chrono);
    fenetre.close();
}

INSTANTIATE_TEST_SUITE_P(
    Pause, PauseFenetre,
    testing::Values(CasPause{"FrenchByKeyResumedByClick", 1, "Jeu en pause",
                             "Appuyez sur une touche ou cliquez pour reprendre.", false, true},
                    CasPause{"EnglishByMenuResumedByKey", 2, "Game paused",
                             "Press a key or click to resume.", true, false}),
    [](const auto& info) { return std::string(info.param.nom); });

// A paused level at rest, fast mode.
struct EnPause {
    EnPause() : reglages{{"Niveau_v1-1", 2}, {"Rapide", 1}}, fenetre(reglages.Registre()) {
        MontrerEtAttendreRepos(fenetre);
        QTest::keyClick(&fenetre, Qt::Key_P);
    }
    ReglagesTemporaires reglages;
    TForm1 fenetre;
};

TEST(Pause, UnderTheCardTheBoardTakesNeitherClickNorKeyAndThePauseKeyResumes) {
    EnPause p;
    ASSERT_TRUE(p.fenetre.Pause().EnPause());
    auto* boite = Controle<BoitePeinture>(p.fenetre, "PbxJeu");
    const Coup coup = p.fenetre.Partie().Etat().LstCoups.front();
    QTest::mouseClick(boite, Qt::LeftButton, {}, Centre(coup.Colonne, coup.Ligne));
    QTest::keyClick(boite, Qt::Key_Space);
    EXPECT_EQ(p.fenetre.Partie().Etat().Selection, (PointCase{0, 0}));
    EXPECT_FALSE(p.fenetre.Partie().MoulinageEnCours());
    EXPECT_TRUE(p.fenetre.Pause().EnPause());

    QTest::keyClick(&p.fenetre, Qt::Key_Pause);
    EXPECT_FALSE(p.fenetre.Pause().EnPause());
    // Playable again, with the keyboard back on the board.
    EXPECT_TRUE(boite->hasFocus());
    QTest::mouseClick(boite, Qt::LeftButton, {}, Centre(coup.Colonne, coup.Ligne));
    EXPECT_EQ(p.fenetre.Partie().Etat().Selection, (PointCase{coup.Colonne, coup.Ligne}));
    p.fenetre.close();
}

TEST(Pause, TheLevelsGoalWaitsUnderTheCardAndShowsAgainOnceResumed) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 2}, {"Rapide", 1}};
    TForm1 fenetre(reglages.Registre());
    fenetre.Suivi().DureeDepart = 60000;
    MontrerEtAttendreRepos(fenetre);
    auto* bandeau = Controle<Bandeau>(fenetre, "BandeauNiveau");
    ASSERT_TRUE(bandeau->isVisible());
    const QString but = bandeau->Texte();
    QTest::keyClick(&fenetre, Qt::Key_P);
    EXPECT_FALSE(bandeau->isVisible());
    QTest::keyClick(&fenetre, Qt::Key_P);
    EXPECT_TRUE(bandeau->isVisible());
    EXPECT_EQ(bandeau->Texte(), but);
    fenetre.close();
}

TEST(Pause, ACommandThatStartsSomethingResumesFirstThenRuns) {
    EnPause p;
    ASSERT_TRUE(p.fenetre.Pause().EnPause());
    // Ctrl+R: the level starts again, its start not frozen.
    QTest::keyClick(&p.fenetre, Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(p.fenetre.Pause().EnPause());
    EXPECT_TRUE(p.fenetre.Partie().Etat().InitNiveauEnCours);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.fenetre.Partie().MoulinageEnCours(); }, 20000));
    p.fenetre.close();
}

TEST(Pause, TheRobotStopsWhilePausedAndPlaysOnOnceResumed) {
    EnPause p;
    QTest::keyClick(&p.fenetre, Qt::Key_P); // resumed: the robot starts on a running game
    ASSERT_FALSE(p.fenetre.Pause().EnPause());
    struct Compteur : EcouteurJeu {
        int n = 0;
        void RotationDemarree(Joueur) override { ++n; }
    } rotations;
    p.fenetre.Partie().AjouterEcouteur(rotations);
    auto* robot = Controle<QAction>(p.fenetre, "MnuRobot");
    // The robot's run holds the stack until it stops: the test's steps run
    // from a timer inside its waits.
    int etape = 0, pendant = 0;
    int64_t debut = 0;
    bool immobile = false;
    QTimer pas;
    pas.setInterval(10);
    QObject::connect(&pas, &QTimer::timeout, [&] {
        if (etape == 0 && rotations.n >= 1) {
            QTest::keyClick(&p.fenetre, Qt::Key_P);
            pendant = rotations.n;
            debut = HorlogeHorsDialogues();
            etape = 1;
        } else if (etape == 1 && HorlogeHorsDialogues() - debut >= 500) {
            immobile = p.fenetre.Pause().EnPause() && rotations.n == pendant &&
                       p.fenetre.Hote().MinuteriesActives() == 0;
            QTest::keyClick(Controle<CartePause>(p.fenetre, "CartePause"), Qt::Key_Return);
            etape = 2;
        } else if (etape == 2 && rotations.n > pendant) {
            etape = 3;
            robot->setChecked(false);
        }
    });
    pas.start();
    QTimer::singleShot(20000, &p.fenetre, [&] { robot->setChecked(false); }); // should it hang
    robot->trigger();
    pas.stop();
    EXPECT_EQ(etape, 3);
    EXPECT_TRUE(immobile);
    p.fenetre.Partie().RetirerEcouteur(rotations);
    p.fenetre.close();
}

// ---- Leaving the window --------------------------------------------------------

enum class Depart { Minimisee, AutreProgramme, DialogueDuJeu, AutreProgrammeRobot };

struct CasDepart {
    const char* nom;
    Depart depart;
    bool pause;
};
void PrintTo(const CasDepart& c, std::ostream* os) { *os << c.nom; }

class PauseAuto : public testing::TestWithParam<CasDepart> {};

TEST_P(PauseAuto, LeavingTheWindowPausesUnlessForItsOwnDialogOrWhileTheRobotPlays) {
    const CasDepart& cas = GetParam();
    ReglagesTemporaires reglages{{"Niveau_v1-1", 2}, {"Rapide", 1}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    fenetre.Pause().DelaiAuto = 50;
    QWidget autre; // another program's window, as far as the game can tell
    autre.resize(200, 100);

    auto laisser = [&] {
        switch (cas.depart) {
        case Depart::Minimisee: fenetre.showMinimized(); break;
        case Depart::AutreProgrammeRobot:
            fenetre.Hote().Cocher(Commande::Robot, true);
            [[fallthrough]];
        case Depart::AutreProgramme:
            autre.show();
            autre.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
            break;
        case Depart::DialogueDuJeu: break;
        }
    };
    auto attendreDecision = [&] {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return fenetre.Pause().EnPause() || !fenetre.Pause().GraceEnCours(); }, 20000));
    };

    if (cas.depart == Depart::DialogueDuJeu) {
        // A message of the game's own takes the focus; the game goes on.
        AvecLeModal([&] { fenetre.Hote().AfficherMessage(std::string("?")); },
                    [&](QWidget* modal) {
                        ASSERT_TRUE(QTest::qWaitFor(
                            [&] { return QApplication::activeWindow() == modal; }, 20000));
                        attendreDecision();
                        EXPECT_FALSE(fenetre.Pause().FenetreQuittee());
                        EXPECT_FALSE(fenetre.Pause().EnPause());
                        modal->close();
                    });
    } else {
        laisser();
        if (cas.pause)
            ASSERT_TRUE(QTest::qWaitFor([&] { return fenetre.Pause().EnPause(); }, 20000));
        else
            attendreDecision();
        EXPECT_TRUE(fenetre.Pause().FenetreQuittee());
    }
    EXPECT_EQ(fenetre.Pause().EnPause(), cas.pause);
    EXPECT_EQ(Controle<CartePause>(fenetre, "CartePause")->isVisibleTo(&fenetre), cas.pause);
    fenetre.Hote().Cocher(Commande::Robot, false);

    // Coming back does not resume: the player does.
    if (cas.depart == Depart::Minimisee) fenetre.showNormal();
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    EXPECT_EQ(fenetre.Pause().EnPause(), cas.pause);
    fenetre.close();
}

INSTANTIATE_TEST_SUITE_P(
    Pause, PauseAuto,
    testing::Values(CasDepart{"Minimised", Depart::Minimisee, true},
                    CasDepart{"AnotherProgramTakesTheFocus", Depart::AutreProgramme, true},
                    CasDepart{"TheGamesOwnMessageBox", Depart::DialogueDuJeu, false},
                    CasDepart{"AnotherProgramWhileTheRobotPlays", Depart::AutreProgrammeRobot,
                              false}),
    [](const auto& info) { return std::string(info.param.nom); });

} // namespace
} // namespace kwintel::test
