// SPDX-License-Identifier: GPL-3.0-or-later
// The window for those who use the keyboard's menus or a screen reader: every
// menu and item has its own Alt letter in both languages, and what is drawn
// rather than written (the board, the banner, the levels window's cells)
// says what it shows through Qt's accessibility interface, as does every
// button of the dialogs.
#include "Aides.h"

#include "Aide.h"
#include "FenetreNiveaux.h"
#include "Langue.h"
#include "LigneEtat.h"
#include "Records.h"
#include "SuiviPartie.h"

#include <QAccessible>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>

#include <set>

namespace kwintel::test {
namespace {

struct CasLangue {
    const char* nom;
    int32_t langue;
    const char* plateau;      // the board's name
    const char* ligne;        // the status line's name
    const char* debutEtat;    // how the status line starts on level 1
    const char* robot;        // what it adds while the robot plays
    const char* bandeau;      // the banner's name
    const char* departNiveau; // the banner as level 1 starts
    const char* verrouille;   // level 9 in the levels window
    const char* sansRecord;   // level 3
    const char* record;       // level 2: 1 swap in 0:50
    const char* enCours;      // the level in play's description
    const char* fermer;       // the levels window's button
    const char* precedent;    // the debug strip's "<"
    const char* niveau7;      // ... "07"
    const char* victoireLue;  // the level-won banner, as read
    QKeySequence menuOptions; // Alt and the Options menu's letter
    Qt::Key jeuRapide;        // the fast game's letter in it
};
void PrintTo(const CasLangue& c, std::ostream* os) { *os << c.nom; }

const CasLangue Francais{"French",
                         LangueFrancais,
                         "Plateau de jeu",
                         "État de la partie",
                         "Niveau 1 sur 31",
                         "le robot joue",
                         "Annonce",
                         "Niveau 1 — effacez les cases grises",
                         "Niveau 9, verrouillé",
                         "Niveau 3, pas encore de record",
                         "Niveau 2, record de 1 coup en 0:50, 3 étoiles",
                         "Le niveau en cours",
                         "Fermer",
                         "Niveau précédent",
                         "Aller au niveau 7",
                         "Niveau 4 terminé en 23 coups\n2 étoiles, en 1:05",
                         QKeySequence(Qt::ALT | Qt::Key_O),
                         Qt::Key_R};
const CasLangue Anglais{"English",
                        LangueAnglais,
                        "Game board",
                        "Game status",
                        "Level 1 of 31",
                        "robot playing",
                        "Announcement",
                        "Level 1 — clear the grey cells",
                        "Level 9, locked",
                        "Level 3, no record yet",
                        "Level 2, record of 1 swap in 0:50, 3 stars",
                        "The level in play",
                        "Close",
                        "Previous level",
                        "Go to level 7",
                        "Level 4 cleared in 23 swaps\n2 stars, in 1:05",
                        QKeySequence(Qt::ALT | Qt::Key_O),
                        Qt::Key_F};

QString Texte(const char* utf8) { return QString::fromUtf8(utf8); }

class Accessibilite : public testing::TestWithParam<CasLangue> {
protected:
    ReglagesTemporaires reglages{{"Langue", GetParam().langue}, {"Rapide", 1}};
};

// The letters of one menu, read from the real menus as Qt reads them: each
// shown item has one, and no two share it.
testing::AssertionResult LettresDistinctes(const QList<QAction*>& actions, const QString& menu) {
    std::set<QKeySequence> vues;
    for (const QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible()) continue;
        const QKeySequence lettre = QKeySequence::mnemonic(action->text());
        if (lettre.isEmpty())
            return testing::AssertionFailure()
                   << menu.toStdString() << ": no Alt letter on " << action->text().toStdString();
        if (!vues.insert(lettre).second)
            return testing::AssertionFailure()
                   << menu.toStdString() << ": " << lettre.toString().toStdString() << " twice";
    }
    if (vues.empty()) return testing::AssertionFailure() << menu.toStdString() << " is empty";
    return testing::AssertionSuccess();
}

TEST_P(Accessibilite, EveryMenuHasItsOwnAltLettersAndTheyOpenAndChoose) {
    TForm1 fenetre(reglages.Registre());
    QMenuBar* barre = fenetre.menuBar();
    EXPECT_TRUE(LettresDistinctes(barre->actions(), QStringLiteral("menu bar")));
    int menus = 0;
    for (QMenu* menu : barre->findChildren<QMenu*>()) {
        ++menus;
        EXPECT_TRUE(LettresDistinctes(menu->actions(), SansMnemonique(menu->title())));
    }
    EXPECT_GE(menus, 4); // Game, Options, its Language, "?"

    // Alt and the letter open the menu; the item's letter then chooses it.
    // The function key does the same as ever.
    MontrerEtAttendreRepos(fenetre);
    QMenu* options = Controle<QMenu>(fenetre, "MnuOptions");
    QAction* rapide = Controle<QAction>(fenetre, "MnuJeuRapide");
    ASSERT_TRUE(rapide->isChecked());
    QTest::keySequence(&fenetre, GetParam().menuOptions);
    ASSERT_TRUE(QTest::qWaitFor([&] { return options->isVisible(); }, 5000));
    QTest::keyClick(options, GetParam().jeuRapide);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !options->isVisible(); }, 5000));
    EXPECT_FALSE(rapide->isChecked());
    QTest::keyClick(&fenetre, Qt::Key_F10);
    EXPECT_TRUE(rapide->isChecked());
    fenetre.close();
}

// The board is drawn, not written: its name says what it is and its
// description is the status line's text, following every change of it and
// of the language. The status line and the banner are named too, the banner
// read out as the notification it is. Qt hands no accessibility event on
// without a platform bridge, and the offscreen platform has none, so the
// Alert the banner sends as it shows is not seen here: its role, which
// readers announce on showing, and its text are.
TEST_P(Accessibilite, TheBoardTheStatusLineAndTheBannerSayWhatTheyShow) {
    const CasLangue& cas = GetParam();
    TForm1 fenetre(reglages.Registre());
    // The level's goal stays on the banner while the test reads it.
    fenetre.Suivi().DureeDepart = 600'000;
    MontrerEtAttendreRepos(fenetre);
    auto* plateau = Controle<BoitePeinture>(fenetre, "PbxJeu");
    auto* ligne = Controle<LigneEtat>(fenetre, "LigneStatut");
    auto* bandeau = Controle<Bandeau>(fenetre, "BandeauNiveau");

    EXPECT_EQ(TexteAccessible(plateau, QAccessible::Name), Texte(cas.plateau));
    EXPECT_EQ(TexteAccessible(ligne, QAccessible::Name), Texte(cas.ligne));
    EXPECT_TRUE(ligne->text().startsWith(Texte(cas.debutEtat))) << ligne->text().toStdString();
    EXPECT_EQ(TexteAccessible(plateau, QAccessible::Description), ligne->text());
    EXPECT_EQ(TexteAccessible(ligne, QAccessible::Description), ligne->text());

    QAction* robot = Controle<QAction>(fenetre, "MnuRobot");
    robot->setChecked(true);
    EXPECT_TRUE(ligne->text().endsWith(Texte(cas.robot)));
    EXPECT_EQ(TexteAccessible(plateau, QAccessible::Description), ligne->text());
    robot->setChecked(false);
    EXPECT_FALSE(ligne->text().endsWith(Texte(cas.robot)));
    EXPECT_EQ(TexteAccessible(plateau, QAccessible::Description), ligne->text());

    // The level's goal, shown as the level started.
    ASSERT_TRUE(bandeau->isVisible());
    QAccessibleInterface* annonce = QAccessible::queryAccessibleInterface(bandeau);
    ASSERT_NE(annonce, nullptr);
    EXPECT_EQ(annonce->role(), QAccessible::Notification);
    EXPECT_FALSE(annonce->state().invisible);
    EXPECT_EQ(annonce->text(QAccessible::Name), Texte(cas.bandeau));
    EXPECT_EQ(annonce->text(QAccessible::Description), Texte(cas.departNiveau));

    // In the other language, everything at once.
    const bool francais = cas.langue == LangueFrancais;
    const CasLangue& autre = francais ? Anglais : Francais;
    Controle<QAction>(fenetre, francais ? "MnuLangueAnglais" : "MnuLangueFrancais")->trigger();
    EXPECT_EQ(TexteAccessible(plateau, QAccessible::Name), Texte(autre.plateau));
    EXPECT_EQ(TexteAccessible(ligne, QAccessible::Name), Texte(autre.ligne));
    EXPECT_TRUE(ligne->text().startsWith(Texte(autre.debutEtat)));
    EXPECT_EQ(TexteAccessible(plateau, QAccessible::Description), ligne->text());
    EXPECT_EQ(TexteAccessible(bandeau, QAccessible::Name), Texte(autre.bandeau));
    EXPECT_EQ(TexteAccessible(bandeau, QAccessible::Description), Texte(autre.departNiveau));
    fenetre.close();
}

// A level won shows its stars as signs; a reader says them in words.
TEST_P(Accessibilite, TheLevelWonBannerReadsItsStarsInWords) {
    const CasLangue& cas = GetParam();
    Victoire victoire;
    victoire.Niveau = 4;
    victoire.Coups = 23;
    victoire.TempsMs = 65'000;
    victoire.Avant = Record{30, 90'000};
    victoire.Etoiles = 2;
    const QString montre = TexteBandeauVictoire(victoire, cas.langue);
    const QString lu = TexteBandeauVictoire(victoire, cas.langue, true);
    EXPECT_TRUE(montre.contains(TexteEtoiles(2)));
    EXPECT_EQ(lu, Texte(cas.victoireLue));

    QWidget plateau;
    plateau.resize(760, 520);
    auto* bandeau = new Bandeau(&plateau);
    bandeau->setAccessibleName(Texte(cas.bandeau));
    bandeau->Montrer(montre, 0, lu);
    EXPECT_EQ(bandeau->Texte(), montre);
    EXPECT_EQ(TexteAccessible(bandeau, QAccessible::Description), lu);
    // Said again, the same way, when it changes where it stands.
    bandeau->Changer(TexteBandeau(4, cas.langue));
    EXPECT_EQ(TexteAccessible(bandeau, QAccessible::Description), TexteBandeau(4, cas.langue));
}

// Each level of the levels window says its number and either that it is
// locked or its record with its stars; a reader reaches them all from the
// window, and its Close button.
TEST_P(Accessibilite, TheLevelsWindowSaysEachLevelAndItsRecord) {
    const CasLangue& cas = GetParam();
    Records records;
    records.Definir(2, Record{1, 50'000});
    FenetreNiveaux niveaux;
    niveaux.Preparer(records, 5, 5, cas.langue);

    EXPECT_EQ(TexteAccessible(niveaux.Case(2), QAccessible::Name), Texte(cas.record));
    EXPECT_EQ(TexteAccessible(niveaux.Case(3), QAccessible::Name), Texte(cas.sansRecord));
    EXPECT_EQ(TexteAccessible(niveaux.Case(9), QAccessible::Name), Texte(cas.verrouille));
    QAccessibleInterface* verrouille = QAccessible::queryAccessibleInterface(niveaux.Case(9));
    ASSERT_NE(verrouille, nullptr);
    EXPECT_TRUE(verrouille->state().disabled);
    EXPECT_EQ(TexteAccessible(niveaux.Case(5), QAccessible::Description), Texte(cas.enCours));
    EXPECT_NE(TexteAccessible(niveaux.Case(3), QAccessible::Description), Texte(cas.enCours));

    // From the window down, as a reader walks it.
    QStringList noms;
    std::function<void(QAccessibleInterface*)> parcourir = [&](QAccessibleInterface* i) {
        if (!i) return;
        noms << i->text(QAccessible::Name);
        for (int n = 0; n < i->childCount(); ++n) parcourir(i->child(n));
    };
    parcourir(QAccessible::queryAccessibleInterface(&niveaux));
    EXPECT_TRUE(noms.contains(Texte(cas.record)));
    EXPECT_TRUE(noms.contains(Texte(cas.verrouille)));
    EXPECT_TRUE(noms.contains(Texte(cas.fermer)));
    EXPECT_TRUE(BoutonsNommes(niveaux));
}

// Every button of every dialog has a name a reader can say; the debug
// strip's, whose captions are signs and numbers, say what they do.
TEST_P(Accessibilite, EveryDialogButtonHasAName) {
    const CasLangue& cas = GetParam();
    TForm1 fenetre(reglages.Registre());
    EXPECT_TRUE(BoutonsNommes(*Controle<TForm2>(fenetre, "Form2")));
    DialogueAide aide;
    aide.Preparer(cas.langue);
    EXPECT_TRUE(BoutonsNommes(aide));

    Controle<QAction>(fenetre, "MnuDebug")->trigger();
    EXPECT_EQ(TexteAccessible(Controle<QPushButton>(fenetre, "BtnTricheNiveauPrecedent"),
                              QAccessible::Name),
              Texte(cas.precedent));
    EXPECT_EQ(
        TexteAccessible(Controle<QPushButton>(fenetre, "BtnTricheNiveau07"), QAccessible::Name),
        Texte(cas.niveau7));
    for (const char* nom : {"BtnTricheAccelerer", "BtnTricheRalentir"})
        EXPECT_FALSE(TexteAccessible(Controle<QPushButton>(fenetre, nom), QAccessible::Description)
                         .isEmpty())
            << nom;
    EXPECT_TRUE(BoutonsNommes(fenetre));
    Controle<QAction>(fenetre, "MnuDebug")->trigger();
}

// The question of F2 above level 1: Yes and No, named without their "&".
TEST_P(Accessibilite, TheNewGameQuestionsButtonsAreNamed) {
    ReglagesTemporaires reglages3{{"Langue", GetParam().langue}, {"Niveau_v1-1", 3}};
    TForm1 fenetre(reglages3.Registre());
    MontrerEtAttendreRepos(fenetre);
    AvecLeModal([&] { Controle<QAction>(fenetre, "MnuNouvellePartie")->trigger(); },
                [&](QWidget* modal) {
                    auto* question = qobject_cast<QMessageBox*>(modal);
                    ASSERT_NE(question, nullptr);
                    EXPECT_TRUE(BoutonsNommes(*question));
                    EXPECT_EQ(
                        TexteAccessible(question->button(QMessageBox::Yes), QAccessible::Name),
                        SansMnemonique(question->button(QMessageBox::Yes)->text()));
                    question->button(QMessageBox::No)->click();
                });
    EXPECT_EQ(fenetre.Partie().Etat().Niveau, 3);
    fenetre.close();
}

INSTANTIATE_TEST_SUITE_P(Langues, Accessibilite, testing::Values(Francais, Anglais),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Accessibilite, TheMnemonicComesOutOfACaptionShownAsATitle) {
    EXPECT_EQ(SansMnemonique(QStringLiteral("&How to play")), QStringLiteral("How to play"));
    EXPECT_EQ(SansMnemonique(QStringLiteral("N&iveaux…")), QStringLiteral("Niveaux…"));
    EXPECT_EQ(SansMnemonique(QStringLiteral("Rock && roll")), QStringLiteral("Rock & roll"));
    EXPECT_EQ(SansMnemonique(QStringLiteral("&?")), QStringLiteral("?"));
    EXPECT_EQ(SansMnemonique(QStringLiteral("end&")), QStringLiteral("end"));
}

} // namespace
} // namespace kwintel::test
