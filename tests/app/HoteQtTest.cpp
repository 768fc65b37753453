// SPDX-License-Identifier: GPL-3.0-or-later
#include "Aides.h"

#include "HoteQt.h"

#include <QElapsedTimer>
#include <QTimer>

#include <utility>

namespace kwintel::test {
namespace {

// Checks the host that gives the game its pauses, timers, check marks and window title. A pause
// runs the event loop while it waits, so timers, queued calls and even other pauses run inside it.
// The first tests use a bare HoteQt, and the last two take the one owned by a TForm1 to see its
// effect on the actions and the title.
TEST(HoteQt, AttendreDispatchesEventsUntilTheTimeHasPassed) {
    HoteQt hote;
    int vus = 0;
    QTimer::singleShot(20, [&] { ++vus; });
    QTimer::singleShot(60, [&] { ++vus; });
    QElapsedTimer montre;
    montre.start();
    hote.Attendre(150);
    EXPECT_GE(montre.elapsed(), 150);
    EXPECT_EQ(vus, 2);
}

TEST(HoteQt, AttendreZeroStillDispatchesWhatIsWaiting) {
    HoteQt hote;
    bool vu = false;
    // A queued call is posted and not run on the spot, so only a pause that dispatches events can
    // set the flag.
    QMetaObject::invokeMethod(
        &hote, [&] { vu = true; }, Qt::QueuedConnection);
    hote.Attendre(0);
    EXPECT_TRUE(vu);
}

TEST(HoteQt, PausesNest) {
    HoteQt hote;
    QElapsedTimer montre;
    montre.start();
    qint64 finInterieure = -1;
    QTimer::singleShot(10, [&] {
        // Starts at 10 ms at the earliest and lasts 300, hence the 310 below. The outer pause is
        // due at 100 but sits beneath this call on the stack, so it cannot return first.
        hote.Attendre(300); // outlasts the outer pause, which returns after it
        finInterieure = montre.elapsed();
    });
    hote.Attendre(100);
    EXPECT_GE(finInterieure, 310);
    EXPECT_GE(montre.elapsed(), finInterieure);
}

TEST(HoteQt, ArreterEndsEveryPauseAndTheLaterOnesAtOnce) {
    HoteQt hote;
    int immobilisations = 0;
    hote.Immobiliser = [&] { ++immobilisations; };
    bool interieureFinie = false;
    QTimer::singleShot(10, [&] {
        hote.Attendre(60000);
        interieureFinie = true;
    });
    // Fires from within the inner pause, which began at about 10 ms, so both waits of 60 seconds
    // are under way when it stops them.
    QTimer::singleShot(100, [&] { hote.Arreter(); });
    QElapsedTimer montre;
    montre.start();
    hote.Attendre(60000);
    EXPECT_TRUE(interieureFinie);
    EXPECT_LT(montre.elapsed(), 30000);
    // Counted just before the next pause, since the earlier ones may have called Immobiliser too.
    // A pause begun after Arreter calls it exactly once.
    const int avant = immobilisations;
    hote.Attendre(60000);
    EXPECT_EQ(immobilisations, avant + 1);
    EXPECT_LT(montre.elapsed(), 30000);
}

TEST(HoteQt, TimersTickOnlyWhileEnabled) {
    HoteQt hote;
    int tops = 0;
    Minuterie minuterie(hote, 10, [&] { ++tops; });
    // A new Minuterie is disabled, so six intervals of 10 ms go by without a tick.
    hote.Attendre(60);
    EXPECT_EQ(tops, 0);
    minuterie.SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tops >= 3; }, 5000));
    minuterie.SetEnabled(false);
    const int arretes = tops;
    hote.Attendre(60);
    EXPECT_EQ(tops, arretes);
    // An interval of 0 gives no ticks.
    minuterie.SetInterval(0);
    // Unlike a QTimer, which with an interval of 0 fires whenever the event loop is idle, an
    // enabled Minuterie stays silent.
    minuterie.SetEnabled(true);
    hote.Attendre(60);
    EXPECT_EQ(tops, arretes);
}

TEST(HoteQt, CheckMarksAreTheActions) {
    ReglagesTemporaires reglages;
    TForm1 fenetre(reglages.Registre());
    HoteQt& hote = fenetre.Hote();
    hote.Cocher(Commande::JeuFacile, true);
    EXPECT_TRUE(Controle<QAction>(fenetre, "MnuJeuFacile")->isChecked());
    // Set on the action and read through the host, the reverse of the step before: both see one
    // and the same mark.
    Controle<QAction>(fenetre, "MnuRobot")->setChecked(true);
    EXPECT_TRUE(hote.EstCoche(Commande::Robot));
    hote.Cocher(Commande::Debug, true);
    EXPECT_TRUE(Controle<QAction>(fenetre, "MnuDebug")->isChecked());
    // Closing: the robot can be switched off but never on again.
    fenetre.close();
    EXPECT_FALSE(hote.EstCoche(Commande::Robot));
    hote.Cocher(Commande::Robot, true);
    EXPECT_FALSE(hote.EstCoche(Commande::Robot));
}

// The rules name the level; the window words the title in its language.
TEST(HoteQt, TitleAndDrawingReachTheWindow) {
    // Language 7 is neither of the two known ones and gets the English title.
    const std::pair<int32_t, QString> cas[] = {{1, QStringLiteral("Kwintel [niveau 12]")},
                                               {2, QStringLiteral("Kwintel [level 12]")},
                                               {7, QStringLiteral("Kwintel [level 12]")}};
    for (const auto& [langue, titre] : cas) {
        // Each pass needs its own settings and window, because the language is handed over at
        // construction.
        ReglagesTemporaires reglages{{"Langue", langue}};
        TForm1 fenetre(reglages.Registre());
        fenetre.Hote().DefinirTitre(12);
        EXPECT_EQ(fenetre.windowTitle(), titre) << langue;
    }
}

} // namespace
} // namespace kwintel::test
