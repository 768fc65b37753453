// SPDX-License-Identifier: GPL-3.0-or-later
// What helps a player through a level: the way out of a board with no swap
// left, the level's goal as it starts, the help on the first run, and the
// reminder on the last cells to clear.
#include "Aides.h"

#include "Aide.h"
#include "BoitePeinture.h"
#include "Langue.h"
#include "LigneEtat.h"
#include "Partie.h"
#include "SuiviPartie.h"
#include "Textes.h"

#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace kwintel::test {
namespace {

// Level 4 reduced to a few gems on holes, with `couches` cells of one layer:
// no swap makes a line.
void Bloquer(Jeu& jeu, int couches) {
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) Modifier(jeu).Plateau[c][l] = 0;
    for (int i = 0; i < couches; ++i) Modifier(jeu).Plateau[2 + 2 * i][13] = 21 + i % 5;
    Modifier(jeu).Plateau[1][13] = 12;
    jeu.CalculerLstCoups();
}

// Every cell of the board as it stands recoloured (c + 2r) mod 4 + 1, each
// keeping its type: four colours that no swap lines up, and plenty of free
// gems for a shuffle to find a swap among.
void BloquerMelangeable(Jeu& jeu) {
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) {
            const Case cellule = jeu.Etat().Plateau[c][l];
            if (!cellule.EstTrou())
                Modifier(jeu).Plateau[c][l] = cellule.AvecCouleur((c + 2 * l) % 4 + 1);
        }
    jeu.CalculerLstCoups();
}

QAbstractButton* BoutonRecommencer(QMessageBox& boite) {
    return boite.findChild<QAbstractButton*>(QStringLiteral("BtnRecommencerNiveau"));
}

QAbstractButton* BoutonMelanger(QMessageBox& boite) {
    return boite.findChild<QAbstractButton*>(QStringLiteral("BtnMelanger"));
}

// Whether three gems of one colour stand in a line anywhere.
bool UneLigne(const Jeu& jeu) {
    const auto couleur = [&](int c, int l) {
        const Case cellule = EstSurPlateau(c, l) ? jeu.Etat().Plateau[c][l] : Case();
        return cellule.EstPiece() ? cellule.Couleur() : 0;
    };
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            if (const int k = couleur(c, l);
                k != 0 && ((couleur(c + 1, l) == k && couleur(c + 2, l) == k) ||
                           (couleur(c, l + 1) == k && couleur(c, l + 2) == k)))
                return true;
    return false;
}

enum class Reponse { Melanger, Recommencer, Ok };

struct CasBloque {
    const char* nom;
    int32_t langue;
    bool melangeable; // enough free gems for a shuffle to give a swap
    Reponse reponse;
};
void PrintTo(const CasBloque& c, std::ostream* os) { *os << c.nom; }

class PartieBloquee : public testing::TestWithParam<CasBloque> {};

// The message keeps its words. When a shuffle can help, Shuffle is the
// default, beside Restart the level and OK; when it cannot, the message says
// so and Restart the level is the only answer.
TEST_P(PartieBloquee, TheMessageOffersAShuffleOrARestart) {
    const CasBloque& cas = GetParam();
    ReglagesTemporaires reglages{{"Langue", cas.langue}, {"Rapide", 1}, {"Niveau_v1-1", 4}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    Jeu& jeu = fenetre.Partie();
    if (cas.melangeable)
        BloquerMelangeable(jeu);
    else
        Bloquer(jeu, 2);
    const TPlateau avant = jeu.Etat().Plateau;
    const TextesJeu& textes = TextesDuJeu(cas.langue);
    AvecLeModal([&] { Controle<QAction>(fenetre, "MnuConseil")->trigger(); },
                [&](QWidget* modal) {
                    auto* boite = qobject_cast<QMessageBox*>(modal);
                    ASSERT_NE(boite, nullptr);
                    std::string texte(TexteMessage(Message::PlusDeCoups, cas.langue));
                    if (!cas.melangeable) texte += "\n\n" + std::string(textes.MelangeImpossible);
                    EXPECT_EQ(boite->text().toStdString(), texte);
                    QAbstractButton* recommencer = BoutonRecommencer(*boite);
                    ASSERT_NE(recommencer, nullptr);
                    EXPECT_EQ(recommencer->text(), TexteQt(textes.BoutonRecommencer));
                    QAbstractButton* melanger = BoutonMelanger(*boite);
                    if (cas.melangeable) {
                        ASSERT_NE(melanger, nullptr);
                        ASSERT_NE(boite->button(QMessageBox::Ok), nullptr);
                        EXPECT_EQ(melanger->text(), TexteQt(textes.BoutonMelanger));
                        EXPECT_EQ(boite->defaultButton(), melanger);
                        // What it does, for whoever hears the caption alone.
                        EXPECT_EQ(TexteAccessible(melanger, QAccessible::Description),
                                  TexteQt(textes.DescriptionMelanger));
                    } else {
                        EXPECT_EQ(melanger, nullptr);
                        EXPECT_EQ(boite->button(QMessageBox::Ok), nullptr);
                        EXPECT_EQ(boite->defaultButton(), recommencer);
                    }
                    EXPECT_TRUE(BoutonsNommes(*boite));
                    switch (cas.reponse) {
                    case Reponse::Melanger: melanger->click(); break;
                    case Reponse::Recommencer: recommencer->click(); break;
                    case Reponse::Ok: boite->button(QMessageBox::Ok)->click(); break;
                    }
                });
    switch (cas.reponse) {
    case Reponse::Melanger:
        ASSERT_TRUE(QTest::qWaitFor([&] { return !jeu.Etat().LstCoups.empty(); }, 20000));
        EXPECT_FALSE(UneLigne(jeu));
        EXPECT_EQ(jeu.Etat().Niveau, 4);
        // The gems glide to their new cells.
        EXPECT_FALSE(Controle<BoitePeinture>(fenetre, "PbxJeu")->ChutesEnCours().empty());
        break;
    case Reponse::Recommencer:
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !jeu.Etat().LstCoups.empty() && !jeu.MoulinageEnCours(); }, 20000));
        EXPECT_EQ(jeu.Etat().Niveau, 4);
        EXPECT_GT(RappelCouches::CasesANettoyer(jeu), 2);
        break;
    case Reponse::Ok:
        QCoreApplication::processEvents();
        EXPECT_FALSE(jeu.MoulinageEnCours());
        EXPECT_EQ(jeu.Etat().Plateau, avant);
        EXPECT_TRUE(jeu.Etat().LstCoups.empty());
        break;
    }
    fenetre.close();
}

INSTANTIATE_TEST_SUITE_P(
    Joueur, PartieBloquee,
    testing::Values(
        CasBloque{"EnglishShuffle", LangueAnglais, true, Reponse::Melanger},
        CasBloque{"FrenchShuffle", LangueFrancais, true, Reponse::Melanger},
        CasBloque{"EnglishOk", LangueAnglais, true, Reponse::Ok},
        CasBloque{"EnglishRestart", LangueAnglais, true, Reponse::Recommencer},
        CasBloque{"EnglishNoShuffleRestart", LangueAnglais, false, Reponse::Recommencer},
        CasBloque{"FrenchNoShuffleRestart", LangueFrancais, false, Reponse::Recommencer}),
    [](const auto& info) { return std::string(info.param.nom); });

// Level 28 with its layered cell (9, 7) walled in by holes: no line can pass
// through it any more. The turn that ends on it says so, on the status line
// and in a message that offers a new start.
TEST(Joueur, ALevelThatCanNoLongerBeWonIsToldWithinOneTurn) {
    for (const int32_t langue : {LangueAnglais, LangueFrancais}) {
        ReglagesTemporaires reglages{{"Langue", langue}, {"Rapide", 1}, {"Niveau_v1-1", 28}};
        TForm1 fenetre(reglages.Registre());
        MontrerEtAttendreRepos(fenetre);
        Jeu& jeu = fenetre.Partie();
        ASSERT_EQ(jeu.Etat().Plateau[9][7].Type(), 2);
        for (const auto& [c, l] : {std::pair{8, 7}, {10, 7}, {9, 6}, {9, 8}})
            Modifier(jeu).Plateau[c][l] = 0;
        jeu.CalculerLstCoups();
        ASSERT_FALSE(jeu.Etat().LstCoups.empty());
        auto* ligne = Controle<QLabel>(fenetre, "LigneStatut");
        const QString note = TexteQt(TextesDuJeu(langue).EtatNiveauPerdu);
        EXPECT_FALSE(ligne->text().contains(note));
        int messages = 0;
        AvecLeModal([&] { Controle<QAction>(fenetre, "MnuRobot")->trigger(); },
                    [&](QWidget* modal) {
                        ++messages;
                        auto* boite = qobject_cast<QMessageBox*>(modal);
                        ASSERT_NE(boite, nullptr);
                        EXPECT_EQ(boite->text(), TexteQt(TextesDuJeu(langue).MessageNiveauPerdu));
                        ASSERT_NE(BoutonRecommencer(*boite), nullptr);
                        ASSERT_NE(boite->button(QMessageBox::Ok), nullptr);
                        EXPECT_EQ(BoutonMelanger(*boite), nullptr);
                        EXPECT_TRUE(ligne->text().contains(note)) << ligne->text().toStdString();
                        boite->button(QMessageBox::Ok)->click();
                    });
        EXPECT_EQ(messages, 1);
        EXPECT_TRUE(ligne->text().contains(note));
        // A new start of the level forgets it.
        Controle<QAction>(fenetre, "MnuRecommencerNiveau")->trigger();
        EXPECT_FALSE(ligne->text().contains(note));
        fenetre.close();
    }
}

// The robot meets a board it cannot play: it has stopped by the time the
// message shows, and the status line no longer says it plays.
TEST(Joueur, TheRobotStoppedOnAStuckBoardLeavesTheStatusLine) {
    ReglagesTemporaires reglages{{"Langue", LangueAnglais}, {"Rapide", 1}, {"Niveau_v1-1", 4}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    BloquerMelangeable(fenetre.Partie());
    auto* robot = Controle<QAction>(fenetre, "MnuRobot");
    auto* ligne = Controle<QLabel>(fenetre, "LigneStatut");
    int messages = 0;
    AvecLeModal([&] { robot->trigger(); },
                [&](QWidget* modal) {
                    ++messages;
                    EXPECT_FALSE(robot->isChecked());
                    EXPECT_FALSE(ligne->text().contains(QStringLiteral("robot")))
                        << ligne->text().toStdString();
                    qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
                });
    EXPECT_EQ(messages, 1);
    EXPECT_FALSE(robot->isChecked());
    fenetre.close();
}

// From a turn's first removal until the board is at rest again the move list
// is being rebuilt: the status line gives no count meanwhile.
TEST(Joueur, TheStatusLineGivesNoSwapCountWhileTheBoardRefills) {
    Partie partie;
    QWidget plateau;
    LigneEtat ligne;
    Bandeau bandeau(&plateau);
    SuiviPartie suivi(
        partie.jeu, &ligne, &bandeau, [] { return LangueAnglais; }, nullptr);
    const Avancement avant{.Niveau = 3, .CouchesRestantes = 9, .Coups = 12};
    suivi.CoupsRecalcules(avant);
    EXPECT_TRUE(ligne.text().endsWith(QStringLiteral("Swaps available: 12")));

    suivi.RotationDemarree(Joueur::Humain);
    suivi.CycleSuppression(
        {.Combo = 1, .Apres = {.Niveau = 3, .CouchesRestantes = 8, .Coups = 12}});
    EXPECT_EQ(ligne.text(), QStringLiteral("Level 3 of 31  ·  Layers to clear: 8"));
    suivi.CoupsRecalcules({.Niveau = 3, .CouchesRestantes = 8, .Coups = 4});
    EXPECT_FALSE(ligne.text().contains(QStringLiteral("Swaps")));
    suivi.CycleSuppression({.Combo = 2, .Apres = {.Niveau = 3, .CouchesRestantes = 7, .Coups = 4}});
    suivi.CoupsRecalcules({.Niveau = 3, .CouchesRestantes = 7, .Coups = 6});
    EXPECT_FALSE(ligne.text().contains(QStringLiteral("Swaps")));

    suivi.AuRepos();
    EXPECT_EQ(ligne.text(),
              QStringLiteral("Level 3 of 31  ·  Layers to clear: 7  ·  Swaps available: 6"));
}

struct CasDepart {
    int32_t niveau;
    int32_t langue;
    const char* attendu;
};
void PrintTo(const CasDepart& c, std::ostream* os) { *os << c.niveau << "/" << c.langue; }

class TexteDeDepart : public testing::TestWithParam<CasDepart> {};

TEST_P(TexteDeDepart, NamesTheGoalAndTheLevelsOwnRule) {
    EXPECT_EQ(TexteDepartNiveau(GetParam().niveau, GetParam().langue).toStdString(),
              GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Joueur, TexteDeDepart,
    testing::Values(
        CasDepart{5, LangueAnglais, "Level 5 — clear the grey cells"},
        CasDepart{5, LangueFrancais, "Niveau 5 — effacez les cases grises"},
        CasDepart{25, LangueAnglais,
                  "Level 25 — clear the grey cells\nEvery second, the gems on dark grey cells "
                  "change colour"},
        CasDepart{28, LangueAnglais,
                  "Level 28 — clear the grey cells\nHere a cleared cell becomes "
                  "a hole"},
        CasDepart{28, LangueFrancais,
                  "Niveau 28 — effacez les cases grises\nIci, une case nettoyée devient un trou"},
        CasDepart{29, LangueAnglais,
                  "Level 29 — clear the grey cells\nThe board closes in from both sides"},
        CasDepart{29, LangueFrancais,
                  "Niveau 29 — effacez les cases grises\nLe plateau se resserre des deux côtés"},
        CasDepart{30, LangueFrancais, "Niveau 30 — effacez les cases grises"}));

// As a level starts the banner gives its goal, in the language of the moment
// even when it changes meanwhile, and the first swap takes it away.
TEST(Joueur, TheLevelStartBannerSaysTheGoalUntilTheFirstSwap) {
    ReglagesTemporaires reglages{{"Langue", LangueAnglais}, {"Rapide", 1}, {"Niveau_v1-1", 28}};
    TForm1 fenetre(reglages.Registre());
    // Long enough for any machine to look at it: its own end is not tested.
    fenetre.Suivi().DureeDepartAvecRegle = 600000;
    MontrerEtAttendreRepos(fenetre);
    auto* bandeau = Controle<Bandeau>(fenetre, "BandeauNiveau");
    ASSERT_TRUE(bandeau->isVisible());
    EXPECT_EQ(bandeau->Texte(), TexteDepartNiveau(28, LangueAnglais));
    // The rule's line fits on the board.
    EXPECT_TRUE(QRect(0, 0, 760, 520).contains(bandeau->geometry()));

    Controle<QAction>(fenetre, "MnuLangueFrancais")->trigger();
    EXPECT_EQ(bandeau->Texte(), TexteDepartNiveau(28, LangueFrancais));
    EXPECT_TRUE(bandeau->isVisible());

    const Coup coup = fenetre.Partie().Etat().LstCoups.front();
    fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(coup.Colonne), YDeLigne(coup.Ligne));
    fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(coup.ColonneDestination()),
                                       YDeLigne(coup.LigneDestination()));
    EXPECT_FALSE(bandeau->isVisible());
    fenetre.close();
}

struct CasBascule {
    const char* nom;
    int32_t avant;
    const char* commande; // the language item the player picks
    int32_t apres;
};
void PrintTo(const CasBascule& c, std::ostream* os) { *os << c.nom; }

class BandeauTraduit : public testing::TestWithParam<CasBascule> {};

// The level-won banner on show speaks the language just chosen.
TEST_P(BandeauTraduit, TheLevelWonBannerFollowsTheLanguage) {
    const CasBascule& cas = GetParam();
    ReglagesTemporaires reglages{{"Langue", cas.avant}, {"Rapide", 1}, {"Niveau_v1-1", 9}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    auto* bandeau = Controle<Bandeau>(fenetre, "BandeauNiveau");
    // As the rules tell it when level 9 is won.
    fenetre.Suivi().NiveauGagne(9);
    ASSERT_TRUE(bandeau->isVisible());
    ASSERT_EQ(bandeau->text(), TexteBandeau(9, cas.avant));

    Controle<QAction>(fenetre, cas.commande)->trigger();
    EXPECT_EQ(bandeau->text().toStdString(), TexteBandeau(9, cas.apres).toStdString());
    EXPECT_TRUE(bandeau->isVisible());
    fenetre.close();
}

INSTANTIATE_TEST_SUITE_P(
    Joueur, BandeauTraduit,
    testing::Values(CasBascule{"ToFrench", LangueAnglais, "MnuLangueFrancais", LangueFrancais},
                    CasBascule{"ToEnglish", LangueFrancais, "MnuLangueAnglais", LangueAnglais}),
    [](const auto& info) { return std::string(info.param.nom); });

// Shows the window of a first run and waits for How to play to open over it;
// `pendant` looks at the window while it is open, then OK closes it.
void MontrerEtFermerLAide(TForm1& fenetre, const std::function<void()>& pendant = {}) {
    bool vue = false;
    AvecLeModal(
        [&] {
            fenetre.show();
            EXPECT_TRUE(QTest::qWaitFor([&] { return vue; }, 20000));
        },
        [&](QWidget* modal) {
            vue = true;
            EXPECT_EQ(modal->objectName(), QStringLiteral("FormAide"));
            if (pendant) pendant();
            qobject_cast<QDialog*>(modal)->accept();
        });
}

// A first run, with no settings file yet, opens How to play once its first
// level is ready; the next run, whose file the first one wrote, does not.
TEST(Joueur, TheFirstRunOpensHowToPlayOnce) {
    ReglagesTemporaires reglages{};
    ASSERT_TRUE(QFile::remove(reglages.Chemin()));
    for (const bool premier : {true, false}) {
        SCOPED_TRACE(premier ? "first run" : "second run");
        TForm1 fenetre(reglages.Registre());
        if (premier) MontrerEtFermerLAide(fenetre);
        MontrerEtAttendreRepos(fenetre);
        QCoreApplication::processEvents();
        // A returning player's start does not even make the dialog.
        const auto* aide = fenetre.findChild<QDialog*>(QStringLiteral("FormAide"));
        if (premier) {
            ASSERT_NE(aide, nullptr);
            EXPECT_FALSE(aide->isVisible());
        } else {
            EXPECT_EQ(aide, nullptr);
        }
        fenetre.close();
        EXPECT_TRUE(QFile::exists(reglages.Chemin()));
    }
}

// The cell `cellule` of the board with the reminder's ring at full strength,
// and the same without it.
struct SousLAnneau {
    QImage avec, sans;
};
SousLAnneau Photographier(BoitePeinture& boite, PointCase cellule) {
    const QRect carre = Rendu::RectangleCase(cellule.Colonne, cellule.Ligne);
    SousLAnneau photos;
    photos.avec = boite.grab(carre).toImage().convertToFormat(QImage::Format_RGB32);
    boite.CacherRappel();
    photos.sans = boite.grab(carre).toImage().convertToFormat(QImage::Format_RGB32);
    return photos;
}

// What the ring leaves in sight of the cell it marks: the middle, where the
// gem and any padlock stand, untouched; and, of the pixels where the tile's
// own grey shows beside the gem, the share still showing it.
void VerifierSousLAnneau(const SousLAnneau& photos) {
    ASSERT_EQ(photos.avec.size(), photos.sans.size());
    const qreal ratio = photos.sans.devicePixelRatio();
    const int cote = photos.sans.width();
    const QRect milieu(qRound(10 * ratio), qRound(10 * ratio), qRound(20 * ratio),
                       qRound(20 * ratio));
    EXPECT_EQ(photos.avec.copy(milieu), photos.sans.copy(milieu))
        << "the ring covers the gem or its padlock";
    // The tile's grey: the commonest colour beyond the gem's socket.
    std::map<QRgb, int> couleurs;
    const double rayon = 17.5 * ratio, centre = cote / 2.0;
    for (int y = 0; y < cote; ++y)
        for (int x = 0; x < cote; ++x)
            if (std::hypot(x + 0.5 - centre, y + 0.5 - centre) > rayon)
                ++couleurs[photos.sans.pixel(x, y)];
    const QRgb gris = std::max_element(couleurs.begin(), couleurs.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first;
    ASSERT_TRUE(qRed(gris) == qGreen(gris) && qGreen(gris) == qBlue(gris))
        << "no grey tile under the ring: " << std::hex << gris;
    int montres = 0, visibles = 0;
    for (int y = 0; y < cote; ++y)
        for (int x = 0; x < cote; ++x)
            if (photos.sans.pixel(x, y) == gris) {
                ++montres;
                visibles += photos.avec.pixel(x, y) == gris;
            }
    EXPECT_GE(visibles * 2, montres) << visibles << " of " << montres << " grey pixels in sight";
}

// A first run: How to play opens over the first level, and the level's goal
// waits for it rather than playing unseen beneath it; level 1's one grey
// cell then gets the ring, and its grey still shows.
TEST(Joueur, TheFirstRunShowsTheGoalOnceHowToPlayIsClosedAndTheGreyUnderTheRing) {
    ReglagesTemporaires reglages{};
    ASSERT_TRUE(QFile::remove(reglages.Chemin()));
    TForm1 fenetre(reglages.Registre());
    // Long enough for any machine: only when it shows is looked at.
    fenetre.Suivi().DureeDepart = 600000;
    auto* bandeau = Controle<Bandeau>(fenetre, "BandeauNiveau");
    MontrerEtFermerLAide(
        fenetre, [&] { EXPECT_FALSE(bandeau->isVisible()) << "the goal plays under the help"; });
    EXPECT_TRUE(bandeau->isVisible());
    EXPECT_EQ(bandeau->Texte(), TexteDepartNiveau(1, fenetre.Langue()));

    Jeu& jeu = fenetre.Partie();
    ASSERT_EQ(RappelCouches::CasesANettoyer(jeu), 1);
    PointCase grise;
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            if (jeu.Etat().Plateau[c][l].EstANettoyer()) grise = {c, l};
    auto* boite = Controle<BoitePeinture>(fenetre, "PbxJeu");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return boite->RappelVisible() && !boite->RappelBat(); }, 30000));
    bandeau->hide(); // it may lie over the cell
    VerifierSousLAnneau(Photographier(*boite, grise));
    fenetre.close();
}

struct CasAnneau {
    const char* nom;
    int type; // of the one cell left to clear
};
void PrintTo(const CasAnneau& c, std::ostream* os) { *os << c.nom; }

class SousLeRappel : public testing::TestWithParam<CasAnneau> {};

// The ring on the last cell to clear hides neither its grey, light or dark,
// nor its padlock.
TEST_P(SousLeRappel, TheRingLeavesTheGreyAndThePadlockInSight) {
    ReglagesTemporaires reglages{{"Langue", LangueAnglais}, {"Rapide", 1}, {"Niveau_v1-1", 4}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    Jeu& jeu = fenetre.Partie();
    RemplirSansLigne(jeu);
    constexpr PointCase cellule{5, 5};
    Modifier(jeu).Plateau[cellule.Colonne][cellule.Ligne] =
        Case::De(GetParam().type, jeu.Etat().Plateau[cellule.Colonne][cellule.Ligne].Couleur());
    auto* boite = Controle<BoitePeinture>(fenetre, "PbxJeu");
    Controle<Bandeau>(fenetre, "BandeauNiveau")->hide();
    boite->Repeindre();
    boite->MontrerRappel();
    ASSERT_TRUE(boite->RappelVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boite->RappelBat(); }, 30000));
    VerifierSousLAnneau(Photographier(*boite, cellule));
    fenetre.close();
}

INSTANTIATE_TEST_SUITE_P(Joueur, SousLeRappel,
                         testing::Values(CasAnneau{"OneLayer", 2}, CasAnneau{"TwoLayers", 3},
                                         CasAnneau{"ALockOverALayer", 5},
                                         CasAnneau{"ALockOverTwoLayers", 6}),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasEcran {
    const char* nom;
    int32_t langue;
    QRect disponible; // in logical pixels
};
void PrintTo(const CasEcran& c, std::ostream* os) { *os << c.nom; }

class AideALEcran : public testing::TestWithParam<CasEcran> {};

// How to play takes the height of its text, or the screen's less a window
// frame, and then its text scrolls; OK stays in view either way.
TEST_P(AideALEcran, FitsTheScreenOrScrolls) {
    const CasEcran& cas = GetParam();
    DialogueAide aide;
    aide.Preparer(cas.langue);
    aide.Ajuster(cas.disponible);
    aide.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&aide));
    EXPECT_LE(aide.frameGeometry().height(), cas.disponible.height());
    const QScrollBar* barre = aide.Defilement->verticalScrollBar();
    const QWidget* texte = aide.Defilement->widget();
    if (barre->maximum() > 0) {
        EXPECT_TRUE(barre->isVisible());
    } else {
        EXPECT_LE(texte->height(), aide.Defilement->viewport()->height());
    }
    // On a tall screen, the whole text at once.
    if (cas.disponible.height() >= 1000) {
        EXPECT_EQ(barre->maximum(), 0);
    }
    aide.close();
}

INSTANTIATE_TEST_SUITE_P(
    Joueur, AideALEcran,
    testing::Values(
        // 1600 x 1200 at twice the scale, less a panel.
        CasEcran{"FrenchTwiceOn1600x1200", LangueFrancais, QRect(0, 0, 800, 570)},
        CasEcran{"EnglishTwiceOn1600x1200", LangueAnglais, QRect(0, 0, 800, 570)},
        CasEcran{"FrenchOn1920x1200", LangueFrancais, QRect(0, 0, 1920, 1170)}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasRappel {
    const char* nom;
    int couches; // cells with a layer on the board
    int delai;   // ms without a swap before the reminder
    bool visible;
};
void PrintTo(const CasRappel& c, std::ostream* os) { *os << c.nom; }

class RappelDesCouches : public testing::TestWithParam<CasRappel> {};

// After a swap (here one that is refused) the reminder shows at rest when
// few cells are left to clear, or once the delay has run out; the next swap
// takes it away.
TEST_P(RappelDesCouches, ShowsOnTheLastCellsOrAfterADelayAndGoesAtTheNextSwap) {
    const CasRappel& cas = GetParam();
    ReglagesTemporaires reglages{{"Langue", LangueAnglais}, {"Rapide", 1}, {"Niveau_v1-1", 4}};
    TForm1 fenetre(reglages.Registre());
    fenetre.Rappel().DelaiRappel = cas.delai;
    MontrerEtAttendreRepos(fenetre);
    Jeu& jeu = fenetre.Partie();
    auto* boite = Controle<BoitePeinture>(fenetre, "PbxJeu");
    RemplirSansLigne(jeu);
    // One swap left to play, away from the rest: (16, 6) with (17, 6).
    Poser(jeu, {"15 15 16 15"}, 14, 6);
    for (int i = 0; i < cas.couches; ++i)
        Modifier(jeu).Plateau[1 + 3 * i][2] = jeu.Etat().Plateau[1 + 3 * i][2].Code() + 10;
    jeu.CalculerLstCoups();
    ASSERT_EQ(jeu.Etat().LstCoups.size(), 1u);

    const auto refuser = [&] {
        // Two neighbours in row 12 whose exchange makes no line.
        fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(9), YDeLigne(12));
        fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(10), YDeLigne(12));
    };
    refuser();
    ASSERT_TRUE(jeu.MoulinageEnCours());
    EXPECT_FALSE(boite->RappelVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !jeu.MoulinageEnCours(); }, 10000));
    if (cas.visible) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return boite->RappelVisible(); }, 10000));
        // A board left alone goes still: the beats end, the ring stays.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boite->RappelBat(); }, 30000));
        EXPECT_TRUE(boite->RappelVisible());
        refuser();
        EXPECT_FALSE(boite->RappelVisible());
    } else {
        EXPECT_FALSE(boite->RappelVisible());
    }
    fenetre.close();
}

INSTANTIATE_TEST_SUITE_P(Joueur, RappelDesCouches,
                         testing::Values(CasRappel{"FourCellsLeft", 4, 20000, true},
                                         CasRappel{"FiveCellsLeft", 5, 20000, false},
                                         CasRappel{"FiveCellsAfterTheDelay", 5, 30, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The ring pulses between a faint and a full strength, and comes back to it;
// after its last beat it stays at full strength.
TEST(Joueur, TheReminderPulsesBetweenFaintAndFullThenHoldsFull) {
    constexpr int duree = BoitePeinture::DureePouls;
    EXPECT_DOUBLE_EQ(BoitePeinture::IntensiteRappel(0), 1.0);
    EXPECT_NEAR(BoitePeinture::IntensiteRappel(duree / 2), 0.35, 1e-9);
    EXPECT_DOUBLE_EQ(BoitePeinture::IntensiteRappel(duree), 1.0);
    EXPECT_NEAR(BoitePeinture::IntensiteRappel(duree + duree / 2), 0.35, 1e-9);
    for (int ms = 0; ms < BoitePeinture::NbPouls * duree; ms += 10) {
        EXPECT_GE(BoitePeinture::IntensiteRappel(ms), 0.35);
        EXPECT_LE(BoitePeinture::IntensiteRappel(ms), 1.0);
    }
    for (int ms :
         {BoitePeinture::NbPouls * duree, BoitePeinture::NbPouls * duree + duree / 2, 100 * duree})
        EXPECT_DOUBLE_EQ(BoitePeinture::IntensiteRappel(ms), 1.0);
}

} // namespace
} // namespace kwintel::test
