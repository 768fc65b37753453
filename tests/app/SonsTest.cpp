#include "Aides.h"

#include "Sons.h"

#include <QDataStream>
#include <QFile>
#include <QSoundEffect>

namespace kwintel::test {
namespace {

// A short PCM WAV: 0.1 s of a quiet square wave, 16-bit mono at 22050 Hz.
QString EcrireWav(const QTemporaryDir& dossier) {
    const QString chemin = dossier.filePath(QStringLiteral("erreur.wav"));
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) return {};
    QDataStream flux(&fichier);
    flux.setByteOrder(QDataStream::LittleEndian);
    const quint32 echantillons = 2205, taille = echantillons * 2;
    flux.writeRawData("RIFF", 4);
    flux << quint32(36 + taille);
    flux.writeRawData("WAVEfmt ", 8);
    flux << quint32(16) << quint16(1) << quint16(1) << quint32(22050) << quint32(44100)
         << quint16(2) << quint16(16);
    flux.writeRawData("data", 4);
    flux << taille;
    for (quint32 i = 0; i < echantillons; ++i) flux << qint16((i / 25) % 2 ? 2000 : -2000);
    return chemin;
}

TEST(Sons, OnlyTheErrorSlotHoldsASound) {
    QTemporaryDir dossier;
    Sons sons;
    sons.Charger(EcrireWav(dossier));
    for (int i = 0; i < NbSons; ++i)
        EXPECT_EQ(sons.EstVide(static_cast<Son>(i)), static_cast<Son>(i) != Son::SonErreur) << i;
}

TEST(Sons, AMissingSoundLeavesItsSlotEmpty) {
    Sons sons;
    sons.Charger(QStringLiteral("/nonexistent/erreur.wav"));
    EXPECT_TRUE(sons.EstVide(Son::SonErreur));
    sons.Jouer(Son::SonErreur); // silent, and nothing else happens
}

TEST(Sons, AnyCueStopsTheErrorSound) {
    // Runs with or without a sound device: without one, the game is silent
    // and goes on.
    QTemporaryDir dossier;
    Sons sons;
    sons.Charger(EcrireWav(dossier));
    auto* effet = sons.findChild<QSoundEffect*>();
    ASSERT_NE(effet, nullptr);
    for (int i = 0; i < NbSons; ++i) {
        sons.Jouer(Son::SonErreur);
        QTest::qWait(5);
        sons.Jouer(static_cast<Son>(i));
        if (static_cast<Son>(i) != Son::SonErreur) {
            EXPECT_FALSE(effet->isPlaying()) << i;
        }
    }
}

} // namespace
} // namespace kwintel::test
