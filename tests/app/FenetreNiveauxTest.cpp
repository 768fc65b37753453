// SPDX-License-Identifier: GPL-3.0-or-later
// The records in the window: the level-won banner of a record beaten by the
// player's clicks, the records kept across runs, and the levels window
// (Ctrl+L) that replays a reached level without lowering the level reached.
#include "Aides.h"

#include "FenetreNiveaux.h"
#include "Langue.h"
#include "LigneEtat.h"
#include "Records.h"

#include <QKeyEvent>

namespace kwintel::test {
namespace {

// A window on level 5 (so levels 1 to 5 are reached) with a record on level
// 2, at rest.
struct AuNiveau5 {
    // `langue` sets only the language. The level stored here, 5, is what unlocks levels 1 to 5,
    // and the level 2 record is the one the cells' texts and stars are checked against.
    explicit AuNiveau5(int32_t langue = LangueAnglais)
        : reglages{{"Niveau_v1-1", 5},
                   {"Rapide", 1},
                   {"Langue", langue},
                   {"Record_02_Coups", 12},
                   {"Record_02_Temps", 50000}},
          fenetre(std::make_unique<TForm1>(reglages.Registre())) {
        MontrerEtAttendreRepos(*fenetre);
    }
    Jeu& jeu() { return fenetre->Partie(); }
    // Opens the levels window by its shortcut and hands it to `agir`.
    void DansLaFenetreDesNiveaux(const std::function<void(FenetreNiveaux&)>& agir) {
        AvecLeModal([&] { QTest::keyClick(fenetre.get(), Qt::Key_L, Qt::ControlModifier); },
                    [&](QWidget* modal) {
                        // Any other modal widget makes the cast null, so a shortcut bound to
                        // something else fails here with a message.
                        auto* niveaux = dynamic_cast<FenetreNiveaux*>(modal);
                        ASSERT_NE(niveaux, nullptr) << "Ctrl+L opened something else";
                        // A fatal assertion inside `agir` returns from that function only, so
                        // control comes back here and the closing step below still runs.
                        agir(*niveaux);
                        // Whatever happened, the test goes on with it closed.
                        if (niveaux->isVisible()) niveaux->reject();
                    });
    }
    // Waits in the event loop for up to 20 s. Both conditions count: the number alone could
    // already match while the level is still being set up. A timeout ends only this helper, and
    // the calling test goes on to its next checks.
    void AttendreNiveau(int32_t niveau) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return jeu().Etat().Niveau == niveau && !jeu().MoulinageEnCours(); }, 20000));
    }
    // Declared before `fenetre` because members are built in order and destroyed in reverse: the
    // window is given this registry at construction, and the settings must outlive it.
    ReglagesTemporaires reglages;
    // Held by pointer so that a test can destroy the window and still read the settings. After a
    // reset, `jeu()` must not be called.
    std::unique_ptr<TForm1> fenetre;
};

// One language and the texts expected in it, stored as UTF-8 because they hold characters such as
// "·" and "é"; read them with `QString::fromUtf8`.
struct CasLangue {
    const char* nom;
    int32_t langue;
    const char* titre;
    // Follows from the record `AuNiveau5` stores: 12 swaps and 50000 ms, which is 50 s, shown as
    // "0:50". Change one and the other must follow.
    const char* recordNiveau2;
    const char* verrouille;
};
// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const CasLangue& c, std::ostream* os) { *os << c.nom; }

class FenetreDesNiveaux : public testing::TestWithParam<CasLangue> {};

TEST_P(FenetreDesNiveaux, ShowsTheRecordsLocksWhatIsNotReachedAndPlaysALowerLevel) {
    const CasLangue& cas = GetParam();
    AuNiveau5 partie(cas.langue);
    partie.DansLaFenetreDesNiveaux([&](FenetreNiveaux& niveaux) {
        EXPECT_EQ(niveaux.windowTitle(), QString::fromUtf8(cas.titre));
        EXPECT_EQ(niveaux.Case(2)->Detail(), QString::fromUtf8(cas.recordNiveau2));
        // Computed with the rules' own functions rather than written as a number, so the check
        // stays right if the medians change.
        EXPECT_EQ(niveaux.Case(2)->NombreEtoiles(), Etoiles(12, MedianeRobot(2)));
        for (int32_t n = 1; n <= 5; ++n) EXPECT_TRUE(niveaux.Case(n)->isEnabled()) << n;
        for (int32_t n = 6; n <= NbNiveaux; ++n) {
            EXPECT_FALSE(niveaux.Case(n)->isEnabled()) << n;
            EXPECT_EQ(niveaux.Case(n)->Detail(), QString::fromUtf8(cas.verrouille));
        }
        // A locked level is no choice: the window stays.
        QTest::mouseClick(niveaux.Case(9), Qt::LeftButton);
        EXPECT_TRUE(niveaux.isVisible());
        // 0 means that no level has been chosen.
        EXPECT_EQ(niveaux.NiveauChoisi(), 0);
        QTest::mouseClick(niveaux.Case(2), Qt::LeftButton);
        EXPECT_FALSE(niveaux.isVisible());
    });
    // The replayed level must have started before the settings are read, or the 5 found there
    // would merely be the value the test wrote.
    partie.AttendreNiveau(2);
    // The level start saved the settings: the level reached is still 5.
    EXPECT_EQ(partie.reglages.Lire("Niveau_v1-1"), QStringLiteral("5"));
    // The level to save is distinct from the level in play, which is 2 by now.
    EXPECT_EQ(partie.fenetre->NiveauASauver(), 5);
    // And so does the end of the run.
    partie.fenetre->close();
    // Destroying the window too means that the settings read next include whatever closing or
    // destruction wrote.
    partie.fenetre.reset();
    EXPECT_EQ(partie.reglages.Lire("Niveau_v1-1"), QStringLiteral("5"));
    EXPECT_EQ(partie.reglages.Lire("Record_02_Coups"), QStringLiteral("12"));
}

// Each `nom` becomes part of a test's name, so it must be unique and made of ASCII letters, digits
// or underscores only.
INSTANTIATE_TEST_SUITE_P(Niveaux, FenetreDesNiveaux,
                         testing::Values(CasLangue{"English", LangueAnglais, "Levels",
                                                   "12 swaps · 0:50", "Locked"},
                                         CasLangue{"French", LangueFrancais, "Niveaux",
                                                   "12 coups · 0:50", "Verrouillé"}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Niveaux, TheKeysMoveAmongTheReachedLevelsAndEnterPlaysOne) {
    AuNiveau5 partie;
    partie.DansLaFenetreDesNiveaux([&](FenetreNiveaux& niveaux) {
        // The keys start on the level in play and never leave the reached ones.
        ASSERT_TRUE(QTest::qWaitFor([&] { return niveaux.Case(5)->hasFocus(); }, 5000));
        // The focused widget is looked up again as the focus moves, since each key must go to the
        // cell that holds it.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_Right);
        // Level 6 is locked, so Right from 5 has nowhere to go.
        EXPECT_TRUE(niveaux.Case(5)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        // Up goes back four levels, from 5 to 1.
        EXPECT_TRUE(niveaux.Case(1)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        // End stops at the last reached level, 5, not at `NbNiveaux`.
        EXPECT_TRUE(niveaux.Case(5)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        // Two steps left from 5: 4, then 3.
        EXPECT_TRUE(niveaux.Case(3)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(niveaux.NiveauChoisi(), 3);
        EXPECT_FALSE(niveaux.isVisible());
    });
    partie.AttendreNiveau(3);
    EXPECT_EQ(partie.fenetre->NiveauASauver(), 5);
    partie.fenetre->close();
}

TEST(Niveaux, EscapeClosesTheWindowAndTheLevelGoesOn) {
    AuNiveau5 partie;
    // A mark written straight into the board: finding it again at the end shows that the level was
    // not laid out afresh.
    Modifier(partie.jeu()).Plateau[1][1] = 77;
    partie.DansLaFenetreDesNiveaux([&](FenetreNiveaux& niveaux) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return niveaux.Case(5)->hasFocus(); }, 5000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(niveaux.isVisible());
        EXPECT_EQ(niveaux.NiveauChoisi(), 0);
    });
    EXPECT_EQ(partie.jeu().Etat().Niveau, 5);
    EXPECT_EQ(partie.jeu().Etat().Plateau[1][1], 77);
    partie.fenetre->close();
}

// ---- A record beaten in the window ---------------------------------------------------

struct CasBandeauFenetre {
    const char* nom;
    int32_t langue;
    // Ends with a newline, so that matching it as a prefix checks the whole first line.
    const char* titre; // the banner's first line
};
void PrintTo(const CasBandeauFenetre& c, std::ostream* os) { *os << c.nom; }

class RecordAuClic : public testing::TestWithParam<CasBandeauFenetre> {};

TEST_P(RecordAuClic, APlayersWinUnderTheRecordSaysSoAndIsKept) {
    const CasBandeauFenetre& cas = GetParam();
    // Swaps and time are kept as separate records. The win below takes one swap, which beats 5,
    // while its time does not beat 1 ms, so the pair goes from {5, 1} to {1, 1}.
    ReglagesTemporaires reglages{{"Niveau_v1-1", 1},
                                 {"Rapide", 1},
                                 {"Langue", cas.langue},
                                 {"Record_01_Coups", 5},
                                 {"Record_01_Temps", 1}};
    auto fenetre = std::make_unique<TForm1>(reglages.Registre());
    MontrerEtAttendreRepos(*fenetre);
    auto* ligne = Controle<LigneEtat>(*fenetre, "LigneStatut");
    EXPECT_EQ(ligne->Courante().RecordCoups, 5);

    PlateauAUnCoupDeLaVictoire(fenetre->Partie());
    Souris& souris = fenetre->Pointeur();
    // The first click selects a gem and the second, on its neighbour, plays the swap. With no
    // `Joueur` given, the win counts as the player's; the robot's test below passes
    // `Joueur::Robot`.
    souris.PbxJeuMouseDown(XDeColonne(GagneA.Colonne), YDeLigne(GagneA.Ligne));
    souris.PbxJeuMouseDown(XDeColonne(GagneB.Colonne), YDeLigne(GagneB.Ligne));

    auto* bandeau = Controle<Bandeau>(*fenetre, "BandeauNiveau");
    const QString titre = QString::fromUtf8(cas.titre);
    // The banner appears only once the swap has played out, hence the wait. Only its start is
    // compared, as the stars follow on a later line.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bandeau->Texte().startsWith(titre); }, 20000))
        << bandeau->Texte().toStdString();
    const Victoire* victoire = fenetre->SuiviDesRecords().DerniereVictoire();
    ASSERT_NE(victoire, nullptr);
    EXPECT_TRUE(bandeau->Texte().contains(TexteEtoiles(Etoiles(1, MedianeRobot(1)))));
    // Kept at once, the better swaps; the time record of 1 ms stands.
    EXPECT_EQ(reglages.Lire("Record_01_Coups"), QStringLiteral("1"));
    EXPECT_EQ(reglages.Lire("Record_01_Temps"), QStringLiteral("1"));
    fenetre->close();
    // The first window is gone before the second is built, so the record can reach the new one
    // only through the settings.
    fenetre.reset();

    // The next run reads it back.
    TForm1 suivante(reglages.Registre());
    // This window is never shown: construction alone has to load the records.
    EXPECT_EQ(suivante.LesRecords().De(1), (Record{1, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordAuClic,
    testing::Values(CasBandeauFenetre{"English", LangueAnglais,
                                      "Level 1 cleared in 1 swap: a record!\n"},
                    CasBandeauFenetre{"French", LangueFrancais,
                                      "Niveau 1 terminé en 1 coup\u00a0: un record\u00a0!\n"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Records, TheRobotsWinInTheWindowShowsThePlainBannerAndKeepsNoRecord) {
    // No record is stored for level 1, so one found at the end could only come from the robot's
    // win.
    ReglagesTemporaires reglages{{"Niveau_v1-1", 1}, {"Rapide", 1}, {"Langue", LangueAnglais}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    PlateauAUnCoupDeLaVictoire(fenetre.Partie());
    // The robot's own clicks, as it plays them.
    Souris& souris = fenetre.Pointeur();
    souris.PbxJeuMouseDown(XDeColonne(GagneA.Colonne), YDeLigne(GagneA.Ligne), Joueur::Robot);
    souris.PbxJeuMouseDown(XDeColonne(GagneB.Colonne), YDeLigne(GagneB.Ligne), Joueur::Robot);
    auto* bandeau = Controle<Bandeau>(fenetre, "BandeauNiveau");
    // The whole text is compared, not just its start, so any added mention of a record would fail
    // here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bandeau->Texte() == TexteBandeau(1, 2); }, 20000))
        << bandeau->Texte().toStdString();
    EXPECT_FALSE(fenetre.LesRecords().De(1).Existe());
    fenetre.close();
    // Read after closing, to cover a save made at the end of the run. An empty `QString` is what a
    // key that was never written is expected to give.
    EXPECT_EQ(reglages.Lire("Record_01_Coups"), QString());
}

} // namespace
} // namespace kwintel::test
