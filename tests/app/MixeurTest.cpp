// SPDX-License-Identifier: GPL-3.0-or-later
#include "Mixeur.h"
#include "Sons.h"
#include "Wav.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <thread>

namespace kwintel::test {
namespace {

// A WAVE file: a "fmt " chunk with these fields, then `donnees` as its data.
QByteArray FaireWav(int format, int canaux, int frequence, int bits,
                    const std::vector<std::int16_t>& donnees, int coupe = 0) {
    QByteArray fmt(16, '\0');
    qToLittleEndian<quint16>(format, fmt.data());
    qToLittleEndian<quint16>(canaux, fmt.data() + 2);
    qToLittleEndian<quint32>(frequence, fmt.data() + 4);
    qToLittleEndian<quint32>(frequence * canaux * bits / 8, fmt.data() + 8);
    qToLittleEndian<quint16>(canaux * bits / 8, fmt.data() + 12);
    qToLittleEndian<quint16>(bits, fmt.data() + 14);
    QByteArray data(static_cast<qsizetype>(donnees.size() * 2), '\0');
    for (std::size_t i = 0; i < donnees.size(); ++i)
        qToLittleEndian<qint16>(donnees[i], data.data() + i * 2);
    auto bloc = [](const char* nom, const QByteArray& contenu) {
        QByteArray b(nom, 4);
        QByteArray taille(4, '\0');
        qToLittleEndian<quint32>(static_cast<quint32>(contenu.size()), taille.data());
        return b + taille + contenu;
    };
    // A chunk the reader does not know, of odd length (padded), comes first.
    QByteArray corps = QByteArray("WAVE") + bloc("LIST", QByteArray("abc", 3)) + '\0' +
                       bloc("fmt ", fmt) + bloc("data", data);
    corps.chop(coupe);
    QByteArray taille(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(corps.size()), taille.data());
    return QByteArray("RIFF") + taille + corps;
}

struct CasWav {
    const char* nom;
    QByteArray octets;
    std::optional<Echantillons> attendu;
};

class LectureWav : public testing::TestWithParam<CasWav> {};

TEST_P(LectureWav, DonneLesEchantillonsOuRien) {
    EXPECT_EQ(DecoderWav(GetParam().octets), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, LectureWav,
    testing::Values(
        CasWav{"mono", FaireWav(1, 1, 44100, 16, {0, 1000, -32768, 32767}),
               Echantillons{0, 1000, -32768, 32767}},
        CasWav{"stereo_averaged", FaireWav(1, 2, 44100, 16, {100, 300, -32768, -32768, 7, 8}),
               Echantillons{200, -32768, 7}},
        CasWav{"cut_short_keeps_what_it_holds", FaireWav(1, 1, 44100, 16, {1, 2, 3, 4}, 3),
               Echantillons{1, 2}},
        CasWav{"no_sample", FaireWav(1, 1, 44100, 16, {}), std::nullopt},
        CasWav{"other_rate", FaireWav(1, 1, 22050, 16, {1, 2}), std::nullopt},
        CasWav{"eight_bits", FaireWav(1, 1, 44100, 8, {1, 2}), std::nullopt},
        CasWav{"not_pcm", FaireWav(3, 1, 44100, 16, {1, 2}), std::nullopt},
        CasWav{"six_channels", FaireWav(1, 6, 44100, 16, {1, 2, 3, 4, 5, 6}), std::nullopt},
        CasWav{"header_only", FaireWav(1, 1, 44100, 16, {1, 2}).left(30), std::nullopt},
        CasWav{"not_a_wave", QByteArray("RIFF\x04\0\0\0AVI LIST", 16), std::nullopt},
        CasWav{"empty", QByteArray(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.nom); });

// One channel is read where it lies, at any address, as long as the bytes
// outlive the cue; two channels are decoded into a copy.
TEST(LectureWav, EnPlaceSeulementQuandLesEchantillonsSontDejaCeuxJoues) {
    const QByteArray mono = FaireWav(1, 1, 44100, 16, {5, -6, 32767});
    // The same file one byte further on: its samples are at an odd address.
    const QByteArray decale = QByteArray(1, '\0') + mono;
    for (const QByteArrayView octets : {QByteArrayView(mono), QByteArrayView(decale).sliced(1)}) {
        const auto enPlace = LireWavEnPlace(octets);
        ASSERT_TRUE(enPlace.has_value());
        EXPECT_TRUE(enPlace->EstEnPlace());
        EXPECT_EQ(*enPlace, (Echantillons{5, -6, 32767}));
        EXPECT_EQ((*enPlace)[1], -6);
    }

    const auto stereo = LireWavEnPlace(FaireWav(1, 2, 44100, 16, {100, 300, 7, 8}));
    ASSERT_TRUE(stereo.has_value());
    EXPECT_FALSE(stereo->EstEnPlace());
    EXPECT_EQ(*stereo, (Echantillons{200, 7}));

    EXPECT_FALSE(LireWavEnPlace(FaireWav(1, 1, 22050, 16, {1, 2})).has_value());
}

// Every cue the game ships reads as the test's own reader reads it.
TEST(LectureWav, ChaqueRepiqueDuJeuSeLit) {
    for (int i = 0; i < Sons::NbRepiques; ++i) {
        const QString nom = Sons::Fichier(static_cast<Sons::Repique>(i));
        QFile fichier(QStringLiteral(KWINTEL_ASSETS_DIR "/") + nom);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly)) << nom.toStdString();
        const auto cue = DecoderWav(fichier.readAll());
        const Wav reference = LireWav(fichier.fileName().toStdString());
        ASSERT_TRUE(cue.has_value()) << nom.toStdString();
        ASSERT_EQ(cue->size(), reference.echantillons.size()) << nom.toStdString();
        for (std::size_t k = 0; k < cue->size(); k += 97)
            EXPECT_NEAR((*cue)[k] / 32768.0, reference.echantillons[k], 1e-4) << k;
    }
}

std::shared_ptr<const Echantillons> Cue(Echantillons e) {
    return std::make_shared<const Echantillons>(std::move(e));
}

// Voices add up, clip at the ends of the 16-bit range, pad with silence past
// their end and leave the mix once ended.
TEST(Mixage, AdditionneEcreteEtLacheLesVoixFinies) {
    std::vector<Mixeur::Voix> voix{{1, Cue({1000, 30000, -30000, 5})},
                                   {2, Cue({-500, 10000, -10000, 5, 6, 7})}};
    std::int16_t bloc[4] = {};
    Mixeur::Mixer(voix, bloc, 4);
    EXPECT_EQ(std::vector<std::int16_t>(bloc, bloc + 4),
              (std::vector<std::int16_t>{500, 32767, -32768, 10}));
    ASSERT_EQ(voix.size(), 1u);
    EXPECT_EQ(voix[0].numero, 2);
    Mixeur::Mixer(voix, bloc, 4);
    EXPECT_EQ(std::vector<std::int16_t>(bloc, bloc + 4), (std::vector<std::int16_t>{6, 7, 0, 0}));
    EXPECT_TRUE(voix.empty());
}

// A device that keeps what it is given.
class SortieEnregistree : public SortieSon {
public:
    explicit SortieEnregistree(bool ouvre, std::vector<std::int16_t>& recu, std::mutex& verrou)
        : ouvre_(ouvre), recu_(recu), verrou_(verrou) {}
    bool Ouvrir() override { return ouvre_; }
    bool Ecrire(const std::int16_t* e, int n, const std::atomic<bool>&) override {
        const std::lock_guard verrou(verrou_);
        recu_.insert(recu_.end(), e, e + n);
        return true;
    }

private:
    bool ouvre_;
    std::vector<std::int16_t>& recu_;
    std::mutex& verrou_;
};

// What reaches the device is the cue itself, whole, and then nothing more
// until the next one; without a device the cue is dropped.
TEST(Mixage, LeSonArriveEntierOuPasDuTout) {
    for (const bool peripherique : {true, false}) {
        SCOPED_TRACE(peripherique);
        std::vector<std::int16_t> recu;
        std::mutex verrou;
        std::vector<std::int16_t> cue(1000);
        for (std::size_t k = 0; k < cue.size(); ++k)
            cue[k] = static_cast<std::int16_t>(std::lround(8000 * std::sin(k * 0.05)));
        {
            Mixeur mixeur(std::make_unique<SortieEnregistree>(peripherique, recu, verrou));
            mixeur.Jouer(7, Cue(Echantillons(cue)));
            while (mixeur.Sonne(7)) std::this_thread::yield();
        }
        const std::lock_guard garde(verrou);
        if (!peripherique) {
            EXPECT_TRUE(recu.empty());
            continue;
        }
        ASSERT_GE(recu.size(), cue.size());
        EXPECT_EQ(std::vector<std::int16_t>(recu.begin(), recu.begin() + 1000), cue);
        EXPECT_TRUE(std::all_of(recu.begin() + 1000, recu.end(), [](auto e) { return e == 0; }));
    }
}

} // namespace
} // namespace kwintel::test
