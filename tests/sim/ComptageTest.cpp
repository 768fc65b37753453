// SPDX-License-Identifier: GPL-3.0-or-later
// The analyzer's and the soak's counts of swaps, removal cycles and wins,
// which they hear from the rules, agree with what the replay prints of the
// same game: the sounds of a swap and of a removal cycle, the level reached.
#include "Analyse.h"
#include "Assistant.h"
#include "CompteurPartie.h"
#include "HoteVirtuel.h"
#include "Jeu.h"
#include "Scenario.h"
#include "Souris.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

using namespace kwintel;
using namespace kwintel::test;

namespace {

// How many times `nom` was played in a printed sound line ("A B*3 A").
int64_t Joues(const std::string& sons, const std::string& nom) {
    std::istringstream flux(sons);
    int64_t n = 0;
    for (std::string mot; flux >> mot;) {
        if (mot == nom) ++n;
        if (mot.rfind(nom + "*", 0) == 0) n += std::stoll(mot.substr(nom.size() + 1));
    }
    return n;
}

// What the replay prints once the robot has played `ms` of virtual time from
// the first rest of `niveau`.
Bloc RobotRejoue(uint32_t graine, int niveau, int64_t ms) {
    const Resultat r =
        Rejouer("seed " + std::to_string(graine) + "\nstart " + std::to_string(niveau) +
                "\nrobot " + std::to_string(ms) + "\nprint\n");
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    return r.blocs.empty() ? Bloc{} : r.blocs.front();
}

int64_t PremierRepos(uint32_t graine, int niveau) {
    const Resultat r = Rejouer("seed " + std::to_string(graine) + "\nstart " +
                               std::to_string(niveau) + "\nwait\nprint\n");
    return r.blocs.empty() ? -1 : std::stoll(r.blocs.front()["t"]);
}

struct CasPartie {
    uint32_t graine;
    int niveau;
};
void PrintTo(const CasPartie& c, std::ostream* os) {
    *os << "seed " << c.graine << " level " << c.niveau;
}

class Comptage : public testing::TestWithParam<CasPartie> {};

TEST_P(Comptage, TheAnalyzersGameCountsWhatTheReplayPlaysUpToTheWin) {
    const auto [graine, niveau] = GetParam();
    const ResultatPartie partie = JouerPartie(niveau, graine, 2000);
    ASSERT_EQ(partie.Fin, Issue::Gagnee);
    ASSERT_GT(partie.Cycles, partie.Coups); // swaps and cascades to count

    // The robot's check mark cleared at the very instant of the win: the
    // winning turn ends, the next level starts, and no other swap is made.
    const int64_t repos = PremierRepos(graine, niveau);
    ASSERT_GT(repos, 0);
    const Bloc bloc = RobotRejoue(graine, niveau, partie.Duree - repos);
    EXPECT_EQ(Joues(bloc.sons, "SonRotation"), partie.Coups);
    EXPECT_EQ(Joues(bloc.sons, "SonSuppression"), partie.Cycles);
    EXPECT_EQ(bloc["niveau"], std::to_string(niveau + 1));
}

TEST_P(Comptage, TheSoaksCounterCountsWhatTheReplayPlays) {
    const auto [graine, niveau] = GetParam();
    constexpr int64_t Duree = 300'000; // long enough for a level or two
    HoteVirtuel hote;
    CompteurPartie compteur;
    Jeu jeu(hote, graine);
    Souris souris(jeu);
    Assistant assistant(jeu, souris);
    jeu.AjouterEcouteur(compteur);
    jeu.Demarrer({.Niveau = niveau});
    ASSERT_TRUE(hote.JusquAuRepos(jeu));
    // As the replay's `robot`: the check mark cleared at a given instant.
    bool arrete = false;
    const uint64_t arret = hote.Planifier(hote.Maintenant() + Duree, [&] {
        arrete = true;
        hote.Cocher(Commande::Robot, false);
    });
    assistant.MnuRobotClick();
    if (!arrete) hote.Annuler(arret);

    const Bloc bloc = RobotRejoue(graine, niveau, Duree);
    EXPECT_EQ(Joues(bloc.sons, "SonRotation"), compteur.Coups);
    EXPECT_EQ(Joues(bloc.sons, "SonSuppression"), compteur.Cycles);
    EXPECT_EQ(bloc["niveau"], std::to_string(niveau + compteur.NiveauxGagnes));
    EXPECT_GT(compteur.NiveauxGagnes, 0);
}

INSTANTIATE_TEST_SUITE_P(QuelquesParties, Comptage,
                         testing::Values(CasPartie{3, 1}, CasPartie{11, 2}, CasPartie{5, 4}));

} // namespace
