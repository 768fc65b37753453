// SPDX-License-Identifier: GPL-3.0-or-later
#include "DessinSprites.h"

#include "Toile.h"

#include <array>
#include <numbers>

namespace kwintel::art {
namespace {

constexpr int kCote = 40; // side of a cell, in drawing units
constexpr Vec2 kCentre{20.0, 20.0};
constexpr double kRayonGemme = 15.5; // a disc 31 units across
constexpr double kAlphaBiseau = 51.0 / 255.0;

// ---------------------------------------------------------------------------
// Veils and frame

void DessinerVoile(Toile& toile, double alpha) {
    toile.Peindre([alpha](Vec2) { return Couleur{1.0, 1.0, 1.0, alpha}; }, 1);
}

// A bevelled frame one unit wide: light at the top and left, dark at the
// bottom and right. The dark wins at the two shared corners, as if the light
// came from the top left.
void DessinerBiseau(Toile& toile) {
    toile.Peindre(
        [](Vec2 p) {
            if (p.y >= kCote - 1 || p.x >= kCote - 1) return Couleur{0.0, 0.0, 0.0, kAlphaBiseau};
            if (p.y < 1 || p.x < 1) return Couleur{1.0, 1.0, 1.0, kAlphaBiseau};
            return Transparent;
        },
        1);
}

// An opaque tile pierced by a round socket: the upper-left wall is in
// shadow, the lower-right one catches the light. The corners stay pure grey.
void DessinerDalle(Toile& toile, double gris) {
    const bool claire = gris > 128.0;
    const Couleur dalle = Gris(gris);
    const Couleur fond = Gris(claire ? gris - 16.0 : gris - 12.0);
    const Couleur ombre = Gris(claire ? 120.0 : 14.0);
    const Couleur lumiere = Gris(claire ? 252.0 : 96.0);
    const Couleur arete = Gris(claire ? 150.0 : 22.0);
    constexpr double rayon = 15.5;
    toile.Peindre([=](Vec2 p) {
        const Vec2 q = p - kCentre;
        const double r = Longueur(q);
        const double d = r - rayon;
        if (d > 1.5) return dalle;
        const Vec2 u = r > 1e-9 ? q * (1.0 / r) : Vec2{0.0, 0.0};
        const double versLumiere =
            Scalaire(u, {-std::numbers::sqrt2 / 2.0, -std::numbers::sqrt2 / 2.0});
        if (d >= 0.0) {
            // Outer lip: a thin light line at the bottom right gives thickness.
            const double levre = (1.0 - Lisser(0.0, 1.5, d)) * Borner(-versLumiere) * 0.6;
            return Melanger(dalle, lumiere, levre);
        }
        Couleur c = fond;
        // Wall: the effect fades from the rim towards the centre of the socket.
        const double paroi = std::exp(d / 2.2);
        if (versLumiere > 0.0)
            c = Melanger(c, ombre, paroi * versLumiere * 0.75);
        else
            c = Melanger(c, lumiere, paroi * -versLumiere * 0.7);
        // A slight hollow in the floor: darker towards the top.
        c = Melanger(c, ombre, 0.10 * Borner(0.5 - q.y / (2.0 * rayon)) * (1.0 - paroi));
        // A sharp edge that outlines the socket.
        const double trait = 1.0 - Lisser(0.0, 0.9, -d);
        return Melanger(c, arete, trait * 0.8);
    });
}

// ---------------------------------------------------------------------------
// Gems

enum class Motif { Carre, Triangle, Coeur, Losange, Etoile, Croix, Anneau, Facettes, Grappe };

struct TeinteGemme {
    Couleur base;
    Motif motif;
};

// One hue and one shape per colour: the shape alone is enough to tell them
// apart for anyone who confuses colours. The lightnesses are staggered too,
// from the darkest blue to the lightest silver, so that in greyscale no two
// look alike.
const std::array<TeinteGemme, 9> kGemmes{{
    {Rvb(74, 204, 84), Motif::Carre},      // 1 green
    {Rvb(252, 156, 34), Motif::Triangle},  // 2 orange
    {Rvb(224, 40, 46), Motif::Coeur},      // 3 red
    {Rvb(26, 62, 204), Motif::Losange},    // 4 blue
    {Rvb(122, 46, 178), Motif::Etoile},    // 5 purple
    {Rvb(114, 130, 148), Motif::Croix},    // 6 slate grey
    {Rvb(140, 224, 252), Motif::Anneau},   // 7 sky blue
    {Rvb(230, 233, 238), Motif::Facettes}, // 8 silver
    {Rvb(252, 144, 204), Motif::Grappe},   // 9 pink
}};

std::array<Vec2, 10> SommetsEtoile() {
    std::array<Vec2, 10> s{};
    for (int k = 0; k < 10; ++k) {
        const double angle = -std::numbers::pi / 2.0 + k * std::numbers::pi / 5.0;
        const double r = (k % 2 == 0) ? 9.3 : 4.0;
        s[static_cast<std::size_t>(k)] = {r * std::cos(angle), 0.7 + r * std::sin(angle)};
    }
    return s;
}

std::array<Vec2, 8> SommetsOctogone(double rayon) {
    std::array<Vec2, 8> s{};
    for (int k = 0; k < 8; ++k) {
        const double angle = std::numbers::pi / 8.0 + k * std::numbers::pi / 4.0;
        s[static_cast<std::size_t>(k)] = {rayon * std::cos(angle), rayon * std::sin(angle)};
    }
    return s;
}

// Signed distance to the symbol engraved at the gem's heart; q is relative to the centre.
double DistanceMotif(Motif motif, Vec2 q) {
    switch (motif) {
    case Motif::Carre: return DistanceBoiteArrondie(q, {0.0, 0.0}, {6.2, 6.2}, 1.3);
    case Motif::Triangle: {
        static const std::array<Vec2, 3> s{{{0.0, -7.4}, {7.6, 5.8}, {-7.6, 5.8}}};
        return DistancePolygone(q, s) - 0.7;
    }
    case Motif::Coeur: {
        constexpr double taille = 13.6;
        const Vec2 h{q.x / taille, (7.3 - q.y) / taille};
        return DistanceCoeurUnite(h) * taille;
    }
    case Motif::Losange: {
        static const std::array<Vec2, 4> s{{{0.0, -8.7}, {6.0, 0.0}, {0.0, 8.7}, {-6.0, 0.0}}};
        return DistancePolygone(q, s) - 0.4;
    }
    case Motif::Etoile: {
        static const std::array<Vec2, 10> s = SommetsEtoile();
        return DistancePolygone(q, s) - 0.3;
    }
    case Motif::Croix:
        return std::min(DistanceBoiteArrondie(q, {0.0, 0.0}, {8.0, 2.7}, 0.9),
                        DistanceBoiteArrondie(q, {0.0, 0.0}, {2.7, 8.0}, 0.9));
    case Motif::Anneau: return std::abs(Longueur(q) - 6.0) - 2.3;
    case Motif::Facettes: {
        static const std::array<Vec2, 8> s = SommetsOctogone(7.0);
        return DistancePolygone(q, s);
    }
    case Motif::Grappe: {
        double d = 1e9;
        for (int k = 0; k < 3; ++k) {
            const double angle = -std::numbers::pi / 2.0 + k * 2.0 * std::numbers::pi / 3.0;
            d = std::min(
                d, DistanceDisque(q, {5.3 * std::cos(angle), 0.7 + 5.3 * std::sin(angle)}, 3.1));
        }
        return d;
    }
    }
    return 1e9;
}

Couleur CouleurGemme(const TeinteGemme& teinte, Vec2 p) {
    const Vec2 q = p - kCentre;
    const double r = Longueur(q);
    if (r >= kRayonGemme) return Transparent;
    const Couleur base = teinte.base;
    const Vec2 n2 = q * (1.0 / kRayonGemme);
    const double rr = r / kRayonGemme;

    // A dome lit from the top left.
    const double z = std::sqrt(std::max(0.0, 1.0 - rr * rr));
    constexpr double lx = -0.46, ly = -0.62, lz = 0.64;
    const double diffus = std::max(0.0, n2.x * lx + n2.y * ly + z * lz);
    Couleur c = diffus > 0.72 ? Eclaircir(base, (diffus - 0.72) * 1.1)
                              : Nuancer(base, 0.52 + 0.48 * diffus / 0.72);

    // Crown facets for the cut stone: alternating sectors.
    if (teinte.motif == Motif::Facettes) {
        const double angle = std::atan2(q.y, q.x) + std::numbers::pi; // [0, 2 pi]
        const double secteur = angle / (std::numbers::pi / 4.0);
        const int indice = static_cast<int>(std::floor(secteur)) % 8;
        c = indice % 2 == 0 ? Eclaircir(c, 0.18) : Nuancer(c, 0.86);
        const double fil = std::abs(secteur - std::round(secteur)) * (std::numbers::pi / 4.0) * r;
        c = Melanger(c, Nuancer(base, 0.55), (1.0 - Lisser(0.15, 0.55, fil)) * 0.8);
    }

    // Light bounced onto the lower-right edge: the stone looks translucent.
    const double renvoi =
        Lisser(0.62, 0.95, rr) * Borner((n2.x * 0.6 + n2.y * 0.8) / std::max(rr, 1e-9));
    c = Melanger(c, Eclaircir(base, 0.45), renvoi * 0.55);

    // The symbol's drop shadow, offset towards the bottom right.
    const double ombre = DistanceMotif(teinte.motif, q - Vec2{0.7, 0.9});
    c = Melanger(c, Nuancer(c, 0.7), 1.0 - Lisser(-0.2, 0.9, ombre));

    // Symbol: a light table edged with a dark line.
    const double dm = DistanceMotif(teinte.motif, q);
    if (dm < 0.6) {
        const double pente = Borner((q.y + 8.0) / 16.0);
        Couleur table = Eclaircir(base, Interpoler(0.84, 0.5, pente));
        // Inner bevel: a white rim along the top of the table.
        const double biseau = (1.0 - Lisser(0.6, 1.5, -dm)) * Borner(0.5 - q.y / 10.0);
        table = Eclaircir(table, biseau * 0.7);
        const double trait = Lisser(-0.75, -0.25, dm);
        const Couleur sombre = Nuancer(base, 0.34);
        c = Melanger(table, sombre, trait);
    }

    // A specular highlight shaped as a tilted ellipse.
    {
        const Vec2 d = q - Vec2{-5.8, -7.0};
        constexpr double ca = 0.766, sa = -0.643; // -40 degrees
        const double u = d.x * ca - d.y * sa;
        const double v = d.x * sa + d.y * ca;
        const double e = (u * u) / (5.6 * 5.6) + (v * v) / (2.9 * 2.9);
        const double eclat = std::pow(Borner(1.0 - e), 0.9);
        c = Eclaircir(c, eclat * 0.82);
    }

    // A crisp dark edge to set the gem off against every background.
    const double bord = Lisser(kRayonGemme - 1.5, kRayonGemme - 0.5, r);
    c = Melanger(c, Nuancer(base, 0.36), bord);
    c.a = 1.0;
    return c;
}

void DessinerGemme(Toile& toile, int couleur) {
    const TeinteGemme& teinte = kGemmes[static_cast<std::size_t>(couleur - 1)];
    toile.Peindre([&teinte](Vec2 p) { return CouleurGemme(teinte, p); });
}

// ---------------------------------------------------------------------------
// Padlocks

double DistanceCorpsCadenas(Vec2 p) {
    return DistanceBoiteArrondie(p, {20.0, 24.25}, {7.0, 4.75}, 1.6);
}

double DistanceAnse(Vec2 p) {
    const Vec2 centre{20.0, 16.5};
    constexpr double rayon = 4.5;
    double d = 0.0;
    if (p.y <= centre.y)
        d = std::abs(Longueur(p - centre) - rayon);
    else
        d = std::min(Longueur(p - Vec2{centre.x - rayon, centre.y}),
                     Longueur(p - Vec2{centre.x + rayon, centre.y}));
    d = std::min(d, DistanceSegment(p, {centre.x - rayon, centre.y}, {centre.x - rayon, 21.0}));
    d = std::min(d, DistanceSegment(p, {centre.x + rayon, centre.y}, {centre.x + rayon, 21.0}));
    return d - 1.0;
}

double DistanceSerrure(Vec2 p) {
    static const std::array<Vec2, 4> fente{
        {{19.3, 23.4}, {20.7, 23.4}, {21.1, 26.6}, {18.9, 26.6}}};
    return std::min(DistanceDisque(p, {20.0, 23.1}, 1.55), DistancePolygone(p, fente));
}

// A padlock of 14 x 18 units, outlined with a contrasting line to stay legible
// on light or dark tiles, on the backgrounds and on every gem.
void DessinerCadenas(Toile& toile, bool noir) {
    const Couleur contour = noir ? Gris(238.0, 0.92) : Gris(22.0, 0.88);
    toile.Peindre([=](Vec2 p) {
        const double corps = DistanceCorpsCadenas(p);
        const double anse = DistanceAnse(p);
        const double forme = std::min(corps, anse);
        if (forme > 1.0) return Transparent;
        if (forme > 0.0) return contour;
        const double pente = Borner((p.y - 19.5) / 9.5);
        Couleur c;
        if (corps <= 0.0) {
            c = noir ? Gris(Interpoler(52.0, 16.0, pente)) : Gris(Interpoler(255.0, 222.0, pente));
            // A thin light line under the top edge of the body.
            const double filet = (1.0 - Lisser(0.5, 1.4, -corps)) * Borner(1.0 - pente * 4.0);
            c = Melanger(c, noir ? Gris(110.0) : Gris(255.0), filet * 0.8);
            if (DistanceSerrure(p) < 0.0) c = noir ? Gris(165.0) : Gris(64.0);
        } else {
            c = noir ? Gris(64.0) : Gris(232.0);
        }
        return c;
    });
}

// ---------------------------------------------------------------------------
// Hover, selection, removal, help

void DessinerOmbreSurvol(Toile& toile) {
    toile.Peindre([](Vec2 p) {
        const double r = Longueur(p - kCentre);
        const double couverture = 1.0 - Lisser(kRayonGemme - 1.2, kRayonGemme + 0.6, r);
        return Couleur{0.09, 0.09, 0.10, 0.5 * couverture};
    });
}

// A white halo whose rim ends in a dark ring: the white band around the gem
// reads on the dark tiles and backgrounds, the ring on the light grey tile
// and the pale grounds.
void DessinerHaloSelection(Toile& toile) {
    toile.Peindre([](Vec2 p) {
        const double r = Longueur(p - kCentre);
        if (r >= 18.5) return Transparent;
        const Couleur anneau = Gris(24.0);
        if (r >= 18.0) return AvecAlpha(anneau, 1.0 - Lisser(18.0, 18.5, r));
        return Melanger(Gris(255.0), anneau, Lisser(16.5, 17.0, r));
    });
}

// Removal bursts: a growing veil; the cell's bevel stays visible.
void DessinerSuppression(Toile& toile, int etape) {
    if (etape >= 5) {
        DessinerVoile(toile, 1.0);
        return;
    }
    DessinerVoile(toile, etape * 51.0 / 255.0);
    DessinerBiseau(toile);
}

// The colours of help: a golden yellow edged with near-black. No gem is
// yellow, the fill stands out on the dark tiles and the dark gems, the edge
// on the light tile, the silver gem and the pale backgrounds.
const Couleur kOrAide = Rvb(255, 216, 40);
const Couleur kOrAideClair = Rvb(255, 244, 160);
const Couleur kTraitAide = Gris(16.0);

// The easy-mode arrow, its tip on the right edge at mid-height, its shaft
// fading out towards the middle of the cell. Wide and dark-edged, so that it
// does not pass for one of the gems' symbols.
Couleur CouleurFleche(Vec2 p) {
    // The tip overhangs by half a unit: clipped by the edge, it meets it squarely.
    static const std::array<Vec2, 3> tete{{{40.5, 20.0}, {26.0, 8.0}, {26.0, 32.0}}};
    const double dt = DistancePolygone(p, tete);
    const double dh = DistanceBoiteArrondie(p, {25.0, 20.0}, {3.5, 3.4}, 0.0);
    const double forme = std::min(dt, dh);
    if (forme > 0.0) return Transparent;
    const double pente = Borner((p.y - 8.0) / 24.0);
    Couleur c = forme > -2.0 ? kTraitAide : Melanger(kOrAideClair, kOrAide, pente);
    // Short enough to leave most of the gem's symbol in view.
    if (dt > 0.0) c.a *= Lisser(21.5, 26.0, p.x);
    return c;
}

void DessinerFlecheFacile(Toile& toile) { toile.Peindre(CouleurFleche); }

// The image mirrored about its main diagonal, pixel for pixel: drawing the
// arrow again with swapped coordinates would sum its samples in another
// order and could differ by a rounding.
QImage Transposer(const QImage& image) {
    QImage t(image.height(), image.width(), image.format());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) t.setPixel(y, x, image.pixel(x, y));
    return t;
}

// The hint's flash: a golden frame edged with near-black on both sides, over
// a light veil that is denser near the top and bottom edges. The frame, not
// the veil, is what the eye catches, whatever the cell holds.
void DessinerConseil(Toile& toile) {
    toile.Peindre([](Vec2 p) {
        const double profondeur = -DistanceBoiteArrondie(p, kCentre, {20.0, 20.0}, 4.0);
        if (profondeur < 0.0) return Transparent;
        if (profondeur < 2.0) return kTraitAide;
        if (profondeur < 5.2) {
            // Lit from above, as the gems are.
            return Melanger(kOrAideClair, kOrAide, Borner(p.y / 40.0));
        }
        if (profondeur < 6.2) return AvecAlpha(kTraitAide, 0.7);
        const double s = std::abs(p.y - kCentre.y) / kCentre.y;
        return Couleur{1.0, 1.0, 1.0, 0.04 + 0.24 * s * s};
    });
}

// The keyboard's cursor: a white frame edged with near-black on both sides,
// as strong as the hint's, but white so that the two are never taken for
// each other, and with nothing inside, so the gem shows whole.
void DessinerCurseur(Toile& toile) {
    toile.Peindre([](Vec2 p) {
        const double profondeur = -DistanceBoiteArrondie(p, kCentre, {20.0, 20.0}, 4.0);
        if (profondeur < 0.0) return Transparent;
        if (profondeur < 1.6) return kTraitAide;
        if (profondeur < 4.4) return Gris(255.0);
        if (profondeur < 5.6) return kTraitAide;
        return Transparent;
    });
}

// The reminder on the cells that still hold a layer: a frame over the rim of
// the gem, its corners well rounded, light cyan between two near-black lines,
// which the window fades in and out. It leaves the tile round it and the
// middle of the cell alone, so what it marks stays in sight: the grey of the
// layer all round the frame, the padlock inside it. Its lines fall on whole
// pixels at either scale, so they stay sharp. Cyan is no gem's colour and no
// tile's.
const Couleur kCyanRappel = Rvb(120, 236, 255);

void DessinerRappel(Toile& toile) {
    toile.Peindre([](Vec2 p) {
        // How far inside the frame's outer edge, 3 units in from the cell's.
        const double d = -DistanceBoiteArrondie(p, kCentre, {17.0, 17.0}, 9.0);
        if (d < 0.0 || d > 4.0) return Transparent;
        if (d < 1.0 || d > 3.0) return kTraitAide;
        return kCyanRappel;
    });
}

template <class Dessin>
SpriteNomme Sprite(const QString& nom, int echelle, Dessin&& dessin) {
    Toile toile(kCote, kCote, echelle);
    dessin(toile);
    return {nom, toile.VersImage()};
}

} // namespace

std::vector<SpriteNomme> DessinerSprites(int echelle) {
    std::vector<SpriteNomme> sprites;
    sprites.push_back(Sprite("Ico00", echelle, [](Toile& t) { DessinerVoile(t, 84.0 / 255.0); }));
    sprites.push_back(Sprite("Ico10", echelle, DessinerBiseau));
    for (int couleur = 1; couleur <= 9; ++couleur)
        sprites.push_back(Sprite(QStringLiteral("Ico1%1").arg(couleur), echelle,
                                 [couleur](Toile& t) { DessinerGemme(t, couleur); }));
    sprites.push_back(Sprite("Ico20", echelle, [](Toile& t) { DessinerDalle(t, 221.0); }));
    sprites.push_back(Sprite("Ico30", echelle, [](Toile& t) { DessinerDalle(t, 49.0); }));
    sprites.push_back(Sprite("Ico40", echelle, [](Toile& t) { DessinerCadenas(t, false); }));
    sprites.push_back(Sprite("Ico70", echelle, [](Toile& t) { DessinerCadenas(t, true); }));
    sprites.push_back(Sprite("IcoSurvol", echelle, DessinerOmbreSurvol));
    sprites.push_back(Sprite("IcoSelection", echelle, DessinerHaloSelection));
    for (int etape = 1; etape <= 5; ++etape)
        sprites.push_back(Sprite(QStringLiteral("IcoSuppr%1").arg(etape), echelle,
                                 [etape](Toile& t) { DessinerSuppression(t, etape); }));
    sprites.push_back(Sprite("IcoJeuFacileH", echelle, DessinerFlecheFacile));
    // The same arrow pointing down.
    sprites.push_back({QStringLiteral("IcoJeuFacileV"), Transposer(sprites.back().image)});
    sprites.push_back(Sprite("IcoConseil", echelle, DessinerConseil));
    sprites.push_back(Sprite("IcoCurseur", echelle, DessinerCurseur));
    sprites.push_back(Sprite("IcoRappel", echelle, DessinerRappel));
    return sprites;
}

} // namespace kwintel::art
