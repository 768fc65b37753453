// SPDX-License-Identifier: GPL-3.0-or-later
// Contrôles au pixel près des ressources produites par kwintel-artgen.
#include "Wav.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using kwintel::test::Fondamentale;
using kwintel::test::LireWav;
using kwintel::test::Wav;

const QString kDossier = QStringLiteral(KWINTEL_ASSETS_DIR);

QString Chemin(const QString& nom, int echelle, const char* extension = ".png") {
    return kDossier + QLatin1Char('/') + nom + (echelle == 2 ? QStringLiteral("@2x") : QString()) +
           QLatin1String(extension);
}

QImage Charger(const QString& nom, int echelle) {
    QImage image(Chemin(nom, echelle));
    return image.convertToFormat(QImage::Format_ARGB32);
}

const QStringList kSprites{
    "Ico00",         "Ico10",      "Ico11",     "Ico12",     "Ico13",        "Ico14",
    "Ico15",         "Ico16",      "Ico17",     "Ico18",     "Ico19",        "Ico20",
    "Ico30",         "Ico40",      "Ico70",     "IcoSurvol", "IcoSelection", "IcoSuppr1",
    "IcoSuppr2",     "IcoSuppr3",  "IcoSuppr4", "IcoSuppr5", "IcoConseil",   "IcoJeuFacileH",
    "IcoJeuFacileV", "IcoCurseur", "IcoRappel",
};

TEST(Sprites, TaillesNativesEtDoubles) {
    for (const QString& nom : kSprites) {
        for (int echelle : {1, 2}) {
            SCOPED_TRACE(Chemin(nom, echelle).toStdString());
            const QImage image(Chemin(nom, echelle));
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(40 * echelle, 40 * echelle));
            EXPECT_TRUE(image.hasAlphaChannel());
        }
    }
    for (const char* fond : {"ImgFond1", "ImgFond2", "ImgFond3"}) {
        for (int echelle : {1, 2}) {
            SCOPED_TRACE(Chemin(fond, echelle, ".jpg").toStdString());
            QImageReader lecteur(Chemin(fond, echelle, ".jpg"));
            EXPECT_EQ(lecteur.format(), QByteArray("jpeg"));
            EXPECT_EQ(lecteur.size(), QSize(760 * echelle, 520 * echelle));
        }
    }
}

// La ressource Qt nomme chaque fichier produit, alias égal au nom.
TEST(Sprites, RessourceQtCompleteEtAliasee) {
    QFile fichier(kDossier + QStringLiteral("/kwintel.qrc"));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&fichier);
    QSet<QString> listes;
    QString prefixe;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("qresource"))
            prefixe = xml.attributes().value("prefix").toString();
        if (xml.name() == QLatin1String("file")) {
            const QString alias = xml.attributes().value("alias").toString();
            const QString chemin = xml.readElementText();
            EXPECT_EQ(alias, chemin);
            listes.insert(chemin);
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(prefixe, QStringLiteral("/"));

    const QStringList presents = QDir(kDossier).entryList(QDir::Files);
    QSet<QString> attendus(presents.begin(), presents.end());
    attendus.remove(QStringLiteral("kwintel.qrc"));
    EXPECT_EQ(listes, attendus);
    for (const QString& nom : kSprites)
        for (int echelle : {1, 2})
            EXPECT_TRUE(listes.contains(QFileInfo(Chemin(nom, echelle)).fileName()))
                << nom.toStdString();
}

// Opacités des voiles et des dalles, contrôlées à l'intérieur de la case, au
// bord ou partout ; `gris` < 0 ne contrôle que l'alpha.
enum class Zone { Partout, Interieur, Coins };

struct Opacite {
    const char* nom;
    Zone zone;
    int alpha;
    int gris;
};

bool DansZone(Zone zone, int x, int y, int cote, int echelle) {
    const bool bord = x < echelle || y < echelle || x >= cote - echelle || y >= cote - echelle;
    const bool coin = (x < echelle || x >= cote - echelle) && (y < echelle || y >= cote - echelle);
    switch (zone) {
    case Zone::Partout: return true;
    case Zone::Interieur: return !bord;
    case Zone::Coins: return coin;
    }
    return false;
}

TEST(Sprites, OpacitesDesVoilesEtDesDalles) {
    const std::vector<Opacite> cas{
        {"Ico00", Zone::Partout, 84, 255},        {"Ico10", Zone::Interieur, 0, -1},
        {"IcoSuppr1", Zone::Interieur, 51, 255},  {"IcoSuppr2", Zone::Interieur, 102, 255},
        {"IcoSuppr3", Zone::Interieur, 153, 255}, {"IcoSuppr4", Zone::Interieur, 204, 255},
        {"IcoSuppr5", Zone::Partout, 255, 255},   {"Ico20", Zone::Partout, 255, -1},
        {"Ico20", Zone::Coins, 255, 221},         {"Ico30", Zone::Partout, 255, -1},
        {"Ico30", Zone::Coins, 255, 49},
    };
    for (const Opacite& c : cas) {
        for (int echelle : {1, 2}) {
            SCOPED_TRACE(std::string(c.nom) + " x" + std::to_string(echelle));
            const QImage image = Charger(c.nom, echelle);
            ASSERT_FALSE(image.isNull());
            int ecarts = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (!DansZone(c.zone, x, y, image.width(), echelle)) continue;
                    const QRgb p = image.pixel(x, y);
                    const bool grisFaux =
                        c.gris >= 0 &&
                        (qRed(p) != c.gris || qGreen(p) != c.gris || qBlue(p) != c.gris);
                    if (qAlpha(p) != c.alpha || grisFaux) ++ecarts;
                }
            }
            EXPECT_EQ(ecarts, 0);
        }
    }
}

// Le biseau : haut et gauche blancs, bas et droite noirs, à 51/255, posés sur
// le voile éventuel. La valeur attendue est la composition « par-dessus ».
TEST(Sprites, BiseauSurLeVoile) {
    const std::vector<std::pair<const char*, int>> cas{{"Ico10", 0},
                                                       {"IcoSuppr1", 51},
                                                       {"IcoSuppr2", 102},
                                                       {"IcoSuppr3", 153},
                                                       {"IcoSuppr4", 204}};
    for (const auto& [nom, voile] : cas) {
        for (int echelle : {1, 2}) {
            SCOPED_TRACE(std::string(nom) + " x" + std::to_string(echelle));
            const QImage image = Charger(nom, echelle);
            const int cote = image.width();
            const double a = 51.0 / 255.0;
            const double v = voile / 255.0;
            const double alpha = a + v * (1.0 - a);
            const int alphaAttendu = static_cast<int>(std::lround(alpha * 255.0));
            const int noirAttendu = static_cast<int>(std::lround(255.0 * v * (1.0 - a) / alpha));
            int ecarts = 0;
            for (int y = 0; y < cote; ++y) {
                for (int x = 0; x < cote; ++x) {
                    const bool sombre = x >= cote - echelle || y >= cote - echelle;
                    const bool clair = !sombre && (x < echelle || y < echelle);
                    if (!sombre && !clair) continue;
                    const QRgb p = image.pixel(x, y);
                    const int teinte = sombre ? noirAttendu : 255;
                    if (std::abs(qAlpha(p) - alphaAttendu) > 1 || std::abs(qRed(p) - teinte) > 1 ||
                        std::abs(qGreen(p) - teinte) > 1 || std::abs(qBlue(p) - teinte) > 1)
                        ++ecarts;
                }
            }
            EXPECT_EQ(ecarts, 0);
        }
    }
}

// Disques centrés : largeur couverte (alpha au moins la moitié de celui du
// centre) sur la ligne et la colonne médianes, en pixels de l'échelle 1.
TEST(Sprites, DisquesCentresEtDiametres) {
    const std::vector<std::pair<const char*, double>> cas{
        {"Ico11", 31}, {"Ico12", 31},     {"Ico13", 31},        {"Ico14", 31},
        {"Ico15", 31}, {"Ico16", 31},     {"Ico17", 31},        {"Ico18", 31},
        {"Ico19", 31}, {"IcoSurvol", 31}, {"IcoSelection", 36},
    };
    for (const auto& [nom, diametre] : cas) {
        for (int echelle : {1, 2}) {
            SCOPED_TRACE(std::string(nom) + " x" + std::to_string(echelle));
            const QImage image = Charger(nom, echelle);
            const int milieu = image.width() / 2;
            const int seuil = std::max(1, qAlpha(image.pixel(milieu, milieu)) / 2);
            int premier = -1;
            int dernier = -1;
            int hauteur = 0;
            for (int k = 0; k < image.width(); ++k) {
                if (qAlpha(image.pixel(k, milieu)) >= seuil) {
                    premier = premier < 0 ? k : premier;
                    dernier = k;
                }
                hauteur += qAlpha(image.pixel(milieu, k)) >= seuil ? 1 : 0;
            }
            ASSERT_GE(premier, 0);
            const double largeur = (dernier - premier + 1.0) / echelle;
            EXPECT_NEAR(largeur, diametre, 1.0);
            EXPECT_NEAR(hauteur / static_cast<double>(echelle), diametre, 1.0);
            // Centré : autant de marge à gauche qu'à droite, à un pixel près.
            EXPECT_LE(std::abs(premier - (image.width() - 1 - dernier)), 1);
        }
    }
}

// Rendu en gris, comme le verrait un joueur qui ne distingue pas les teintes :
// `brut` compose la gemme sur un gris neutre ; `forme` retire à chaque pixel
// du disque la clarté moyenne de la gemme, pour ne comparer que le dessin.
struct RenduGris {
    std::vector<double> brut;
    std::vector<double> forme;
};

RenduGris Griser(const QImage& image) {
    RenduGris rendu;
    double somme = 0.0;
    int opaques = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const double a = qAlpha(p) / 255.0;
            rendu.brut.push_back(qGray(p) * a + 128.0 * (1.0 - a));
            rendu.forme.push_back(qAlpha(p) == 255 ? qGray(p) : 0.0);
            if (qAlpha(p) == 255) {
                somme += qGray(p);
                ++opaques;
            }
        }
    }
    const double moyenne = opaques > 0 ? somme / opaques : 0.0;
    for (std::size_t k = 0; k < rendu.forme.size(); ++k)
        if (qAlpha(image.pixel(static_cast<int>(k) % image.width(),
                               static_cast<int>(k) / image.width())) == 255)
            rendu.forme[k] -= moyenne;
    return rendu;
}

double EcartMoyen(const std::vector<double>& a, const std::vector<double>& b) {
    double somme = 0.0;
    for (std::size_t k = 0; k < a.size(); ++k) somme += std::abs(a[k] - b[k]);
    return somme / static_cast<double>(a.size());
}

// Écart moyen sur toute la case entre deux gemmes quelconques : par la clarté
// et le motif ensemble, puis par le motif seul.
TEST(Sprites, GemmesDistinctesEnNiveauxDeGris) {
    for (int echelle : {1, 2}) {
        std::vector<RenduGris> rendus;
        for (int couleur = 1; couleur <= 9; ++couleur)
            rendus.push_back(Griser(Charger(QStringLiteral("Ico1%1").arg(couleur), echelle)));
        for (std::size_t i = 0; i < rendus.size(); ++i) {
            for (std::size_t j = i + 1; j < rendus.size(); ++j) {
                SCOPED_TRACE("Ico1" + std::to_string(i + 1) + " / Ico1" + std::to_string(j + 1) +
                             " x" + std::to_string(echelle));
                EXPECT_GT(EcartMoyen(rendus[i].brut, rendus[j].brut), 8.0);
                EXPECT_GT(EcartMoyen(rendus[i].forme, rendus[j].forme), 5.0);
            }
        }
    }
}

QRect BoiteOpaque(const QImage& image) {
    QRect boite;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 128) boite |= QRect(x, y, 1, 1);
    return boite;
}

// Cadenas de 14 x 18 détouré d'un pixel : 16 x 20 en tout, centré. Le blanc et
// le noir partagent la silhouette ; le corps est franchement clair ou sombre.
TEST(Sprites, CadenasBlancEtNoir) {
    for (int echelle : {1, 2}) {
        SCOPED_TRACE("x" + std::to_string(echelle));
        const QImage blanc = Charger("Ico40", echelle);
        const QImage noir = Charger("Ico70", echelle);
        const QRect boite = BoiteOpaque(blanc);
        EXPECT_EQ(boite.size(), QSize(16 * echelle, 20 * echelle));
        EXPECT_EQ(boite.center(), QRect(0, 0, 40 * echelle, 40 * echelle).center());
        EXPECT_EQ(BoiteOpaque(noir), boite);
        // Un point du corps, à gauche de la serrure.
        const QPoint corps(16 * echelle, 26 * echelle);
        EXPECT_GT(qGray(blanc.pixel(corps)), 200);
        EXPECT_LT(qGray(noir.pixel(corps)), 60);
        // Le contour tranche avec le corps.
        const QPoint contour(boite.left(), corps.y());
        EXPECT_LT(qGray(blanc.pixel(contour)), 80);
        EXPECT_GT(qGray(noir.pixel(contour)), 180);
    }
}

// L'éclair de l'indice est plus dense en haut et en bas qu'au milieu, où la
// gemme doit rester lisible.
TEST(Sprites, ConseilPlusDenseAuxBords) {
    for (int echelle : {1, 2}) {
        const QImage image = Charger("IcoConseil", echelle);
        const int cote = image.width();
        const int haut = qAlpha(image.pixel(cote / 2, 0));
        const int milieu = qAlpha(image.pixel(cote / 2, cote / 2));
        const int bas = qAlpha(image.pixel(cote / 2, cote - 1));
        EXPECT_GT(haut, milieu + 100);
        EXPECT_LT(milieu, 40);
        EXPECT_NEAR(bas, haut, 2);
    }
}

// ---------------------------------------------------------------------------
// Aides visibles partout

// Luminance relative (sRGB linéarisé) et rapport de contraste entre deux
// luminances, comme les règles d'accessibilité les mesurent.
double Luminance(QRgb p) {
    const auto lineaire = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineaire(qRed(p)) + 0.7152 * lineaire(qGreen(p)) + 0.0722 * lineaire(qBlue(p));
}

double Contraste(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Ce que montre une case sous une aide : un carré de fond, puis le type et la
// gemme éventuels, composés comme le jeu les compose.
struct Dessous {
    std::string nom;
    QImage image;
};

std::vector<Dessous> CasesSousLesAides(int echelle) {
    const int cote = 40 * echelle;
    std::vector<Dessous> cases;
    const auto composer = [&](const std::string& nom, const QImage& fond, QPoint coin,
                              std::initializer_list<QString> sprites) {
        QImage image = fond.copy(QRect(coin * echelle, QSize(cote, cote)))
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter peintre(&image);
        for (const QString& s : sprites) peintre.drawImage(0, 0, Charger(s, echelle));
        cases.push_back({nom, image});
    };
    for (int f = 1; f <= 3; ++f) {
        const QImage fond(Chemin(QStringLiteral("ImgFond%1").arg(f), echelle, ".jpg"));
        const std::string nomFond = "ImgFond" + std::to_string(f);
        // Le bord du plateau, son milieu clair (fond 2) et un coin.
        for (const QPoint coin : {QPoint(0, 0), QPoint(360, 240), QPoint(720, 480)})
            composer(nomFond + " " + std::to_string(coin.x()), fond, coin, {"Ico10"});
        composer(nomFond + " Ico20", fond, {360, 240}, {"Ico20"});
        composer(nomFond + " Ico30", fond, {360, 240}, {"Ico30"});
        for (int couleur = 1; couleur <= 9; ++couleur)
            composer(nomFond + " Ico1" + std::to_string(couleur), fond, {360, 240},
                     {"Ico10", QStringLiteral("Ico1%1").arg(couleur)});
        for (int couleur : {1, 8})
            composer(nomFond + " Ico30+Ico1" + std::to_string(couleur), fond, {40, 40},
                     {"Ico30", QStringLiteral("Ico1%1").arg(couleur)});
    }
    return cases;
}

// Le plus net des deux tracés de l'aide, le clair et le sombre, contre ce
// qu'il recouvre : chacun est mesuré sur ses pixels presque opaques, en
// moyenne des luminances, avant et après la pose.
double ContrasteDeLAide(const QImage& aide, const QImage& dessous) {
    QImage avec = dessous;
    QPainter(&avec).drawImage(0, 0, aide);
    double meilleur = 1.0;
    for (const bool clair : {true, false}) {
        double avant = 0.0, apres = 0.0;
        int n = 0;
        for (int y = 0; y < aide.height(); ++y) {
            for (int x = 0; x < aide.width(); ++x) {
                const QRgb p = aide.pixel(x, y);
                if (qAlpha(p) < 200 || (qGray(p) > 128) != clair) continue;
                avant += Luminance(dessous.pixel(x, y));
                apres += Luminance(avec.pixel(x, y));
                ++n;
            }
        }
        if (n > 0) meilleur = std::max(meilleur, Contraste(avant / n, apres / n));
    }
    return meilleur;
}

class AideVisible : public testing::TestWithParam<const char*> {};

// L'indice et les flèches du mode facile ressortent sur chaque gemme, chaque
// dalle et chaque fond, aux deux échelles : un contraste d'au moins 3 pour 1,
// le seuil des éléments graphiques.
TEST_P(AideVisible, ContrasteSurToutesLesCases) {
    for (int echelle : {1, 2}) {
        const QImage aide = Charger(GetParam(), echelle);
        for (const Dessous& d : CasesSousLesAides(echelle)) {
            SCOPED_TRACE(d.nom + " x" + std::to_string(echelle));
            EXPECT_GE(ContrasteDeLAide(aide, d.image), 3.0);
        }
    }
}

// Le curseur du clavier et l'anneau qui désigne les dernières cases à
// nettoyer (à sa pleine intensité) s'y soumettent aussi.
INSTANTIATE_TEST_SUITE_P(Sprites, AideVisible,
                         testing::Values("IcoConseil", "IcoJeuFacileH", "IcoJeuFacileV",
                                         "IcoCurseur", "IcoRappel"));

// Le halo de la gemme choisie se voit autour d'elle sur chaque dalle, la
// gris clair comprise : son bord, là où la gemme ne le couvre pas, tranche
// d'au moins 3 pour 1 sur ce que la case montre sans lui.
TEST(Sprites, HaloDeSelectionVisibleSurChaqueDalle) {
    for (int echelle : {1, 2}) {
        const QImage halo = Charger("IcoSelection", echelle);
        for (const char* dalle : {"Ico10", "Ico20", "Ico30"}) {
            for (int couleur = 1; couleur <= 9; ++couleur) {
                SCOPED_TRACE(std::string(dalle) + " Ico1" + std::to_string(couleur) + " x" +
                             std::to_string(echelle));
                const QImage gemme = Charger(QStringLiteral("Ico1%1").arg(couleur), echelle);
                QImage sans(halo.size(), QImage::Format_ARGB32_Premultiplied);
                sans.setDevicePixelRatio(halo.devicePixelRatio());
                sans.fill(QColor(150, 106, 64)); // le bois du premier fond
                QPainter(&sans).drawImage(0, 0, Charger(dalle, echelle));
                QImage avec = sans;
                {
                    QPainter peintre(&avec);
                    peintre.drawImage(0, 0, halo);
                    peintre.drawImage(0, 0, gemme);
                }
                QPainter(&sans).drawImage(0, 0, gemme);
                double meilleur = 1.0;
                for (const bool clair : {true, false}) {
                    double avant = 0.0, apres = 0.0;
                    int n = 0;
                    for (int y = 0; y < halo.height(); ++y) {
                        for (int x = 0; x < halo.width(); ++x) {
                            const QRgb p = halo.pixel(x, y);
                            if (qAlpha(p) < 200 || (qGray(p) > 128) != clair ||
                                qAlpha(gemme.pixel(x, y)) > 0)
                                continue;
                            avant += Luminance(sans.pixel(x, y));
                            apres += Luminance(avec.pixel(x, y));
                            ++n;
                        }
                    }
                    if (n > 0) meilleur = std::max(meilleur, Contraste(avant / n, apres / n));
                }
                EXPECT_GE(meilleur, 3.0);
            }
        }
    }
}

// Flèches du mode facile : la verticale est l'horizontale transposée ; la
// pointe touche le bord, la hampe s'éteint avant le milieu de la case ; la
// tête est assez grande pour se lire d'un coup d'œil (le tiers de la case au
// moins), bien plus que les symboles des gemmes.
TEST(Sprites, FlechesDuModeFacile) {
    for (int echelle : {1, 2}) {
        SCOPED_TRACE("x" + std::to_string(echelle));
        const QImage h = Charger("IcoJeuFacileH", echelle);
        const QImage v = Charger("IcoJeuFacileV", echelle);
        const int cote = h.width();
        int ecarts = 0;
        for (int y = 0; y < cote; ++y)
            for (int x = 0; x < cote; ++x) ecarts += h.pixel(x, y) != v.pixel(y, x) ? 1 : 0;
        EXPECT_EQ(ecarts, 0);
        const int milieu = cote / 2;
        EXPECT_GT(
            std::max(qAlpha(h.pixel(cote - 1, milieu - 1)), qAlpha(h.pixel(cote - 1, milieu))),
            100);
        for (int x = 0; x < cote / 2; ++x) EXPECT_EQ(qAlpha(h.pixel(x, milieu)), 0) << "x = " << x;
        const QRect boite = BoiteOpaque(h);
        EXPECT_GE(boite.height(), 20 * echelle);
        EXPECT_GE(boite.width(), 14 * echelle);
        EXPECT_EQ(boite.right(), cote - 1);
    }
}

// ---------------------------------------------------------------------------
// Son d'erreur

TEST(SonErreur, PcmSeizeBitsDeTroisQuartsDeSeconde) {
    const Wav wav = LireWav((kDossier + QStringLiteral("/erreur.wav")).toStdString());
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.frequence, 44100);
    EXPECT_TRUE(wav.canaux == 1 || wav.canaux == 2);
    ASSERT_GT(wav.frequence, 0);
    const double duree = static_cast<double>(wav.echantillons.size()) / wav.frequence;
    EXPECT_GE(duree, 0.70);
    EXPECT_LE(duree, 0.82);
    double crete = 0.0;
    for (double v : wav.echantillons) crete = std::max(crete, std::abs(v));
    // Audible sans saturer.
    EXPECT_GT(crete, 0.1);
    EXPECT_LT(crete, 0.98);
    // Pas de clic : le son part et finit dans le silence.
    ASSERT_FALSE(wav.echantillons.empty());
    EXPECT_LT(std::abs(wav.echantillons.front()), 0.01);
    EXPECT_LT(std::abs(wav.echantillons.back()), 0.01);
}

// Valeur efficace en décibels de pleine échelle.
double NiveauRms(const std::vector<double>& s) {
    double somme = 0.0;
    for (double v : s) somme += v * v;
    return 10.0 * std::log10(somme / static_cast<double>(std::max<std::size_t>(s.size(), 1)));
}

// Le refus d'un échange n'est plus le son le plus fort du jeu : au moins 3 dB
// sous le carillon du niveau gagné, en valeur efficace, mais pas plus bas que
// le déclic d'une sélection, pour qu'on l'entende encore.
TEST(SonErreur, SousLeCarillonMaisAudible) {
    const auto niveau = [](const char* fichier) {
        return NiveauRms(
            LireWav((kDossier + QLatin1Char('/') + QLatin1String(fichier)).toStdString())
                .echantillons);
    };
    const double erreur = niveau("erreur.wav");
    EXPECT_LE(erreur, niveau("carillon.wav") - 3.0);
    EXPECT_GE(erreur, niveau("selection.wav"));
}

// « Non » : une note, puis une seconde plus grave.
TEST(SonErreur, DeuxNotesDescendantes) {
    const Wav wav = LireWav((kDossier + QStringLiteral("/erreur.wav")).toStdString());
    ASSERT_EQ(wav.frequence, 44100);
    const std::size_t fenetre = 4096;
    ASSERT_GT(wav.echantillons.size(), static_cast<std::size_t>(0.46 * wav.frequence) + fenetre);
    const double premiere = Fondamentale(
        wav.echantillons, static_cast<std::size_t>(0.08 * wav.frequence), fenetre, wav.frequence);
    const double seconde = Fondamentale(
        wav.echantillons, static_cast<std::size_t>(0.45 * wav.frequence), fenetre, wav.frequence);
    EXPECT_GT(premiere, seconde * 1.12);
    EXPECT_GT(seconde, 100.0);
    EXPECT_LT(premiere, 600.0);
}

} // namespace

// ---------------------------------------------------------------------------
// Sons du jeu

struct Repique {
    const char* fichier;
    double dureeMini; // s
    double dureeMaxi;
};

class SonsDeJeu : public testing::TestWithParam<Repique> {};

// Courts, sans clic, avec de la marge : -1 dBFS au plus.
TEST_P(SonsDeJeu, PcmCourtSansClicAvecMarge) {
    const Repique& r = GetParam();
    const Wav wav = LireWav((kDossier + QLatin1Char('/') + QLatin1String(r.fichier)).toStdString());
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.canaux, 1);
    EXPECT_EQ(wav.frequence, 44100);
    ASSERT_FALSE(wav.echantillons.empty());
    EXPECT_GE(wav.Duree(), r.dureeMini);
    EXPECT_LE(wav.Duree(), r.dureeMaxi);
    const double crete = kwintel::test::Crete(wav.echantillons);
    EXPECT_GT(crete, 0.1);
    EXPECT_LE(crete, std::pow(10.0, -1.0 / 20.0));
    EXPECT_LT(std::abs(wav.echantillons.front()), 0.01);
    EXPECT_LT(std::abs(wav.echantillons.back()), 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, SonsDeJeu,
    testing::Values(Repique{"selection.wav", 0.05, 0.15}, Repique{"deselection.wav", 0.05, 0.15},
                    Repique{"rotation.wav", 0.08, 0.25}, Repique{"suppression1.wav", 0.15, 0.30},
                    Repique{"suppression4.wav", 0.15, 0.30},
                    Repique{"suppression8.wav", 0.15, 0.30}, Repique{"fininitniveau.wav", 0.2, 0.6},
                    Repique{"carillon.wav", 0.5, 1.0}),
    [](const testing::TestParamInfo<Repique>& info) {
        return std::string(info.param.fichier).substr(0, std::string(info.param.fichier).find('.'));
    });

// Chaque suppression d'une cascade sonne un degré plus haut que la précédente.
TEST(SonsDeJeu, SuppressionMonteAvecLaCascade) {
    double precedente = 0.0;
    for (int pas = 1; pas <= 8; ++pas) {
        SCOPED_TRACE("suppression" + std::to_string(pas));
        const Wav wav =
            LireWav((kDossier + QStringLiteral("/suppression%1.wav").arg(pas)).toStdString());
        ASSERT_GT(wav.echantillons.size(), 2048u);
        // Avant l'entrée de la quinte, à 35 ms.
        const double f = Fondamentale(wav.echantillons, 64, 1400, wav.frequence, 300, 2000);
        EXPECT_GT(f, precedente * 1.05);
        precedente = f;
    }
    EXPECT_GT(precedente, 1100.0);
}
