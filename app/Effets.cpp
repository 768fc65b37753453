// SPDX-License-Identifier: GPL-3.0-or-later
#include "Effets.h"

#include "BoitePeinture.h"
#include "Jeu.h"
#include "Langue.h"
#include "Niveaux.h"
#include "Records.h"
#include "Textes.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kwintel {

namespace {

// The base tint of each gem sprite, from green (1) to pink (9).
constexpr std::array<QRgb, 9> kTeintes{
    qRgb(74, 204, 84),   qRgb(252, 156, 34),  qRgb(224, 40, 46),
    qRgb(26, 62, 204),   qRgb(122, 46, 178),  qRgb(114, 130, 148),
    qRgb(140, 224, 252), qRgb(230, 233, 238), qRgb(252, 144, 204),
};

const QColor kOr(255, 208, 64);
const QColor kEncre(24, 20, 36); // the outline of texts and stars, on any background

// Where the cascade word stands: over the upper middle of the board, clear of
// the banner in its middle.
const QPointF kCentreMot(LargeurPlateau / 2.0, 150.0);
const QRectF kPlateau(0, 0, LargeurPlateau, HauteurPlateau);

// The share of an effect's life already spent: begun at 1000 for 400 ms, it is 0.25 at 1100. It is
// not clamped, so callers test Visible first or clamp the result. The max() keeps a zero duration
// from dividing by zero.
double Avancee(qint64 ms, qint64 debut, int duree) {
    return static_cast<double>(ms - debut) / std::max(1, duree);
}
// The start is included and the end is not, which matches the >= test in Elaguer: at its end time
// an effect is both invisible and ready to be dropped.
bool Visible(qint64 ms, qint64 debut, int duree) { return ms >= debut && ms < debut + duree; }

// Overshoots a little before settling at 1: a pop.
double Rebond(double u) {
    u = std::clamp(u, 0.0, 1.0);
    constexpr double c = 1.7;
    // The cubic gives 0 at u = 0 and 1 at u = 1, and peaks at about 1.10 near u = 0.58. That
    // excess is the overshoot.
    const double v = u - 1.0;
    return 1.0 + (c + 1.0) * v * v * v + c * v * v;
}
// Quick at first, then slowing down: half the time already covers 0.75 of the way. The clamp lets
// callers pass a ratio beyond 1 to finish early, as the padlock's shackle does.
double Adoucie(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return 1.0 - (1.0 - u) * (1.0 - u);
}
// Full strength, then fading out over the last `part` of the life.
double Estompe(double u, double part) { return std::clamp((1.0 - u) / part, 0.0, 1.0); }

QPointF CentreCase(PointCase c) {
    // Columns and lines count from 1, so the first cell's centre lies half a cell from the board's
    // edge.
    return {(c.Colonne - 0.5) * TailleCase, (c.Ligne - 0.5) * TailleCase};
}

QPolygonF Etoile(double rayon, double creux, int branches) {
    QPolygonF forme;
    for (int k = 0; k < 2 * branches; ++k) {
        // Starts at minus a quarter turn, which points up since y grows downwards, then alternates
        // tips and hollows. Five branches make ten points, 36 degrees apart.
        const double angle = -std::numbers::pi / 2.0 + k * std::numbers::pi / branches;
        const double r = k % 2 == 0 ? rayon : rayon * creux;
        forme << QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return forme;
}

// A line of text as a shape, centred on the origin.
QPainterPath Texte(const QString& texte, int taille) {
    QFont police;
    police.setPixelSize(taille);
    police.setBold(true);
    QPainterPath chemin;
    chemin.addText(0, 0, police, texte);
    const QRectF boite = chemin.boundingRect();
    // addText places the baseline at the origin. Moving the middle of the bounding box there
    // instead lets the callers translate to a point and scale the text around its own centre.
    return chemin.translated(-boite.center());
}

void PeindreTexte(QPainter& peintre, const QPainterPath& chemin, const QBrush& fond, double trait) {
    peintre.setBrush(Qt::NoBrush);
    // A soft shadow, then a dark outline, so it reads on every background
    // and on white cells alike.
    peintre.setPen(
        QPen(QColor(0, 0, 0, 70), trait + 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    peintre.drawPath(chemin.translated(1.5, 2.0));
    peintre.setPen(QPen(kEncre, trait, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    peintre.drawPath(chemin);
    // Filled last, so the fill covers the inner half of the outline: a stroke of 4 shows about 2
    // pixels around the letters.
    peintre.fillPath(chemin, fond);
}

// The padlock of the lock sprites, drawn as shapes around its centre: a body
// and a shackle, the shackle lifted by `ouverture` pixels.
void PeindreCadenas(QPainter& peintre, bool noir, double ouverture) {
    const QColor corps = noir ? QColor(40, 40, 44) : QColor(246, 246, 246);
    const QColor contour = noir ? QColor(238, 238, 238, 235) : QColor(22, 22, 22, 225);
    const QColor anse = noir ? QColor(64, 64, 68) : QColor(232, 232, 232);
    QPainterPath arc;
    // Only the shackle's heights take `ouverture` off; the body stays put. Closed, the legs end at
    // y = 1, hidden behind the body whose top is at -0.5; lifted by 4 they end at -3, clear of it.
    arc.moveTo(-4.5, 1.0 - ouverture);
    arc.lineTo(-4.5, -3.5 - ouverture);
    arc.arcTo(QRectF(-4.5, -8.0 - ouverture, 9.0, 9.0), 180.0, -180.0);
    arc.lineTo(4.5, 1.0 - ouverture);
    peintre.setBrush(Qt::NoBrush);
    // The same arc is stroked twice, 4 wide and then 2 wide, which leaves a one-pixel edge on both
    // sides. The body comes afterwards so that it hides the feet of the legs.
    peintre.setPen(QPen(contour, 4.0, Qt::SolidLine, Qt::RoundCap));
    peintre.drawPath(arc);
    peintre.setPen(QPen(anse, 2.0, Qt::SolidLine, Qt::RoundCap));
    peintre.drawPath(arc);
    peintre.setPen(QPen(contour, 1.0));
    peintre.setBrush(corps);
    peintre.drawRoundedRect(QRectF(-7.0, -0.5, 14.0, 9.5), 1.6, 1.6);
}

} // namespace

QColor CouleurDeGemme(int couleur) noexcept {
    // Numbers outside 1 to 9 give a neutral grey rather than an index outside the table.
    // AjouterFete relies on this when it passes 0 for an empty colour list.
    if (couleur < 1 || couleur > 9) return QColor(200, 200, 200);
    return QColor(kTeintes[static_cast<std::size_t>(couleur - 1)]);
}

// The seed is fixed, so the same sequence of calls draws the same random values on each run.
Effets::Effets() : alea_(20261218u) { horloge_.start(); }

double Effets::Hasard(double min, double max) {
    return std::uniform_real_distribution<double>(min, max)(alea_);
}

void Effets::Gerbe(QPointF centre, const QColor& couleur, int nombre, qint64 debut, int duree,
                   double vitesseMin, double vitesseMax, double rayon, bool etincelles) {
    const double decalage = Hasard(0.0, 2.0 * std::numbers::pi);
    for (int k = 0; k < nombre; ++k) {
        // An even fan, turned as a whole by `decalage`, with each direction shifted by at most 0.3
        // of a step. With 10 particles the step is 36 degrees and the shift at most 10.8, so
        // neighbours never cross and no side is left bare.
        const double angle = decalage + 2.0 * std::numbers::pi * (k + Hasard(-0.3, 0.3)) / nombre;
        const double vitesse = Hasard(vitesseMin, vitesseMax);
        Particule p;
        p.Depart = centre + QPointF(std::cos(angle), std::sin(angle)) * Hasard(2.0, 8.0);
        p.Vitesse = QPointF(std::cos(angle), std::sin(angle)) * vitesse;
        p.Gravite = etincelles ? 120.0 : 420.0;
        p.Couleur = couleur;
        p.Rayon = rayon * Hasard(0.75, 1.25);
        p.Debut = debut;
        // Lives are cut to between 80 and 100 % of `duree`, never stretched, so the particles go
        // out one by one and the burst is over by debut + duree. The max() guards against a life
        // truncated to 0.
        p.Duree = std::max(1, static_cast<int>(duree * Hasard(0.8, 1.0)));
        p.Etincelle = etincelles;
        particules_.push_back(p);
    }
}

void Effets::AjouterCycle(qint64 ms, const std::vector<CaseRetiree>& cases, int combo,
                          const QString& gabaritGain, const QString& gabaritMot) {
    // Clears finished effects before adding more; those of an earlier cycle that still run are
    // kept and overlap the new ones.
    Elaguer(ms);
    for (const CaseRetiree& c : cases) {
        const QPointF centre = CentreCase(c.Cellule);
        if (c.Avant.Verrous() > 0) {
            verrous_.push_back({centre, c.Avant.Verrous() > 1,
                                (c.Cellule.Colonne + c.Cellule.Ligne) % 2 == 0 ? 1.0 : -1.0, ms,
                                Duree(DureeVerrou)});
            continue;
        }
        Gerbe(centre, CouleurDeGemme(c.Avant.Couleur()), EtincellesParGemme, ms, Duree(DureeEclats),
              90.0, 170.0, 3.8, false);
        // Without a layer there is no tile to break, so the cell gets the spray alone.
        if (c.Avant.Couches() == 0) continue;
        // The tile that goes: the dark one of two layers, else the light one.
        const bool sombre = c.Avant.Couches() > 1;
        const QColor dalle = sombre ? QColor(49, 49, 49) : QColor(221, 221, 221);
        const QColor arete = sombre ? QColor(110, 110, 110) : QColor(140, 140, 140);
        constexpr double d = TailleCase / 2.0 - 2.0;
        const std::array<QPointF, 4> coins{QPointF(-d, -d), QPointF(d, -d), QPointF(d, d),
                                           QPointF(-d, d)};
        // Same order as the sides made from `coins`: side 0 runs along the top and flies up, side
        // 1 is on the right and flies right, and so on. Changing one array without the other would
        // send pieces inwards or sideways.
        const std::array<QPointF, 4> sens{QPointF(0, -1), QPointF(1, 0), QPointF(0, 1),
                                          QPointF(-1, 0)};
        for (std::size_t k = 0; k < 4; ++k) {
            // Four triangles meeting at the centre, a crack's width apart.
            const QPointF a = coins[k], b = coins[(k + 1) % 4];
            // The centroid of the triangle, whose third corner is the cell's centre, (0, 0). The
            // shape is stored relative to it, so Peindre can spin each piece about its own middle;
            // the 0.9 shrinks the piece and opens the crack.
            const QPointF milieu = (a + b + QPointF()) / 3.0;
            QPolygonF forme;
            for (const QPointF& p : {a, b, QPointF()}) forme << (p - milieu) * 0.9;
            Eclat e;
            e.Forme = forme;
            e.Centre = centre + milieu;
            e.Vitesse = sens[k] * Hasard(40.0, 70.0);
            e.Rotation = Hasard(60.0, 160.0) * (k % 2 == 0 ? 1.0 : -1.0);
            e.Couleur = dalle;
            e.Arete = arete;
            e.Debut = ms;
            e.Duree = Duree(DureeCouche);
            eclats_.push_back(e);
        }
    }

    // One "+N" per group of touching cells that wore layers, at its middle.
    std::vector<bool> vues(cases.size(), false);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (vues[i]) continue;
        std::vector<std::size_t> groupe{i};
        vues[i] = true;
        // A flood fill: `groupe` grows while it is walked, so the loop goes on until no cell has
        // an unseen neighbour. Indices are used because push_back may move the storage. A cell is
        // marked as soon as it is added, so it joins one group only.
        for (std::size_t n = 0; n < groupe.size(); ++n) {
            const PointCase a = cases[groupe[n]].Cellule;
            for (std::size_t j = 0; j < cases.size(); ++j) {
                const PointCase b = cases[j].Cellule;
                // A distance of exactly 1 means sharing a side; cells touching by a corner alone
                // stay in separate groups.
                if (!vues[j] &&
                    std::abs(a.Colonne - b.Colonne) + std::abs(a.Ligne - b.Ligne) == 1) {
                    vues[j] = true;
                    groupe.push_back(j);
                }
            }
        }
        int couches = 0;
        QPointF somme;
        for (std::size_t k : groupe) {
            const Case avant = cases[k].Avant;
            // Locked and bare cells hold a group together but add nothing to its number or its
            // middle. Three cells in a row with a bare one in between give a single "+2", centred
            // on the bare cell.
            if (avant.Verrous() > 0 || avant.Couches() == 0) continue;
            ++couches;
            somme += CentreCase(cases[k].Cellule);
        }
        // Nothing to announce, and no division by zero below.
        if (couches == 0) continue;
        QPointF centre = somme / couches;
        // Kept on the board, with room for the rise.
        centre.setX(std::clamp(centre.x(), 30.0, LargeurPlateau - 30.0));
        // The text rises by 36 pixels in VuDe, so starting no higher than 56 keeps its centre at
        // 20 or lower down the board.
        centre.setY(std::clamp(centre.y(), 56.0, HauteurPlateau - 16.0));
        gains_.push_back({QString(gabaritGain).arg(couches), centre, ms, Duree(DureeGain)});
    }

    // A combo below 2 leaves any earlier word running, while a new word replaces the old one at
    // once.
    if (combo >= 2) mot_ = MotCascade{QString(gabaritMot).arg(combo), combo, ms, Duree(DureeMot)};
}

QPointF Effets::PositionEtoile(int i) const {
    // The three stars stand at -64, 0 and +64 pixels from the middle, at the same height as
    // kCentreMot. That is why AjouterFete removes the word.
    return {LargeurPlateau / 2.0 + (i - 1) * 64.0, 150.0};
}

void Effets::AjouterFete(qint64 ms, int etoiles, const std::vector<int>& couleurs) {
    Elaguer(ms);
    // Only the upper end is limited. A negative number is kept on purpose as "no rating": the
    // sparks fly, but neither earned nor empty stars are drawn.
    fete_ = Fete{std::min(etoiles, 3), ms, Duree(DureeFete)};
    // The stars take the word's place.
    mot_.reset();
    const int vie = Duree(1350);
    // Bursts all over the board, one after the other, from left to right,
    // all over within the celebration's time.
    constexpr int gerbes = 7;
    for (int k = 0; k < gerbes; ++k) {
        // The middle of the k-th of seven equal strips, shifted at random by up to 30 pixels, so
        // the bursts cover the width without lining up.
        const QPointF centre(LargeurPlateau * (k + 0.5) / gerbes + Hasard(-30.0, 30.0),
                             Hasard(70.0, HauteurPlateau - 70.0));
        // Later bursts are stored now with a start in the future. Visible hides them until then,
        // while EnCours already counts them.
        const qint64 debut = ms + k * Duree(100);
        for (int n = 0; n < 3; ++n) {
            // Consecutive bursts shift by one in the list and wrap around: with five colours,
            // burst 4 takes entries 4 and 0. The third lot is gold in each burst.
            const int couleur = couleurs.empty()
                                    ? 0
                                    : couleurs[static_cast<std::size_t>((k + n) % couleurs.size())];
            Gerbe(centre, n == 2 ? kOr : CouleurDeGemme(couleur), 10, debut, vie, 60.0, 220.0, 5.5,
                  true);
        }
    }
    // Each star earned rings out as it appears.
    for (int i = 0; i < std::max(0, fete_->Etoiles); ++i)
        Gerbe(PositionEtoile(i), kOr, 12, ms + (i + 1) * EcartEtoiles, Duree(700), 80.0, 150.0, 3.0,
              true);
}

void Effets::OublierCases() {
    // The celebration's sparks and the cascade word stay: they belong to no
    // cell.
    std::erase_if(particules_, [](const Particule& p) { return !p.Etincelle; });
    eclats_.clear();
    verrous_.clear();
    gains_.clear();
}

// Peindre and the queries are const and merely skip what is over, so the lists are emptied of old
// effects here, when something is added. Effects that have not begun yet are kept.
void Effets::Elaguer(qint64 ms) {
    std::erase_if(particules_, [ms](const Particule& p) { return ms >= p.Debut + p.Duree; });
    std::erase_if(eclats_, [ms](const Eclat& e) { return ms >= e.Debut + e.Duree; });
    std::erase_if(verrous_, [ms](const Verrou& v) { return ms >= v.Debut + v.Duree; });
    std::erase_if(gains_, [ms](const Gain& g) { return ms >= g.Debut + g.Duree; });
    if (mot_ && ms >= mot_->Debut + mot_->Duree) mot_.reset();
    if (fete_ && ms >= fete_->Debut + fete_->Duree) fete_.reset();
}

bool Effets::EnCours(qint64 ms) const {
    // Tests the end only, not the start, so the answer stays true in a gap before a delayed burst.
    // With Visible instead, an animation could be judged finished too soon.
    const auto vit = [ms](const auto& e) { return ms < e.Debut + e.Duree; };
    return std::any_of(particules_.begin(), particules_.end(), vit) ||
           std::any_of(eclats_.begin(), eclats_.end(), vit) ||
           std::any_of(verrous_.begin(), verrous_.end(), vit) ||
           std::any_of(gains_.begin(), gains_.end(), vit) || (mot_ && vit(*mot_)) ||
           (fete_ && vit(*fete_));
}

int Effets::Particules(qint64 ms) const {
    return static_cast<int>(
        std::count_if(particules_.begin(), particules_.end(),
                      [ms](const auto& p) { return Visible(ms, p.Debut, p.Duree); }));
}

std::vector<QColor> Effets::CouleursParticules(qint64 ms) const {
    std::vector<QColor> couleurs;
    for (const Particule& p : particules_)
        if (Visible(ms, p.Debut, p.Duree)) couleurs.push_back(p.Couleur);
    return couleurs;
}

int Effets::Eclats(qint64 ms) const {
    return static_cast<int>(std::count_if(eclats_.begin(), eclats_.end(), [ms](const auto& e) {
        return Visible(ms, e.Debut, e.Duree);
    }));
}

int Effets::Verrous(qint64 ms) const {
    return static_cast<int>(std::count_if(verrous_.begin(), verrous_.end(), [ms](const auto& v) {
        return Visible(ms, v.Debut, v.Duree);
    }));
}

Effets::GainVu Effets::VuDe(const Gain& g, qint64 ms) {
    // Rises with a slowing pace, fading over its last part.
    const double u = Avancee(ms, g.Debut, g.Duree);
    // Halfway through its life the text has risen by 27 of its 36 pixels. It is opaque for the
    // first 60 % and then fades: at u = 0.8 the opacity is 0.2 / 0.4 = 0.5.
    return {g.Texte, g.Centre - QPointF(0, 36.0 * Adoucie(u)), Estompe(u, 0.4)};
}

std::vector<Effets::GainVu> Effets::Gains(qint64 ms) const {
    std::vector<GainVu> vus;
    for (const Gain& g : gains_)
        if (Visible(ms, g.Debut, g.Duree)) vus.push_back(VuDe(g, ms));
    return vus;
}

std::optional<Effets::MotVu> Effets::Mot(qint64 ms) const {
    if (!mot_ || !Visible(ms, mot_->Debut, mot_->Duree)) return std::nullopt;
    const double u = Avancee(ms, mot_->Debut, mot_->Duree);
    // A combo of 2, the smallest that makes a word, gets the base size; each further step adds
    // PasTailleMot up to the limit.
    const int taille = std::min(TailleMotMax, TailleMot + PasTailleMot * (mot_->Combo - 2));
    // Pops in, then keeps growing a little while it shows.
    const double echelle = (0.4 + 0.6 * Rebond(u / 0.22)) * (1.0 + 0.08 * u);
    return MotVu{mot_->Texte, taille * echelle};
}

int Effets::EtoilesVisibles(qint64 ms) const {
    if (!fete_ || fete_->Etoiles < 0 || !Visible(ms, fete_->Debut, fete_->Duree)) return 0;
    // Whole division, so nothing shows during the first interval, then one star more per interval
    // up to three. Places not earned are counted as well, since Peindre draws them as empty stars.
    return static_cast<int>(std::clamp<qint64>((ms - fete_->Debut) / EcartEtoiles, 0, 3));
}

QRectF Effets::Zone(qint64 ms) const {
    // Stars and sparks spread over the whole board, so no tighter rectangle is worked out while a
    // celebration shows.
    if (fete_ && Visible(ms, fete_->Debut, fete_->Duree)) return kPlateau;
    QRectF zone;
    for (const Particule& p : particules_) {
        if (!Visible(ms, p.Debut, p.Duree)) continue;
        if (p.Etincelle) return kPlateau;
        const double t = (ms - p.Debut) / 1000.0;
        // Must stay the same path as in Peindre, or the particle would be drawn outside the zone
        // reported here. At a gravity of 420, half a second adds 52.5 pixels of fall.
        const QPointF ici = p.Depart + p.Vitesse * t + QPointF(0, 0.5 * p.Gravite * t * t);
        zone |=
            QRectF(ici, QSizeF()).adjusted(-p.Rayon - 2, -p.Rayon - 2, p.Rayon + 2, p.Rayon + 2);
    }
    for (const Eclat& e : eclats_)
        if (Visible(ms, e.Debut, e.Duree)) {
            const double t = (ms - e.Debut) / 1000.0;
            const QPointF ici = e.Centre + e.Vitesse * t + QPointF(0, 250.0 * t * t);
            zone |= QRectF(ici, QSizeF()).adjusted(-26, -26, 26, 26);
        }
    // The box reaches further up than down because the padlock climbs by as much as 28 pixels with
    // its shackle lifted.
    for (const Verrou& v : verrous_)
        if (Visible(ms, v.Debut, v.Duree))
            zone |= QRectF(v.Centre, QSizeF()).adjusted(-24, -50, 24, 22);
    for (const GainVu& g : Gains(ms)) zone |= QRectF(g.Centre, QSizeF()).adjusted(-60, -30, 60, 30);
    if (const auto mot = Mot(ms))
        zone |= QRectF(0, kCentreMot.y() - mot->Taille * 1.4, LargeurPlateau, mot->Taille * 2.8);
    // With no effect visible the rectangle stays empty; otherwise it is cut to the board.
    return zone.intersected(kPlateau);
}

void Effets::Peindre(QPainter& peintre, qint64 ms) const {
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);

    for (const Eclat& e : eclats_) {
        if (!Visible(ms, e.Debut, e.Duree)) continue;
        const double u = Avancee(ms, e.Debut, e.Duree);
        const double t = (ms - e.Debut) / 1000.0;
        peintre.save();
        peintre.setOpacity(Estompe(u, 0.7));
        // The order matters: moved first, then turned and scaled, so the piece spins and shrinks
        // about its own centre. Speeds are in pixels per second and turns in degrees per second,
        // hence `t` in seconds beside the ratio `u`.
        peintre.translate(e.Centre + e.Vitesse * t + QPointF(0, 250.0 * t * t));
        peintre.rotate(e.Rotation * t);
        peintre.scale(1.0 - 0.35 * u, 1.0 - 0.35 * u);
        peintre.setPen(QPen(e.Arete, 1.0));
        peintre.setBrush(e.Couleur);
        peintre.drawPolygon(e.Forme);
        peintre.restore();
    }

    for (const Verrou& v : verrous_) {
        if (!Visible(ms, v.Debut, v.Duree)) continue;
        const double u = Avancee(ms, v.Debut, v.Duree);
        // The shackle springs open first, then the whole lock flies up and
        // tips over as it fades.
        const double ouverture = 4.0 * Adoucie(u / 0.25);
        // The flight begins at 15 % of the life, shortly before the shackle is fully open at 25 %.
        // At u = 0.575 `envol` is 0.5, which puts the lock 21 pixels up.
        const double envol = std::max(0.0, (u - 0.15) / 0.85);
        peintre.save();
        peintre.setOpacity(Estompe(u, 0.55));
        peintre.translate(v.Centre + QPointF(6.0 * v.Sens * envol, -28.0 * Adoucie(envol)));
        peintre.rotate(35.0 * v.Sens * envol);
        peintre.scale(1.0 + 0.25 * envol, 1.0 + 0.25 * envol);
        PeindreCadenas(peintre, v.Noir, ouverture);
        peintre.restore();
    }

    peintre.setPen(Qt::NoPen);
    for (const Particule& p : particules_) {
        if (!Visible(ms, p.Debut, p.Duree)) continue;
        const double u = Avancee(ms, p.Debut, p.Duree);
        const double t = (ms - p.Debut) / 1000.0;
        const QPointF ici = p.Depart + p.Vitesse * t + QPointF(0, 0.5 * p.Gravite * t * t);
        const double rayon = p.Rayon * (1.0 - 0.45 * u);
        // Full for a while, then fading: a spray reads as one burst, a
        // celebration's sparks hang in the air before they go.
        double alpha = Estompe(u, p.Etincelle ? 0.5 : 0.6);
        // The cosine makes the opacity swing between 0.4 and 1 times its value, and the starting x
        // shifts its phase so that the sparks do not all blink together.
        if (p.Etincelle) {
            // Twinkles as it falls.
            alpha *= 0.7 + 0.3 * std::cos(t * 38.0 + p.Depart.x());
            peintre.save();
            peintre.translate(ici);
            peintre.rotate(t * 220.0);
            peintre.setOpacity(alpha);
            peintre.setBrush(p.Couleur);
            peintre.setPen(QPen(QColor(0, 0, 0, 60), 0.8));
            peintre.drawPolygon(Etoile(rayon * 1.9, 0.32, 4));
            peintre.setPen(Qt::NoPen);
            peintre.setBrush(QColor(255, 255, 255, 220));
            peintre.drawEllipse(QPointF(), rayon * 0.45, rayon * 0.45);
            peintre.restore();
            continue;
        }
        peintre.setOpacity(alpha);
        // The gradient's centre sits up and to the left of the disc's, which makes it look like a
        // lit ball.
        QRadialGradient degrade(ici - QPointF(rayon * 0.3, rayon * 0.3), rayon * 1.3);
        degrade.setColorAt(0.0, p.Couleur.lighter(160));
        degrade.setColorAt(0.55, p.Couleur);
        degrade.setColorAt(1.0, p.Couleur.darker(150));
        peintre.setBrush(degrade);
        peintre.drawEllipse(ici, rayon, rayon);
    }

    if (fete_ && fete_->Etoiles >= 0 && Visible(ms, fete_->Debut, fete_->Duree)) {
        const double u = Avancee(ms, fete_->Debut, fete_->Duree);
        // (1 - u) * Duree is the time left in milliseconds, so the stars fade over their last 350
        // ms whatever the celebration's length: 175 ms before the end they are at half strength.
        const double fondu = std::clamp((1.0 - u) * fete_->Duree / 350.0, 0.0, 1.0);
        const QPolygonF etoile = Etoile(24.0, 0.45, 5);
        for (int i = 0; i < EtoilesVisibles(ms); ++i) {
            // Time since this star's own appearance. EtoilesVisibles lets the loop reach star i
            // only once this is 0 or more, and the pop then lasts 220 ms.
            const qint64 age = ms - fete_->Debut - (i + 1) * EcartEtoiles;
            const double echelle = Rebond(age / 220.0);
            const bool gagnee = i < fete_->Etoiles;
            peintre.save();
            peintre.setOpacity(fondu);
            peintre.translate(PositionEtoile(i));
            peintre.scale(echelle, echelle);
            if (gagnee) {
                QRadialGradient or_(QPointF(-6, -8), 30);
                or_.setColorAt(0.0, QColor(255, 246, 190));
                or_.setColorAt(0.5, kOr);
                or_.setColorAt(1.0, QColor(232, 150, 20));
                peintre.setBrush(or_);
                peintre.setPen(QPen(kEncre, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            } else {
                peintre.setBrush(QColor(20, 24, 40, 160));
                peintre.setPen(QPen(QColor(235, 235, 245, 210), 2.0, Qt::SolidLine, Qt::RoundCap,
                                    Qt::RoundJoin));
            }
            peintre.drawPolygon(etoile);
            peintre.restore();
        }
    }

    peintre.setOpacity(1.0);
    for (const Gain& g : gains_) {
        if (!Visible(ms, g.Debut, g.Duree)) continue;
        const GainVu vu = VuDe(g, ms);
        // Pops from half size to full size within the first 18 % of its life.
        const double echelle = 0.5 + 0.5 * Rebond(Avancee(ms, g.Debut, g.Duree) / 0.18);
        peintre.save();
        peintre.setOpacity(vu.Opacite);
        peintre.translate(vu.Centre);
        peintre.scale(echelle, echelle);
        PeindreTexte(peintre, Texte(vu.Texte, 24), QColor(255, 236, 140), 4.0);
        peintre.restore();
    }

    if (const auto mot = Mot(ms)) {
        const double u = Avancee(ms, mot_->Debut, mot_->Duree);
        const int taille = std::min(TailleMotMax, TailleMot + PasTailleMot * (mot_->Combo - 2));
        const QPainterPath chemin = Texte(mot->Texte, taille);
        QLinearGradient degrade(0, chemin.boundingRect().top(), 0, chemin.boundingRect().bottom());
        degrade.setColorAt(0.0, QColor(255, 252, 228));
        degrade.setColorAt(0.55, QColor(255, 214, 72));
        degrade.setColorAt(1.0, QColor(246, 150, 30));
        peintre.save();
        peintre.setOpacity(Estompe(u, 0.3));
        peintre.translate(kCentreMot);
        // Mot() returns the size with the pop and the slow growth included. Dividing by the whole
        // size the path was built at leaves that factor alone, so the shape and its outline are
        // scaled smoothly instead of asking for a font of another size at each frame.
        const double echelle = mot->Taille / taille;
        peintre.scale(echelle, echelle);
        PeindreTexte(peintre, chemin, degrade, 5.0);
        peintre.restore();
    }

    peintre.restore();
}

SuiviEffets::SuiviEffets(Jeu& jeu, BoitePeinture& boite, std::function<int32_t()> langue,
                         std::function<bool()> rapide, std::function<const Victoire*()> victoire)
    : jeu_(jeu), boite_(boite), langue_(std::move(langue)), rapide_(std::move(rapide)),
      victoire_(std::move(victoire)) {
    // The game keeps calling this object until the destructor withdraws it, so the game must
    // outlive it. The board box is held by reference and has to as well.
    jeu_.AjouterEcouteur(*this);
}

SuiviEffets::~SuiviEffets() { jeu_.RetirerEcouteur(*this); }

void SuiviEffets::CycleSuppression(const BilanCycle& bilan) {
    // Told at the removal itself: the marks still hold every marked cell as
    // it was, the board holds it as it is now.
    std::vector<CaseRetiree> cases;
    const TPlateau& marques = jeu_.Etat().Marques;
    // Both indices start at 1 and include the last one. A mark equal to a default Case means the
    // cell was not marked.
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            if (marques[c][l] != Case()) cases.push_back({{c, l}, marques[c][l]});
    const TextesJeu& textes = TextesDuJeu(langue_());
    Effets& effets = boite_.EffetsPlateau();
    // Asked again at each event, before the effects are added, because their durations are fixed
    // through Duree at that moment. A missing callback counts as normal speed.
    effets.DefinirRapide(rapide_ && rapide_());
    effets.AjouterCycle(effets.Maintenant(), cases, bilan.Combo, TexteQt(textes.EffetGain),
                        TexteQt(textes.MotCascade));
    boite_.AnimerEffets();
}

void SuiviEffets::NiveauCommence(const Avancement&) {
    // A new layout: the effects of the old board's cells would float over
    // cells that are no longer theirs. A won level's celebration stays.
    boite_.EffetsPlateau().OublierCases();
}

void SuiviEffets::Feter(int32_t niveau) {
    const Victoire* victoire = victoire_ ? victoire_() : nullptr;
    // The rating is used only when the recorded victory is for this very level. Otherwise -1 asks
    // for the sparks without the row of stars, rather than showing another level's result.
    const int etoiles = victoire && victoire->Niveau == niveau ? victoire->Etoiles : -1;
    std::vector<int> couleurs;
    // Each character is a digit naming a colour, so '3' becomes 3.
    for (const char chiffre : CouleursAutorisees(niveau)) couleurs.push_back(chiffre - '0');
    Effets& effets = boite_.EffetsPlateau();
    effets.DefinirRapide(rapide_ && rapide_());
    effets.AjouterFete(effets.Maintenant(), etoiles, couleurs);
    boite_.AnimerEffets();
}

void SuiviEffets::NiveauGagne(int32_t niveau) { Feter(niveau); }

// This event carries no level number, so it is read from the game's state.
void SuiviEffets::DernierNiveauGagne() { Feter(jeu_.Etat().Niveau); }

} // namespace kwintel
