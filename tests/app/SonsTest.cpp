// SPDX-License-Identifier: GPL-3.0-or-later
#include "Aides.h"

#include "HoteQt.h"
#include "Sons.h"

#include <QFile>
#include <QResource>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kwintel::test {
namespace {

const QString kAssets = QStringLiteral(KWINTEL_ASSETS_DIR);

// A device that takes the first block and then holds on to it until the mixer
// goes: what is playing stays playing, for as long as a test looks.
class SortieRetenue : public SortieSon {
public:
    bool Ouvrir() override { return true; }
    bool Ecrire(const std::int16_t*, int, const std::atomic<bool>& abandon) override {
        std::unique_lock verrou(verrou_);
        while (!abandon) attente_.wait_for(verrou, std::chrono::milliseconds(5));
        return true;
    }

private:
    std::mutex verrou_;
    std::condition_variable attente_;
};

struct Case {
    Son son;
    int combo;
    Sons::Repique repique;
    const char* fichier; // "" for a silent slot
};

class TableDesSons : public testing::TestWithParam<Case> {};

// Which slot plays which cue; the removal slot climbs with the cascade up to
// its last step, and the descent slot stays silent.
TEST_P(TableDesSons, ChaqueCaseJoueSonRepique) {
    const Case& c = GetParam();
    EXPECT_EQ(Sons::RepiqueDe(c.son, c.combo), c.repique);
    EXPECT_EQ(Sons::Fichier(c.repique), QString::fromLatin1(c.fichier));

    Sons sons;
    sons.Charger(kAssets);
    EXPECT_EQ(sons.EstVide(c.son, c.combo), c.repique == Sons::Aucun);
    sons.Jouer(c.son, c.combo);
    EXPECT_EQ(sons.DernierJoue(), c.repique);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableDesSons,
    testing::Values(
        Case{Son::SonFinInitNiveau, 1, Sons::RepiqueFinInitNiveau, "fininitniveau.wav"},
        Case{Son::SonSelection, 1, Sons::RepiqueSelection, "selection.wav"},
        Case{Son::SonDeselection, 1, Sons::RepiqueDeselection, "deselection.wav"},
        Case{Son::SonRotation, 1, Sons::RepiqueRotation, "rotation.wav"},
        Case{Son::SonErreur, 1, Sons::RepiqueErreur, "erreur.wav"},
        Case{Son::SonSuppression, 0, Sons::RepiqueSuppression1, "suppression1.wav"},
        Case{Son::SonSuppression, 1, Sons::RepiqueSuppression1, "suppression1.wav"},
        Case{Son::SonSuppression, 2, static_cast<Sons::Repique>(Sons::RepiqueSuppression1 + 1),
             "suppression2.wav"},
        Case{Son::SonSuppression, 8, static_cast<Sons::Repique>(Sons::RepiqueSuppression1 + 7),
             "suppression8.wav"},
        Case{Son::SonSuppression, 40, static_cast<Sons::Repique>(Sons::RepiqueSuppression1 + 7),
             "suppression8.wav"},
        Case{Son::SonDescente, 1, Sons::Aucun, ""}));

TEST(Sons, TheResourcesHoldEveryCue) {
    Sons sons;
    sons.Charger();
    for (int i = 0; i < Sons::NbRepiques; ++i) {
        const QString chemin = QStringLiteral(":/") + Sons::Fichier(static_cast<Sons::Repique>(i));
        EXPECT_TRUE(QFile::exists(chemin)) << chemin.toStdString();
        // Stored as they are, so that they are played from where they lie
        // rather than copied at start.
        const QResource ressource(chemin);
        EXPECT_EQ(ressource.compressionAlgorithm(), QResource::NoCompression);
        const auto cue = LireWavEnPlace(QByteArrayView(ressource.data(), ressource.size()));
        ASSERT_TRUE(cue.has_value()) << chemin.toStdString();
        EXPECT_TRUE(cue->EstEnPlace());
        QFile fichier(chemin);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        EXPECT_EQ(cue, DecoderWav(fichier.readAll())) << chemin.toStdString();
    }
    for (int i = 0; i < NbSons; ++i)
        EXPECT_EQ(sons.EstVide(static_cast<Son>(i)), static_cast<Son>(i) == Son::SonDescente) << i;
}

TEST(Sons, MissingFilesLeaveTheirCuesSilent) {
    Sons sons;
    sons.Charger(QStringLiteral("/nonexistent"));
    for (int i = 0; i < NbSons; ++i) {
        EXPECT_TRUE(sons.EstVide(static_cast<Son>(i))) << i;
        sons.Jouer(static_cast<Son>(i)); // silent, and nothing else happens
    }
    sons.JouerCarillon();
    EXPECT_EQ(sons.DernierJoue(), Sons::Aucun);
}

// Switched off, nothing plays, the error sound and the chime included; back
// on, the cues play again.
TEST(Sons, SwitchedOffEverythingIsSilent) {
    Sons sons(std::make_unique<SortieRetenue>());
    sons.Charger(kAssets);
    EXPECT_TRUE(sons.EstActif());
    sons.JouerCarillon();
    ASSERT_TRUE(sons.Sonne(Sons::RepiqueCarillon));
    sons.DefinirActif(false);
    EXPECT_FALSE(sons.EstActif());
    EXPECT_FALSE(sons.Sonne(Sons::RepiqueCarillon)); // cut at once
    for (int i = 0; i < NbSons; ++i) sons.Jouer(static_cast<Son>(i));
    sons.JouerCarillon();
    EXPECT_EQ(sons.DernierJoue(), Sons::RepiqueCarillon); // from before
    for (int i = 0; i < Sons::NbRepiques; ++i)
        EXPECT_FALSE(sons.Sonne(static_cast<Sons::Repique>(i))) << i;

    sons.DefinirActif(true);
    sons.JouerCarillon();
    EXPECT_EQ(sons.DernierJoue(), Sons::RepiqueCarillon);
    sons.Jouer(Son::SonErreur);
    EXPECT_EQ(sons.DernierJoue(), Sons::RepiqueErreur);
}

// A cue stops the error sound and an earlier play of itself; other cues ring
// on, and a silent slot stops nothing.
TEST(Sons, WhatACueStops) {
    using R = Sons::Repique;
    for (int i = 0; i < Sons::NbRepiques; ++i) {
        const auto nouveau = static_cast<R>(i);
        for (int j = 0; j < Sons::NbRepiques; ++j) {
            const auto enCours = static_cast<R>(j);
            EXPECT_EQ(Sons::Interrompt(nouveau, enCours),
                      nouveau == enCours || enCours == Sons::RepiqueErreur)
                << i << " over " << j;
        }
        EXPECT_FALSE(Sons::Interrompt(Sons::Aucun, nouveau));
    }
    EXPECT_EQ(Sons::RepiqueDe(Son::SonDescente), Sons::Aucun);
}

// The same rule on the device: the error sound and a cue's earlier play stop,
// the other cues ring on together.
TEST(Sons, CuesRingTogetherButTheErrorStops) {
    Sons sons(std::make_unique<SortieRetenue>());
    sons.Charger(kAssets);
    sons.Jouer(Son::SonErreur);
    sons.Jouer(Son::SonSelection);
    EXPECT_FALSE(sons.Sonne(Sons::RepiqueErreur));
    sons.Jouer(Son::SonRotation);
    sons.Jouer(Son::SonSuppression, 2);
    for (Sons::Repique r : {Sons::RepiqueSelection, Sons::RepiqueRotation,
                            static_cast<Sons::Repique>(Sons::RepiqueSuppression1 + 1)})
        EXPECT_TRUE(sons.Sonne(r)) << Sons::Fichier(r).toStdString();
    sons.Jouer(Son::SonDescente); // silent: stops nothing
    EXPECT_TRUE(sons.Sonne(Sons::RepiqueRotation));
}

// The window's host plays the removal cue of the cascade's count.
TEST(Sons, TheHostPicksTheRemovalCueFromCombo) {
    ReglagesTemporaires reglages;
    TForm1 fenetre(reglages.Registre());
    auto* sons = dynamic_cast<Sons*>(fenetre.findChild<QObject*>(QStringLiteral("Sons")));
    ASSERT_NE(sons, nullptr);
    for (int combo : {1, 3, 8, 12}) {
        fenetre.Hote().JouerSonSuppression(combo);
        EXPECT_EQ(sons->DernierJoue(), Sons::RepiqueDe(Son::SonSuppression, combo)) << combo;
    }
    EXPECT_NE(Sons::RepiqueDe(Son::SonSuppression, 3), Sons::RepiqueDe(Son::SonSuppression, 1));
}

} // namespace
} // namespace kwintel::test
