// SPDX-License-Identifier: GPL-3.0-or-later
#include "Aides.h"

#include "Langue.h"
#include "Unit2.h"
#include "Version.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

namespace kwintel::test {
namespace {

// Built alone, with no main window around it, the dialog has its base size of 217 by 137. The
// later tests reach it through TForm1, where it may be wider and its controls move right by half
// the extra width: at 257 wide, a label at x 8 would stand at 28.
TEST(APropos, LaysOutItsLabelsAtTheirPlaces) {
    TForm2 dialogue;
    EXPECT_EQ(dialogue.size(), QSize(217, 137));
    // Equal minimum and maximum sizes are what keeps the user from resizing it.
    EXPECT_EQ(dialogue.minimumSize(), dialogue.maximumSize());
    EXPECT_EQ(dialogue.LabelAboutProg->geometry(), QRect(8, 22, 201, 13));
    EXPECT_EQ(dialogue.LabelAboutAuteur->geometry(), QRect(8, 52, 201, 13));
    EXPECT_EQ(dialogue.LabelAboutSite->geometry(), QRect(8, 67, 201, 13));
    EXPECT_EQ(dialogue.BtnOK->geometry(), QRect(72, 106, 73, 25));
    EXPECT_EQ(dialogue.LabelAboutProg->text(), QStringLiteral("Kwintel"));
    EXPECT_TRUE(dialogue.LabelAboutVersion->text().endsWith(QString::fromLatin1(NumeroVersion)));
    EXPECT_TRUE(dialogue.LabelAboutAuteur->text().contains(QStringLiteral("2026")));
    EXPECT_TRUE(dialogue.LabelAboutSite->Adresse().isValid());
    EXPECT_EQ(dialogue.LabelAboutSite->text(), dialogue.LabelAboutSite->Adresse().toString());
}

TEST(APropos, TheLinkUnderlinesUnderThePointerAndOpensOncePerClick) {
    TForm2 dialogue;
    dialogue.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogue));
    int ouvertures = 0;
    // Set before the click, so that the click ends in this counter.
    dialogue.LabelAboutSite->Ouvrir = [&](const QUrl& url) {
        ++ouvertures;
        EXPECT_EQ(url, dialogue.LabelAboutSite->Adresse());
    };
    QTest::mouseMove(dialogue.LabelAboutSite, QPoint(100, 6));
    EXPECT_TRUE(dialogue.LabelAboutSite->font().underline());
    // Sent straight to the label, so the check does not hang on where the pointer goes next.
    // sendEvent returns once the event is handled, and the font can be read at once.
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(dialogue.LabelAboutSite, &sortie);
    EXPECT_FALSE(dialogue.LabelAboutSite->font().underline());

    QTest::mouseClick(dialogue.LabelAboutSite, Qt::LeftButton, {}, QPoint(100, 6));
    EXPECT_EQ(ouvertures, 1);
    // Following the link must not close the dialog.
    EXPECT_TRUE(dialogue.isVisible());
    EXPECT_EQ(dialogue.LabelAboutSite->cursor().shape(), Qt::PointingHandCursor);
}

class Fermeture : public testing::TestWithParam<Qt::Key> {};

TEST_P(Fermeture, EnterAndEscapeCloseWithOk) {
    TForm2 dialogue;
    // exec() blocks in its own event loop, so the key press has to be scheduled before it and
    // arrives from inside.
    QTimer::singleShot(50, &dialogue, [&] { QTest::keyClick(&dialogue, GetParam()); });
    // -1 is neither Accepted nor Rejected, so the check below fails instead of the test waiting
    // forever.
    QTimer::singleShot(5000, &dialogue, [&] { dialogue.done(-1); }); // should it hang
    // Escape rejects a plain QDialog; here it must give the same result as Enter.
    EXPECT_EQ(dialogue.exec(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(APropos, Fermeture, testing::Values(Qt::Key_Return, Qt::Key_Escape));

TEST(APropos, NamesTheLicenceInTheGamesLanguageWithinItsBox) {
    for (const int32_t langue : {1, 2}) {
        // The language is in the settings before the window is built on them, and each pass has
        // its own file and window.
        ReglagesTemporaires reglages{{"Langue", langue}};
        TForm1 fenetre(reglages.Registre());
        const TForm2* dialogue = Controle<TForm2>(fenetre, "Form2");
        const QLabel* licence = dialogue->LabelAboutLicence;
        // In the middle of the dialog, as wide as its title needs.
        EXPECT_EQ(licence->geometry(), QRect(8 + (dialogue->width() - 217) / 2, 82, 201, 13));
        EXPECT_TRUE(licence->text().contains(QStringLiteral("GPL")))
            << licence->text().toStdString();
        EXPECT_EQ(licence->text(), TexteQt(TextesDuJeu(langue).LicenceAPropos));
        // Centred in a fixed box: a longer text would be cut at both ends.
        EXPECT_LE(licence->fontMetrics().horizontalAdvance(licence->text()), 201);
    }
    // Were both texts the same, the loop above would pass even if the language were ignored.
    EXPECT_NE(TexteQt(TextesDuJeu(1).LicenceAPropos), TexteQt(TextesDuJeu(2).LicenceAPropos));
}

// The credit line speaks the game's language and fits its box; the dialog is
// wide enough for its title beside a title bar's close box.
TEST(APropos, CreditsInTheGamesLanguageUnderATitleLeftWhole) {
    for (const int32_t langue : {1, 2}) {
        SCOPED_TRACE(langue);
        ReglagesTemporaires reglages{{"Langue", langue}};
        TForm1 fenetre(reglages.Registre());
        const TForm2* dialogue = Controle<TForm2>(fenetre, "Form2");
        const QLabel* auteur = dialogue->LabelAboutAuteur;
        EXPECT_EQ(auteur->text(), TexteQt(TextesDuJeu(langue).AuteurAPropos));
        EXPECT_LE(auteur->fontMetrics().horizontalAdvance(auteur->text()), auteur->width());
        // The title bar's own font is not known here: the application's, in bold, stands for it,
        // and 100 pixels are kept for the rest of the bar. A title 150 wide needs a dialog of at
        // least 250.
        QFont titre = QGuiApplication::font();
        titre.setBold(true);
        EXPECT_GE(dialogue->width() - 100,
                  QFontMetrics(titre).horizontalAdvance(TexteQt(TextesDuJeu(langue).TitreAPropos)));
        EXPECT_EQ(dialogue->minimumSize(), dialogue->maximumSize());
        // The controls stay in the middle.
        EXPECT_NEAR(dialogue->BtnOK->geometry().center().x(), dialogue->width() / 2, 1);
    }
    // The loop compares the label with the table it comes from; this pins a word of the table
    // itself.
    EXPECT_TRUE(TexteQt(TextesDuJeu(1).AuteurAPropos).contains(QStringLiteral("auteurs")));
}

} // namespace
} // namespace kwintel::test
