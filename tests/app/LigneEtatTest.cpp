// SPDX-License-Identifier: GPL-3.0-or-later
// The status line and the banner: their texts in both languages.
#include "Aides.h"

#include "FenetreNiveaux.h"
#include "LigneEtat.h"
#include "Niveaux.h"
#include "Partie.h"
#include "Sons.h"

#include <QLabel>
#include <QMessageBox>

namespace kwintel::test {
namespace {

struct CasTexte {
    const char* nom;
    Progression progression;
    int32_t langue;
    const char* attendu;
};
void PrintTo(const CasTexte& c, std::ostream* os) { *os << c.nom; }

class TexteDeLEtat : public testing::TestWithParam<CasTexte> {};

TEST_P(TexteDeLEtat, SaysWhereTheLevelStands) {
    EXPECT_EQ(TexteEtat(GetParam().progression, GetParam().langue).toStdString(),
              GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    LigneEtat, TexteDeLEtat,
    testing::Values(
        CasTexte{"NothingBeforeTheFirstLevel", {}, 2, ""},
        CasTexte{"EnglishWithoutLocks",
                 {.Niveau = 7, .Couches = 12, .Coups = 9},
                 2,
                 "Level 7 of 31  ·  Layers to clear: 12  ·  Swaps available: 9"},
        CasTexte{"FrenchWithLocks",
                 {.Niveau = 23, .Couches = 40, .Verrous = 6, .AvecVerrous = true, .Coups = 3},
                 1,
                 "Niveau 23 sur 31  ·  Couches à retirer\u00a0: 40  ·  Cadenas\u00a0: 6  ·  "
                 "Coups possibles\u00a0: 3"},
        // A level with locks keeps saying so once they are all open.
        CasTexte{"LocksAllOpen",
                 {.Niveau = 5, .Couches = 2, .Verrous = 0, .AvecVerrous = true, .Coups = 0},
                 2,
                 "Level 5 of 31  ·  Layers to clear: 2  ·  Locks: 0  ·  Swaps available: 0"},
        CasTexte{"RobotPlaying",
                 {.Niveau = 1, .Couches = 1, .Coups = 14, .Robot = true},
                 2,
                 "Level 1 of 31  ·  Layers to clear: 1  ·  Swaps available: 14  ·  robot playing"},
        CasTexte{"WonInFrench",
                 {.Niveau = 7, .Gagne = true, .Robot = true},
                 1,
                 "Niveau 7 sur 31  ·  terminé  ·  le robot joue"},
        CasTexte{"WonInEnglish", {.Niveau = 31, .Gagne = true}, 3, "Level 31 of 31  ·  cleared"},
        // A board being filled: its counts and no count of swaps.
        CasTexte{"Filling",
                 {.Niveau = 5, .Couches = 16, .CoupsConnus = false},
                 2,
                 "Level 5 of 31  ·  Layers to clear: 16"},
        CasTexte{"NoUsefulSwapInEnglish",
                 {.Niveau = 3, .Couches = 2, .Coups = 7, .SansEchangeUtile = true},
                 2,
                 "Level 3 of 31  ·  Layers to clear: 2  ·  Swaps available: 7  ·  no available "
                 "swap wears a layer or opens a lock"},
        CasTexte{"NoUsefulSwapInFrench",
                 {.Niveau = 3, .Couches = 2, .Coups = 7, .SansEchangeUtile = true},
                 1,
                 "Niveau 3 sur 31  ·  Couches à retirer\u00a0: 2  ·  Coups possibles\u00a0: 7  ·  "
                 "aucun échange possible n'use de couche ni n'ouvre de cadenas"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(LigneEtat, BannerNamesTheLevelWon) {
    EXPECT_EQ(TexteBandeau(7, 2), QStringLiteral("Level 7 cleared"));
    EXPECT_EQ(TexteBandeau(7, 1), QStringLiteral("Niveau 7 terminé\u00a0!"));
}

} // namespace
} // namespace kwintel::test

namespace kwintel::test {
namespace {

// Writes `type` into a cell and keeps its colour: the board keeps its lines
// as they were.
void DonnerType(Jeu& jeu, int c, int l, int type) {
    Modifier(jeu).Plateau[c][l] = Case::De(type, jeu.Etat().Plateau[c][l].Couleur());
}

TEST(LigneEtat, FollowsTheMoveListRebuiltOnACraftedBoard) {
    ReglagesTemporaires reglages{{"Langue", 2}};
    TForm1 fenetre(reglages.Registre());
    Jeu& jeu = fenetre.Partie();
    Modifier(jeu).Niveau = 9;
    RemplirSansLigne(jeu);
    DonnerType(jeu, 1, 1, 2); // one layer
    DonnerType(jeu, 2, 1, 3); // two layers
    DonnerType(jeu, 3, 1, 5); // a lock over one layer
    DonnerType(jeu, 4, 1, 7); // two locks
    jeu.CalculerLstCoups();
    const QString attendu =
        QStringLiteral("Level 9 of 31  ·  Layers to clear: 4  ·  Locks: 3  ·  Swaps available: %1")
            .arg(jeu.Etat().LstCoups.size());
    EXPECT_EQ(Controle<QLabel>(fenetre, "LigneStatut")->text(), attendu);

    // The language changes, the line follows at once.
    Controle<QAction>(fenetre, "MnuLangueFrancais")->trigger();
    EXPECT_TRUE(Controle<QLabel>(fenetre, "LigneStatut")
                    ->text()
                    .startsWith(QStringLiteral("Niveau 9 sur 31  ·  Couches à retirer\u00a0: 4")));
    // The robot's mark follows its check mark.
    Controle<QAction>(fenetre, "MnuRobot")->setChecked(true);
    EXPECT_TRUE(
        Controle<QLabel>(fenetre, "LigneStatut")->text().endsWith(QStringLiteral("le robot joue")));
    Controle<QAction>(fenetre, "MnuRobot")->setChecked(false);
}

// Level 9 with a single layer left, won by swapping (10, 7) and (10, 8):
// the line says so, the banner shows and the chime rings while level 10 gets
// ready; then both follow the new level.
TEST(LigneEtat, AWinShowsTheBannerAndTheLineUntilTheNextLevelIsReady) {
    ReglagesTemporaires reglages{{"Langue", 2}, {"Rapide", 1}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    Jeu& jeu = fenetre.Partie();
    Modifier(jeu).Niveau = 9;
    RemplirSansLigne(jeu);
    Poser(jeu, {"11 21 14", "13 12 11"}, 8, 7);
    jeu.CalculerLstCoups();
    auto* ligne = Controle<QLabel>(fenetre, "LigneStatut");
    auto* bandeau = Controle<Bandeau>(fenetre, "BandeauNiveau");
    EXPECT_TRUE(ligne->text().contains(QStringLiteral("Layers to clear: 1")));
    EXPECT_NE(bandeau->Texte(), TexteBandeau(9, 2));

    fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(10), YDeLigne(7));
    fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(10), YDeLigne(8));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bandeau->isVisible() && bandeau->Texte() == TexteBandeau(9, 2); }, 10000));
    EXPECT_EQ(bandeau->text(), QStringLiteral("Level 9 cleared"));
    EXPECT_EQ(ligne->text(), QStringLiteral("Level 9 of 31  ·  cleared"));
    EXPECT_EQ(fenetre.Sonorisation().DernierJoue(), Sons::RepiqueCarillon);
    // Over the middle of the board, inside it.
    EXPECT_TRUE(QRect(0, 0, 760, 520).contains(bandeau->geometry()));

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return jeu.Etat().Niveau == 10 && !jeu.MoulinageEnCours(); }, 20000));
    // The banner now gives the new level's goal.
    EXPECT_EQ(bandeau->Texte(), TexteDepartNiveau(10, 2));
    EXPECT_TRUE(ligne->text().startsWith(QStringLiteral("Level 10 of 31  ·  Layers to clear: ")));
    fenetre.close();
}

} // namespace
} // namespace kwintel::test

namespace kwintel::test {
namespace {

// What the line says of `niveau` as its start begins: the layers and locks of
// its layout, no count of swaps.
QString LigneDuDepart(int32_t niveau) {
    Progression p{.Niveau = niveau, .CoupsConnus = false};
    for (const std::string_view rangee : *NomDuTableau(niveau))
        for (const char car : rangee)
            if (car != ' ') {
                p.Couches += Case::De(car - '0', 0).Couches();
                p.Verrous += Case::De(car - '0', 0).Verrous();
            }
    p.AvecVerrous = p.Verrous > 0;
    return TexteEtat(p, LangueAnglais);
}

struct CasDepart {
    const char* nom;
    int32_t niveau; // the level that starts
    std::function<void(TForm1&)> demander;
};
void PrintTo(const CasDepart& c, std::ostream* os) { *os << c.nom; }

class LigneAuDepart : public testing::TestWithParam<CasDepart> {};

// From level 6, on a board whose counts are no layout's, a level start is
// asked for: from the moment it begins the line says the new level's counts,
// and no swaps until the board is full; then the swaps of the new board.
TEST_P(LigneAuDepart, TellsTheNewLevelFromTheFirstInstantOfItsStart) {
    const CasDepart& cas = GetParam();
    ReglagesTemporaires reglages{{"Langue", LangueAnglais}, {"Rapide", 1}, {"Niveau_v1-1", 6}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    Jeu& jeu = fenetre.Partie();
    RemplirSansLigne(jeu);
    Poser(jeu, {"21 11 12 11"}, 4, 13);
    jeu.CalculerLstCoups();
    auto* ligne = Controle<QLabel>(fenetre, "LigneStatut");
    ASSERT_TRUE(ligne->text().startsWith(QStringLiteral("Level 6 of 31  ·  Layers to clear: 1")));
    ASSERT_TRUE(ligne->text().contains(QStringLiteral("Swaps available: ")));

    // What the line says at every turn of the event loop while the start
    // runs, the first one included: the board drawn then is the new one.
    std::vector<QString> pendant;
    QTimer sonde;
    sonde.setInterval(1);
    QObject::connect(&sonde, &QTimer::timeout, [&] {
        if (jeu.Etat().InitNiveauEnCours) pendant.push_back(ligne->text());
    });
    sonde.start();
    cas.demander(fenetre);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return jeu.Etat().Niveau == cas.niveau && !jeu.MoulinageEnCours(); }, 20000));
    sonde.stop();

    ASSERT_FALSE(pendant.empty());
    const QString attendue = LigneDuDepart(cas.niveau);
    for (const QString& texte : pendant) ASSERT_EQ(texte, attendue);
    EXPECT_EQ(ligne->text(),
              attendue +
                  QStringLiteral("  ·  Swaps available: %1").arg(jeu.Etat().LstCoups.size()));
    fenetre.close();
}

INSTANTIATE_TEST_SUITE_P(
    LigneEtat, LigneAuDepart,
    testing::Values(CasDepart{"ALevelChosenInTheLevelsWindow", 5,
                              [](TForm1& fenetre) {
                                  AvecLeModal(
                                      [&] {
                                          QTest::keyClick(&fenetre, Qt::Key_L, Qt::ControlModifier);
                                      },
                                      [](QWidget* modal) {
                                          auto* niveaux = dynamic_cast<FenetreNiveaux*>(modal);
                                          ASSERT_NE(niveaux, nullptr);
                                          QTest::mouseClick(niveaux->Case(5), Qt::LeftButton);
                                      });
                              }},
                    CasDepart{"CtrlR", 6,
                              [](TForm1& fenetre) {
                                  QTest::keyClick(&fenetre, Qt::Key_R, Qt::ControlModifier);
                              }},
                    CasDepart{"F2", 1,
                              [](TForm1& fenetre) {
                                  AvecLeModal([&] { QTest::keyClick(&fenetre, Qt::Key_F2); },
                                              [](QWidget* modal) {
                                                  auto* question =
                                                      qobject_cast<QMessageBox*>(modal);
                                                  ASSERT_NE(question, nullptr);
                                                  question->button(QMessageBox::Yes)->click();
                                              });
                              }}),
    [](const auto& info) { return std::string(info.param.nom); });

} // namespace
} // namespace kwintel::test
