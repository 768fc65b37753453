// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphiqueNiveaux.h"

#include "Niveaux.h"
#include "OutilsCommande.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kwintel {

namespace {

// Sizes are in SVG units. The plot ends at x = 1010 and y = 500, which leaves room around it for
// scale labels, axis titles and legend rows.
constexpr int Largeur = 1100;
constexpr int Hauteur = 620;
const QRectF Zone(80, 70, 930, 430); // the plot, axes on its left and right edges

// Blue marks designed levels and grey the fixed layouts, with the light shade of each for its
// 10-90 % band; green is the win rate, orange the targets, purple the second player.
const QColor Bleu(38, 98, 178);
const QColor BleuClair(160, 192, 232);
const QColor Gris(120, 120, 120);
const QColor GrisClair(205, 205, 205);
const QColor Vert(46, 150, 70);
const QColor Orange(230, 140, 20);
const QColor Violet(140, 60, 170);

QPolygonF Losange(QPointF c) {
    return QPolygonF(
        {c + QPointF(0, -6), c + QPointF(6, 0), c + QPointF(0, 6), c + QPointF(-6, 0)});
}

} // namespace

// Groups the stats into slots, picks the scales, then paints from back to front, since later
// shapes cover earlier ones. The picture is built in a memory buffer and reaches `sortie` only at
// the end, so a false returned before that leaves the stream untouched.
bool PeindreGraphique(const std::vector<StatsNiveau>& stats, const OptionsAnalyse& options,
                      std::ostream& sortie) {
    // The front() calls and the slot width, a division by the number of slots, need at least one
    // level.
    if (stats.empty()) return false;
    // One slot a level: the first player's stats, and the second player's
    // when the analysis had two (drawn lighter, over the first).
    std::vector<StatsNiveau> premiers;
    std::vector<std::optional<StatsNiveau>> seconds;
    // An entry is compared with the last slot only, so the entries of one level must be adjacent:
    // levels 1, 1, 2, 2 give two slots with a second player in both, while 1, 2, 1, 2 would give
    // four. A third entry in a row for the same level is dropped.
    for (const StatsNiveau& s : stats) {
        if (premiers.empty() || premiers.back().Niveau != s.Niveau) {
            premiers.push_back(s);
            seconds.emplace_back();
        } else if (!seconds.back()) {
            seconds.back() = s;
        }
    }
    const bool deuxJoueurs =
        std::any_of(seconds.begin(), seconds.end(), [](const auto& s) { return s.has_value(); });
    const QString nomPremier = QString::fromUtf8(NomProfil(premiers.front().Joueur).data());
    // A filled slot exists whenever deuxJoueurs is true, so the find_if result can be
    // dereferenced.
    const QString nomSecond =
        deuxJoueurs
            ? QString::fromUtf8(NomProfil(std::find_if(seconds.begin(), seconds.end(),
                                                       [](const auto& s) { return s.has_value(); })
                                              ->value()
                                              .Joueur)
                                    .data())
            : QString();
    const auto application = ApplicationSansEcran();

    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    QSvgGenerator generateur;
    generateur.setOutputDevice(&tampon);
    generateur.setSize(QSize(Largeur, Hauteur));
    generateur.setViewBox(QRect(0, 0, Largeur, Hauteur));
    generateur.setTitle("Kwintel levels");
    generateur.setDescription("Swaps the robot needs to win each level");

    QPainter p;
    if (!p.begin(&generateur)) return false;
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, Largeur, Hauteur), Qt::white);
    QFont police("Liberation Sans");
    police.setPixelSize(13);
    p.setFont(police);

    // Left axis: swaps, log scale from 1 to a power of ten above every p90.
    int haut = options.CoupsMax;
    for (const StatsNiveau& s : premiers)
        if (s.CoupsP90) haut = std::max(haut, *s.CoupsP90);
    for (const auto& s : seconds)
        if (s && s->CoupsMediane) haut = std::max(haut, *s->CoupsMediane);
    // The 1e-9 keeps an exact power of ten from being rounded up to another decade: 1000 gives 3,
    // while 3000, whose log is about 3.48, gives 4. There is at least one decade, since yCoups
    // divides by it.
    const int decades = std::max(1, static_cast<int>(std::ceil(std::log10(haut) - 1e-9)));
    // Values under 1 sit on the floor. With three decades, 100 swaps give f = 2/3 and y = 500 -
    // 286.7 = 213.3; y grows downwards, hence the subtraction from the bottom.
    auto yCoups = [&](double coups) {
        const double f = std::log10(std::max(1.0, coups)) / decades;
        return Zone.bottom() - f * Zone.height();
    };
    // Right axis: share of the games, 0 to 100 %.
    auto yTaux = [&](double taux) { return Zone.bottom() - taux * Zone.height(); };
    // With 31 levels a slot is 930 / 31 = 30 units wide, and the first centre falls at x = 95.
    const double pas = Zone.width() / static_cast<double>(premiers.size());
    auto xNiveau = [&](std::size_t i) {
        return Zone.left() + pas * (static_cast<double>(i) + 0.5);
    };

    // Fixed layouts: a grey column behind their slot.
    for (std::size_t i = 0; i < premiers.size(); ++i)
        if (NiveauFixe(premiers[i].Niveau))
            p.fillRect(
                QRectF(Zone.left() + pas * static_cast<double>(i), Zone.top(), pas, Zone.height()),
                QColor(240, 240, 240));

    // Grid and left scale.
    for (int d = 0; d <= decades; ++d) {
        // Lines go at 1 to 9 times each power of ten; the last power draws only its own line, as
        // twice that value would lie above the plot.
        for (int m = 1; m <= 9 && (m == 1 || d < decades); ++m) {
            const double y = yCoups(m * std::pow(10.0, d));
            p.setPen(QPen(m == 1 ? GrisClair : QColor(235, 235, 235), 1));
            p.drawLine(QPointF(Zone.left(), y), QPointF(Zone.right(), y));
            if (m == 1) {
                p.setPen(Qt::black);
                p.drawText(QRectF(Zone.left() - 60, y - 10, 52, 20),
                           Qt::AlignRight | Qt::AlignVCenter,
                           QString::number(static_cast<int>(std::pow(10.0, d))));
            }
        }
    }
    // Right scale.
    for (int k = 0; k <= 4; ++k) {
        const double y = yTaux(k / 4.0);
        p.setPen(Qt::black);
        p.drawLine(QPointF(Zone.right(), y), QPointF(Zone.right() + 5, y));
        p.drawText(QRectF(Zone.right() + 8, y - 10, 50, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::number(k * 25) + " %");
    }

    // Targets of the designed levels' medians: the geometric curve, and the
    // band from half to twice it that a level must keep within.
    for (std::size_t i = 0; i < premiers.size(); ++i) {
        const std::optional<double> visee = MedianeVisee(premiers[i].Niveau);
        if (!visee) continue;
        // On a log axis half and double are equally far from the target: with three decades, 0.301
        // / 3 of 430, about 43 units each way. The doubled value comes first because it is the
        // upper corner.
        p.fillRect(QRectF(QPointF(xNiveau(i) - pas / 2, yCoups(*visee * 2)),
                          QPointF(xNiveau(i) + pas / 2, yCoups(*visee / 2))),
                   QColor(250, 225, 180, 110));
    }
    p.setPen(QPen(Orange, 1.5, Qt::DashLine));
    for (std::size_t i = 0; i < premiers.size(); ++i) {
        const std::optional<double> visee = MedianeVisee(premiers[i].Niveau);
        if (!visee) continue;
        // The curve itself, across the slot: from half a level before to half after.
        const double a = *visee / std::pow(40.0, 0.5 / 28), b = *visee * std::pow(40.0, 0.5 / 28);
        // The ends are the target divided and multiplied by 40^(1/56), about 1.068, so a target of
        // 20 is drawn from 18.7 to 21.4. Neighbouring segments join when the target grows by the
        // square of that, about 1.14, from one level to the next.
        p.drawLine(QPointF(xNiveau(i) - pas / 2, yCoups(a)),
                   QPointF(xNiveau(i) + pas / 2, yCoups(b)));
    }

    // Stuck rate: red bars from the floor; win rate: a green line with dots.
    for (std::size_t i = 0; i < premiers.size(); ++i) {
        const StatsNiveau& s = premiers[i];
        if (s.Bloquees == 0) continue;
        // The cast makes this a real division: 5 stuck games out of 50 give 0.1, a bar 43 units
        // high.
        const double taux = static_cast<double>(s.Bloquees) / s.Parties;
        p.fillRect(
            QRectF(xNiveau(i) - pas * 0.3, yTaux(taux), pas * 0.6, Zone.bottom() - yTaux(taux)),
            QColor(200, 50, 40, 110));
    }
    QPainterPath victoires;
    for (std::size_t i = 0; i < premiers.size(); ++i) {
        const QPointF point(xNiveau(i),
                            yTaux(static_cast<double>(premiers[i].Gagnees) / premiers[i].Parties));
        if (i == 0)
            victoires.moveTo(point);
        else
            victoires.lineTo(point);
    }
    p.setPen(QPen(Vert, 1.5));
    // drawPath also fills an open path with the current brush, so the brush is cleared here and
    // set again only for the dots.
    p.setBrush(Qt::NoBrush);
    p.drawPath(victoires);
    p.setBrush(Vert);
    for (std::size_t i = 0; i < premiers.size(); ++i)
        p.drawEllipse(QPointF(xNiveau(i), yTaux(static_cast<double>(premiers[i].Gagnees) /
                                                premiers[i].Parties)),
                      2.5, 2.5);

    // The swaps to win: the 10-90 % band and the median.
    for (std::size_t i = 0; i < premiers.size(); ++i) {
        const StatsNiveau& s = premiers[i];
        const bool fixe = NiveauFixe(s.Niveau);
        const double x = xNiveau(i);
        // Without a median the level gets the cross that the legend calls "no game won", and the
        // continue skips the percentile reads below, which count on values being present.
        if (!s.CoupsMediane) {
            p.setPen(QPen(fixe ? Gris : Bleu, 2));
            p.drawLine(QPointF(x - 5, Zone.top() + 5), QPointF(x + 5, Zone.top() + 15));
            p.drawLine(QPointF(x + 5, Zone.top() + 5), QPointF(x - 5, Zone.top() + 15));
            continue;
        }
        const double y10 = yCoups(*s.CoupsP10), y90 = yCoups(*s.CoupsP90);
        p.setPen(Qt::NoPen);
        p.setBrush(fixe ? GrisClair : BleuClair);
        // More swaps lie higher up, so y90 is the top edge. The minimum height of 1.5 keeps the
        // band visible when both percentiles are equal.
        p.drawRect(QRectF(x - pas * 0.25, y90, pas * 0.5, std::max(1.5, y10 - y90)));
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(fixe ? Gris : Bleu);
        const QPointF m(x, yCoups(*s.CoupsMediane));
        if (fixe)
            p.drawRect(QRectF(m.x() - 4.5, m.y() - 4.5, 9, 9));
        else
            p.drawEllipse(m, 5, 5);
    }

    // The second player: its win rate as a purple line, its median as a
    // purple diamond.
    if (deuxJoueurs) {
        QPainterPath gagnees;
        bool premier = true;
        for (std::size_t i = 0; i < premiers.size(); ++i) {
            // Levels without second stats are skipped and the line runs straight across the gap;
            // `premier` is needed because the first filled slot may not be slot 0.
            if (!seconds[i]) continue;
            const QPointF point(
                xNiveau(i), yTaux(static_cast<double>(seconds[i]->Gagnees) / seconds[i]->Parties));
            if (premier)
                gagnees.moveTo(point);
            else
                gagnees.lineTo(point);
            premier = false;
        }
        p.setPen(QPen(Violet, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(gagnees);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Violet);
        for (std::size_t i = 0; i < premiers.size(); ++i) {
            if (!seconds[i] || !seconds[i]->CoupsMediane) continue;
            p.drawPolygon(Losange(QPointF(xNiveau(i), yCoups(*seconds[i]->CoupsMediane))));
        }
    }

    // Axes, level numbers and labels.
    p.setBrush(Qt::NoBrush);
    // The frame is drawn after the data so that it stays whole where bars and bands touch it; with
    // a brush still set it would fill the plot.
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(Zone);
    for (std::size_t i = 0; i < premiers.size(); ++i) {
        p.drawLine(QPointF(xNiveau(i), Zone.bottom()), QPointF(xNiveau(i), Zone.bottom() + 4));
        p.drawText(QRectF(xNiveau(i) - pas / 2, Zone.bottom() + 5, pas, 18), Qt::AlignCenter,
                   QString::number(premiers[i].Niveau));
    }
    p.drawText(QRectF(Zone.left(), Zone.bottom() + 24, Zone.width(), 18), Qt::AlignCenter, "level");
    // After the move and the quarter turn the text box is centred on (0, 0); save and restore keep
    // the rotation from applying to what follows.
    p.save();
    p.translate(22, Zone.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-150, -10, 300, 20), Qt::AlignCenter, "swaps to win (log scale)");
    p.restore();
    p.save();
    p.translate(Largeur - 18, Zone.center().y());
    p.rotate(90);
    p.drawText(QRectF(-150, -10, 300, 20), Qt::AlignCenter, "games won / stuck");
    p.restore();

    QFont titre = police;
    titre.setPixelSize(18);
    titre.setBold(true);
    p.setFont(titre);
    p.drawText(QRectF(0, 12, Largeur, 26), Qt::AlignCenter,
               deuxJoueurs ? "Kwintel: swaps the " + nomPremier + " and the " + nomSecond +
                                 " need to win each level"
                           : "Kwintel: swaps the " + nomPremier + " needs to win each level");
    p.setFont(police);
    p.drawText(QRectF(0, 38, Largeur, 20), Qt::AlignCenter,
               QString("%1 games a level, seed %2, at most %3 swaps a game")
                   .arg(options.Parties)
                   .arg(options.Graine)
                   .arg(options.CoupsMax));

    // Legend under the level axis, on a second row when the first is full.
    double x = Zone.left();
    double y = Zone.bottom() + 62;
    // An entry takes 34 units plus its text width, measured in the font restored above: the symbol
    // is centred at x + 10, the text starts at x + 24, and 10 units follow it. One that would pass
    // x = 1080 starts a new row 24 lower. x and y are captured by reference, so entries appear in
    // the order of the calls.
    auto entree = [&](const QString& texte, auto dessiner) {
        if (x + 34 + p.fontMetrics().horizontalAdvance(texte) > Largeur - 20) {
            x = Zone.left();
            y += 24;
        }
        dessiner(QPointF(x + 10, y));
        // The callback may leave another pen and brush behind, so those for the text are set after
        // it.
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawText(QRectF(x + 24, y - 10, 300, 20), Qt::AlignLeft | Qt::AlignVCenter, texte);
        x += 34 + p.fontMetrics().horizontalAdvance(texte);
    };
    // The legend symbols copy the plot's shapes and colours by hand, so a change there has to be
    // made here too.
    entree("median (designed level)", [&](QPointF c) {
        p.setPen(Qt::NoPen);
        p.setBrush(Bleu);
        p.drawEllipse(c, 5, 5);
    });
    entree("median (fixed layout)", [&](QPointF c) {
        p.setPen(Qt::NoPen);
        p.setBrush(Gris);
        p.drawRect(QRectF(c.x() - 4.5, c.y() - 4.5, 9, 9));
    });
    entree("10-90 % of wins",
           [&](QPointF c) { p.fillRect(QRectF(c.x() - 5, c.y() - 8, 10, 16), BleuClair); });
    entree("target, x0.5-x2", [&](QPointF c) {
        p.fillRect(QRectF(c.x() - 9, c.y() - 6, 18, 12), QColor(250, 225, 180));
        p.setPen(QPen(Orange, 1.5, Qt::DashLine));
        p.drawLine(QPointF(c.x() - 9, c.y()), QPointF(c.x() + 9, c.y()));
    });
    entree("games won", [&](QPointF c) {
        p.setPen(QPen(Vert, 1.5));
        p.drawLine(QPointF(c.x() - 9, c.y()), QPointF(c.x() + 9, c.y()));
    });
    if (deuxJoueurs) {
        entree(nomSecond + ": median, won", [&](QPointF c) {
            p.setPen(QPen(Violet, 1.5));
            p.drawLine(QPointF(c.x() - 9, c.y()), QPointF(c.x() + 9, c.y()));
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(Violet);
            p.drawPolygon(Losange(c));
        });
    }
    entree("games stuck", [&](QPointF c) {
        p.fillRect(QRectF(c.x() - 5, c.y() - 6, 10, 12), QColor(200, 50, 40, 110));
    });
    entree("no game won", [&](QPointF c) {
        p.setPen(QPen(Bleu, 2));
        p.drawLine(QPointF(c.x() - 5, c.y() - 5), QPointF(c.x() + 5, c.y() + 5));
        p.drawLine(QPointF(c.x() + 5, c.y() - 5), QPointF(c.x() - 5, c.y() + 5));
    });
    // Ending the painter makes the generator write the finished SVG to the buffer, so this must
    // come before the buffer is read.
    if (!p.end()) return false;

    const QByteArray octets = tampon.data();
    sortie.write(octets.constData(), octets.size());
    return static_cast<bool>(sortie);
}

} // namespace kwintel
