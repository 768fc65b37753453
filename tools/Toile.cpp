// SPDX-License-Identifier: GPL-3.0-or-later
#include "Toile.h"

namespace kwintel::art {

// Projects p on the line through a and b, then clamps h so that the nearest point stays on the
// segment. With a = (0, 0), b = (2, 0) and p = (3, 4), h goes from 1.5 to 1 and the distance is
// measured from b. The ends must differ, as h divides by the squared length.
double DistanceSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const double h = Borner(Scalaire(pa, ba) / Scalaire(ba, ba));
    return Longueur(pa - ba * h);
}

// Works on squared distances and takes one root at the end. Needs at least one vertex, and no two
// neighbours alike, since each edge's squared length is a divisor. Either winding order gives the
// same sign.
double DistancePolygone(Vec2 p, std::span<const Vec2> v) {
    const std::size_t n = v.size();
    double d = Scalaire(p - v[0], p - v[0]);
    double signe = 1.0;
    // j trails i by one and starts on the last vertex, which closes the outline.
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const Vec2 b = w - e * Borner(Scalaire(w, e) / Scalaire(e, e));
        d = std::min(d, Scalaire(b, b));
        // Parity of the crossings of a horizontal ray: inside or not.
        const bool c1 = p.y >= v[i].y;
        // One bound is inclusive and the other strict, so a vertex level with p is not counted
        // twice. All three tests true is an edge crossed one way, all three false the other way.
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) signe = -signe;
    }
    return signe * std::sqrt(d);
}

double DistanceCoeurUnite(Vec2 p) {
    p.x = std::abs(p.x);
    // Beyond the line x + y = 1 the outline is a lobe's arc, centred on (0.25, 0.75) and passing
    // through the notch at (0, 1).
    if (p.y + p.x > 1.0) return Longueur(p - Vec2{0.25, 0.75}) - std::sqrt(2.0) / 4.0;
    const double versPointe = Scalaire(p - Vec2{0.0, 1.0}, p - Vec2{0.0, 1.0});
    // (m, m) is the nearest point of the heart's straight side, held at the tip when the
    // projection falls below it. For p = (0, 0.5), m = 0.25 and the result is about -0.354:
    // inside, as p lies left of that side.
    const double m = 0.5 * std::max(p.x + p.y, 0.0);
    const Vec2 q = p - Vec2{m, m};
    const double d = std::sqrt(std::min(versPointe, Scalaire(q, q)));
    return p.x - p.y >= 0.0 ? d : -d;
}

// Each draw advances the state, so adding or removing one changes what every later draw from the
// same generator returns.
std::uint64_t GenerateurPseudoAleatoire::Suivant() {
    // SplitMix64: short, fast, and the same everywhere.
    std::uint64_t z = (etat_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double GenerateurPseudoAleatoire::Reel(double lo, double hi) {
    // Keeps the top 53 bits, which a double holds exactly, and scales them by 2^-53, so u stays
    // below 1.
    const double u = static_cast<double>(Suivant() >> 11) * (1.0 / 9007199254740992.0);
    return lo + (hi - lo) * u;
}

// Coordinates go through unsigned arithmetic, where negative values and overflow wrap in a defined
// way. x is mixed before y enters, so swapping the two gives another hash.
std::uint32_t Hacher(std::int32_t x, std::int32_t y, std::uint32_t graine) {
    std::uint32_t h = graine ^ 0x2545F491u;
    h ^= static_cast<std::uint32_t>(x) * 0x9E3779B1u;
    h = (h ^ (h >> 16)) * 0x7FEB352Du;
    h ^= static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    h = (h ^ (h >> 15)) * 0x846CA68Bu;
    return h ^ (h >> 16);
}

double BruitValeur(double x, double y, std::uint32_t graine) {
    // Floor, not truncation: x = -0.25 belongs to cell -1 with tx = 0.75, which keeps the noise
    // continuous across zero.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx);
    const auto iy = static_cast<std::int32_t>(fy);
    const double tx = x - fx;
    const double ty = y - fy;
    // Quintic interpolation: no visible kink at the lattice nodes.
    const double sx = tx * tx * tx * (tx * (tx * 6.0 - 15.0) + 10.0);
    const double sy = ty * ty * ty * (ty * (ty * 6.0 - 15.0) + 10.0);
    constexpr double versUnite = 1.0 / 4294967295.0;
    const double v00 = Hacher(ix, iy, graine) * versUnite;
    const double v10 = Hacher(ix + 1, iy, graine) * versUnite;
    const double v01 = Hacher(ix, iy + 1, graine) * versUnite;
    const double v11 = Hacher(ix + 1, iy + 1, graine) * versUnite;
    return Interpoler(Interpoler(v00, v10, sx), Interpoler(v01, v11, sx), sy);
}

// `octaves` must be at least 1, or the final division is 0 / 0. Three octaves weigh 1, 0.5 and
// 0.25, and dividing by 1.75 brings the sum back to [0, 1].
double BruitFractal(double x, double y, int octaves, std::uint32_t graine) {
    double somme = 0.0;
    double amplitude = 1.0;
    double total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        somme += amplitude * BruitValeur(x, y, graine + 101u * static_cast<std::uint32_t>(o));
        total += amplitude;
        amplitude *= 0.5;
        // Shifted at each octave so that the lattices' nodes do not coincide.
        x = x * 2.0 + 17.31;
        y = y * 2.0 + 5.77;
    }
    return somme / total;
}

// pixels_ is sized from largeur_ and hauteur_, so it must stay declared after them. Its values
// start at zero: a transparent canvas.
Toile::Toile(int largeurUnites, int hauteurUnites, int echelle)
    : largeur_(largeurUnites * echelle), hauteur_(hauteurUnites * echelle), echelle_(echelle),
      pixels_(static_cast<std::size_t>(largeur_) * static_cast<std::size_t>(hauteur_)) {}

// Both sides are premultiplied, so one formula serves colour and alpha alike. i and j are not
// checked against the canvas.
void Toile::Composer(int i, int j, const std::array<double, 4>& s) {
    auto& d = pixels_[static_cast<std::size_t>(j) * static_cast<std::size_t>(largeur_) +
                      static_cast<std::size_t>(i)];
    const double reste = 1.0 - s[3];
    for (int k = 0; k < 4; ++k) d[k] = s[k] + d[k] * reste;
}

namespace {
int VersOctet(double v) { return static_cast<int>(std::lround(Borner(v) * 255.0)); }
} // namespace

QImage Toile::VersImage() const {
    QImage image(largeur_, hauteur_, QImage::Format_ARGB32);
    for (int j = 0; j < hauteur_; ++j) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(j));
        for (int i = 0; i < largeur_; ++i) {
            const auto& p =
                pixels_[static_cast<std::size_t>(j) * static_cast<std::size_t>(largeur_) +
                        static_cast<std::size_t>(i)];
            // An alpha that rounds to 0 is written as plain zero, which also avoids dividing by a
            // zero p[3] below.
            const int a = VersOctet(p[3]);
            if (a == 0) {
                ligne[i] = qRgba(0, 0, 0, 0);
                continue;
            }
            ligne[i] =
                qRgba(VersOctet(p[0] / p[3]), VersOctet(p[1] / p[3]), VersOctet(p[2] / p[3]), a);
        }
    }
    return image;
}

// The stored premultiplied colour is written undivided, so a translucent pixel comes out as if
// laid over black.
std::vector<unsigned char> Toile::VersRvbTrame(std::uint32_t graine) const {
    std::vector<unsigned char> octets(static_cast<std::size_t>(largeur_) *
                                      static_cast<std::size_t>(hauteur_) * 3);
    std::size_t k = 0;
    for (int j = 0; j < hauteur_; ++j) {
        for (int i = 0; i < largeur_; ++i) {
            const auto& p =
                pixels_[static_cast<std::size_t>(j) * static_cast<std::size_t>(largeur_) +
                        static_cast<std::size_t>(i)];
            for (int c = 0; c < 3; ++c) {
                // Noise in [-0.5, 0.5), with its own seed for each channel. A level of 100.3 then
                // becomes 101 on about 30% of pixels and 100 on the rest, while pure 0 and 255
                // stay exact.
                const double trame = (Hacher(i, j, graine + static_cast<std::uint32_t>(c)) >> 8) *
                                         (1.0 / 16777216.0) -
                                     0.5;
                const double v = std::floor(Borner(p[c]) * 255.0 + 0.5 + trame);
                octets[k++] = static_cast<unsigned char>(std::clamp(v, 0.0, 255.0));
            }
        }
    }
    return octets;
}

} // namespace kwintel::art
