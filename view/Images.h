// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

namespace kwintel {

// Where the board's pictures come from: the bytes of one file by its name in
// the resources ("Ico11.png", "ImgFond1@2x.jpg"), empty when there is no such
// file. The program reads its own embedded resources; tests hand in their own
// pictures.
using SourceImages = std::function<QByteArray(const QString& nom)>;

// The pictures embedded in the program (":/" followed by the name).
QByteArray LireRessource(const QString& nom);

// Decodes a JPEG with TurboJPEG straight into an opaque image of `format`:
// Format_ARGB32_Premultiplied, or Format_RGB888 (three bytes a pixel, as the
// backgrounds are kept). Gives a null image when the data is not a JPEG that
// decodes cleanly; `erreur`, when given, then says why.
QImage DecoderJpeg(const QByteArray& donnees, QString* erreur = nullptr,
                   QImage::Format format = QImage::Format_ARGB32_Premultiplied);

// Decodes a PNG (or any picture Qt reads) into Format_ARGB32_Premultiplied;
// a null image when it cannot be read.
QImage DecoderSprite(const QByteArray& donnees);

} // namespace kwintel
