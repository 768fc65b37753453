// Contrôles au pixel près des ressources produites par kwintel-artgen.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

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
    "Ico00",     "Ico10",        "Ico11",      "Ico12",         "Ico13",
    "Ico14",     "Ico15",        "Ico16",      "Ico17",         "Ico18",
    "Ico19",     "Ico20",        "Ico30",      "Ico40",         "Ico70",
    "IcoSurvol", "IcoSelection", "IcoSuppr1",  "IcoSuppr2",     "IcoSuppr3",
    "IcoSuppr4", "IcoSuppr5",    "IcoConseil", "IcoJeuFacileH", "IcoJeuFacileV",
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

// Flèches du mode facile : la verticale est l'horizontale transposée ; la
// pointe touche le bord, la hampe s'éteint avant le milieu de la case.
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
    }
}

// L'éclair de l'indice est plus dense en haut et en bas qu'au milieu.
TEST(Sprites, ConseilPlusDenseAuxBords) {
    for (int echelle : {1, 2}) {
        const QImage image = Charger("IcoConseil", echelle);
        const int cote = image.width();
        const int haut = qAlpha(image.pixel(cote / 2, 0));
        const int milieu = qAlpha(image.pixel(cote / 2, cote / 2));
        const int bas = qAlpha(image.pixel(cote / 2, cote - 1));
        EXPECT_GT(haut, milieu + 100);
        EXPECT_NEAR(bas, haut, 2);
        EXPECT_EQ(qRed(image.pixel(cote / 2, 0)), 255);
    }
}

// ---------------------------------------------------------------------------
// Son d'erreur

std::uint32_t Lire32(const QByteArray& o, qsizetype i) {
    return static_cast<std::uint8_t>(o[i]) | static_cast<std::uint8_t>(o[i + 1]) << 8 |
           static_cast<std::uint8_t>(o[i + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(o[i + 3])) << 24;
}

std::uint16_t Lire16(const QByteArray& o, qsizetype i) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(o[i]) |
                                      static_cast<std::uint8_t>(o[i + 1]) << 8);
}

struct Wav {
    int format = 0;
    int canaux = 0;
    int frequence = 0;
    int bits = 0;
    std::vector<double> echantillons; // premier canal, dans [-1, 1]
};

Wav LireWav(const QByteArray& o) {
    Wav wav;
    if (o.size() < 12 || o.left(4) != "RIFF" || o.mid(8, 4) != "WAVE") return wav;
    for (qsizetype i = 12; i + 8 <= o.size();) {
        const QByteArray id = o.mid(i, 4);
        const qsizetype taille = Lire32(o, i + 4);
        const qsizetype debut = i + 8;
        if (id == "fmt " && taille >= 16) {
            wav.format = Lire16(o, debut);
            wav.canaux = Lire16(o, debut + 2);
            wav.frequence = static_cast<int>(Lire32(o, debut + 4));
            wav.bits = Lire16(o, debut + 14);
        } else if (id == "data" && wav.bits == 16 && wav.canaux > 0) {
            const qsizetype pas = 2 * wav.canaux;
            for (qsizetype k = debut; k + pas <= debut + taille && k + pas <= o.size(); k += pas)
                wav.echantillons.push_back(static_cast<std::int16_t>(Lire16(o, k)) / 32768.0);
        }
        i = debut + taille + (taille & 1);
    }
    return wav;
}

// Fondamentale d'une fenêtre par autocorrélation, entre 80 et 800 Hz.
double Fondamentale(const std::vector<double>& s, std::size_t debut, std::size_t longueur,
                    int frequence) {
    double meilleure = -1.0;
    int retard = 0;
    for (int r = frequence / 800; r <= frequence / 80; ++r) {
        double c = 0.0;
        for (std::size_t k = debut; k < debut + longueur; ++k)
            c += s[k] * s[k + static_cast<std::size_t>(r)];
        if (c > meilleure) {
            meilleure = c;
            retard = r;
        }
    }
    return static_cast<double>(frequence) / retard;
}

TEST(SonErreur, PcmSeizeBitsDeTroisQuartsDeSeconde) {
    QFile fichier(kDossier + QStringLiteral("/erreur.wav"));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const Wav wav = LireWav(fichier.readAll());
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
    EXPECT_GT(crete, 0.25);
    EXPECT_LT(crete, 0.98);
    // Pas de clic : le son part et finit dans le silence.
    ASSERT_FALSE(wav.echantillons.empty());
    EXPECT_LT(std::abs(wav.echantillons.front()), 0.01);
    EXPECT_LT(std::abs(wav.echantillons.back()), 0.01);
}

// « Non » : une note, puis une seconde plus grave.
TEST(SonErreur, DeuxNotesDescendantes) {
    QFile fichier(kDossier + QStringLiteral("/erreur.wav"));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const Wav wav = LireWav(fichier.readAll());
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
