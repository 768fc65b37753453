// SPDX-License-Identifier: GPL-3.0-or-later
#include "Composition.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KWINTEL_SSE2 1
#endif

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

// Source-over of n premultiplied pixels: d = s + d x (255 - alpha(s)) / 255.
// Holes and removal veils are translucent all over, so this runs on whole
// cells; four pixels at a time where SSE2 is there, with the very same
// arithmetic as the scalar loop.
void Melanger(uint32_t* dst, const uint32_t* src, int n) noexcept {
    int i = 0;
#ifdef KWINTEL_SSE2
    const __m128i masqueRB = _mm_set1_epi32(0x00ff00ff);
    const __m128i demi = _mm_set1_epi16(0x0080);
    const __m128i opaque = _mm_set1_epi32(0xff);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // 255 - alpha, in both 16-bit halves of each pixel.
        __m128i inverse = _mm_sub_epi32(opaque, _mm_srli_epi32(s, 24));
        inverse = _mm_or_si128(inverse, _mm_slli_epi32(inverse, 16));
        __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(d, 8), inverse);
        __m128i rb = _mm_mullo_epi16(_mm_and_si128(d, masqueRB), inverse);
        ag = _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), demi);
        rb = _mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), demi);
        const __m128i produit = _mm_or_si128(_mm_andnot_si128(masqueRB, ag), _mm_srli_epi16(rb, 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi32(s, produit));
    }
#endif
    for (; i < n; ++i) dst[i] = src[i] + MultiplierOctets(dst[i], 255 - (src[i] >> 24));
}

const uint32_t* Ligne(const QImage& image, int y) {
    return reinterpret_cast<const uint32_t*>(image.constScanLine(y));
}

} // namespace

Sprite::Sprite(QImage image) : image_(std::move(image)) {
    if (image_.isNull()) return;
    if (image_.format() != QImage::Format_ARGB32_Premultiplied)
        image_ = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Blending leaves a pixel under a transparent one as it is and puts an
    // opaque one down as it is, so a run may take in a few of either: fewer,
    // longer runs are cheaper than many short ones.
    constexpr int TrouMaximal = 3;
    const int largeur = image_.width();
    lignes_.reserve(static_cast<std::size_t>(image_.height()) + 1);
    for (int y = 0; y < image_.height(); ++y) {
        lignes_.push_back(static_cast<uint32_t>(segments_.size()));
        const uint32_t* p = Ligne(image_, y);
        int x = 0;
        while (x < largeur) {
            if ((p[x] >> 24) == 0) {
                ++x;
                continue;
            }
            const int debut = x;
            int fin = x;
            while (x < largeur && x - fin < TrouMaximal) {
                if ((p[x] >> 24) != 0) fin = x + 1;
                ++x;
            }
            bool opaque = true;
            for (int k = debut; k < fin && opaque; ++k) opaque = (p[k] >> 24) == 255;
            segments_.push_back({static_cast<int16_t>(debut), static_cast<int16_t>(fin), opaque});
            x = fin;
        }
    }
    lignes_.push_back(static_cast<uint32_t>(segments_.size()));
}

void Sprite::Poser(QImage& cible, int x, int y) const {
    if (image_.isNull() || cible.isNull()) return;
    const int y0 = std::max(0, -y);
    const int y1 = std::min(image_.height(), cible.height() - y);
    if (y0 >= y1) return;
    const int limiteGauche = -x;
    const int limiteDroite = cible.width() - x;
    const qsizetype pasSource = image_.bytesPerLine();
    const qsizetype pasCible = cible.bytesPerLine();
    const uchar* source = image_.constBits() + pasSource * y0;
    uchar* destination = cible.bits() + pasCible * (y + y0);
    for (int sy = y0; sy < y1; ++sy, source += pasSource, destination += pasCible) {
        const auto* src = reinterpret_cast<const uint32_t*>(source);
        auto* dst = reinterpret_cast<uint32_t*>(destination);
        const auto fin = segments_.begin() + lignes_[static_cast<std::size_t>(sy) + 1];
        for (auto s = segments_.begin() + lignes_[static_cast<std::size_t>(sy)]; s != fin; ++s) {
            const int x0 = std::max<int>(s->Debut, limiteGauche);
            const int x1 = std::min<int>(s->Fin, limiteDroite);
            if (x0 >= x1) continue;
            if (s->Opaque)
                std::memcpy(dst + (x + x0), src + x0,
                            static_cast<std::size_t>(x1 - x0) * sizeof(uint32_t));
            else
                Melanger(dst + (x + x0), src + x0, x1 - x0);
        }
    }
}

void CopierRectangle(const QImage& source, int sx, int sy, int largeur, int hauteur, QImage& cible,
                     int cx, int cy) {
    // Clip against the source, then against the target, moving both corners.
    if (sx < 0) {
        largeur += sx;
        cx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        hauteur += sy;
        cy -= sy;
        sy = 0;
    }
    if (cx < 0) {
        largeur += cx;
        sx -= cx;
        cx = 0;
    }
    if (cy < 0) {
        hauteur += cy;
        sy -= cy;
        cy = 0;
    }
    largeur = std::min({largeur, source.width() - sx, cible.width() - cx});
    hauteur = std::min({hauteur, source.height() - sy, cible.height() - cy});
    if (largeur <= 0 || hauteur <= 0) return;
    const int tailleSource = source.depth() / 8;
    const int tailleCible = cible.depth() / 8;
    const qsizetype pasSource = source.bytesPerLine();
    const qsizetype pasCible = cible.bytesPerLine();
    const uchar* de = source.constBits() + pasSource * sy + sx * tailleSource;
    uchar* vers = cible.bits() + pasCible * cy + cx * tailleCible;
    // Pixels of the same size are the same bytes: 32-bit formats hold one
    // native ARGB word, which an opaque pixel fills alike in all of them.
    if (tailleSource == tailleCible) {
        const auto octets =
            static_cast<std::size_t>(largeur) * static_cast<std::size_t>(tailleSource);
        for (int k = 0; k < hauteur; ++k, de += pasSource, vers += pasCible)
            std::memcpy(vers, de, octets);
    } else if (source.format() == QImage::Format_RGB888) {
        // An opaque picture kept in three bytes a pixel, into 32 bits. Each
        // pixel is read as the big-endian word of its three bytes and the
        // next one, which the shift drops: one load a pixel instead of three
        // (a cell's background is copied at every redraw of the cell). The
        // row's last pixel is read byte by byte, as its word would reach
        // past the end of the picture on its last row.
        for (int k = 0; k < hauteur; ++k, de += pasSource, vers += pasCible) {
            auto* cibleLigne = reinterpret_cast<uint32_t*>(vers);
            const int dernier = largeur - 1;
            for (int x = 0; x < dernier; ++x)
                cibleLigne[x] = 0xff000000u | (qFromBigEndian<quint32>(de + 3 * x) >> 8);
            cibleLigne[dernier] = qRgb(de[3 * dernier], de[3 * dernier + 1], de[3 * dernier + 2]);
        }
    } else {
        // 32 bits (opaque) into three bytes a pixel.
        for (int k = 0; k < hauteur; ++k, de += pasSource, vers += pasCible) {
            const auto* sourceLigne = reinterpret_cast<const uint32_t*>(de);
            for (int x = 0; x < largeur; ++x) {
                vers[3 * x] = static_cast<uchar>(qRed(sourceLigne[x]));
                vers[3 * x + 1] = static_cast<uchar>(qGreen(sourceLigne[x]));
                vers[3 * x + 2] = static_cast<uchar>(qBlue(sourceLigne[x]));
            }
        }
    }
}

} // namespace kwintel
