// SPDX-License-Identifier: GPL-3.0-or-later
// The game in progress survives the window: closed at rest, the next window
// shows the same board, status line, counts and record clock, and plays on;
// a new start of any kind forgets it; a file the game cannot take back is set
// aside with one line and the level starts as it always has.
#include "Aides.h"

#include "EtatPartie.h"
#include "HoteVirtuel.h"
#include "LigneEtat.h"

#include <QElapsedTimer>
#include <QMessageBox>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace kwintel::test {
namespace {

namespace fs = std::filesystem;

fs::path CheminPartieDe(const ReglagesTemporaires& reglages) {
    return fs::path(QFile::encodeName(reglages.Chemin()).toStdString()).parent_path() /
           "partie.txt";
}

std::string LireFichier(const fs::path& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(flux), {}};
}

// One of the swaps the board offers, played as the player clicks it; waits
// for the turn to end.
void JouerUnCoup(TForm1& fenetre) {
    ASSERT_FALSE(fenetre.Partie().Etat().LstCoups.empty());
    const Coup coup = fenetre.Partie().Etat().LstCoups.back();
    Souris& souris = fenetre.Pointeur();
    souris.PbxJeuMouseDown(XDeColonne(coup.Colonne), YDeLigne(coup.Ligne));
    souris.PbxJeuMouseDown(XDeColonne(coup.ColonneDestination()),
                           YDeLigne(coup.LigneDestination()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre.Partie().MoulinageEnCours(); }, 20000));
}

struct Vue {
    TPlateau plateau{};
    std::vector<Coup> coups;
    QString ligne;
    QString titre;
    int32_t coupsJoues = 0;
    int64_t tempsJoue = 0;
};

Vue Regarder(TForm1& fenetre) {
    return {fenetre.Partie().Etat().Plateau,
            fenetre.Partie().Etat().LstCoups,
            Controle<LigneEtat>(fenetre, "LigneStatut")->text(),
            fenetre.windowTitle(),
            fenetre.SuiviDesRecords().CoupsJoues(),
            fenetre.SuiviDesRecords().TempsJoue()};
}

// A window on level `niveau` whose player made `coups` swaps, then closed.
Vue JouerPuisFermer(ReglagesTemporaires& reglages, int coups) {
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    for (int i = 0; i < coups; ++i) JouerUnCoup(fenetre);
    const Vue vue = Regarder(fenetre);
    fenetre.close();
    return vue;
}

TEST(Reprendre, TheNextWindowShowsTheBoardTheLineAndTheClockAsTheyWereAndPlaysOn) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 4}, {"Rapide", 1}, {"Langue", 2}};
    const Vue avant = JouerPuisFermer(reglages, 3);
    ASSERT_EQ(avant.coupsJoues, 3);
    ASSERT_TRUE(fs::exists(CheminPartieDe(reglages)));

    QElapsedTimer montre;
    montre.start();
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    const Vue apres = Regarder(fenetre);
    EXPECT_EQ(apres.plateau, avant.plateau);
    EXPECT_EQ(apres.coups, avant.coups);
    EXPECT_EQ(apres.ligne, avant.ligne);
    EXPECT_EQ(apres.titre, avant.titre);
    EXPECT_EQ(apres.coupsJoues, avant.coupsJoues);
    // The record clock goes on from where it stood, not from 0 and not
    // counting the time the game was closed.
    EXPECT_GE(apres.tempsJoue, avant.tempsJoue);
    EXPECT_LE(apres.tempsJoue, avant.tempsJoue + montre.elapsed() + 1);
    EXPECT_EQ(fenetre.Partie().Etat().Niveau, 4);
    // No level start ran: the restored board is played on at once.
    JouerUnCoup(fenetre);
    EXPECT_EQ(fenetre.SuiviDesRecords().CoupsJoues(), avant.coupsJoues + 1);
}

TEST(Reprendre, AWinAfterTheResumeWeighsTheWholeLevel) {
    // Level 4: two swaps leave most of its layers.
    ReglagesTemporaires reglages{{"Niveau_v1-1", 4}, {"Rapide", 1}};
    const Vue avant = JouerPuisFermer(reglages, 2);
    ASSERT_EQ(avant.coupsJoues, 2);

    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    PlateauAUnCoupDeLaVictoire(fenetre.Partie());
    fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(GagneA.Colonne), YDeLigne(GagneA.Ligne));
    fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(GagneB.Colonne), YDeLigne(GagneB.Ligne));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fenetre.SuiviDesRecords().DerniereVictoire() != nullptr; }, 20000));
    const Victoire victoire = *fenetre.SuiviDesRecords().DerniereVictoire();
    // The swaps before the close count, and so does the time played then.
    EXPECT_EQ(victoire.Coups, avant.coupsJoues + 1);
    EXPECT_GE(victoire.TempsMs, avant.tempsJoue);
    EXPECT_EQ(victoire.Niveau, 4);
    EXPECT_EQ(fenetre.LesRecords().De(4).Coups, avant.coupsJoues + 1);
}

// Whatever starts a level afresh forgets the game kept for the next run.
struct CasNouveauDepart {
    const char* nom;
    void (*commencer)(TForm1&);
};
void PrintTo(const CasNouveauDepart& c, std::ostream* os) { *os << c.nom; }

class NouveauDepart : public testing::TestWithParam<CasNouveauDepart> {};

TEST_P(NouveauDepart, RemovesTheSavedGame) {
    // Level 4: one swap leaves most of its layers.
    ReglagesTemporaires reglages{{"Niveau_v1-1", 4}, {"Rapide", 1}};
    JouerPuisFermer(reglages, 1);
    const fs::path chemin = CheminPartieDe(reglages);
    ASSERT_TRUE(fs::exists(chemin));

    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    ASSERT_TRUE(fs::exists(chemin)); // kept while the restored game goes on
    GetParam().commencer(fenetre);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fs::exists(chemin); }, 20000));
    EXPECT_FALSE(fenetre.PartieAuRepos().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Commandes, NouveauDepart,
    testing::Values(
        CasNouveauDepart{
            "F2",
            [](TForm1& f) {
                // Above level 1 the player is asked first.
                AvecLeModal(
                    [&] { Controle<QAction>(f, "MnuNouvellePartie")->trigger(); },
                    [](QWidget* question) {
                        static_cast<QMessageBox*>(question)->button(QMessageBox::Yes)->click();
                    });
            }},
        CasNouveauDepart{
            "CtrlR", [](TForm1& f) { Controle<QAction>(f, "MnuRecommencerNiveau")->trigger(); }},
        CasNouveauDepart{"LevelChosen", [](TForm1& f) { f.JouerNiveau(1); }},
        CasNouveauDepart{"LevelWon",
                         [](TForm1& f) {
                             PlateauAUnCoupDeLaVictoire(f.Partie());
                             f.Pointeur().PbxJeuMouseDown(XDeColonne(GagneA.Colonne),
                                                          YDeLigne(GagneA.Ligne));
                             f.Pointeur().PbxJeuMouseDown(XDeColonne(GagneB.Colonne),
                                                          YDeLigne(GagneB.Ligne));
                         }}),
    [](const testing::TestParamInfo<CasNouveauDepart>& info) {
        return std::string(info.param.nom);
    });

// A saved game's text for `niveau`, from a game on the virtual clock.
std::string TexteValide(int32_t niveau) {
    HoteVirtuel hote;
    Jeu jeu(hote, 3);
    jeu.Demarrer({.Niveau = niveau});
    EXPECT_TRUE(hote.JusquAuRepos(jeu));
    PartieSauvee partie;
    partie.Jeu = *jeu.Sauvegarder();
    return EcrireEtatPartie(partie);
}

struct CasFichierRefuse {
    const char* nom;
    std::string (*contenu)();
};
void PrintTo(const CasFichierRefuse& c, std::ostream* os) { *os << c.nom; }

class FichierRefuse : public testing::TestWithParam<CasFichierRefuse> {};

TEST_P(FichierRefuse, IsSetAsideWithOneLineAndTheLevelStartsAsItAlwaysHas) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 4}, {"Rapide", 1}};
    const fs::path chemin = CheminPartieDe(reglages);
    const std::string contenu = GetParam().contenu();
    std::ofstream(chemin, std::ios::binary) << contenu;

    bool debutVu = false;
    testing::internal::CaptureStderr();
    {
        TForm1 fenetre(reglages.Registre());
        fenetre.show();
        // A level start, not a restored board: its look at the empty layout.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return debutVu = debutVu || fenetre.Partie().Etat().InitNiveauEnCours; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return fenetre.Partie().Etat().Niveau == 4 && !fenetre.Partie().MoulinageEnCours();
            },
            20000));
        fenetre.close();
    }
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(debutVu);
    std::istringstream lignes(erreurs);
    int n = 0;
    for (std::string ligne; std::getline(lignes, ligne);)
        if (ligne.find("game in progress") != std::string::npos) ++n;
    EXPECT_EQ(n, 1) << erreurs;
    EXPECT_NE(erreurs.find("set aside"), std::string::npos) << erreurs;
    // Kept aside as it was, and the settings untouched by it.
    EXPECT_EQ(LireFichier(chemin.native() + ".mis-de-cote"), contenu);
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("4"));
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, FichierRefuse,
    testing::Values(CasFichierRefuse{"Empty", [] { return std::string(); }},
                    CasFichierRefuse{"Garbage",
                                     [] { return std::string("\x01\x02 not a game\n\xff"); }},
                    CasFichierRefuse{"Truncated",
                                     [] {
                                         const std::string t = TexteValide(4);
                                         return t.substr(0, t.size() - 40);
                                     }},
                    CasFichierRefuse{"OtherVersion",
                                     [] {
                                         std::string t = TexteValide(4);
                                         return t.replace(0, t.find('\n'), "kwintel-partie 99");
                                     }},
                    CasFichierRefuse{"OtherLevel", [] { return TexteValide(3); }},
                    CasFichierRefuse{"CodeOutOfRange",
                                     [] {
                                         std::string t = TexteValide(4);
                                         return t.replace(t.find("plateau\n") + 8, 1, "100");
                                     }}),
    [](const testing::TestParamInfo<CasFichierRefuse>& info) {
        return std::string(info.param.nom);
    });

TEST(Reprendre, AFifoInTheFilesPlaceIsLeftAsItIsAndTheGamePlays) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 2}, {"Rapide", 1}};
    const fs::path chemin = CheminPartieDe(reglages);
    ASSERT_EQ(::mkfifo(chemin.c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    {
        TForm1 fenetre(reglages.Registre());
        MontrerEtAttendreRepos(fenetre);
        EXPECT_EQ(fenetre.Partie().Etat().Niveau, 2);
        fenetre.close();
    }
    const std::string erreurs = testing::internal::GetCapturedStderr();
    // Neither read (it would block) nor replaced, and said so.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(chemin)));
    EXPECT_NE(erreurs.find("is left alone"), std::string::npos) << erreurs;
    EXPECT_NE(erreurs.find("could not keep the game in progress"), std::string::npos) << erreurs;
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("2"));
}

} // namespace
} // namespace kwintel::test
