// SPDX-License-Identifier: GPL-3.0-or-later
// The useful swap in the window: Shift+F3 marks the swap that serves the
// goal, both its gems at once with an arrow between them, until the next
// click, swap or level start; with none, the status line says so. It plays
// nothing.
#include "Aides.h"

#include "Langue.h"
#include "LigneEtat.h"
#include "Partie.h"
#include "Textes.h"

#include <QLabel>
#include <QtMath>

#include <optional>

namespace kwintel::test {
namespace {

// A window at rest on level 4 whose board is then written by the test.
struct FenetreAuRepos {
    explicit FenetreAuRepos(int32_t langue = LangueAnglais)
        : reglages{{"Langue", langue}, {"Rapide", 1}, {"Niveau_v1-1", 4}},
          fenetre(reglages.Registre()) {
        MontrerEtAttendreRepos(fenetre);
        // The level's goal lies over the board for a few seconds: the
        // pictures compared are the board's alone.
        Controle<Bandeau>(fenetre, "BandeauNiveau")->hide();
        boite = Controle<BoitePeinture>(fenetre, "PbxJeu");
        ligne = Controle<QLabel>(fenetre, "LigneStatut");
    }
    ~FenetreAuRepos() { fenetre.close(); }
    Jeu& jeu() { return fenetre.Partie(); }
    // The board as written, its move list and its picture rebuilt.
    void Afficher() {
        jeu().CalculerLstCoups();
        boite->Repeindre();
    }
    void EchangeUtile() { QTest::keyClick(&fenetre, Qt::Key_F3, Qt::ShiftModifier); }
    QImage Image() { return boite->grab().toImage(); }

    ReglagesTemporaires reglages;
    TForm1 fenetre;
    BoitePeinture* boite = nullptr;
    QLabel* ligne = nullptr;
};

// The marked swap, its score left out.
std::optional<Coup> Montre(const BoitePeinture& boite) {
    std::optional<Coup> coup = boite.EchangeMontre();
    if (coup) coup->Score = 0;
    return coup;
}

// Device pixels of the board that differ between two of its pictures, as a
// rectangle of board pixels (empty when none differ).
QRect Differences(const QImage& a, const QImage& b) {
    const qreal ratio = a.devicePixelRatio();
    QRect zone;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                zone |= QRect(qFloor(x / ratio), qFloor(y / ratio), 1, 1);
    return zone;
}

TEST(EchangeUtile, ShiftF3MarksBothGemsOfTheSwapThatWearsALayerAndPlaysNothing) {
    FenetreAuRepos f;
    PlateauAUnCoupDeLaVictoire(f.jeu());
    f.Afficher();
    const QImage avant = f.Image();
    const std::vector<std::string> plateau = Lignes(f.jeu());
    const std::vector<Coup> coups = f.jeu().Etat().LstCoups;

    f.EchangeUtile();

    EXPECT_EQ(Montre(*f.boite), (Coup{GagneA.Colonne, GagneA.Ligne, Coup::V}));
    const QImage apres = f.Image();
    // Both cells at once, and nothing else.
    const QRect zone = Rendu::ZoneEchange(GagneA, GagneB);
    EXPECT_TRUE(zone.contains(Differences(avant, apres)));
    for (const PointCase cellule : {GagneA, GagneB})
        EXPECT_NE(avant.copy(Rendu::RectangleCase(cellule.Colonne, cellule.Ligne)),
                  apres.copy(Rendu::RectangleCase(cellule.Colonne, cellule.Ligne)));
    // The arrow across the side the two cells share.
    EXPECT_EQ(apres.pixel(zone.center()), qRgb(255, 255, 255));
    // Nothing played, nothing set in the rules.
    EXPECT_FALSE(f.jeu().MoulinageEnCours());
    EXPECT_EQ(Lignes(f.jeu()), plateau);
    EXPECT_EQ(f.jeu().Etat().LstCoups, coups);
    EXPECT_FALSE(Controle<QAction>(f.fenetre, "MnuConseil")->isChecked());
    EXPECT_FALSE(
        f.ligne->text().contains(TexteQt(TextesDuJeu(LangueAnglais).EtatSansEchangeUtile)));
}

struct CasRetrait {
    const char* nom;
    std::function<void(FenetreAuRepos&)> agir;
};
void PrintTo(const CasRetrait& c, std::ostream* os) { *os << c.nom; }

class RetraitDeLEchange : public testing::TestWithParam<CasRetrait> {};

TEST_P(RetraitDeLEchange, TheMarkGoesAtTheNextClickSwapOrLevelStart) {
    FenetreAuRepos f;
    PlateauAUnCoupDeLaVictoire(f.jeu());
    f.Afficher();
    const QRect zone = Rendu::ZoneEchange(GagneA, GagneB);
    const QImage avant = f.Image().copy(zone);
    f.EchangeUtile();
    ASSERT_TRUE(f.boite->EchangeMontre());

    GetParam().agir(f);

    EXPECT_FALSE(f.boite->EchangeMontre());
    // Whatever else the action drew, the two cells lost the mark.
    if (!f.jeu().Etat().InitNiveauEnCours) {
        EXPECT_EQ(f.Image().copy(zone), avant);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EchangeUtile, RetraitDeLEchange,
    testing::Values(CasRetrait{"AClickElsewhere",
                               [](FenetreAuRepos& f) {
                                   QTest::mouseClick(f.boite, Qt::LeftButton, {}, Centre(15, 10));
                               }},
                    CasRetrait{"TheKeyboardsClick",
                               [](FenetreAuRepos& f) {
                                   f.boite->setFocus();
                                   QTest::keyClick(f.boite, Qt::Key_Space);
                               }},
                    // Through the click logic, as the robot plays: the game's own news.
                    CasRetrait{"ASwapPlayedBack",
                               [](FenetreAuRepos& f) {
                                   f.fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(RefuseA.Colonne),
                                                                        YDeLigne(RefuseA.Ligne));
                                   f.fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(RefuseB.Colonne),
                                                                        YDeLigne(RefuseB.Ligne));
                                   ASSERT_TRUE(QTest::qWaitFor(
                                       [&] { return !f.jeu().MoulinageEnCours(); }, 10000));
                               }},
                    CasRetrait{"RestartingTheLevel",
                               [](FenetreAuRepos& f) {
                                   QTest::keyClick(&f.fenetre, Qt::Key_R, Qt::ControlModifier);
                                   ASSERT_TRUE(f.jeu().Etat().InitNiveauEnCours);
                               }}),
    [](const auto& info) { return std::string(info.param.nom); });

class SansEchangeUtile : public testing::TestWithParam<int32_t> {};

// Swaps there are, but none reaches the one layer: nothing is marked, the
// status line says so, and no longer once the board moves.
TEST_P(SansEchangeUtile, TheStatusLineSaysNoSwapServesTheGoalUntilTheNextSwap) {
    const int32_t langue = GetParam();
    FenetreAuRepos f(langue);
    RemplirSansLigne(f.jeu());
    Poser(f.jeu(), {"15 15 16 15"}, 14, 6); // one swap: (16, 6) with (17, 6)
    Modifier(f.jeu()).Plateau[1][2] = f.jeu().Etat().Plateau[1][2].Code() + 10;
    f.Afficher();
    ASSERT_EQ(f.jeu().Etat().LstCoups.size(), 1u);
    const QString remarque = TexteQt(TextesDuJeu(langue).EtatSansEchangeUtile);
    const QImage avant = f.Image();

    f.EchangeUtile();

    EXPECT_FALSE(f.boite->EchangeMontre());
    EXPECT_EQ(f.Image(), avant);
    EXPECT_TRUE(f.ligne->text().endsWith(remarque)) << f.ligne->text().toStdString();
    // Anything after the layers' count, so the counts still read first.
    EXPECT_TRUE(f.ligne->text().startsWith(TexteQt(TextesDuJeu(langue).EtatNiveau).arg(4).arg(31)));

    f.fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(9), YDeLigne(12));
    f.fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(10), YDeLigne(12));
    EXPECT_FALSE(f.ligne->text().contains(remarque)) << f.ligne->text().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.jeu().MoulinageEnCours(); }, 10000));
}

INSTANTIATE_TEST_SUITE_P(EchangeUtile, SansEchangeUtile,
                         testing::Values(LangueAnglais, LangueFrancais), [](const auto& info) {
                             return std::string(info.param == LangueFrancais ? "French"
                                                                             : "English");
                         });

} // namespace
} // namespace kwintel::test
