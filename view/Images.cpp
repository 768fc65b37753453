// SPDX-License-Identifier: GPL-3.0-or-later
#include "Images.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QSysInfo>

#include <turbojpeg.h>

#include <memory>

namespace kwintel {

namespace {

// Far above any background we ship; a header claiming more is taken as
// corrupt rather than allowed to ask for gigabytes.
constexpr int CoteMaximal = 16384;

struct FermerTurboJpeg {
    void operator()(void* poignee) const noexcept { tjDestroy(poignee); }
};

void Echec(QString* erreur, const QString& texte) {
    if (erreur) *erreur = texte;
}

} // namespace

QByteArray LireRessource(const QString& nom) {
    QFile fichier(QStringLiteral(":/") + nom);
    if (!fichier.open(QIODevice::ReadOnly)) return {};
    return fichier.readAll();
}

QImage DecoderJpeg(const QByteArray& donnees, QString* erreur, QImage::Format format) {
    if (donnees.isEmpty()) {
        Echec(erreur, QStringLiteral("no data"));
        return {};
    }
    const std::unique_ptr<void, FermerTurboJpeg> poignee(tjInitDecompress());
    if (!poignee) {
        Echec(erreur, QString::fromUtf8(tjGetErrorStr2(nullptr)));
        return {};
    }
    auto* octets = reinterpret_cast<const unsigned char*>(donnees.constData());
    const auto taille = static_cast<unsigned long>(donnees.size());
    int largeur = 0;
    int hauteur = 0;
    int sousEchantillonnage = 0;
    int espaceCouleur = 0;
    if (tjDecompressHeader3(poignee.get(), octets, taille, &largeur, &hauteur, &sousEchantillonnage,
                            &espaceCouleur) != 0) {
        Echec(erreur, QString::fromUtf8(tjGetErrorStr2(poignee.get())));
        return {};
    }
    if (largeur <= 0 || hauteur <= 0 || largeur > CoteMaximal || hauteur > CoteMaximal) {
        Echec(erreur, QStringLiteral("unreasonable size %1 x %2").arg(largeur).arg(hauteur));
        return {};
    }
    const bool rgb = format == QImage::Format_RGB888;
    QImage image(largeur, hauteur, rgb ? format : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        Echec(erreur, QStringLiteral("out of memory"));
        return {};
    }
    // ARGB32 is one native 32-bit word per pixel: B, G, R, A in memory on a
    // little-endian machine. TurboJPEG fills alpha with 255, so the picture is
    // opaque and already premultiplied. RGB888 is R, G, B bytes in any order
    // of the machine.
    const int formatPixel = rgb                                             ? TJPF_RGB
                            : QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRA
                                                                            : TJPF_ARGB;
    // A warning (a truncated file, a bad marker) counts as a failure: half a
    // grey picture behind the board is worse than a plain colour.
    if (tjDecompress2(poignee.get(), octets, taille, image.bits(), largeur,
                      static_cast<int>(image.bytesPerLine()), hauteur, formatPixel,
                      TJFLAG_STOPONWARNING) != 0) {
        Echec(erreur, QString::fromUtf8(tjGetErrorStr2(poignee.get())));
        return {};
    }
    return image;
}

QImage DecoderSprite(const QByteArray& donnees) {
    if (donnees.isEmpty()) return {};
    // Our sprites are PNGs, which Qt reads itself. Naming the format is not
    // enough: a reader that may guess the format still loads every image
    // plugin (SVG, GIF, JPEG, ...) to ask each one whether it knows the data,
    // which costs the start its time and memory. So a PNG is read with the
    // guessing off; anything else still goes through the plugins.
    static const QByteArray SignaturePng("\x89PNG\r\n\x1a\n", 8);
    QBuffer tampon;
    tampon.setData(donnees);
    QImageReader lecteur(&tampon);
    if (donnees.startsWith(SignaturePng)) {
        lecteur.setFormat("png");
        lecteur.setAutoDetectImageFormat(false);
    }
    const QImage image = lecteur.read();
    if (image.isNull()) return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace kwintel
