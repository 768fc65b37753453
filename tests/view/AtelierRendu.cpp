// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtelierRendu.h"

#include <QBuffer>
#include <QHash>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>

#include <array>
#include <cstdlib>

namespace kwintel::test {

namespace {

constexpr std::array<QRgb, 9> CouleursGemmes = {
    qRgb(0, 160, 0),     qRgb(240, 140, 0),   qRgb(220, 0, 0),
    qRgb(0, 60, 220),    qRgb(140, 0, 170),   qRgb(90, 100, 120),
    qRgb(100, 190, 250), qRgb(190, 190, 200), qRgb(250, 120, 180),
};

QImage Vide(int cote = TailleCase) {
    QImage image(cote, cote, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage Uni(QColor couleur) {
    QImage image = Vide();
    image.fill(couleur);
    return image;
}

QImage Rectangle(const QRect& zone, QColor couleur) {
    QImage image = Vide();
    // The temporary painter ends with this statement, so the drawing is finished before the image
    // is returned.
    QPainter(&image).fillRect(zone, couleur);
    return image;
}

// The bevel of Ico10 and the removal veils: white top row and left column,
// black bottom row and right column, at alpha 51, over an even white veil.
QImage Biseau(int voile) {
    QImage image = Uni(QColor(255, 255, 255, voile));
    QPainter peintre(&image);
    peintre.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The four strips share no pixel, so each edge pixel is blended just once over the veil; an
    // overlap at a corner would come out stronger. The top right and bottom left corners are
    // white.
    peintre.fillRect(QRect(0, 0, 40, 1), QColor(255, 255, 255, 51));
    peintre.fillRect(QRect(0, 1, 1, 39), QColor(255, 255, 255, 51));
    peintre.fillRect(QRect(1, 39, 39, 1), QColor(0, 0, 0, 51));
    peintre.fillRect(QRect(39, 1, 1, 38), QColor(0, 0, 0, 51));
    return image;
}

// Red grows from 0 to 255 across the board and green does so downwards, so a pixel tells its
// position. Blue tells the background: 60 for number 1, 120 for number 2.
QImage Fond(int numero) {
    QImage image(LargeurPlateau, HauteurPlateau, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(
                x, y,
                qRgb(x * 255 / (LargeurPlateau - 1), y * 255 / (HauteurPlateau - 1), 60 * numero));
    return image;
}

QImage Sprite1x(const QString& nom) {
    if (nom == "Ico00") return Uni(QColor(255, 255, 255, 84));
    if (nom == "Ico10") return Biseau(0);
    if (nom == "Ico20") return Uni(QColor(221, 221, 221));
    if (nom == "Ico30") return Uni(QColor(49, 49, 49));
    if (nom == "Ico40") return Rectangle(CarreVerrou, Qt::white);
    if (nom == "Ico70") return Rectangle(CarreVerrou, Qt::black);
    if (nom == "IcoSurvol") return Rectangle(CarreOmbre, QColor(CouleurOmbre));
    if (nom == "IcoSelection") return Rectangle(CarreHalo, QColor(CouleurHalo));
    if (nom == "IcoJeuFacileH") return Rectangle(BarreFlecheH, QColor(CouleurFlecheH));
    if (nom == "IcoJeuFacileV") return Rectangle(BarreFlecheV, QColor(CouleurFlecheV));
    if (nom == "IcoCurseur" || nom == "IcoRappel") {
        // A frame one pixel wide along the cell's edge.
        QImage image = Vide();
        QPainter peintre(&image);
        peintre.setPen(QColor(nom == "IcoCurseur" ? CouleurCurseur : CouleurRappel));
        // With a one-pixel pen, drawRect reaches one pixel beyond the given size, so 39 covers
        // pixels 0 to 39, the whole edge.
        peintre.drawRect(QRect(0, 0, 39, 39));
        return image;
    }
    // Tested before the prefix below, which would also match and add a bevel to the plain white.
    if (nom == "IcoSuppr5") return Uni(Qt::white);
    // The digit after the eight letters sets the veil: IcoSuppr3 has alpha 153.
    if (nom.startsWith("IcoSuppr")) return Biseau(51 * nom.mid(8).toInt());
    if (nom == "IcoConseil") {
        QImage image = Vide();
        QPainter peintre(&image);
        peintre.fillRect(QRect(0, 0, 40, 5), QColor(255, 255, 255, 128));
        peintre.fillRect(QRect(0, 35, 40, 5), QColor(255, 255, 255, 128));
        return image;
    }
    // Ico10 has the same length and prefix but was answered above, so the digit here is a gem
    // colour, not 0.
    if (nom.size() == 5 && nom.startsWith("Ico1"))
        return Rectangle(CarreGemme, QColor(CouleurGemme(nom.back().digitValue())));
    // A null image means an unknown name. ImageTest passes it on and FichierTest turns it into
    // empty bytes, the mark of a missing file.
    return {};
}

QByteArray Encoder(const QImage& image, const char* format) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, format);
    // Top quality keeps the JPEG backgrounds as close as possible to the pictures ImageTest
    // returns.
    ecrivain.setQuality(100);
    if (!ecrivain.write(image)) return {};
    return octets;
}

// Each file is drawn and encoded once per run; unknown names are cached too, as empty bytes.
QByteArray FichierTest(const QString& fichier) {
    static QHash<QString, QByteArray> cache;
    if (const auto it = cache.constFind(fichier); it != cache.constEnd()) return *it;
    static const QRegularExpression forme(QStringLiteral("^(\\w+?)(@2x)?\\.(png|jpg)$"));
    const auto m = forme.match(fichier);
    QByteArray octets;
    if (m.hasMatch()) {
        const QImage image = ImageTest(m.captured(1), m.captured(2).isEmpty() ? 1 : 2);
        if (!image.isNull()) octets = Encoder(image, m.captured(3) == "png" ? "png" : "jpg");
    }
    cache.insert(fichier, octets);
    return octets;
}

} // namespace

// `couleur` must be 1 to 9, as it is used as an index without a check.
QRgb CouleurGemme(int couleur) { return CouleursGemmes[static_cast<std::size_t>(couleur - 1)]; }

QImage ImageTest(const QString& nom, int echelle) {
    QImage image = nom.startsWith("ImgFond") ? Fond(nom.mid(7).toInt()) : Sprite1x(nom);
    if (image.isNull()) return {};
    // The fast transformation repeats pixels without blending them, which keeps shapes sharp and
    // both scales comparable.
    if (echelle == 2)
        image = image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

SourceImages SourceTest(std::vector<std::pair<QString, QByteArray>> remplacements) {
    return [remplacements = std::move(remplacements)](const QString& fichier) {
        // Replacements are looked up before the cache and never stored in it, so one test's
        // substitute cannot reach another. The first entry with a matching name wins.
        for (const auto& [nom, octets] : remplacements)
            if (nom == fichier) return octets;
        return FichierTest(fichier);
    };
}

Partie::Partie() {
    Modifier(jeu).Niveau = 24;
    Remplir(10);
}

void Partie::Remplir(int32_t code) {
    // Writes the state directly instead of going through the game's Aff.
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) Modifier(jeu).Plateau[c][l] = code;
}

QImage CaseAttendue(const QImage& fond, int colonne, int ligne, int echelle,
                    const std::vector<Couche>& couches) {
    const int cote = TailleCase * echelle;
    QImage source = fond;
    // Works on a copy, so the caller's bitmap keeps its ratio. With a ratio of 1, the source
    // rectangle and the drawn size are both in device pixels: at scale 2, with 40-pixel cells,
    // cell (3, 2) starts at (160, 80).
    source.setDevicePixelRatio(1);
    QImage image(cote, cote, QImage::Format_ARGB32_Premultiplied);
    QPainter peintre(&image);
    // A new QImage holds undefined pixels, so the background must replace them, not blend with
    // them. Blending starts with the layers, drawn in list order with the last on top.
    peintre.setCompositionMode(QPainter::CompositionMode_Source);
    peintre.drawImage(QPoint(0, 0), source,
                      QRect((colonne - 1) * cote, (ligne - 1) * cote, cote, cote));
    peintre.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const Couche& couche : couches)
        peintre.drawImage(couche.decalage * echelle, ImageTest(couche.nom, echelle));
    return image;
}

QImage CaseDe(const QImage& surface, int colonne, int ligne) {
    // The scale is deduced from the surface's width, so callers need not pass it.
    const int cote = surface.width() / NbColonnes;
    QImage image = surface.copy((colonne - 1) * cote, (ligne - 1) * cote, cote, cote);
    // The copy inherits the surface's ratio; resetting it makes the result match what CaseAttendue
    // returns.
    image.setDevicePixelRatio(1);
    return image;
}

int PixelsDifferents(const QImage& a, const QImage& b, int tolerance) {
    if (a.size() != b.size()) return -1;
    // In a common premultiplied format, fully transparent pixels are equal whatever colour they
    // held before.
    const QImage pa = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage pb = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int differents = 0;
    for (int y = 0; y < pa.height(); ++y) {
        for (int x = 0; x < pa.width(); ++x) {
            const QRgb p = pa.pixel(x, y);
            const QRgb q = pb.pixel(x, y);
            // A pixel counts once however many channels differ. With a tolerance of 1, values 100
            // and 101 agree, while 100 and 102 do not.
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance ||
                std::abs(qAlpha(p) - qAlpha(q)) > tolerance)
                ++differents;
        }
    }
    return differents;
}

QRgb PixelCase(const QImage& surface, int colonne, int ligne, int x, int y) {
    // Reads the top left device pixel of the board pixel. At scale 2, with 40-pixel cells, pixel
    // (5, 3) of cell (2, 1) is read at (90, 6).
    const int echelle = surface.width() / LargeurPlateau;
    return surface.pixel(((colonne - 1) * TailleCase + x) * echelle,
                         ((ligne - 1) * TailleCase + y) * echelle);
}

} // namespace kwintel::test
