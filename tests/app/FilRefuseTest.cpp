// SPDX-License-Identifier: GPL-3.0-or-later
// Every place that starts a thread of its own, when the system refuses it (the
// user's task limit, a container's pids limit, no address space left): no
// exception leaves it, and it does without the thread. The mixer goes silent
// as with no sound device, the board draws on the window's thread, the
// analyzer says why in one line.
#include "Aides.h"

#include "Analyse.h"
#include "FilsRefuses.h"
#include "Mixeur.h"
#include "Sons.h"

#include <atomic>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kwintel::test {
namespace {

// A device that counts its openings and plays nothing.
class SortieComptee : public SortieSon {
public:
    explicit SortieComptee(std::atomic<int>& ouvertures) : ouvertures_(ouvertures) {}
    bool Ouvrir() override {
        ++ouvertures_;
        return true;
    }
    bool Ecrire(const std::int16_t*, int, const std::atomic<bool>&) override { return true; }

private:
    std::atomic<int>& ouvertures_;
};

void MixeurSansFil() {
    std::atomic<int> ouvertures{0};
    Mixeur mixeur(std::make_unique<SortieComptee>(ouvertures));
    const auto cue = std::make_shared<const Echantillons>(Echantillons{100, -200, 300});
    mixeur.Jouer(1, cue);
    EXPECT_FALSE(mixeur.Sonne(1)) << "a cue with no thread to play it is dropped at once";
    // Silent from then on, as with no device.
    mixeur.Jouer(2, cue);
    EXPECT_FALSE(mixeur.Sonne(2));
    EXPECT_EQ(ouvertures, 0);
}

void PlateauSansFil() {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 5}, {"Rapide", 1}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    BoitePeinture& boite = *Controle<BoitePeinture>(fenetre, "PbxJeu");
    ASSERT_TRUE(QTest::qWaitFor([&] { return boite.ChutesEnCours().empty(); }, 20000));
    EXPECT_TRUE(MontreLePlateau(boite, fenetre.Partie()));
    fenetre.close();
}

void AnalyseSansFil() {
    const std::vector<const char*> arguments = {"--levels", "1", "--games", "2", "--jobs", "2"};
    std::ostringstream sortie, erreurs;
    const int statut = AnalyseCommande(
        static_cast<int>(arguments.size()), arguments.data(), sortie, erreurs,
        [](const std::vector<StatsNiveau>&, const OptionsAnalyse&, std::ostream&) { return true; });
    EXPECT_EQ(statut, 1);
    const std::string e = erreurs.str();
    EXPECT_EQ(e.rfind("kwintel-sim analyze: cannot start thread 1 of 2: ", 0), 0u) << e;
    EXPECT_EQ(e.find('\n'), e.size() - 1) << e;
    EXPECT_EQ(sortie.str(), "") << "no table: no game was played";
}

void CompteSansFil() {
    std::error_code raison;
    EXPECT_EQ(FilsDisponibles(4, raison), 0);
    EXPECT_EQ(raison, std::errc::resource_unavailable_try_again) << raison.message();
}

struct CasFilRefuse {
    const char* nom;
    LieuFil lieu;
    // Runs the place with its thread refused and checks what it did instead.
    std::function<void()> essayer;
};
void PrintTo(const CasFilRefuse& c, std::ostream* os) { *os << c.nom; }

class FilRefuse : public testing::TestWithParam<CasFilRefuse> {};

TEST_P(FilRefuse, ThePlaceDoesWithoutItAndThrowsNothing) {
    const FilsRefuses refuses{GetParam().lieu};
    EXPECT_NO_THROW(GetParam().essayer());
    EXPECT_GE(refuses.Refus(), 1) << "the place asked for no thread";
}

INSTANTIATE_TEST_SUITE_P(
    Lieux, FilRefuse,
    testing::Values(CasFilRefuse{"MixerPlaysNothing", LieuFil::Mixeur, MixeurSansFil},
                    CasFilRefuse{"BoardDrawsOnTheWindowsThread", LieuFil::Rendu, PlateauSansFil},
                    CasFilRefuse{"AnalyzerSaysWhyInOneLine", LieuFil::Analyse, AnalyseSansFil},
                    CasFilRefuse{"CountingFindsNone", LieuFil::Essai, CompteSansFil}),
    [](const testing::TestParamInfo<CasFilRefuse>& info) { return std::string(info.param.nom); });

// A game at its task limit from the start: it shows the board, plays on
// without a sound, and the close saves what changed after the level start.
TEST(FilRefuse, AGameWithNoThreadToBeHadPlaysOnSilentlyAndSavesAtClose) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 3}, {"Rapide", 1}, {"Son", 1}};
    const FilsRefuses refuses{LieuFil::Mixeur, LieuFil::Rendu};
    {
        TForm1 fenetre(reglages.Registre());
        MontrerEtAttendreRepos(fenetre);
        auto* sons = dynamic_cast<Sons*>(fenetre.findChild<QObject*>(QStringLiteral("Sons")));
        ASSERT_NE(sons, nullptr);
        // The player's click asks for a cue: there is no thread to play it.
        PlateauAUnCoupDeLaVictoire(fenetre.Partie());
        fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(GagneA.Colonne), YDeLigne(GagneA.Ligne));
        EXPECT_EQ(sons->DernierJoue(), Sons::RepiqueSelection);
        EXPECT_FALSE(sons->Sonne(Sons::RepiqueSelection));
        fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(GagneB.Colonne), YDeLigne(GagneB.Ligne));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return fenetre.Partie().Etat().Niveau == 4 && !fenetre.Partie().MoulinageEnCours();
            },
            20000));
        Controle<QAction>(fenetre, "MnuJeuFacile")->trigger();
        fenetre.close();
    }
    EXPECT_GE(refuses.Refus(), 2) << "both the board and the sound asked for a thread";
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("4"));
    EXPECT_EQ(reglages.Lire("Facile"), QStringLiteral("1"));
}

} // namespace
} // namespace kwintel::test
