// SPDX-License-Identifier: GPL-3.0-or-later
// kwintel-artgen: produces all of Kwintel's imagery and sounds.
//
//   kwintel-artgen OUTDIR
//
// Writes into OUTDIR the sprites (PNG 40 x 40 and @2x 80 x 80), the backgrounds
// (JPEG 760 x 520 and @2x), the sound cues (erreur.wav and the cues of play),
// and kwintel.qrc, which lists them all.
// Nothing is random outside fixed-seed generators and no timestamp is
// written: two runs give files identical to the byte, which is what the
// assets_reproducible test checks.
#include "DessinFonds.h"
#include "DessinSprites.h"
#include "SonErreur.h"
#include "SonsJeu.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace kwintel::art;

class Ecrivain {
public:
    explicit Ecrivain(QString dossier) : dossier_(std::move(dossier)) {}

    void Ecrire(const QString& nomFichier, const QByteArray& contenu) {
        QFile fichier(QDir(dossier_).filePath(nomFichier));
        if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            fichier.write(contenu) != contenu.size())
            throw std::runtime_error("cannot write " + fichier.fileName().toStdString());
        fichiers_.push_back(nomFichier);
    }

    void EcrirePng(const QString& nomFichier, const QImage& image) {
        QByteArray octets;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        QImageWriter writer(&tampon, "png");
        // Fixed compression: the output does not depend on a default setting.
        writer.setQuality(0);
        if (!writer.write(image))
            throw std::runtime_error("cannot encode PNG " + nomFichier.toStdString());
        Ecrire(nomFichier, octets);
    }

    // Qt resource: every file under "/", its alias equal to its name.
    void EcrireRessource(const QString& nomFichier) {
        QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n";
        for (const QString& f : fichiers_)
            qrc += QStringLiteral("    <file alias=\"%1\">%1</file>\n").arg(f).toUtf8();
        qrc += "  </qresource>\n</RCC>\n";
        Ecrire(nomFichier, qrc);
    }

private:
    QString dossier_;
    std::vector<QString> fichiers_;
};

QString NomAvecEchelle(const QString& nom, int echelle, const char* extension) {
    return nom + (echelle == 2 ? QStringLiteral("@2x") : QString()) + QLatin1String(extension);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || QString::fromLocal8Bit(argv[1]).startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr,
                     "usage: kwintel-artgen OUTDIR\n"
                     "Writes every sprite, background, sound and kwintel.qrc into OUTDIR.\n");
        return argc == 2 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--help") ? 0 : 2;
    }
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dossier)) {
        std::fprintf(stderr, "kwintel-artgen: cannot create %s\n", argv[1]);
        return 1;
    }
    try {
        Ecrivain ecrivain(dossier);
        for (int echelle : {1, 2})
            for (const SpriteNomme& s : DessinerSprites(echelle))
                ecrivain.EcrirePng(NomAvecEchelle(s.nom, echelle, ".png"), s.image);
        for (int echelle : {1, 2})
            for (const FondNomme& f : DessinerFonds(echelle))
                ecrivain.Ecrire(NomAvecEchelle(f.nom, echelle, ".jpg"), f.jpeg);
        ecrivain.Ecrire(QStringLiteral("erreur.wav"), SynthetiserSonErreur());
        for (const SonNomme& son : SynthetiserSonsJeu()) ecrivain.Ecrire(son.fichier, son.wav);
        ecrivain.EcrireRessource(QStringLiteral("kwintel.qrc"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kwintel-artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
