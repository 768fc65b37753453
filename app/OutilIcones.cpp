// SPDX-License-Identifier: GPL-3.0-or-later
// kwintel-icons OUTDIR: the desktop icons, made at build time from the red gem
// the board itself shows (":/Ico13@2x.png"), so they always match the artwork.
// Writes OUTDIR/<size>/org.example.Kwintel.png for 48, 64 and 128 pixels.
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: kwintel-icons OUTDIR\n", stderr);
        return 2;
    }
    QImage gemme = QImage(QStringLiteral(":/Ico13@2x.png"))
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Pixels for pixels: the "@2x" name alone would make it draw at half size.
    gemme.setDevicePixelRatio(1);
    if (gemme.isNull()) {
        std::fputs("kwintel-icons: the gem sprite is missing from the resources\n", stderr);
        return 1;
    }
    // The gem without the sprite's transparent margin.
    QRect bornes;
    for (int y = 0; y < gemme.height(); ++y)
        for (int x = 0; x < gemme.width(); ++x)
            if (qAlpha(gemme.pixel(x, y)) > 0) bornes |= QRect(x, y, 1, 1);
    const QImage rognee = gemme.copy(bornes);

    for (const int cote : {48, 64, 128}) {
        QImage icone(cote, cote, QImage::Format_ARGB32_Premultiplied);
        icone.fill(Qt::transparent);
        // A 1/16 margin, as icon themes leave around round shapes.
        const int marge = cote / 16;
        const QImage mise = rognee.scaled(cote - 2 * marge, cote - 2 * marge, Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation);
        QPainter(&icone).drawImage((cote - mise.width()) / 2, (cote - mise.height()) / 2, mise);
        const QString dossier =
            QStringLiteral("%1/%2").arg(QString::fromLocal8Bit(argv[1])).arg(cote);
        if (!QDir().mkpath(dossier) ||
            !icone.save(dossier + QStringLiteral("/org.example.Kwintel.png"), "PNG")) {
            std::fprintf(stderr, "kwintel-icons: cannot write %s\n", qPrintable(dossier));
            return 1;
        }
    }
    return 0;
}
