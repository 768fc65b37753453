// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace kwintel {

// The two pixel operations every board picture is made of, on
// Format_ARGB32_Premultiplied images and in device pixels (twice the board's
// pixels on a 2x screen). They work on the scan lines directly: a board repaint
// runs them some two thousand times, where a QPainter per cell would cost more
// than the pixels themselves.

// A sprite ready to be laid: the picture cut, row by row, into runs of opaque
// pixels (copied as they are) and of translucent ones (blended), so the empty
// parts of a gem, a padlock or the bevel frame cost nothing and the solid ones
// cost a copy.
class Sprite {
public:
    Sprite() = default;
    // `image` is converted to Format_ARGB32_Premultiplied if needed.
    explicit Sprite(QImage image);

    const QImage& Image() const noexcept { return image_; }

    // Source-over onto `cible` with the sprite's top-left at (x, y), which may
    // lie outside `cible`: what falls outside is dropped.
    void Poser(QImage& cible, int x, int y) const;

private:
    struct Segment {
        int16_t Debut;
        int16_t Fin; // one past the run's last pixel
        bool Opaque;
    };
    QImage image_;
    std::vector<Segment> segments_; // row by row, left to right
    std::vector<uint32_t> lignes_;  // runs of row y: [lignes_[y], lignes_[y + 1])
};

// Copies the largeur x hauteur rectangle at (sx, sy) of `source` to (cx, cy) of
// `cible`, pixel for pixel (no blending). Whatever lies outside either image is
// dropped. Each is Format_ARGB32_Premultiplied, Format_RGB32 (the source then
// opaque where it is copied) or Format_RGB888 for an opaque picture
// (converted on the way).
void CopierRectangle(const QImage& source, int sx, int sy, int largeur, int hauteur, QImage& cible,
                     int cx, int cy);

} // namespace kwintel
