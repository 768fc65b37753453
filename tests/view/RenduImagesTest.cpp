// SPDX-License-Identifier: GPL-3.0-or-later
// Where the pictures come from and what happens when one is missing or broken;
// the 2x board.
#include "AtelierRendu.h"

#include "Composition.h"
#include "Images.h"
#include "Niveaux.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <algorithm>

namespace kwintel {
namespace {

using test::Minuteries;
using test::Modifier;
using test::Partie;

// Builds each name from the icon table plus a suffix, so an icon below NbIcones that lacks either
// size fails here with its file name in the message.
TEST(Ressources, ToutesLesImagesSontDansLeProgramme) {
    for (int i = 0; i < NbIcones; ++i)
        for (const char* suffixe : {".png", "@2x.png"}) {
            const QString nom = QString::fromLatin1(NomIcone(static_cast<Icone>(i))) + suffixe;
            EXPECT_FALSE(DecoderSprite(LireRessource(nom)).isNull()) << nom.toStdString();
        }
    for (const char* fond : {"ImgFond1", "ImgFond2", "ImgFond3"})
        for (const char* suffixe : {".jpg", "@2x.jpg"}) {
            const QString nom = QString::fromLatin1(fond) + suffixe;
            EXPECT_FALSE(DecoderJpeg(LireRessource(nom)).isNull()) << nom.toStdString();
        }
}

// Without a source argument the renderer loads the program's own pictures. The capture covers
// construction only, and backgrounds are decoded on first use, so this speaks for the sprites.
TEST(Ressources, LeRenduDuProgrammeNeSignaleRien) {
    for (int echelle : {1, 2}) {
        ::testing::internal::CaptureStderr();
        Rendu rendu(echelle);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "x" << echelle;
        EXPECT_EQ(rendu.Image(Icone::Ico11).size(), QSize(40 * echelle, 40 * echelle));
    }
}

TEST(Jpeg, DecodeCommeLeLecteurDeQt) {
    const QByteArray octets = LireRessource("ImgFond1.jpg");
    const QImage nous = DecoderJpeg(octets);
    QImage qt;
    ASSERT_TRUE(qt.loadFromData(octets, "JPG"));
    // Asserted rather than expected, because a pixel comparison makes sense only between pictures
    // of equal size.
    ASSERT_EQ(nous.size(), QSize(760, 520));
    EXPECT_EQ(nous.format(), QImage::Format_ARGB32_Premultiplied);
    // Both are libjpeg-turbo underneath; allow for a different IDCT.
    EXPECT_EQ(test::PixelsDifferents(nous, qt, 3), 0);
}

// The backgrounds, however they are kept, hold their pictures pixel for pixel.
TEST(Fonds, GardentChaquePixelDeLeurImage) {
    for (int echelle : {1, 2}) {
        Rendu rendu(echelle);
        for (int n = 1; n <= 3; ++n) {
            const QString nom =
                QStringLiteral("ImgFond%1%2.jpg").arg(n).arg(echelle == 2 ? "@2x" : "");
            const QImage image = DecoderJpeg(LireRessource(nom));
            EXPECT_EQ(test::PixelsDifferents(rendu.BmpFond(n), image, 0), 0) << nom.toStdString();
        }
    }
}

// A copy between a 32-bit picture and a 3-byte one converts exactly, and clips
// as a copy between two 32-bit ones does. At 8 pixels a 3-byte row has no
// padding: the copy then ends on the picture's last byte, and one byte read
// past it shows under the address sanitizer.
TEST(Fonds, LaCopieConvertitEtCoupe) {
    // QImage aligns rows to four bytes. A 3-byte row of 7 pixels takes 21 bytes, padded to 24, so
    // code that steps by width times three instead of the row stride would drift.
    for (const int largeur : {7, 8}) {
        QImage motif(largeur, 5, QImage::Format_ARGB32_Premultiplied);
        // Red and green encode x and y, so no two pixels are alike and a shifted copy shows. The
        // channels stay in range: (7, 4) gives 252, 200 and 59.
        for (int y = 0; y < motif.height(); ++y)
            for (int x = 0; x < motif.width(); ++x)
                motif.setPixel(x, y, qRgb(x * 36, y * 50, 255 - x * y * 7));
        const std::array formats = {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888};
        for (const QImage::Format de : formats)
            for (const QImage::Format vers : formats) {
                SCOPED_TRACE(testing::Message() << largeur << ": " << de << " -> " << vers);
                const QImage source = motif.convertToFormat(de);
                QImage cible(largeur - 1, 4, vers);
                cible.fill(Qt::black);
                // From (2, 1) to the right and bottom edges, to (-1, 1): one
                // column and one row fall out.
                CopierRectangle(source, 2, 1, largeur - 2, 4, cible, -1, 1);
                for (int y = 0; y < cible.height(); ++y)
                    for (int x = 0; x < cible.width(); ++x) {
                        // At width 7, source columns 2 to 6 land on -1 to 3, so target columns 0
                        // to 3 hold source columns 3 to 6. Source rows 1 to 4 keep their number
                        // and row 4 falls below the target. Row 0 and the last two columns stay
                        // black.
                        const bool copie = x < largeur - 3 && y >= 1;
                        const QRgb attendu = copie ? motif.pixel(x + 3, y) : qRgb(0, 0, 0);
                        EXPECT_EQ(cible.pixel(x, y), attendu) << x << "," << y;
                    }
            }
    }
}

// A background that cannot be decoded leaves a plain colour in its place, one
// line on standard error, and the other backgrounds untouched.
class FondIllisible : public ::testing::TestWithParam<std::pair<const char*, QByteArray>> {};

// Keeps the first half of a good JPEG, so the data starts well and stops short. The test then
// demands a plain colour, not a partly decoded picture.
QByteArray Tronque(const char* nom) {
    const QByteArray complet = test::SourceTest()(nom);
    return complet.left(complet.size() / 2);
}

TEST_P(FondIllisible, LaisseUneCouleurUnieEtUnMessage) {
    const auto& [nom, octets] = GetParam();
    ::testing::internal::CaptureStderr();
    // The source is overridden for one name only, and construction must stay silent because
    // backgrounds are not decoded yet.
    Rendu rendu(1, test::SourceTest({{nom, octets}}));
    // Told when a level first needs it, and only then.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ::testing::internal::CaptureStderr();
    // Held by value: asking for another background may replace the one the renderer keeps, and
    // this copy is compared again afterwards.
    const QImage fond = rendu.BmpFond(2);
    // Decoded again after another background: not told twice.
    EXPECT_NE(rendu.BmpFond(1).pixel(0, 0), rendu.BmpFond(1).pixel(759, 519));
    EXPECT_EQ(rendu.BmpFond(2), fond);
    const std::string messages = ::testing::internal::GetCapturedStderr();

    // Two failed requests for background 2 fall inside the capture, yet one newline is expected,
    // so the failure must be remembered.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_NE(messages.find(nom), std::string::npos) << messages;
    ASSERT_EQ(fond.size(), QSize(760, 520));
    EXPECT_EQ(qAlpha(fond.pixel(0, 0)), 255);
    for (const QPoint p : {QPoint(759, 0), QPoint(0, 519), QPoint(380, 260), QPoint(759, 519)})
        EXPECT_EQ(fond.pixel(p), fond.pixel(0, 0));
    // And the board is drawn on it.
    Partie partie;
    Modifier(partie.jeu).Niveau = 1;
    // Climbs to the first level that uses background 2. The bound on NbNiveaux ends the search,
    // and the assertion after it tells a match from running out of levels.
    while (partie.jeu.Etat().Niveau < NbNiveaux && NumeroFond(partie.jeu.Etat().Niveau) != 2)
        ++Modifier(partie.jeu).Niveau;
    ASSERT_EQ(NumeroFond(partie.jeu.Etat().Niveau), 2);
    partie.Remplir(0);
    rendu.FormPaint(partie.jeu);
    // Code 0 is expected to draw Ico00 and then Ico10, here over the plain colour instead of a
    // picture.
    const QImage attendue = test::CaseAttendue(fond, 10, 7, 1, {{"Ico00"}, {"Ico10"}});
    EXPECT_EQ(test::PixelsDifferents(test::CaseDe(rendu.Surface(), 10, 7), attendue), 0);
}

// All rows replace ImgFond2.jpg because the test body asks for background 2 by number; a row
// naming another file would fail.
INSTANTIATE_TEST_SUITE_P(
    Defauts, FondIllisible,
    ::testing::Values(std::pair{"ImgFond2.jpg", QByteArray()},
                      std::pair{"ImgFond2.jpg", QByteArray("not a picture at all")},
                      std::pair{"ImgFond2.jpg", QByteArray::fromHex("ffd8ffe000104a46494600")},
                      std::pair{"ImgFond2.jpg", Tronque("ImgFond2.jpg")}));

TEST(FondIllisible, A2xLaPetiteImageAgrandieSertDeSecours) {
    ::testing::internal::CaptureStderr();
    Rendu rendu(2, test::SourceTest({{"ImgFond3@2x.jpg", QByteArray("broken")}}));
    const QImage fond = rendu.BmpFond(3);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("ImgFond3@2x.jpg"), std::string::npos);
    ASSERT_EQ(fond.size(), QSize(1520, 1040));
    // The gradient of the 1x picture, doubled.
    const QImage petite = DecoderJpeg(test::SourceTest()("ImgFond3.jpg"));
    // Pixel (1000, 500) at 2x covers (500, 250) at 1x. The margin of 3 leaves room for smoothing
    // during enlargement.
    EXPECT_NEAR(qRed(fond.pixel(1000, 500)), qRed(petite.pixel(500, 250)), 3);
    EXPECT_NEAR(qGreen(fond.pixel(1000, 500)), qGreen(petite.pixel(500, 250)), 3);
}

class FondPlusPetit : public ::testing::TestWithParam<QSize> {};

// Encodes a small gradient as a JPEG in memory, serves it as background 1 and expects pixel (x, y)
// of the board to be the tile's pixel at x and y modulo its size.
TEST_P(FondPlusPetit, EstRepeteDepuisLeCoinDuPlateau) {
    const QSize taille = GetParam();
    QImage tuile(taille, QImage::Format_RGB32);
    for (int y = 0; y < taille.height(); ++y)
        for (int x = 0; x < taille.width(); ++x)
            tuile.setPixel(x, y, qRgb(x * 255 / taille.width(), y, 128));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, "jpg");
    ecrivain.setQuality(100);
    ASSERT_TRUE(ecrivain.write(tuile));

    Rendu rendu(1, test::SourceTest({{"ImgFond1.jpg", octets}}));
    const QImage& fond = rendu.BmpFond(1);
    // The reference is the decoded JPEG, not `tuile`, since the coding is lossy even at quality
    // 100.
    const QImage decodee = DecoderJpeg(octets);
    int ecarts = 0;
    // Samples the board rather than reading it all. Steps of 7 and 5 share no factor with 8, so
    // the small tile is still met at each of its rows and columns.
    for (int y = 0; y < fond.height(); y += 7)
        for (int x = 0; x < fond.width(); x += 5)
            ecarts +=
                fond.pixel(x, y) != decodee.pixel(x % taille.width(), y % taille.height()) ? 1 : 0;
    EXPECT_EQ(ecarts, 0);
}

// 300 by 200 does not divide 760 by 520, so the last tiles are cut at 160 columns and 120 rows. 8
// by 8 fits exactly, 95 times by 65.
INSTANTIATE_TEST_SUITE_P(Tailles, FondPlusPetit, ::testing::Values(QSize(300, 200), QSize(8, 8)));

TEST(SpriteManquant, NeDessineRienALaPlaceEtLeDit) {
    ::testing::internal::CaptureStderr();
    // Unlike a background, a sprite is reported during construction, so the capture can end right
    // after it.
    Rendu rendu(1, test::SourceTest({{"Ico13.png", QByteArray()}}));
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("Ico13.png"), std::string::npos);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;

    Partie partie;
    Modifier(partie.jeu).Plateau[2][2] = 13;
    rendu.DessinerCase(partie.jeu, 2, 2);
    // Code 13 would normally add its gem over Ico10. With that sprite missing, the base must still
    // be drawn and the gem layer skipped.
    const QImage attendue = test::CaseAttendue(rendu.BmpFond(NumeroFond(partie.jeu.Etat().Niveau)),
                                               2, 2, 1, {{"Ico10"}});
    EXPECT_EQ(test::PixelsDifferents(test::CaseDe(rendu.Surface(), 2, 2), attendue), 0);
}

TEST(Surface2x, MemePlateauAuDoubleDePixels) {
    Partie partie;
    // Spreads varied codes from 0 to 99 over the board: (1, 1) gets 18 and (9, 1) gets 6, since
    // 106 wraps. Hover, selection, a mark and moves are then added so that both scales draw those
    // states too.
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            Modifier(partie.jeu).Plateau[c][l] = (c * 11 + l * 7) % 100;
    Modifier(partie.jeu).Survol = {6, 6};
    Modifier(partie.jeu).Plateau[6][6] = 44;
    Modifier(partie.jeu).Selection = {8, 3};
    Modifier(partie.jeu).Sup_Cpt = 3;
    Modifier(partie.jeu).Marques[2][9] = 1;
    Modifier(partie.jeu).LstCoups = {Coup{6, 6, Coup::H, 1}, Coup{3, 3, Coup::V, 2}};
    Rendu simple(1, test::SourceTest());
    Rendu double_(2, test::SourceTest());
    simple.DefinirJeuFacile(true);
    double_.DefinirJeuFacile(true);

    simple.FormPaint(partie.jeu);
    double_.FormPaint(partie.jeu);

    const QImage& s2 = double_.Surface();
    EXPECT_EQ(s2.size(), QSize(1520, 1040));
    EXPECT_EQ(s2.devicePixelRatio(), 2.0);
    EXPECT_EQ(s2.deviceIndependentSize(), QSizeF(760, 520));
    // Every other pixel of the 2x board is the 1x board's pixel, give or take
    // the JPEG coding of the two background sizes.
    const QImage reduite = s2.scaled(760, 520, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(test::PixelsDifferents(reduite, simple.Surface(), 4), 0);
}

TEST(Surface2x, LaGemmeSurvoleeMonteDeDeuxEtQuatrePixelsPhysiques) {
    Partie partie;
    Modifier(partie.jeu).Plateau[3][3] = 12;
    Modifier(partie.jeu).Survol = {3, 3};
    Rendu rendu(2, test::SourceTest());
    rendu.DessinerCase(partie.jeu, 3, 3);
    const QImage cellule = test::CaseDe(rendu.Surface(), 3, 3);
    // Position and size are doubled separately because QRect's inclusive corners would not scale
    // correctly: a side of 20 must become 40.
    const QRect gemme(test::CarreGemme.topLeft() * 2, test::CarreGemme.size() * 2);
    // The lift of (-1, -2) board pixels becomes (-2, -4) here. The two checks after it, one pixel
    // further left and one further up, pin the corner exactly.
    EXPECT_EQ(cellule.pixel(gemme.topLeft() + QPoint(-2, -4)), test::CouleurGemme(2));
    EXPECT_NE(cellule.pixel(gemme.topLeft() + QPoint(-3, -4)), test::CouleurGemme(2));
    EXPECT_NE(cellule.pixel(gemme.topLeft() + QPoint(-2, -5)), test::CouleurGemme(2));
}

} // namespace
} // namespace kwintel
