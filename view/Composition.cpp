#include "Composition.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kwintel {

namespace {

// x * a / 255 on the four channels of a premultiplied pixel at once, rounded
// the way Qt's raster engine rounds, so a sprite laid here looks the same as one
// drawn with QPainter.
inline uint32_t MultiplierOctets(uint32_t x, uint32_t a) noexcept {
    uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

const uint32_t* Ligne(const QImage& image, int y) {
    return reinterpret_cast<const uint32_t*>(image.constScanLine(y));
}

uint32_t* Ligne(QImage& image, int y) { return reinterpret_cast<uint32_t*>(image.scanLine(y)); }

} // namespace

Sprite::Sprite(QImage image) : image_(std::move(image)) {
    if (image_.isNull()) return;
    if (image_.format() != QImage::Format_ARGB32_Premultiplied)
        image_ = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    lignes_.resize(static_cast<std::size_t>(image_.height()));
    for (int y = 0; y < image_.height(); ++y) {
        const uint32_t* p = Ligne(image_, y);
        int debut = 0;
        int fin = image_.width();
        while (debut < fin && (p[debut] >> 24) == 0) ++debut;
        while (fin > debut && (p[fin - 1] >> 24) == 0) --fin;
        lignes_[static_cast<std::size_t>(y)] = {debut, fin};
    }
}

void Sprite::Poser(QImage& cible, int x, int y) const {
    if (image_.isNull() || cible.isNull()) return;
    const int y0 = std::max(0, -y);
    const int y1 = std::min(image_.height(), cible.height() - y);
    if (y0 >= y1) return;
    for (int sy = y0; sy < y1; ++sy) {
        const Segment& s = lignes_[static_cast<std::size_t>(sy)];
        const int x0 = std::max(s.Debut, -x);
        const int x1 = std::min(s.Fin, cible.width() - x);
        if (x0 >= x1) continue;
        const uint32_t* src = Ligne(image_, sy);
        uint32_t* dst = Ligne(cible, y + sy);
        for (int sx = x0; sx < x1; ++sx) {
            const uint32_t p = src[sx];
            const uint32_t a = p >> 24;
            uint32_t& d = dst[x + sx];
            if (a == 255)
                d = p;
            else if (a != 0)
                d = p + MultiplierOctets(d, 255 - a);
        }
    }
}

void CopierRectangle(const QImage& source, int sx, int sy, int largeur, int hauteur,
                     QImage& cible, int cx, int cy) {
    // Clip against the source, then against the target, moving both corners.
    if (sx < 0) { largeur += sx; cx -= sx; sx = 0; }
    if (sy < 0) { hauteur += sy; cy -= sy; sy = 0; }
    if (cx < 0) { largeur += cx; sx -= cx; cx = 0; }
    if (cy < 0) { hauteur += cy; sy -= cy; cy = 0; }
    largeur = std::min({largeur, source.width() - sx, cible.width() - cx});
    hauteur = std::min({hauteur, source.height() - sy, cible.height() - cy});
    if (largeur <= 0 || hauteur <= 0) return;
    const auto octets = static_cast<std::size_t>(largeur) * sizeof(uint32_t);
    for (int k = 0; k < hauteur; ++k)
        std::memcpy(Ligne(cible, cy + k) + cx, Ligne(source, sy + k) + sx, octets);
}

} // namespace kwintel
