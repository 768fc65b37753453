// SPDX-License-Identifier: GPL-3.0-or-later
// The board's three sizes and full screen: the window's size at each, where
// a click lands, what art the board is drawn from, what is remembered, and
// how full screen is left.
#include "Aides.h"

#include "Aide.h"
#include "LigneEtat.h"
#include "Rendu.h"

#include <QLabel>
#include <QMenuBar>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace kwintel::test {
namespace {

// ---- The rules of size, apart from any window --------------------------------------

// Full screen gives each cell a whole number of pixels, the most that let the
// board (and the debug strips) and the status line fit.
TEST(TaillePlateau, FullScreenTakesTheLargestWholePixelCellThatFits) {
    const std::vector<QSize> clients = {{1920, 1080 - 25}, {3840, 2160 - 25}, {800, 600 - 25},
                                        {1280, 1024 - 30}, {2560, 1440 - 25}, {1080, 1920 - 25}};
    for (const QSize& client : clients)
        for (bool debug : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << client.width() << "x" << client.height() << (debug ? " debug" : ""));
            const double echelle = EchellePleinEcran(client, debug);
            const double cote = echelle * TailleCase;
            EXPECT_EQ(cote, std::floor(cote)); // a whole number of pixels a cell
            const QSize occupe = TailleClientA(echelle, debug);
            EXPECT_LE(occupe.width(), client.width());
            EXPECT_LE(occupe.height(), client.height());
            // One pixel more a cell would not fit.
            const QSize plus = TailleClientA((cote + 1) / TailleCase, debug);
            EXPECT_TRUE(plus.width() > client.width() || plus.height() > client.height());
        }
    // 1080 lines less a 25-pixel menu bar and the status line: 79-pixel cells.
    EXPECT_EQ(EchellePleinEcran({1920, 1055}, false) * TailleCase, 79);
    // Twice the lines: more than twice the cell, the bars keeping their size.
    EXPECT_EQ(EchellePleinEcran({3840, 2135}, false) * TailleCase, 162);
}

struct CasTient {
    const char* nom;
    TaillePlateau voulue;
    QSize disponible;
    TaillePlateau montree;
};
void PrintTo(const CasTient& c, std::ostream* os) { *os << c.nom; }

class TailleTient : public testing::TestWithParam<CasTient> {};

TEST_P(TailleTient, ShowsTheLargestSizeUpToTheChoiceThatTheScreenHolds) {
    const CasTient& cas = GetParam();
    // A menu bar of 25 pixels and a title bar of 30.
    EXPECT_EQ(TailleQuiTient(cas.voulue, cas.disponible, QSize(0, 55)), cas.montree);
}

INSTANTIATE_TEST_SUITE_P(
    TaillePlateau, TailleTient,
    testing::Values(
        CasTient{
            "NormalOnASmallScreen", TaillePlateau::Normale, {800, 600}, TaillePlateau::Normale},
        CasTient{"LargeOnASmallScreen", TaillePlateau::Grande, {800, 600}, TaillePlateau::Normale},
        CasTient{"LargeOn1080", TaillePlateau::Grande, {1920, 1040}, TaillePlateau::Grande},
        // 1040 board lines, the status line, the menu and title bars: too tall.
        CasTient{"HugeOn1080", TaillePlateau::TresGrande, {1920, 1040}, TaillePlateau::Grande},
        CasTient{"HugeOn2160", TaillePlateau::TresGrande, {3840, 2120}, TaillePlateau::TresGrande},
        CasTient{"NormalOn2160", TaillePlateau::Normale, {3840, 2120}, TaillePlateau::Normale},
        // Even a screen too small for the first window keeps it.
        CasTient{"NormalOnATinyScreen", TaillePlateau::Normale, {640, 480}, TaillePlateau::Normale},
        CasTient{"NoScreenToMeasure", TaillePlateau::TresGrande, {}, TaillePlateau::TresGrande}),
    [](const testing::TestParamInfo<CasTient>& info) { return std::string(info.param.nom); });

// ---- The window at each size -------------------------------------------------------

// A window on a screen of `ecran` whose level is at rest, its board then
// refilled so that every cell holds a free gem.
struct FenetreSurEcran {
    explicit FenetreSurEcran(QSize ecran, int taille = 100, int32_t langue = LangueAnglais)
        : reglages{{"Rapide", 1}, {"Langue", langue}, {"TaillePlateau", taille}},
          fenetre(reglages.Registre()) {
        fenetre.Ecran = [ecran](bool) { return QRect(QPoint(0, 0), ecran); };
    }
    BoitePeinture& Boite() { return *Controle<BoitePeinture>(fenetre, "PbxJeu"); }
    QAction& Action(const char* nom) { return *Controle<QAction>(fenetre, nom); }

    ReglagesTemporaires reglages;
    TForm1 fenetre;
};

// Clicks the board through the window, as the pointer would: at `point` of
// the board's widget, found under it by the window system's own delivery.
void Cliquer(TForm1& fenetre, BoitePeinture& boite, QPoint point) {
    QTest::mouseClick(fenetre.windowHandle(), Qt::LeftButton, {}, boite.mapTo(&fenetre, point));
}

// Every pixel a cell spans on the screen selects that cell: its corners and
// centre, for cells at the board's corners and in the middle.
void VerifierLesClics(TForm1& fenetre, BoitePeinture& boite) {
    Jeu& jeu = fenetre.Partie();
    RemplirSansLigne(jeu);
    // A cell's side on the screen: the board's width over its 19 columns,
    // to the pixel (13 rows likewise).
    const int cote = boite.width() / NbColonnes;
    ASSERT_EQ(boite.size(), QSize(cote * NbColonnes, cote * NbLignes));
    const std::vector<PointCase> cellules = {{1, 1}, {19, 1}, {1, 13}, {19, 13}, {10, 7}, {2, 12}};
    for (const PointCase& cellule : cellules) {
        const int gauche = (cellule.Colonne - 1) * cote, haut = (cellule.Ligne - 1) * cote;
        const std::vector<QPoint> points = {{gauche, haut},
                                            {gauche + cote - 1, haut},
                                            {gauche, haut + cote - 1},
                                            {gauche + cote - 1, haut + cote - 1},
                                            {gauche + cote / 2, haut + cote / 2}};
        for (const QPoint& point : points) {
            Modifier(jeu).Selection = {};
            Cliquer(fenetre, boite, point);
            EXPECT_EQ(jeu.Etat().Selection, cellule) << "pixel " << point.x() << ", " << point.y()
                                                     << " of a board of " << cote << "-pixel cells";
        }
    }
}

struct CasTaille {
    const char* nom;
    int pourcentage; // stored
    QSize ecran;
    double echelle; // shown
};
void PrintTo(const CasTaille& c, std::ostream* os) { *os << c.nom; }

class TailleFenetre : public testing::TestWithParam<CasTaille> {};

TEST_P(TailleFenetre, IsFixedAroundTheBoardAndAClickLandsOnTheCellUnderThePointer) {
    const CasTaille& cas = GetParam();
    FenetreSurEcran f(cas.ecran, cas.pourcentage);
    MontrerEtAttendreRepos(f.fenetre);
    BoitePeinture& boite = f.Boite();

    EXPECT_EQ(f.fenetre.EchellePlateau(), cas.echelle);
    EXPECT_EQ(boite.size(), QSize(std::lround(760 * cas.echelle), std::lround(520 * cas.echelle)));
    EXPECT_EQ(f.fenetre.centralWidget()->size(), TailleClientA(cas.echelle, false));
    EXPECT_EQ(boite.pos(), QPoint(0, 0));
    EXPECT_EQ(Controle<QWidget>(f.fenetre, "LigneStatut")->geometry(),
              QRect(0, boite.height(), boite.width(), HauteurStatut));
    // Fixed, with no maximise button, at every size.
    EXPECT_EQ(f.fenetre.minimumSize(), f.fenetre.maximumSize());
    EXPECT_EQ(f.fenetre.size(),
              f.fenetre.centralWidget()->size() + QSize(0, f.fenetre.menuBar()->height()));
    EXPECT_FALSE(f.fenetre.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(f.fenetre.PleinEcran());

    VerifierLesClics(f.fenetre, boite);
    f.fenetre.close();
}

INSTANTIATE_TEST_SUITE_P(TaillePlateau, TailleFenetre,
                         testing::Values(CasTaille{"NormalOn1080", 100, {1920, 1080}, 1.0},
                                         CasTaille{"LargeOn1080", 150, {1920, 1080}, 1.5},
                                         // The window would be taller than the screen: Large shows.
                                         CasTaille{"HugeOn1080ShowsLarge", 200, {1920, 1080}, 1.5},
                                         CasTaille{"NormalOn2160", 100, {3840, 2160}, 1.0},
                                         CasTaille{"LargeOn2160", 150, {3840, 2160}, 1.5},
                                         CasTaille{"HugeOn2160", 200, {3840, 2160}, 2.0},
                                         CasTaille{"UnknownSizeIsNormal", 120, {3840, 2160}, 1.0}),
                         [](const testing::TestParamInfo<CasTaille>& info) {
                             return std::string(info.param.nom);
                         });

// Full screen on the screen the tests run on (ctest also runs this on
// screens of 1920 x 1080 and 3840 x 2160): the board at the largest
// whole-pixel cell, centred over the status line, menus kept, and clicks
// landing on the cell under the pointer.
TEST(TaillePlateau, FullScreenCentresTheLargestBoardAndAClickLandsOnTheCellUnderThePointer) {
    ReglagesTemporaires reglages{{"Rapide", 1}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    const QRect ecran = fenetre.screen()->geometry();
    RecordProperty("screen",
                   QStringLiteral("%1x%2").arg(ecran.width()).arg(ecran.height()).toStdString());
    QTest::keyClick(&fenetre, Qt::Key_F11);
    ASSERT_TRUE(fenetre.PleinEcran());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenetre.size() == ecran.size(); }, 10000))
        << fenetre.width() << "x" << fenetre.height();
    EXPECT_TRUE(Controle<QAction>(fenetre, "MnuPleinEcran")->isChecked());
    EXPECT_TRUE(fenetre.menuBar()->isVisible());

    BoitePeinture& boite = *Controle<BoitePeinture>(fenetre, "PbxJeu");
    QWidget* client = fenetre.centralWidget();
    auto* ligne = Controle<QWidget>(fenetre, "LigneStatut");
    EXPECT_TRUE(ligne->isVisible());
    EXPECT_EQ(ligne->geometry(),
              QRect(0, client->height() - HauteurStatut, client->width(), HauteurStatut));
    const QRect plateau = boite.geometry();
    const QSize espace(client->width(), client->height() - HauteurStatut);
    EXPECT_TRUE(QRect(QPoint(0, 0), espace).contains(plateau));
    // Centred, to the pixel that an odd margin leaves over.
    EXPECT_LE(std::abs(plateau.left() - (espace.width() - plateau.right() - 1)), 1);
    EXPECT_LE(std::abs(plateau.top() - (espace.height() - plateau.bottom() - 1)), 1);
    // The largest: a cell one pixel wider would not fit.
    const int cote = plateau.width() / NbColonnes;
    EXPECT_EQ(fenetre.EchellePlateau() * TailleCase, cote);
    EXPECT_TRUE((cote + 1) * NbColonnes > espace.width() ||
                (cote + 1) * NbLignes > espace.height());

    VerifierLesClics(fenetre, boite);

    // F11 again: the window as it was.
    QTest::keyClick(&fenetre, Qt::Key_F11);
    EXPECT_FALSE(fenetre.PleinEcran());
    EXPECT_EQ(fenetre.EchellePlateau(), 1.0);
    EXPECT_EQ(client->size(), TailleClient);
    EXPECT_EQ(fenetre.minimumSize(), fenetre.maximumSize());
    fenetre.close();
}

// Escape is keyboard play's "let the gem go" first; with no gem held, in
// full screen, it leaves full screen. Out of full screen it only ever lets
// go.
TEST(TaillePlateau, EscapeLetsTheGemGoFirstThenLeavesFullScreen) {
    ReglagesTemporaires reglages{{"Rapide", 1}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    Jeu& jeu = fenetre.Partie();
    RemplirSansLigne(jeu);
    BoitePeinture& boite = *Controle<BoitePeinture>(fenetre, "PbxJeu");
    ASSERT_EQ(QApplication::focusWidget(), &boite);

    // Windowed: Escape with nothing held changes nothing.
    QTest::keyClick(&boite, Qt::Key_Escape);
    EXPECT_FALSE(fenetre.PleinEcran());
    EXPECT_EQ(fenetre.centralWidget()->size(), TailleClient);

    Controle<QAction>(fenetre, "MnuPleinEcran")->trigger();
    ASSERT_TRUE(fenetre.PleinEcran());
    ASSERT_EQ(QApplication::focusWidget(), &boite);
    QTest::keyClick(&boite, Qt::Key_Space); // the cursor shows
    QTest::keyClick(&boite, Qt::Key_Space); // ... and selects its gem
    ASSERT_TRUE(jeu.Etat().Selection.EstDefini());
    QTest::keyClick(&boite, Qt::Key_Escape);
    EXPECT_FALSE(jeu.Etat().Selection.EstDefini());
    EXPECT_TRUE(fenetre.PleinEcran());
    QTest::keyClick(&boite, Qt::Key_Escape);
    EXPECT_FALSE(fenetre.PleinEcran());
    EXPECT_FALSE(Controle<QAction>(fenetre, "MnuPleinEcran")->isChecked());
    EXPECT_EQ(fenetre.centralWidget()->size(), TailleClient);
    fenetre.close();
}

// The size chosen in the View menu shows at once, is kept with the settings,
// and a screen too small for it shows the largest that fits while the
// choice stays for the next run.
TEST(TaillePlateau, TheChosenSizeIsKeptAndAScreenTooSmallGreysOutWhatCannotFit) {
    {
        FenetreSurEcran f({3840, 2160});
        MontrerEtAttendreRepos(f.fenetre);
        EXPECT_TRUE(f.Action("MnuTailleNormale").isChecked());
        EXPECT_TRUE(f.Action("MnuTailleTresGrande").isEnabled());
        f.Action("MnuTailleTresGrande").trigger();
        EXPECT_EQ(f.fenetre.EchellePlateau(), 2.0);
        EXPECT_EQ(f.fenetre.centralWidget()->size(), TailleClientA(2.0, false));
        EXPECT_TRUE(f.Action("MnuTailleTresGrande").isChecked());
        EXPECT_FALSE(f.Action("MnuTailleNormale").isChecked());
        // Still on the screen once grown.
        EXPECT_TRUE(QRect(0, 0, 3840, 2160).contains(f.fenetre.frameGeometry()));
        f.fenetre.close();
        f.fenetre.SauvegarderFin();
        EXPECT_EQ(f.reglages.Lire("TaillePlateau"), QStringLiteral("200"));
    }
    FenetreSurEcran petit({1024, 768}, 200);
    MontrerEtAttendreRepos(petit.fenetre);
    EXPECT_EQ(petit.fenetre.TailleChoisie(), TaillePlateau::TresGrande);
    EXPECT_EQ(petit.fenetre.TailleMontree(), TaillePlateau::Normale);
    EXPECT_EQ(petit.fenetre.EchellePlateau(), 1.0);
    EXPECT_TRUE(petit.Action("MnuTailleNormale").isChecked());
    EXPECT_TRUE(petit.Action("MnuTailleNormale").isEnabled());
    EXPECT_FALSE(petit.Action("MnuTailleGrande").isEnabled());
    EXPECT_FALSE(petit.Action("MnuTailleTresGrande").isEnabled());
    petit.fenetre.close();
    petit.fenetre.SauvegarderFin();
    EXPECT_EQ(petit.reglages.Lire("TaillePlateau"), QStringLiteral("200"));
}

// Debug mode adds its strips beside and under the board at any size.
TEST(TaillePlateau, DebugStripsFollowTheBoardAtEverySize) {
    FenetreSurEcran f({3840, 2160}, 150);
    MontrerEtAttendreRepos(f.fenetre);
    QTest::keyClick(&f.fenetre, Qt::Key_F9, Qt::ControlModifier);
    ASSERT_TRUE(f.fenetre.Partie().Etat().ModeDebug);
    EXPECT_EQ(f.fenetre.centralWidget()->size(), TailleClientA(1.5, true));
    EXPECT_EQ(Controle<QWidget>(f.fenetre, "Panneau")->geometry(),
              QRect(1140, 0, LargeurPanneauDebug, 780 + HauteurBoutonsDebug));
    EXPECT_EQ(Controle<QPushButton>(f.fenetre, "BtnTricheNiveau03")->geometry(),
              QRect(48, 780, 17, 20));
    EXPECT_EQ(Controle<QWidget>(f.fenetre, "LigneStatut")->y(), 800);

    // A change of size keeps them beside the board.
    f.Action("MnuTailleTresGrande").trigger();
    EXPECT_EQ(f.fenetre.centralWidget()->size(), TailleClientA(2.0, true));
    EXPECT_EQ(Controle<QPushButton>(f.fenetre, "BtnTricheRalentir")->geometry(),
              QRect(696, 1040, 65, 20));
    EXPECT_EQ(Controle<QWidget>(f.fenetre, "Panneau")->x(), 1520);

    QTest::keyClick(&f.fenetre, Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(f.fenetre.centralWidget()->size(), TailleClientA(2.0, false));
    EXPECT_FALSE(Controle<QPushButton>(f.fenetre, "BtnTricheRalentir")->isVisible());
    f.fenetre.close();
}

// ---- What the enlarged board is drawn from ------------------------------------------

// The sum of the differences, channel by channel, between two pictures of
// the same size.
qint64 Ecart(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 ecart = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            ecart += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q));
        }
    return ecart;
}

// A cell as the renderer for `ratio` draws it, brought to `cote` pixels.
QImage CaseRendue(const Jeu& jeu, qreal ratio, PointCase cellule, int cote) {
    Rendu rendu(ratio);
    rendu.FormPaint(jeu);
    const int e = rendu.Echelle();
    const QImage image = rendu.Surface().copy(
        QRect(Rendu::RectangleCase(cellule.Colonne, cellule.Ligne).topLeft() * e,
              QSize(TailleCase, TailleCase) * e));
    return image.size() == QSize(cote, cote)
               ? image
               : image.scaled(cote, cote, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

struct CasNettete {
    const char* nom;
    int pourcentage;
};
void PrintTo(const CasNettete& c, std::ostream* os) { *os << c.nom; }

class Nettete : public testing::TestWithParam<CasNettete> {};

// On a screen of one device pixel per window pixel, the board at x 1.5 and
// x 2 shows the @2x art: at x 2 pixel for pixel, at x 1.5 far nearer to it
// than to the 1x art blown up.
TEST_P(Nettete, AnEnlargedBoardIsDrawnFromTheDoubleArt) {
    FenetreSurEcran f({3840, 2160}, GetParam().pourcentage);
    MontrerEtAttendreRepos(f.fenetre);
    BoitePeinture& boite = f.Boite();
    ASSERT_EQ(boite.devicePixelRatioF(), 1.0);
    const Jeu& jeu = f.fenetre.Partie();
    const int cote = boite.width() / NbColonnes;
    for (const PointCase cellule : {PointCase{4, 4}, PointCase{12, 9}}) {
        const QRect zone((cellule.Colonne - 1) * cote, (cellule.Ligne - 1) * cote, cote, cote);
        QImage vue(zone.size(), QImage::Format_RGB32);
        boite.render(&vue, QPoint(), QRegion(zone), QWidget::DrawWindowBackground);
        const QImage double_ = CaseRendue(jeu, 2, cellule, cote);
        const QImage simple = CaseRendue(jeu, 1, cellule, cote);
        ASSERT_NE(Ecart(double_, simple), 0);
        if (cote == 2 * TailleCase)
            EXPECT_EQ(Ecart(vue, double_), 0);
        else
            EXPECT_LT(Ecart(vue, double_) * 3, Ecart(vue, simple));
    }
    f.fenetre.close();
}

INSTANTIATE_TEST_SUITE_P(TaillePlateau, Nettete,
                         testing::Values(CasNettete{"Large", 150}, CasNettete{"Huge", 200}),
                         [](const testing::TestParamInfo<CasNettete>& info) {
                             return std::string(info.param.nom);
                         });

// The banner grows with the board and stays in its middle; the help's legend
// shows its cells as large as the board does.
TEST(TaillePlateau, TheBannerAndTheHelpsLegendFollowTheSize) {
    FenetreSurEcran f({3840, 2160});
    MontrerEtAttendreRepos(f.fenetre);
    auto* bandeau = Controle<Bandeau>(f.fenetre, "BandeauNiveau");
    bandeau->Montrer(QStringLiteral("Level 7 cleared"));
    const QSize normal = bandeau->size();
    f.Action("MnuTailleTresGrande").trigger();
    EXPECT_EQ(bandeau->Texte(), QStringLiteral("Level 7 cleared"));
    EXPECT_GE(bandeau->width(), normal.width() * 18 / 10);
    EXPECT_GE(bandeau->height(), normal.height() * 18 / 10);
    const QRect plateau = f.Boite().rect();
    EXPECT_LE(std::abs(bandeau->geometry().center().x() - plateau.center().x()), 1);
    EXPECT_LE(std::abs(bandeau->geometry().center().y() - plateau.center().y()), 1);
    bandeau->hide();

    AvecLeModal([&] { QTest::keyClick(&f.fenetre, Qt::Key_F1); },
                [&](QWidget* modal) {
                    auto* aide = dynamic_cast<DialogueAide*>(modal);
                    ASSERT_NE(aide, nullptr);
                    for (QLabel* image : aide->Images) {
                        EXPECT_EQ(image->size(), QSize(80, 80));
                        const QImage dessin = image->pixmap().toImage();
                        EXPECT_EQ(dessin.deviceIndependentSize().toSize(), QSize(80, 80));
                        // The @2x art, to the pixel: 80 pixels a cell.
                        EXPECT_EQ(dessin.size(), QSize(80, 80));
                    }
                    QTest::keyClick(aide, Qt::Key_Escape);
                });
    f.fenetre.close();
}

TEST(TaillePlateau, TheLegendAtEachScaleIsOneBoardCellOfItsSize) {
    for (const double echelle : {1.0, 1.5, 2.0, 3.05}) {
        SCOPED_TRACE(echelle);
        const auto images = DessinerLegende(1, echelle);
        const int cote = static_cast<int>(std::lround(TailleCase * echelle));
        for (const QImage& image : images)
            EXPECT_EQ(image.deviceIndependentSize().toSize(), QSize(cote, cote));
    }
}

// The letter after "&" in `texte`, lower case; none when it has no single one.
QChar Lettre(const QString& texte) {
    const qsizetype et = texte.indexOf(u'&');
    if (et < 0 || et + 1 >= texte.size() || texte.indexOf(u'&', et + 1) >= 0) return {};
    return texte.at(et + 1).toLower();
}

// Alt and a letter reach every entry of the View menu, and the menu itself,
// in both languages, no two sharing a letter.
TEST(TaillePlateau, TheViewMenuHasItsOwnAltLettersInBothLanguages) {
    ReglagesTemporaires reglages;
    TForm1 fenetre(reglages.Registre());
    for (const int32_t langue : {LangueFrancais, LangueAnglais}) {
        SCOPED_TRACE(langue);
        fenetre.ChoisirLangue(langue);
        std::vector<QChar> lettres;
        for (const QAction* action : Controle<QMenu>(fenetre, "MnuAffichage")->actions()) {
            if (action->isSeparator()) continue;
            const QChar lettre = Lettre(action->text());
            EXPECT_FALSE(lettre.isNull()) << action->text().toStdString();
            EXPECT_EQ(std::count(lettres.begin(), lettres.end(), lettre), 0)
                << action->text().toStdString();
            lettres.push_back(lettre);
        }
        std::vector<QChar> barre;
        for (const QAction* menu : fenetre.menuBar()->actions()) {
            const QChar lettre = Lettre(menu->text());
            if (lettre.isNull()) continue;
            EXPECT_EQ(std::count(barre.begin(), barre.end(), lettre), 0)
                << menu->text().toStdString();
            barre.push_back(lettre);
        }
        EXPECT_FALSE(Lettre(Controle<QMenu>(fenetre, "MnuAffichage")->title()).isNull());
    }
}

} // namespace
} // namespace kwintel::test
