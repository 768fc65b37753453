// SPDX-License-Identifier: GPL-3.0-or-later
// Toile: the small software canvas of Kwintel's art generator.
//
// All of the generator's drawing goes through here rather than through
// QPainter: Qt's raster engine picks its blending routines according to the
// CPU, which alone would be enough to change a byte from one machine to the
// next. Here, every pixel is computed in double precision from signed
// distance functions, supersampled then rounded, which keeps the output
// files identical from one run to the next.
//
// Shapes are described in "drawing units": a sprite measures 40 x 40 units,
// a background 760 x 520. The scale (1 or 2) sets the number of pixels per
// unit, so the @2x version is the same drawing rendered natively at double
// resolution, not an upscale.
#pragma once

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace kwintel::art {

struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
inline double Scalaire(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline double Longueur(Vec2 a) { return std::sqrt(Scalaire(a, a)); }

// Unpremultiplied colour, components in [0, 1].
struct Couleur {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 0.0;
};

inline constexpr Couleur Transparent{0.0, 0.0, 0.0, 0.0};

inline Couleur Gris(double niveau255, double alpha = 1.0) {
    const double v = niveau255 / 255.0;
    return {v, v, v, alpha};
}

inline Couleur Rvb(int r, int g, int b, double alpha = 1.0) {
    return {r / 255.0, g / 255.0, b / 255.0, alpha};
}

inline double Borner(double v, double lo = 0.0, double hi = 1.0) { return std::clamp(v, lo, hi); }

inline double Lisser(double bord0, double bord1, double v) {
    const double t = Borner((v - bord0) / (bord1 - bord0));
    return t * t * (3.0 - 2.0 * t);
}

inline double Interpoler(double a, double b, double t) { return a + (b - a) * t; }

// Linear blend of the colours (the alpha follows too).
inline Couleur Melanger(Couleur a, Couleur b, double t) {
    return {Interpoler(a.r, b.r, t), Interpoler(a.g, b.g, t), Interpoler(a.b, b.b, t),
            Interpoler(a.a, b.a, t)};
}

// Multiplies the colour (k < 1 darkens, k > 1 lightens, clamped to 1).
inline Couleur Nuancer(Couleur c, double k) {
    return {Borner(c.r * k), Borner(c.g * k), Borner(c.b * k), c.a};
}

// Moves the colour towards white (t = 1: white).
inline Couleur Eclaircir(Couleur c, double t) {
    return Melanger(c, {1.0, 1.0, 1.0, c.a}, Borner(t));
}

inline Couleur AvecAlpha(Couleur c, double alpha) { return {c.r, c.g, c.b, alpha}; }

// "Source over destination" compositing of two unpremultiplied colours.
inline Couleur Superposer(Couleur dessous, Couleur dessus) {
    const double a = dessus.a + dessous.a * (1.0 - dessus.a);
    if (a <= 0.0) return Transparent;
    const double kd = dessous.a * (1.0 - dessus.a);
    return {(dessus.r * dessus.a + dessous.r * kd) / a, (dessus.g * dessus.a + dessous.g * kd) / a,
            (dessus.b * dessus.a + dessous.b * kd) / a, a};
}

// ---------------------------------------------------------------------------
// Signed distances (negative inside), in drawing units.

inline double DistanceDisque(Vec2 p, Vec2 centre, double rayon) {
    return Longueur(p - centre) - rayon;
}

inline double DistanceBoiteArrondie(Vec2 p, Vec2 centre, Vec2 demiTaille, double arrondi) {
    const double qx = std::abs(p.x - centre.x) - demiTaille.x + arrondi;
    const double qy = std::abs(p.y - centre.y) - demiTaille.y + arrondi;
    const double dehors = Longueur({std::max(qx, 0.0), std::max(qy, 0.0)});
    return dehors + std::min(std::max(qx, qy), 0.0) - arrondi;
}

double DistancePolygone(Vec2 p, std::span<const Vec2> sommets);
double DistanceSegment(Vec2 p, Vec2 a, Vec2 b);

// Heart about 1.1 high and 1.2 wide, tip at (0, 0), lobes towards y > 0.
double DistanceCoeurUnite(Vec2 p);

// ---------------------------------------------------------------------------
// Controlled randomness: a fixed-seed generator and integer value noise.

class GenerateurPseudoAleatoire {
public:
    explicit GenerateurPseudoAleatoire(std::uint64_t graine) : etat_(graine) {}
    std::uint64_t Suivant();
    double Reel(double lo, double hi); // uniform in [lo, hi)

private:
    std::uint64_t etat_;
};

std::uint32_t Hacher(std::int32_t x, std::int32_t y, std::uint32_t graine);

// Smoothed value noise in [0, 1], with a period of one lattice unit.
double BruitValeur(double x, double y, std::uint32_t graine);

// Sum of `octaves` noises, each at double the frequency, normalised to [0, 1].
double BruitFractal(double x, double y, int octaves, std::uint32_t graine);

// ---------------------------------------------------------------------------

class Toile {
public:
    Toile(int largeurUnites, int hauteurUnites, int echelle);

    int Largeur() const { return largeur_; }
    int Hauteur() const { return hauteur_; }
    int Echelle() const { return echelle_; }

    // Composites the colour returned by `motif(Vec2)` over the canvas;
    // each pixel averages `n x n` samples taken in drawing units.
    template <class Motif>
    void Peindre(Motif&& motif, int n = 6) {
        const double pas = 1.0 / (n * echelle_);
        const double poids = 1.0 / (n * n);
        for (int j = 0; j < hauteur_; ++j) {
            for (int i = 0; i < largeur_; ++i) {
                std::array<double, 4> somme{};
                for (int t = 0; t < n; ++t) {
                    for (int s = 0; s < n; ++s) {
                        const Vec2 p{static_cast<double>(i) / echelle_ + (s + 0.5) * pas,
                                     static_cast<double>(j) / echelle_ + (t + 0.5) * pas};
                        const Couleur c = motif(p);
                        somme[0] += c.r * c.a;
                        somme[1] += c.g * c.a;
                        somme[2] += c.b * c.a;
                        somme[3] += c.a;
                    }
                }
                Composer(i, j,
                         {somme[0] * poids, somme[1] * poids, somme[2] * poids, somme[3] * poids});
            }
        }
    }

    // Unpremultiplied ARGB32 image, rounded to nearest.
    QImage VersImage() const;

    // Interleaved RGB bytes for the JPEG encoder (the alpha is ignored), with
    // a deterministic half-level dither against banding in the gradients.
    std::vector<unsigned char> VersRvbTrame(std::uint32_t graine) const;

private:
    void Composer(int i, int j, const std::array<double, 4>& sourcePremultipliee);

    int largeur_;
    int hauteur_;
    int echelle_;
    std::vector<std::array<double, 4>> pixels_; // premultiplied
};

} // namespace kwintel::art
