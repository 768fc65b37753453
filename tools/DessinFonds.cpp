// SPDX-License-Identifier: GPL-3.0-or-later
#include "DessinFonds.h"

#include "Toile.h"

#include <turbojpeg.h>

#include <stdexcept>

namespace kwintel::art {
namespace {

constexpr int kLargeur = 760;
constexpr int kHauteur = 520;
constexpr int kQualiteJpeg = 90;

// Gently darkens the corners: the eye stays on the centre of the board.
double Vignette(Vec2 p) {
    const double dx = (p.x - kLargeur / 2.0) / (kLargeur / 2.0);
    const double dy = (p.y - kHauteur / 2.0) / (kHauteur / 2.0);
    return 1.0 - 0.10 * Lisser(0.5, 1.6, dx * dx + dy * dy);
}

// ---------------------------------------------------------------------------
// Background 1: parquet of horizontal planks

constexpr double kHauteurPlanche = 65.0; // eight planks over the height

struct Noeud {
    double x;
    double y; // relative to the top of the plank
    double rx;
    double ry;
};

struct Planche {
    std::vector<double> joints;  // x positions of the end joints
    std::vector<double> teintes; // one per section between two joints
    std::vector<Noeud> noeuds;
};

std::vector<Planche> TirerPlanches() {
    GenerateurPseudoAleatoire hasard(0x4B57494E54454C01ull);
    std::vector<Planche> planches(static_cast<std::size_t>(kHauteur / kHauteurPlanche));
    for (auto& planche : planches) {
        // Joints staggered from one plank to the next, as in a real parquet.
        double x = hasard.Reel(-260.0, 120.0);
        while (x < kLargeur + 40.0) {
            if (x > 8.0 && x < kLargeur - 8.0) planche.joints.push_back(x);
            x += hasard.Reel(300.0, 520.0);
        }
        for (std::size_t k = 0; k <= planche.joints.size(); ++k)
            planche.teintes.push_back(hasard.Reel(0.90, 1.07));
        const int nombreNoeuds = static_cast<int>(hasard.Reel(0.0, 2.2));
        for (int k = 0; k < nombreNoeuds; ++k) {
            planche.noeuds.push_back({hasard.Reel(40.0, kLargeur - 40.0),
                                      hasard.Reel(20.0, kHauteurPlanche - 20.0),
                                      hasard.Reel(9.0, 15.0), hasard.Reel(4.5, 7.0)});
        }
    }
    return planches;
}

Couleur CouleurParquet(const std::vector<Planche>& planches, Vec2 p) {
    const int indice = std::clamp(static_cast<int>(p.y / kHauteurPlanche), 0,
                                  static_cast<int>(planches.size()) - 1);
    const Planche& planche = planches[static_cast<std::size_t>(indice)];
    const double y = p.y - indice * kHauteurPlanche;

    std::size_t troncon = 0;
    double distanceJoint = 1e9;
    for (std::size_t k = 0; k < planche.joints.size(); ++k) {
        if (p.x >= planche.joints[k]) troncon = k + 1;
        distanceJoint = std::min(distanceJoint, std::abs(p.x - planche.joints[k]));
    }
    const auto graine =
        static_cast<std::uint32_t>(indice * 31 + static_cast<int>(troncon) * 7 + 11);

    // The grain undulates slowly and parts around the knots.
    double fil = y + 9.0 * (BruitFractal(p.x / 260.0, y / 40.0, 3, graine) - 0.5);
    double anneauxNoeud = 0.0;
    for (const Noeud& n : planche.noeuds) {
        const double dx = (p.x - n.x) / n.rx;
        const double dy = (y - n.y) / n.ry;
        const double dd = dx * dx + dy * dy;
        fil += (y - n.y) * 2.6 * std::exp(-dd * 0.22);
        // A dark knot core circled by a few rings, then a brown halo.
        const double r = std::sqrt(dd);
        const double coeur = (1.0 - Lisser(0.55, 1.05, r)) * (0.72 + 0.28 * std::cos(r * 11.0));
        const double halo = (1.0 - Lisser(0.8, 2.2, r)) * 0.35;
        anneauxNoeud = std::max(anneauxNoeud, std::max(coeur, halo));
    }

    const double veines = BruitFractal(p.x / 150.0, fil / 2.4, 4, graine + 1000u);
    const double cernes =
        std::pow(0.5 + 0.5 * std::sin(fil * 0.85 + 5.0 * BruitFractal(p.x / 320.0, fil / 18.0, 2,
                                                                      graine + 2000u)),
                 8.0);
    const double pores = BruitValeur(p.x / 1.6, fil * 1.7, graine + 3000u);

    const Couleur clair = Rvb(204, 148, 94);
    const Couleur sombre = Rvb(140, 88, 46);
    Couleur c =
        Melanger(clair, sombre, Borner(0.62 * veines + 0.30 * cernes + 0.10 * pores - 0.12));
    c = Nuancer(c, planche.teintes[troncon]);
    c = Melanger(c, Rvb(92, 52, 24), anneauxNoeud * 0.75);

    // Slightly worn edges, a dark joint and a light ridge just below it.
    const double rive = std::min(y, kHauteurPlanche - y);
    c = Nuancer(c, 1.0 - 0.16 * std::exp(-rive / 2.5));
    if (y < 1.3)
        c = Melanger(c, Rvb(62, 36, 18), 0.85);
    else if (y < 2.6)
        c = Eclaircir(c, 0.10);
    if (distanceJoint < 0.75)
        c = Melanger(c, Rvb(62, 36, 18), 0.8);
    else if (distanceJoint < 2.5)
        c = Nuancer(c, 0.93);
    return Nuancer(c, Vignette(p));
}

// ---------------------------------------------------------------------------
// Background 2: anise green, lit in the centre

Couleur CouleurVert(Vec2 p) {
    const double dx = (p.x - kLargeur / 2.0) / 430.0;
    const double dy = (p.y - kHauteur / 2.0) / 300.0;
    const double lueur = std::pow(1.0 - Lisser(0.0, 1.15, std::sqrt(dx * dx + dy * dy)), 1.4);
    Couleur c = Melanger(Rvb(100, 168, 26), Rvb(196, 234, 104), lueur);
    // A very faint felt grain so that the flat colour does not look digital.
    const double feutre = BruitFractal(p.x / 70.0, p.y / 70.0, 3, 77u) - 0.5;
    c = Nuancer(c, 1.0 + 0.05 * feutre);
    return Nuancer(c, Vignette(p));
}

// ---------------------------------------------------------------------------
// Background 3: soft blue, blotched with cyan and pink

struct Tache {
    Vec2 centre;
    double rayon;
    double force;
    Couleur teinte;
};

std::vector<Tache> TirerTaches() {
    GenerateurPseudoAleatoire hasard(0x4B57494E54454C03ull);
    std::vector<Tache> taches;
    // A 5 x 4 grid with one random draw in each cell: blotches everywhere,
    // never bunched up on one side.
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 5; ++i) {
            const Vec2 centre{(i + hasard.Reel(0.1, 0.9)) * kLargeur / 5.0,
                              (j + hasard.Reel(0.1, 0.9)) * kHauteur / 4.0};
            const bool rose = hasard.Reel(0.0, 1.0) < 0.4;
            taches.push_back({centre, hasard.Reel(55.0, 115.0), hasard.Reel(0.3, 0.55),
                              rose ? Rvb(238, 158, 214) : Rvb(108, 224, 238)});
        }
    }
    return taches;
}

Couleur CouleurBleu(const std::vector<Tache>& taches, Vec2 p) {
    Couleur c = Melanger(Rvb(136, 178, 234), Rvb(98, 140, 210), p.y / kHauteur);
    // The edges of the blotches are stirred by a slow noise: cloud shapes
    // rather than discs.
    const Vec2 q{p.x + 60.0 * (BruitFractal(p.x / 240.0, p.y / 240.0, 3, 301u) - 0.5),
                 p.y + 60.0 * (BruitFractal(p.x / 240.0, p.y / 240.0, 3, 302u) - 0.5)};
    for (const Tache& t : taches) {
        const double d = Longueur(q - t.centre) / t.rayon;
        c = Melanger(c, t.teinte, t.force * std::exp(-d * d * 1.6));
    }
    return Nuancer(c, Vignette(p));
}

QByteArray EncoderJpeg(const std::vector<unsigned char>& rvb, int largeur, int hauteur) {
    tjhandle encodeur = tjInitCompress();
    if (encodeur == nullptr) throw std::runtime_error("TurboJPEG unavailable");
    unsigned char* tampon = nullptr;
    unsigned long taille = 0;
    // Exact DCT: the result does not depend on the SIMD routines chosen.
    const int erreur = tjCompress2(encodeur, rvb.data(), largeur, 0, hauteur, TJPF_RGB, &tampon,
                                   &taille, TJSAMP_444, kQualiteJpeg, TJFLAG_ACCURATEDCT);
    QByteArray jpeg;
    if (erreur == 0)
        jpeg = QByteArray(reinterpret_cast<const char*>(tampon), static_cast<qsizetype>(taille));
    const std::string message = erreur == 0 ? std::string() : tjGetErrorStr2(encodeur);
    tjFree(tampon);
    tjDestroy(encodeur);
    if (erreur != 0) throw std::runtime_error("JPEG encoding failed: " + message);
    return jpeg;
}

template <class Dessin>
FondNomme Fond(const QString& nom, int echelle, std::uint32_t graineTrame, Dessin&& dessin) {
    Toile toile(kLargeur, kHauteur, echelle);
    toile.Peindre(dessin, 2);
    return {nom, EncoderJpeg(toile.VersRvbTrame(graineTrame), toile.Largeur(), toile.Hauteur())};
}

} // namespace

std::vector<FondNomme> DessinerFonds(int echelle) {
    const std::vector<Planche> planches = TirerPlanches();
    const std::vector<Tache> taches = TirerTaches();
    std::vector<FondNomme> fonds;
    fonds.push_back(
        Fond("ImgFond1", echelle, 1u, [&planches](Vec2 p) { return CouleurParquet(planches, p); }));
    fonds.push_back(Fond("ImgFond2", echelle, 2u, CouleurVert));
    fonds.push_back(
        Fond("ImgFond3", echelle, 3u, [&taches](Vec2 p) { return CouleurBleu(taches, p); }));
    return fonds;
}

} // namespace kwintel::art
