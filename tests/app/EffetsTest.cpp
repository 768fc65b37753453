// SPDX-License-Identifier: GPL-3.0-or-later
// The board's rewards as a model: what shows at a given millisecond after a
// removal cycle or a level won, and that everything ends.
#include "Effets.h"
#include "Langue.h"
#include "Textes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace kwintel::test {
namespace {

const QString kGain = QStringLiteral("+%1");
const QString kMot = QStringLiteral("Cascade ×%1!");

// A horizontal line of three gems of `couleur` from (colonne, ligne), each
// cell of type `type`.
std::vector<CaseRetiree> Ligne(int colonne, int ligne, int type, int couleur) {
    std::vector<CaseRetiree> cases;
    for (int c = colonne; c < colonne + 3; ++c)
        cases.push_back({{c, ligne}, Case::De(type, couleur)});
    return cases;
}

std::vector<CaseRetiree> operator+(std::vector<CaseRetiree> a, const std::vector<CaseRetiree>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The last millisecond anything shows, searched from `depuis`.
qint64 Fin(const Effets& effets, qint64 depuis) {
    qint64 t = depuis;
    while (effets.EnCours(t) && t < depuis + 60000) ++t;
    return t;
}

struct CasRythme {
    const char* nom;
    bool rapide;
};
void PrintTo(const CasRythme& c, std::ostream* os) { *os << c.nom; }

class RythmeEffets : public testing::TestWithParam<CasRythme> {};

// Each removed gem sprays particles of its own colour; the spray lasts its
// lifetime (half of it in fast mode), after which nothing of the cycle is
// left and nothing asks for a frame.
TEST_P(RythmeEffets, SpraysInTheGemsColoursLastTheirLifetimeThenNothingIsLeft) {
    Effets effets;
    effets.DefinirRapide(GetParam().rapide);
    const qint64 t0 = 5000;
    effets.AjouterCycle(t0, Ligne(2, 3, 1, 4) + Ligne(8, 9, 1, 2), 1, kGain, kMot);

    std::map<QRgb, int> parCouleur;
    for (const QColor& c : effets.CouleursParticules(t0 + 1)) ++parCouleur[c.rgb()];
    EXPECT_EQ(parCouleur.size(), 2u);
    EXPECT_EQ(parCouleur[CouleurDeGemme(4).rgb()], 3 * Effets::EtincellesParGemme);
    EXPECT_EQ(parCouleur[CouleurDeGemme(2).rgb()], 3 * Effets::EtincellesParGemme);
    EXPECT_FALSE(effets.Zone(t0 + 1).isEmpty());

    const int duree = GetParam().rapide ? Effets::DureeEclats / 2 : Effets::DureeEclats;
    EXPECT_GT(effets.Particules(t0 + duree * 3 / 4), 0);
    EXPECT_EQ(effets.Particules(t0 + duree), 0);
    // No layer was worn and it was the first cycle: nothing else showed.
    EXPECT_EQ(effets.Gains(t0 + 1).size(), 0u);
    EXPECT_FALSE(effets.Mot(t0 + 1));
    EXPECT_FALSE(effets.EnCours(t0 + duree));
    EXPECT_TRUE(effets.Zone(t0 + duree).isEmpty());
}

// Fast mode shortens every effect, the cascade's and the level's, to about half.
TEST(Effets, FastModeShortensEveryEffect) {
    Effets normal, rapide;
    rapide.DefinirRapide(true);
    for (Effets* e : {&normal, &rapide})
        e->AjouterCycle(0, Ligne(2, 3, 2, 1) + std::vector<CaseRetiree>{{{9, 9}, Case::De(4, 3)}},
                        3, kGain, kMot);
    const qint64 finNormal = Fin(normal, 0), finRapide = Fin(rapide, 0);
    EXPECT_GE(finNormal, Effets::DureeMot);
    // About half: the sprays' lifetimes are drawn, so not exactly.
    EXPECT_LE(finRapide, finNormal * 6 / 10);

    Effets feteNormale, feteRapide;
    feteRapide.DefinirRapide(true);
    feteNormale.AjouterFete(0, 3, {1, 2});
    feteRapide.AjouterFete(0, 3, {1, 2});
    EXPECT_GE(Fin(feteNormale, 0), Effets::DureeFete);
    EXPECT_LE(Fin(feteRapide, 0), Fin(feteNormale, 0) * 6 / 10);
    // The stars keep to the chime's notes all the same.
    EXPECT_EQ(feteRapide.EtoilesVisibles(3 * Effets::EcartEtoiles), 3);
}

INSTANTIATE_TEST_SUITE_P(Effets, RythmeEffets,
                         testing::Values(CasRythme{"Normal", false}, CasRythme{"Fast", true}));

// A worn layer breaks into shards, an opened lock springs off and its gem,
// which stays, sprays nothing; a pop-up rises over each group of touching
// cells that wore layers, saying how many.
TEST(Effets, LayersBreakLocksSpringOffAndEachGroupCountsItsLayers) {
    Effets effets;
    const std::vector<CaseRetiree> cases =
        Ligne(2, 5, 2, 1) +                                   // three layers worn: "+3"
        std::vector<CaseRetiree>{{{12, 7}, Case::De(3, 2)},   // a dark tile worn...
                                 {{12, 8}, Case::De(1, 2)},   // ... beside a plain cell
                                 {{12, 9}, Case::De(4, 2)}} + // ... and a lock: "+1"
        Ligne(15, 12, 7, 3);                                  // three locks, no layer
    effets.AjouterCycle(100, cases, 1, kGain, kMot);

    EXPECT_EQ(effets.Eclats(100), 4 * 4);
    EXPECT_EQ(effets.Verrous(100), 4);
    EXPECT_EQ(effets.Particules(100), 5 * Effets::EtincellesParGemme);

    const std::vector<Effets::GainVu> debut = effets.Gains(100);
    ASSERT_EQ(debut.size(), 2u);
    const auto gain = [&](const QString& texte) {
        return *std::find_if(debut.begin(), debut.end(),
                             [&](const auto& g) { return g.Texte == texte; });
    };
    EXPECT_EQ(gain(QStringLiteral("+3")).Centre, QPointF(2.5 * TailleCase, 4.5 * TailleCase));
    EXPECT_EQ(gain(QStringLiteral("+1")).Centre.x(), 11.5 * TailleCase);

    // It rises, then fades out before it goes.
    const std::vector<Effets::GainVu> plusTard = effets.Gains(100 + Effets::DureeGain / 2);
    ASSERT_EQ(plusTard.size(), 2u);
    for (const auto& g : plusTard) {
        EXPECT_LT(g.Centre.y(), gain(g.Texte).Centre.y() - 10) << g.Texte.toStdString();
        EXPECT_GT(g.Opacite, 0.5);
    }
    for (const auto& g : effets.Gains(100 + Effets::DureeGain - 20)) EXPECT_LT(g.Opacite, 0.1);
    EXPECT_TRUE(effets.Gains(100 + Effets::DureeGain).empty());
}

struct CasMot {
    int combo;
    const char* texte; // empty: no word
};
void PrintTo(const CasMot& c, std::ostream* os) { *os << "cycle " << c.combo; }

// The word shows from the second cycle of a turn, says which, and is bigger
// the longer the chain, up to a cap.
TEST(Effets, CascadeWordShowsFromTheSecondCycleAndGrowsWithTheChain) {
    const CasMot cas[] = {{1, ""},
                          {2, "Cascade ×2!"},
                          {3, "Cascade ×3!"},
                          {4, "Cascade ×4!"},
                          {6, "Cascade ×6!"},
                          {12, "Cascade ×12!"}};
    double precedente = 0;
    for (const CasMot& c : cas) {
        SCOPED_TRACE(testing::PrintToString(c));
        Effets effets;
        effets.AjouterCycle(0, Ligne(1, 1, 1, 3), c.combo, kGain, kMot);
        const auto mot = effets.Mot(300);
        if (*c.texte == '\0') {
            EXPECT_FALSE(mot);
            continue;
        }
        ASSERT_TRUE(mot);
        EXPECT_EQ(mot->Texte, QString::fromUtf8(c.texte));
        if (c.combo < 12)
            EXPECT_GT(mot->Taille, precedente);
        else
            EXPECT_LE(mot->Taille, Effets::TailleMotMax * 1.1);
        precedente = mot->Taille;
        EXPECT_FALSE(effets.Mot(Effets::DureeMot));
    }
}

// The next cycle's word takes the place of the last one's.
TEST(Effets, ANewCascadeWordReplacesTheLastOne) {
    Effets effets;
    effets.AjouterCycle(0, Ligne(1, 1, 1, 3), 2, kGain, kMot);
    effets.AjouterCycle(400, Ligne(1, 1, 1, 3), 3, kGain, kMot);
    ASSERT_TRUE(effets.Mot(500));
    EXPECT_EQ(effets.Mot(500)->Texte, QStringLiteral("Cascade ×3!"));
    EXPECT_TRUE(effets.Mot(400 + Effets::DureeMot - 1));
}

// Both languages word the cascade as their tables say, the French with a
// no-break space before "!".
TEST(Effets, CascadeWordInBothLanguages) {
    for (const auto& [langue, attendu] : {std::pair{LangueAnglais, "Cascade ×4!"},
                                          std::pair{LangueFrancais, "Cascade ×4\u00a0!"}}) {
        Effets effets;
        const TextesJeu& textes = TextesDuJeu(langue);
        effets.AjouterCycle(0, Ligne(1, 1, 2, 3), 4, TexteQt(textes.EffetGain),
                            TexteQt(textes.MotCascade));
        ASSERT_TRUE(effets.Mot(100));
        EXPECT_EQ(effets.Mot(100)->Texte, QString::fromUtf8(attendu));
        ASSERT_EQ(effets.Gains(100).size(), 1u);
        EXPECT_EQ(effets.Gains(100).front().Texte, QStringLiteral("+3"));
    }
}

// A level won: sparks all over the board, the stars one by one on the
// chime's notes, earned or not; no stars for a win that gives none.
TEST(Effets, CelebrationSparksAcrossTheBoardAndStarsOneByOne) {
    for (const int etoiles : {-1, 0, 2, 3}) {
        SCOPED_TRACE(etoiles);
        Effets effets;
        effets.AjouterFete(1000, etoiles, {1, 2, 3, 4, 5});
        EXPECT_EQ(effets.EtoilesGagnees(), etoiles);
        const int montrees = etoiles < 0 ? 0 : 3;
        EXPECT_EQ(effets.EtoilesVisibles(1000), 0);
        EXPECT_EQ(effets.EtoilesVisibles(1000 + Effets::EcartEtoiles), std::min(1, montrees));
        EXPECT_EQ(effets.EtoilesVisibles(1000 + 2 * Effets::EcartEtoiles), std::min(2, montrees));
        EXPECT_EQ(effets.EtoilesVisibles(1000 + 3 * Effets::EcartEtoiles), montrees);
        EXPECT_EQ(effets.EtoilesVisibles(1000 + Effets::DureeFete - 100), montrees);
        EXPECT_EQ(effets.Zone(1200), QRectF(0, 0, LargeurPlateau, HauteurPlateau));

        // Sparks in the level's colours, spread from left to right.
        double gauche = LargeurPlateau, droite = 0;
        int vues = 0;
        for (qint64 t = 1000; t < 1000 + Effets::DureeFete; t += 50) vues += effets.Particules(t);
        EXPECT_GT(vues, 0);
        QImage image(LargeurPlateau, HauteurPlateau, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter peintre(&image);
            effets.Peindre(peintre, 1800); // every burst under way
        }
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qAlpha(image.pixel(x, y)) > 0) {
                    gauche = std::min<double>(gauche, x);
                    droite = std::max<double>(droite, x);
                }
        EXPECT_LT(gauche, LargeurPlateau / 4.0);
        EXPECT_GT(droite, LargeurPlateau * 3 / 4.0);
        EXPECT_FALSE(effets.EnCours(1000 + Effets::DureeFete));
    }
}

// A new board takes the cells' effects away; the celebration of the level
// just won and the cascade word stay over it. The stars take the place of a
// word already showing.
TEST(Effets, ANewBoardKeepsOnlyWhatBelongsToNoCell) {
    Effets effets;
    effets.AjouterCycle(0, Ligne(2, 2, 2, 1), 3, kGain, kMot);
    ASSERT_TRUE(effets.Mot(5));
    effets.AjouterFete(5, 3, {1});
    EXPECT_FALSE(effets.Mot(5));
    effets.AjouterCycle(10, Ligne(2, 2, 2, 1) + Ligne(2, 8, 4, 1), 2, kGain, kMot);
    const int etincelles = effets.Particules(20) - 6 * Effets::EtincellesParGemme;
    effets.OublierCases();
    EXPECT_EQ(effets.Particules(20), etincelles);
    EXPECT_EQ(effets.Eclats(20), 0);
    EXPECT_EQ(effets.Verrous(20), 0);
    EXPECT_TRUE(effets.Gains(20).empty());
    EXPECT_TRUE(effets.Mot(20));
    EXPECT_EQ(effets.EtoilesGagnees(), 3);
}

// What is drawn lies within the zone given for that moment (the board
// repaints only there), and nothing is drawn once everything is over, at
// either density.
TEST(Effets, PaintsWithinItsZoneAndNothingOnceOver) {
    Effets effets;
    effets.AjouterCycle(0, Ligne(9, 6, 2, 5) + Ligne(1, 13, 4, 2), 5, kGain, kMot);
    for (const qreal ratio : {1.0, 2.0}) {
        for (const qint64 t : {qint64{1}, qint64{150}, qint64{600}, qint64{5000}}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", " << t << " ms");
            QImage image(QSize(LargeurPlateau, HauteurPlateau) * ratio,
                         QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            {
                QPainter peintre(&image);
                effets.Peindre(peintre, t);
            }
            const QRectF zone = effets.Zone(t);
            int dedans = 0, dehors = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    if (qAlpha(image.pixel(x, y)) == 0) continue;
                    const QPointF p(x / ratio, y / ratio);
                    (zone.adjusted(-1, -1, 1, 1).contains(p) ? dedans : dehors)++;
                }
            EXPECT_EQ(dehors, 0);
            EXPECT_EQ(dedans > 0, effets.EnCours(t));
        }
    }
}

} // namespace
} // namespace kwintel::test
