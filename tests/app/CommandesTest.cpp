// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands that came after the first version: restarting a
// level, the question before F2 throws progress away, the language and sound
// options, quitting by Ctrl+Q, the help dialog, and keyboard play.
#include "Aides.h"

#include "Aide.h"
#include "BoitePeinture.h"
#include "Sons.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace kwintel::test {
namespace {

// The board of level 4 once it rests, with one cell changed by hand so a
// fresh start of the level shows.
struct Niveau4 {
    // The settings are filled in before the window exists, so it starts directly on level 4 in the
    // wanted language and the tests never have to play up to that level.
    explicit Niveau4(int32_t langue)
        : reglages{{"Niveau_v1-1", 4}, {"Rapide", 1}, {"Langue", langue}},
          fenetre(reglages.Registre()) {
        MontrerEtAttendreRepos(fenetre);
        // The mark goes in only once the board rests, since a fill still running could write over
        // it. Tests then read this cell: 77 means the board was left alone, any other value means
        // the level was filled again.
        Modifier(fenetre.Partie()).Plateau[1][1] = 77;
    }
    Jeu& jeu() { return fenetre.Partie(); }
    // Declared before the window on purpose: members are built in this order and destroyed in
    // reverse, so the settings exist before the window reads them and outlive it.
    ReglagesTemporaires reglages;
    TForm1 fenetre;
};

// One answer to the question in one language. The name becomes the test's suffix, so it must be
// unique and made of letters and digits only.
struct CasQuestion {
    const char* nom;
    int32_t langue;
    bool oui;
    const char* texteOui;
    const char* texteNon;
};
// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of the struct's raw bytes.
void PrintTo(const CasQuestion& c, std::ostream* os) { *os << c.nom; }

class QuestionF2 : public testing::TestWithParam<CasQuestion> {};

// Each case starts from the marked level 4, presses F2, checks the box's wording and clicks one
// answer. The level number and the marked cell then tell whether the game started over.
TEST_P(QuestionF2, AboveLevelOneF2AsksAndOnlyYesStartsOver) {
    const CasQuestion& cas = GetParam();
    Niveau4 partie(cas.langue);
    // The first function opens the dialog and the second receives it. The box has to be answered
    // in the second one, because a modal dialog holds up the key press that opened it.
    AvecLeModal(
        [&] { QTest::keyClick(&partie.fenetre, Qt::Key_F2); },
        [&](QWidget* modal) {
            auto* boite = qobject_cast<QMessageBox*>(modal);
            // A failed ASSERT inside a lambda leaves only the lambda. It prevents a null
            // dereference here, but the checks after the call still run.
            ASSERT_NE(boite, nullptr);
            EXPECT_EQ(boite->windowTitle(), QStringLiteral("Kwintel"));
            // Only the digit of the current level is looked for, so one check serves both
            // languages.
            EXPECT_TRUE(boite->text().contains(QLatin1Char('4')));
            EXPECT_EQ(boite->button(QMessageBox::Yes)->text(), QString::fromUtf8(cas.texteOui));
            EXPECT_EQ(boite->button(QMessageBox::No)->text(), QString::fromUtf8(cas.texteNon));
            boite->button(cas.oui ? QMessageBox::Yes : QMessageBox::No)->click();
        });
    // Yes drops from level 4 to level 1 and the mark is gone; No must leave the level, the mark
    // and the idle state exactly as they were.
    if (cas.oui) {
        EXPECT_EQ(partie.jeu().Etat().Niveau, 1);
        EXPECT_NE(partie.jeu().Etat().Plateau[1][1], 77);
    } else {
        EXPECT_EQ(partie.jeu().Etat().Niveau, 4);
        EXPECT_EQ(partie.jeu().Etat().Plateau[1][1], 77);
        EXPECT_FALSE(partie.jeu().MoulinageEnCours());
    }
    partie.fenetre.close();
}

// Both languages are crossed with both answers; Langue 1 is French and 2 is English. The
// ampersands belong to the expected button texts, as they mark the mnemonics.
INSTANTIATE_TEST_SUITE_P(Commandes, QuestionF2,
                         testing::Values(CasQuestion{"FrenchYes", 1, true, "&Oui", "&Non"},
                                         CasQuestion{"FrenchNo", 1, false, "&Oui", "&Non"},
                                         CasQuestion{"EnglishYes", 2, true, "&Yes", "&No"},
                                         CasQuestion{"EnglishNo", 2, false, "&Yes", "&No"}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Commandes, OnLevelOneF2StartsOverWithoutAsking) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 1}, {"Rapide", 1}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    bool demande = false;
    // An unexpected question would block the key press below for good. This timer also fires
    // inside a dialog's own event loop, so it notes the question and closes it, and the test fails
    // instead of hanging.
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (QWidget* modal = DialogueOuvert()) {
            demande = true;
            modal->close();
        }
    });
    // Must run before the key press, which does not return while a dialog is open.
    guet.start(10);
    QTest::keyClick(&fenetre, Qt::Key_F2); // returns after the level's one-second look
    EXPECT_FALSE(demande);
    EXPECT_EQ(fenetre.Partie().Etat().Niveau, 1);
    // The level was 1 before as well, so the level number alone would also pass if F2 did nothing.
    // The start in progress is the real proof.
    EXPECT_TRUE(fenetre.Partie().Etat().InitNiveauEnCours);
    fenetre.close();
}

TEST(Commandes, RestartLevelStartsTheSameLevelAfreshUnlessBusy) {
    Niveau4 partie(2);
    QAction* recommencer = Controle<QAction>(partie.fenetre, "MnuRecommencerNiveau");
    EXPECT_EQ(recommencer->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));

    // Busy: nothing at all.
    Minuteries(partie.jeu()).TmrDescente.SetEnabled(true);
    // The descent timer, switched on by hand, stands for a game in motion. The mark must survive
    // the shortcut and no level start may begin.
    QTest::keyClick(&partie.fenetre, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(partie.jeu().Etat().Plateau[1][1], 77);
    EXPECT_FALSE(partie.jeu().Etat().InitNiveauEnCours);
    Minuteries(partie.jeu()).TmrDescente.SetEnabled(false);

    // At rest: the level's layout again, filled afresh, same level.
    QTest::keyClick(&partie.fenetre, Qt::Key_R, Qt::ControlModifier);
    // The new fill runs on timers, so the test waits for the game to settle, for 20 s at most. Had
    // the shortcut done nothing, the wait would end at once and the 77 check would fail.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !partie.jeu().MoulinageEnCours(); }, 20000));
    EXPECT_EQ(partie.jeu().Etat().Niveau, 4);
    EXPECT_NE(partie.jeu().Etat().Plateau[1][1], 77);
    EXPECT_EQ(partie.fenetre.windowTitle(), QStringLiteral("Kwintel [level 4]"));
    partie.fenetre.close();
}

TEST(Commandes, CtrlQQuits) {
    ReglagesTemporaires reglages;
    TForm1 fenetre(reglages.Registre());
    fenetre.show();
    fenetre.activateWindow();
    // Keyboard shortcuts are matched against the active window, so the key is sent only after
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    QTest::keyClick(&fenetre, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fenetre.isVisible(); }, 5000));
}

TEST(Commandes, LanguageMenuSwitchesAtOnceAndIsStored) {
    // Starts in French so that the change to English, and the value stored at the end, both differ
    // from the initial state.
    ReglagesTemporaires reglages{{"Langue", 1}};
    {
        TForm1 fenetre(reglages.Registre());
        EXPECT_TRUE(Controle<QAction>(fenetre, "MnuLangueFrancais")->isChecked());
        Controle<QAction>(fenetre, "MnuLangueAnglais")->trigger();
        EXPECT_EQ(fenetre.Langue(), 2);
        EXPECT_EQ(SansMnemonique(Controle<QMenu>(fenetre, "MnuJeu")->title()),
                  QStringLiteral("Game"));
        EXPECT_EQ(SansMnemonique(Controle<QAction>(fenetre, "MnuRecommencerNiveau")->text()),
                  QStringLiteral("Restart level"));
        EXPECT_EQ(SansMnemonique(Controle<QMenu>(fenetre, "MnuLangue")->title()),
                  QStringLiteral("Language"));
        // The About dialog is never opened here, yet its title must already have changed.
        EXPECT_EQ(Controle<QDialog>(fenetre, "Form2")->windowTitle(),
                  QStringLiteral("About Kwintel"));
        EXPECT_TRUE(Controle<QAction>(fenetre, "MnuLangueAnglais")->isChecked());
        EXPECT_FALSE(Controle<QAction>(fenetre, "MnuLangueFrancais")->isChecked());
        // Going back to French shows that the switch works both ways within one window.
        Controle<QAction>(fenetre, "MnuLangueFrancais")->trigger();
        EXPECT_EQ(SansMnemonique(Controle<QAction>(fenetre, "MnuSon")->text()),
                  QStringLiteral("Son"));
        // English is chosen last so that the stored value must be 2; ending on French would leave
        // the initial 1 and prove nothing about storage.
        Controle<QAction>(fenetre, "MnuLangueAnglais")->trigger();
    }
    EXPECT_EQ(reglages.Lire("Langue"), QStringLiteral("2"));
}

TEST(Commandes, SoundIsOnByDefaultAndItsMarkIsStored) {
    // No value is given for the sound, so the first window shows the default.
    ReglagesTemporaires reglages;
    {
        TForm1 fenetre(reglages.Registre());
        QAction* son = Controle<QAction>(fenetre, "MnuSon");
        EXPECT_TRUE(son->isCheckable());
        EXPECT_TRUE(son->isChecked());
        EXPECT_TRUE(fenetre.Sonorisation().EstActif());
        son->trigger();
        EXPECT_FALSE(son->isChecked());
        EXPECT_FALSE(fenetre.Sonorisation().EstActif());
    }
    EXPECT_EQ(reglages.Lire("Son"), QStringLiteral("0"));
    // The first window is gone by now. A second one on the same settings must read the stored 0
    // and start silent, both in its menu and in its player.
    TForm1 fenetre(reglages.Registre());
    EXPECT_FALSE(Controle<QAction>(fenetre, "MnuSon")->isChecked());
    EXPECT_FALSE(fenetre.Sonorisation().EstActif());
}

TEST(Commandes, F1ShowsTheHelpWithTheLegendDrawnByTheBoardsRenderer) {
    ReglagesTemporaires reglages{{"Langue", 2}};
    TForm1 fenetre(reglages.Registre());
    fenetre.show();
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    AvecLeModal([&] { QTest::keyClick(&fenetre, Qt::Key_F1); },
                [&](QWidget* modal) {
                    auto* aide = dynamic_cast<DialogueAide*>(modal);
                    ASSERT_NE(aide, nullptr);
                    EXPECT_EQ(aide->windowTitle(), QStringLiteral("How to play"));
                    for (QLabel* image : aide->Images) {
                        const QImage dessin = image->pixmap().toImage();
                        ASSERT_FALSE(dessin.isNull());
                        // The logical size is the pixel size divided by the pixel ratio, so 40 by
                        // 40 also holds on a 2x screen, where the picture has 80 by 80 pixels.
                        EXPECT_EQ(dessin.deviceIndependentSize().toSize(), QSize(40, 40));
                        // Opaque, as every cell of the board is.
                        EXPECT_EQ(qAlpha(dessin.pixel(2, 2)), 255);
                        EXPECT_TRUE(image->isVisible());
                    }
                    // Escape closes the dialog, which lets the F1 key press return.
                    QTest::keyClick(aide, Qt::Key_Escape);
                });
}

TEST(Commandes, TheLegendShowsSixDifferentCells) {
    // Pictures are compared by content, each pair once: six cells give 15 comparisons.
    const auto images = DessinerLegende(1);
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << CodesLegende[i] << " and " << CodesLegende[j];
    // At 2x the same cells, drawn from the @2x artwork.
    const auto doubles = DessinerLegende(2);
    // Size counts device pixels: 40 logical pixels at ratio 2 make 80.
    EXPECT_EQ(doubles[0].size(), QSize(80, 80));
    EXPECT_EQ(doubles[0].devicePixelRatio(), 2);
}

// ---- Keyboard play in the window ----------------------------------------------

TEST(Commandes, ArrowsAndSpaceSwapOnTheBoardAndTheMouseHidesTheCursor) {
    ReglagesTemporaires reglages{{"Rapide", 1}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    Jeu& jeu = fenetre.Partie();
    RemplirSansLigne(jeu);
    auto* boite = Controle<BoitePeinture>(fenetre, "PbxJeu");
    // The keys below are sent straight to the board, so this check is what shows that a player's
    // keys would land there without a click first.
    EXPECT_EQ(QApplication::focusWidget(), boite);

    QTest::keyClick(boite, Qt::Key_Down); // shows the cursor at (10, 7)
    EXPECT_EQ(fenetre.Touches().Position(), (PointCase{10, 7}));
    QTest::keyClick(boite, Qt::Key_Space);
    EXPECT_EQ(jeu.Etat().Selection, (PointCase{10, 7}));
    QTest::keyClick(boite, Qt::Key_Escape);
    EXPECT_FALSE(jeu.Etat().Selection.EstDefini());
    // Return selects (10, 7), Right moves the cursor to (11, 7) and the keypad's Enter asks for
    // the swap. Qt gives Return and Enter different key codes, so both are tried.
    QTest::keyClick(boite, Qt::Key_Return);
    QTest::keyClick(boite, Qt::Key_Right);
    QTest::keyClick(boite, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(jeu.TmrRotation().Enabled());
    // The swap's ends carry more than a position, so column and row are copied into a plain cell
    // for the comparison.
    EXPECT_EQ((PointCase{jeu.Etat().RotOrig.Colonne, jeu.Etat().RotOrig.Ligne}),
              (PointCase{10, 7}));
    EXPECT_EQ((PointCase{jeu.Etat().RotDest.Colonne, jeu.Etat().RotDest.Ligne}),
              (PointCase{11, 7}));

    QTest::mouseMove(boite, Centre(3, 3));
    EXPECT_FALSE(fenetre.Touches().Visible());
    fenetre.close();
}

} // namespace
} // namespace kwintel::test
