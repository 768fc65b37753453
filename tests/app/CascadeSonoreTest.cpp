// SPDX-License-Identifier: GPL-3.0-or-later
// A cascade as the player hears it: the cues the rules ask for, at the times
// the virtual clock gives them, mixed with the window's rule of what stops
// what. Set KWINTEL_SORTIE_SONS to a folder to keep the mix (WAVE) and its
// waveform (PNG) for a listen and a look.
#include "Aides.h"

#include "HoteVirtuel.h"
#include "Sons.h"
#include "Souris.h"
#include "Wav.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <map>

namespace kwintel::test {
namespace {

// The virtual host, noting when each cue is asked for and the cascade's count
// at that moment, as the window's host reads it.
struct HoteEcoute : HoteVirtuel {
    struct Joue {
        int64_t t;
        Sons::Repique repique;
    };
    const Jeu* jeu = nullptr;
    std::vector<Joue> joues;
    void JouerSon(Son son) override {
        HoteVirtuel::JouerSon(son);
        joues.push_back({Maintenant(), Sons::RepiqueDe(son, jeu ? jeu->Etat().Combo : 1)});
    }
};

struct Voix {
    Sons::Repique repique;
    std::size_t debut;
    std::size_t fin; // one past the last sample heard
    bool coupee = false;
};

struct Mixage {
    std::vector<double> signal;
    std::vector<Voix> voix;
};

// Every cue from its start to its end or to the cue that stops it, summed.
Mixage Mixer(const std::vector<HoteEcoute::Joue>& joues, int64_t origine) {
    std::map<Sons::Repique, std::vector<double>> fichiers;
    Mixage m;
    for (const auto& j : joues) {
        if (j.repique == Sons::Aucun) continue;
        if (!fichiers.count(j.repique))
            fichiers[j.repique] = LireWav(std::string(KWINTEL_ASSETS_DIR "/") +
                                          Sons::Fichier(j.repique).toStdString())
                                      .echantillons;
        const auto debut = static_cast<std::size_t>((j.t - origine) * 44100 / 1000);
        for (Voix& v : m.voix)
            if (v.fin > debut && Sons::Interrompt(j.repique, v.repique)) {
                v.fin = debut;
                v.coupee = true;
            }
        m.voix.push_back({j.repique, debut, debut + fichiers[j.repique].size()});
    }
    for (const Voix& v : m.voix) {
        if (m.signal.size() < v.fin + 4410) m.signal.resize(v.fin + 4410, 0.0);
        for (std::size_t k = v.debut; k < v.fin; ++k)
            m.signal[k] += fichiers[v.repique][k - v.debut];
    }
    return m;
}

void EcrireWav(const QString& chemin, const std::vector<double>& signal) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) return;
    QDataStream flux(&fichier);
    flux.setByteOrder(QDataStream::LittleEndian);
    const auto taille = static_cast<quint32>(signal.size() * 2);
    flux.writeRawData("RIFF", 4);
    flux << quint32(36 + taille);
    flux.writeRawData("WAVEfmt ", 8);
    flux << quint32(16) << quint16(1) << quint16(1) << quint32(44100) << quint32(88200)
         << quint16(2) << quint16(16);
    flux.writeRawData("data", 4);
    flux << taille;
    for (double v : signal) flux << qint16(std::clamp(std::lround(v * 32767.0), -32768L, 32767L));
}

// The waveform, one column per 441 samples (10 ms), the start of each cue
// marked, and the -1 dBFS line.
void EcrirePng(const QString& chemin, const Mixage& m) {
    const int largeur = static_cast<int>(m.signal.size() / 441) + 1, hauteur = 240;
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        const double marge = std::pow(10.0, -1.0 / 20.0);
        p.setPen(QColor(255, 160, 160));
        for (double y : {-marge, marge})
            p.drawLine(0, int(hauteur / 2 - y * hauteur / 2), largeur,
                       int(hauteur / 2 - y * hauteur / 2));
        p.setPen(QColor(160, 160, 255));
        for (const Voix& v : m.voix) p.drawLine(int(v.debut / 441), 0, int(v.debut / 441), hauteur);
        p.setPen(Qt::black);
        for (int x = 0; x < largeur; ++x) {
            double lo = 0.0, hi = 0.0;
            for (std::size_t k = std::size_t(x) * 441;
                 k < std::min(m.signal.size(), std::size_t(x + 1) * 441); ++k) {
                lo = std::min(lo, m.signal[k]);
                hi = std::max(hi, m.signal[k]);
            }
            p.drawLine(x, int(hauteur / 2 - hi * hauteur / 2), x,
                       int(hauteur / 2 - lo * hauteur / 2));
        }
    }
    image.save(chemin);
}

// A turn that cascades: on level 1, the first seed whose first available swap
// brings at least `removals` removals in a row.
struct Cascade {
    uint32_t graine = 0;
    std::vector<HoteEcoute::Joue> joues;
    int suppressions = 0;
};

Cascade TrouverCascade(bool rapide, int suppressions) {
    for (uint32_t graine = 1; graine < 500; ++graine) {
        HoteEcoute hote;
        Jeu jeu(hote, graine);
        hote.jeu = &jeu;
        Souris souris(jeu);
        jeu.Demarrer({.Facile = false, .Rapide = rapide, .Niveau = 1});
        if (!hote.JusquAuRepos(jeu) || jeu.Etat().LstCoups.empty()) continue;
        const Coup coup = jeu.Etat().LstCoups.front();
        hote.joues.clear();
        souris.PbxJeuMouseDown(XDeColonne(coup.Colonne), YDeLigne(coup.Ligne));
        hote.Avancer(250); // the player's second press comes a little later
        souris.PbxJeuMouseDown(XDeColonne(coup.ColonneDestination()),
                               YDeLigne(coup.LigneDestination()));
        if (!hote.JusquAuRepos(jeu)) continue;
        int n = 0;
        for (const auto& j : hote.joues)
            n += j.repique >= Sons::RepiqueSuppression1 && j.repique < Sons::RepiqueCarillon;
        if (n >= suppressions) return {graine, hote.joues, n};
    }
    return {};
}

class CascadeSonore : public testing::TestWithParam<bool> {};

// Heard together, a cascade's cues keep 1 dB of headroom, none is cut short,
// each starts and ends in silence (no click), and the removals climb.
TEST_P(CascadeSonore, SeFaitEntendreEnEntier) {
    const bool rapide = GetParam();
    const Cascade cascade = TrouverCascade(rapide, 4);
    ASSERT_GT(cascade.graine, 0u) << "no cascade of 4 removals found";
    const Mixage m = Mixer(cascade.joues, cascade.joues.front().t);

    EXPECT_LE(Crete(m.signal), std::pow(10.0, -1.0 / 20.0));
    Sons::Repique precedente = Sons::Aucun;
    for (const Voix& v : m.voix) {
        SCOPED_TRACE(Sons::Fichier(v.repique).toStdString() + " at " +
                     std::to_string(v.debut * 1000 / 44100) + " ms");
        EXPECT_FALSE(v.coupee);
        ASSERT_LT(v.debut, v.fin);
        const std::vector<double> fichier =
            LireWav(std::string(KWINTEL_ASSETS_DIR "/") + Sons::Fichier(v.repique).toStdString())
                .echantillons;
        EXPECT_LT(std::abs(fichier[0]), 0.01);
        EXPECT_LT(std::abs(fichier[v.fin - v.debut - 1]), 0.01);
        if (v.repique >= Sons::RepiqueSuppression1 && v.repique < Sons::RepiqueCarillon) {
            EXPECT_GT(v.repique, precedente);
            precedente = v.repique;
        }
    }
    // Selection, swap, then the removals, no error.
    ASSERT_GE(m.voix.size(), 3u);
    EXPECT_EQ(m.voix[0].repique, Sons::RepiqueSelection);
    EXPECT_EQ(m.voix[1].repique, Sons::RepiqueRotation);

    if (const QByteArray dossier = qgetenv("KWINTEL_SORTIE_SONS"); !dossier.isEmpty()) {
        const QString base =
            QDir(QString::fromLocal8Bit(dossier))
                .filePath(rapide ? QStringLiteral("cascade-rapide") : QStringLiteral("cascade"));
        EcrireWav(base + QStringLiteral(".wav"), m.signal);
        EcrirePng(base + QStringLiteral(".png"), m);
        QFile liste(base + QStringLiteral(".txt"));
        if (liste.open(QIODevice::WriteOnly)) {
            QTextStream flux(&liste);
            flux << "seed " << cascade.graine << '\n';
            for (const Voix& v : m.voix)
                flux << v.debut * 1000 / 44100 << " ms " << Sons::Fichier(v.repique) << " until "
                     << v.fin * 1000 / 44100 << " ms" << (v.coupee ? " CUT" : "") << '\n';
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CascadeSonore, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Rapide") : std::string("Normal");
                         });

} // namespace
} // namespace kwintel::test
