// SPDX-License-Identifier: GPL-3.0-or-later
// The easy-mode arrows and the debug overlay, both read from the move list.
#include "AtelierRendu.h"

#include <gtest/gtest.h>

namespace kwintel {
namespace {

using test::Minuteries;
using test::Modifier;
using test::Partie;

// Compares the single pixel at the middle of the bar for exact equality, so a blended or covered
// arrow counts as absent. `decalage` moves that sample within the cell, to follow an arrow drawn
// off its resting place.
bool FlecheH(const QImage& s, int c, int l, QPoint decalage = {}) {
    const QPoint p = test::BarreFlecheH.center() + decalage;
    return test::PixelCase(s, c, l, p.x(), p.y()) == test::CouleurFlecheH;
}

bool FlecheV(const QImage& s, int c, int l, QPoint decalage = {}) {
    const QPoint p = test::BarreFlecheV.center() + decalage;
    return test::PixelCase(s, c, l, p.x(), p.y()) == test::CouleurFlecheV;
}

// Builds a board filled with 13 and a list of four moves, two of which start at (9, 9), one per
// direction. Nothing is painted here, so a test has to call FormPaint or DessinerCase before it
// reads the surface.
class Fleches : public ::testing::Test {
protected:
    Fleches() {
        partie.Remplir(13);
        Modifier(partie.jeu).LstCoups = {Coup{4, 7, Coup::H, 3}, Coup{5, 2, Coup::V, 0},
                                         Coup{9, 9, Coup::H, 1}, Coup{9, 9, Coup::V, 2}};
        rendu.DefinirJeuFacile(true);
    }
    Partie partie;
    Rendu rendu{1, test::SourceTest()};
};

TEST_F(Fleches, MarquentLaPremiereCaseDeChaqueCoupAuRepos) {
    rendu.FormPaint(partie.jeu);
    const QImage& s = rendu.Surface();
    // Each cell is tested for both bars, so a renderer that mixed up the two directions would fail
    // even though it drew an arrow in the right place.
    EXPECT_TRUE(FlecheH(s, 4, 7));
    EXPECT_FALSE(FlecheV(s, 4, 7));
    EXPECT_TRUE(FlecheV(s, 5, 2));
    EXPECT_FALSE(FlecheH(s, 5, 2));
    // The other cell of each swap carries nothing.
    EXPECT_FALSE(FlecheH(s, 5, 7) || FlecheV(s, 5, 7));
    EXPECT_FALSE(FlecheH(s, 5, 3) || FlecheV(s, 5, 3));
}

TEST_F(Fleches, UneCaseQuiCommenceLesDeuxEchangesPorteLesDeuxFleches) {
    // Drawn alone, without a full paint: the cell must find both of its entries in the list and
    // not stop at the first match.
    rendu.DessinerCase(partie.jeu, 9, 9);
    EXPECT_TRUE(FlecheH(rendu.Surface(), 9, 9));
    EXPECT_TRUE(FlecheV(rendu.Surface(), 9, 9));
}

// The renderer draws from the easy mode it was told of, whatever the host's
// menu says: the window tells it of each change of its mark.
struct CasFacile {
    // `nom` only labels the row in test output. The expected arrows follow `ditAuRendu`;
    // `cocheChezLHote` just sets the host's tick.
    const char* nom;
    bool ditAuRendu;
    bool cocheChezLHote;
};
// GoogleTest finds this overload by argument lookup and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const CasFacile& c, std::ostream* os) { *os << c.nom; }

class FlechesSelonLeModeDit : public testing::TestWithParam<CasFacile> {};

TEST_P(FlechesSelonLeModeDit, PasSelonLeMenuDeLHote) {
    const CasFacile& cas = GetParam();
    Partie partie;
    partie.Remplir(13);
    Modifier(partie.jeu).LstCoups = {Coup{4, 7, Coup::H, 3}, Coup{9, 9, Coup::V, 2}};
    // Ticked before the renderer exists, so reading the host at construction would be caught as
    // well as reading it while painting.
    partie.hote.Cocher(Commande::JeuFacile, cas.cocheChezLHote);
    Rendu rendu(1, test::SourceTest());
    rendu.DefinirJeuFacile(cas.ditAuRendu);
    rendu.FormPaint(partie.jeu);
    EXPECT_EQ(FlecheH(rendu.Surface(), 4, 7), cas.ditAuRendu);
    EXPECT_EQ(FlecheV(rendu.Surface(), 9, 9), cas.ditAuRendu);
    // A cell drawn alone reads the same.
    rendu.DefinirJeuFacile(!cas.ditAuRendu);
    // One redraw after the flip has to work both ways: it erases the arrow left by the full paint
    // when the mode was on, and adds it when the mode was off.
    rendu.DessinerCase(partie.jeu, 4, 7);
    EXPECT_EQ(FlecheH(rendu.Surface(), 4, 7), !cas.ditAuRendu);
}

// The two mixed rows carry the proof. Where both flags agree, a renderer that asked the host would
// pass too.
INSTANTIATE_TEST_SUITE_P(Fleches, FlechesSelonLeModeDit,
                         testing::Values(CasFacile{"OffOnBoth", false, false},
                                         CasFacile{"OnButHostUnticked", true, false},
                                         CasFacile{"OffButHostTicked", false, true},
                                         CasFacile{"OnOnBoth", true, true}));

TEST_F(Fleches, AucunePendantQueLeJeuTravaille) {
    rendu.FormPaint(partie.jeu);
    // A cell redrawn while a phase runs loses its arrow until drawn at rest.
    Minuteries(partie.jeu).TmrDescente.SetEnabled(true);
    rendu.DessinerCase(partie.jeu, 4, 7);
    EXPECT_FALSE(FlecheH(rendu.Surface(), 4, 7));
    // (9, 9) has not been redrawn since the full paint, so it keeps its arrow: drawing one cell
    // leaves the others as they were.
    EXPECT_TRUE(FlecheH(rendu.Surface(), 9, 9));
    // The timer is stopped first, so the missing arrow below can only come from the level setup
    // flag.
    Minuteries(partie.jeu).TmrDescente.SetEnabled(false);
    Modifier(partie.jeu).InitNiveauEnCours = true;
    rendu.DessinerCase(partie.jeu, 9, 9);
    EXPECT_FALSE(FlecheH(rendu.Surface(), 9, 9));
}

TEST_F(Fleches, SuiventLaListeQuandElleChange) {
    rendu.FormPaint(partie.jeu);
    // The new list drops (4, 7), so the second paint must erase old arrows as well as add the new
    // one.
    Modifier(partie.jeu).LstCoups = {Coup{12, 3, Coup::V, 0}};
    rendu.FormPaint(partie.jeu);
    EXPECT_FALSE(FlecheH(rendu.Surface(), 4, 7));
    EXPECT_TRUE(FlecheV(rendu.Surface(), 12, 3));
    Modifier(partie.jeu).LstCoups.clear();
    rendu.DessinerCase(partie.jeu, 12, 3);
    EXPECT_FALSE(FlecheV(rendu.Surface(), 12, 3));
}

TEST_F(Fleches, MontentAvecLaGemmeSurvolee) {
    Modifier(partie.jeu).Survol = {4, 7};
    rendu.DessinerCase(partie.jeu, 4, 7);
    EXPECT_TRUE(FlecheH(rendu.Surface(), 4, 7, {-1, -2}));
    // The bar's bottom row at rest is uncovered.
    const QRect barre = test::BarreFlecheH;
    // QRect's right() and bottom() are inclusive, so this is the last pixel of the resting bar. A
    // bar left in place would still colour it.
    EXPECT_NE(test::PixelCase(rendu.Surface(), 4, 7, barre.right(), barre.bottom()),
              test::CouleurFlecheH);
}

// ---- Debug overlay ----------------------------------------------------------

// Whether some pixel of the rectangle (board pixels of a cell) is close to
// `couleur`.
bool Contient(const QImage& s, int c, int l, const QRect& zone, QRgb couleur) {
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            const QRgb p = test::PixelCase(s, c, l, x, y);
            if (std::abs(qRed(p) - qRed(couleur)) < 40 &&
                std::abs(qGreen(p) - qGreen(couleur)) < 40 &&
                std::abs(qBlue(p) - qBlue(couleur)) < 40)
                return true;
        }
    return false;
}

TEST(Debug, EcritCodeEtMarqueEnNoirEnHautAGauche) {
    Partie partie;
    partie.Remplir(20); // light tile: black text shows
    Modifier(partie.jeu).Marques[2][2] = 20;
    Modifier(partie.jeu).ModeDebug = true;
    Rendu rendu(1, test::SourceTest());
    rendu.DessinerCase(partie.jeu, 2, 2);
    // Rows 0 to 9 and 10 to 19 are searched apart, so a single line of text cannot satisfy both
    // checks.
    EXPECT_TRUE(Contient(rendu.Surface(), 2, 2, QRect(0, 0, 14, 10), qRgb(0, 0, 0)));
    EXPECT_TRUE(Contient(rendu.Surface(), 2, 2, QRect(0, 10, 14, 10), qRgb(0, 0, 0)));

    Modifier(partie.jeu).ModeDebug = false;
    rendu.DessinerCase(partie.jeu, 2, 2);
    // The same cell without the overlay has no black there, which shows that the pixels found
    // above came from the text.
    EXPECT_FALSE(Contient(rendu.Surface(), 2, 2, QRect(2, 2, 12, 16), qRgb(0, 0, 0)));
}

TEST(Debug, EcritLeScoreEnBlancSurNoirADroiteOuEnBas) {
    Partie partie;
    partie.Remplir(20);
    Modifier(partie.jeu).ModeDebug = true;
    Modifier(partie.jeu).LstCoups = {Coup{2, 2, Coup::H, 7}, Coup{3, 3, Coup::V, 4}};
    Rendu rendu(1, test::SourceTest());
    rendu.FormPaint(partie.jeu);
    const QImage& s = rendu.Surface();
    // The black box starts at the text's corner: (25, 10) for H, (10, 25) for V.
    EXPECT_EQ(test::PixelCase(s, 2, 2, 25, 11), qRgb(0, 0, 0));
    // Columns 25 to 39 reach the right edge of the 40-pixel cell.
    EXPECT_TRUE(Contient(s, 2, 2, QRect(25, 10, 15, 12), qRgb(255, 255, 255)));
    // Each cell is also probed where the other direction puts its box, to show that a move fills
    // only its own place.
    EXPECT_NE(test::PixelCase(s, 2, 2, 11, 26), qRgb(0, 0, 0));
    EXPECT_EQ(test::PixelCase(s, 3, 3, 10, 26), qRgb(0, 0, 0));
    EXPECT_TRUE(Contient(s, 3, 3, QRect(10, 25, 15, 12), qRgb(255, 255, 255)));
    EXPECT_NE(test::PixelCase(s, 3, 3, 26, 11), qRgb(0, 0, 0));
}

} // namespace
} // namespace kwintel
