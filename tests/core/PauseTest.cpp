// SPDX-License-Identifier: GPL-3.0-or-later
// The player's pause on the virtual clock: frozen, the game's time stands
// still (no timer ticks, no wait of the game ends, nothing on the board
// moves) while the outside world's events still run; thawed, the game goes
// on exactly as if the pause had never been.
#include "HoteVirtuel.h"
#include "Minuterie.h"
#include "Partie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace kwintel;
using namespace kwintel::test;

namespace {

// ---- The timers and waits themselves ------------------------------------------

struct Gel : testing::Test {
    HoteVirtuel hote;
    std::vector<std::string> journal;
    void Noter(const std::string& quoi) {
        journal.push_back(quoi + "@" + std::to_string(hote.Maintenant()));
    }
};

TEST_F(Gel, ATimerKeepsWhatItsTickHadLeftAndThenTicksAtItsInterval) {
    Minuterie m(hote, 30, [&] { Noter("m"); });
    m.SetEnabled(true);
    hote.Avancer(40); // ticked at 30; the next was due at 60
    hote.Geler();
    hote.Avancer(1000);
    EXPECT_EQ(journal, (std::vector<std::string>{"m@30"}));
    EXPECT_EQ(hote.TempsDeJeu(), 40);
    hote.Degeler();
    hote.Avancer(70);
    // 20 ms were left: 1060, then every 30 ms.
    EXPECT_EQ(journal, (std::vector<std::string>{"m@30", "m@1060", "m@1090"}));
    EXPECT_EQ(hote.TempsDeJeu(), 110);
}

TEST_F(Gel, ATimerArmedOrChangedWhileFrozenCountsItsIntervalFromTheThaw) {
    Minuterie arme(hote, 50, [&] { Noter("arme"); });
    Minuterie change(hote, 100, [&] { Noter("change"); });
    change.SetEnabled(true);
    hote.Avancer(10);
    hote.Geler();
    hote.Avancer(200);
    arme.SetEnabled(true);
    change.SetInterval(20);
    hote.Avancer(300);
    EXPECT_TRUE(journal.empty());
    hote.Degeler(); // at 510
    hote.Avancer(55);
    EXPECT_EQ(journal, (std::vector<std::string>{"change@530", "change@550", "arme@560"}));
}

TEST_F(Gel, AWaitUnderWayIsPutOffByTheFreezeWhileOutsideEventsStillRun) {
    Minuterie m(hote, 40, [&] { Noter("m"); });
    m.SetEnabled(true);
    hote.Planifier(30, [&] {
        Noter("gel");
        hote.Geler();
    });
    hote.Planifier(500, [&] { Noter("dehors"); });
    hote.Planifier(1030, [&] {
        Noter("degel");
        hote.Degeler();
    });
    // A handler's wait of 100 ms from 0: 30 before the freeze, 70 after the thaw.
    hote.Attendre(100);
    EXPECT_EQ(hote.Maintenant(), 1100);
    EXPECT_EQ(hote.TempsDeJeu(), 100);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"gel@30", "dehors@500", "degel@1030", "m@1040", "m@1080"}));
}

TEST_F(Gel, FreezingTwiceOrThawingARunningHostChangesNothing) {
    Minuterie m(hote, 10, [&] { Noter("m"); });
    m.SetEnabled(true);
    hote.Degeler();
    hote.Avancer(10);
    hote.Geler();
    hote.Avancer(5);
    hote.Geler(); // the freeze still counts from 10
    hote.Avancer(5);
    hote.Degeler();
    hote.Degeler();
    hote.Avancer(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"m@10", "m@30"}));
}

TEST_F(Gel, AFrozenWaitWithNothingLeftToThawItSaysSoInsteadOfHanging) {
    Minuterie m(hote, 10, [] {});
    m.SetEnabled(true);
    hote.Geler();
    EXPECT_THROW(hote.Attendre(100), HoteVirtuel::GelSansFin);
}

// ---- A game paused and resumed, against its unpaused twin ------------------

// Every event of the rules with the game time it came at.
struct Chronique : EcouteurJeu {
    explicit Chronique(const HoteVirtuel& h) : hote(h) {}
    const HoteVirtuel& hote;
    std::vector<std::string> lignes;
    void Noter(const std::string& quoi) {
        lignes.push_back(quoi + "@" + std::to_string(hote.TempsDeJeu()));
    }
    void RotationDemarree(Joueur) override { Noter("rotation"); }
    void RotationRefusee() override { Noter("refus"); }
    void CycleSuppression(const BilanCycle& b) override {
        Noter("cycle " + std::to_string(b.Combo) + " " + std::to_string(b.CasesRetirees));
    }
    void CoupsRecalcules(const Avancement& a) override {
        Noter("coups " + std::to_string(a.Coups));
    }
    void NiveauCommence(const Avancement&) override { Noter("commence"); }
    void NiveauDemarre(const Avancement&) override { Noter("demarre"); }
    void NiveauGagne(int32_t n) override { Noter("gagne " + std::to_string(n)); }
    void PlusDeCoups() override { Noter("plus de coups"); }
    void AuRepos() override { Noter("repos"); }
};

enum class Moment { DepartNiveau, Tour };

struct CasPause {
    const char* nom;
    Moment moment; // counted from the level start, or from the swap
    int64_t debut; // ms after that
    int64_t duree;
    int repetitions = 1;
    int64_t periode = 0; // between two pauses' starts
};
void PrintTo(const CasPause& c, std::ostream* os) { *os << c.nom; }

// What a game left behind: its events in game time, board, sounds, messages.
struct Resultat {
    std::vector<std::string> evenements;
    std::vector<std::string> plateau;
    std::vector<Son> sons;
    std::vector<Message> messages;
    bool operator==(const Resultat&) const = default;
};

struct Observations {
    int pauses = 0;
    int pausesEnJeu = 0;      // pauses that found the game busy
    int immobilesFausses = 0; // pauses during which something moved
};

// Level 3 from its start, then its best swap played out to rest; with the
// pauses of `cas` when given.
Resultat Jouer(const CasPause* cas, Observations* vu = nullptr) {
    Partie p(11);
    Chronique chronique(p.hote);
    p.jeu.AjouterEcouteur(chronique);
    auto planifier = [&](int64_t origine) {
        for (int i = 0; cas && i < cas->repetitions; ++i) {
            const int64_t debut = origine + cas->debut + i * cas->periode;
            auto avant = std::make_shared<std::vector<std::string>>();
            auto nbEvenements = std::make_shared<std::size_t>();
            p.hote.Planifier(debut, [&, avant, nbEvenements] {
                p.hote.Geler();
                ++vu->pauses;
                vu->pausesEnJeu += p.jeu.MoulinageEnCours();
                *avant = Lignes(p.jeu);
                *nbEvenements = chronique.lignes.size();
            });
            // Halfway and at the end of the pause, nothing may have moved.
            auto verifier = [&, avant, nbEvenements] {
                if (Lignes(p.jeu) != *avant || chronique.lignes.size() != *nbEvenements)
                    ++vu->immobilesFausses;
            };
            p.hote.Planifier(debut + cas->duree / 2, verifier);
            p.hote.Planifier(debut + cas->duree, [&, verifier] {
                verifier();
                p.hote.Degeler();
            });
        }
    };
    if (cas && cas->moment == Moment::DepartNiveau) planifier(p.hote.Maintenant());
    p.jeu.Demarrer({.Niveau = 3});
    p.AttendreRepos();
    EXPECT_FALSE(p.jeu.Etat().LstCoups.empty());
    Coup meilleur = p.jeu.Etat().LstCoups.front();
    for (const Coup& coup : p.jeu.Etat().LstCoups)
        if (coup.Score > meilleur.Score) meilleur = coup;
    if (cas && cas->moment == Moment::Tour) planifier(p.hote.Maintenant());
    p.souris.PbxJeuMouseDown(XDeColonne(meilleur.Colonne), YDeLigne(meilleur.Ligne));
    p.souris.PbxJeuMouseDown(XDeColonne(meilleur.ColonneDestination()),
                             YDeLigne(meilleur.LigneDestination()));
    p.AttendreRepos();
    EXPECT_FALSE(p.hote.Gele());
    p.jeu.RetirerEcouteur(chronique);
    return {chronique.lignes, Lignes(p.jeu), p.hote.Sons, p.hote.Messages};
}

class PauseDuJeu : public testing::TestWithParam<CasPause> {};

TEST_P(PauseDuJeu, NothingMovesWhilePausedAndTheGameThenPlaysAsItsUnpausedTwin) {
    const CasPause& cas = GetParam();
    const Resultat sansPause = Jouer(nullptr);
    Observations vu;
    const Resultat avecPause = Jouer(&cas, &vu);

    EXPECT_EQ(vu.pauses, cas.repetitions);
    // Each pause came while the game was at work, or it would show nothing.
    EXPECT_EQ(vu.pausesEnJeu, cas.repetitions);
    EXPECT_EQ(vu.immobilesFausses, 0);
    EXPECT_EQ(avecPause.evenements, sansPause.evenements);
    EXPECT_EQ(avecPause.plateau, sansPause.plateau);
    EXPECT_EQ(avecPause.sons, sansPause.sons);
    EXPECT_EQ(avecPause.messages, sansPause.messages);
    // The twin did play a turn that removed lines.
    EXPECT_NE(std::find_if(sansPause.evenements.begin(), sansPause.evenements.end(),
                           [](const std::string& e) { return e.rfind("cycle 1 ", 0) == 0; }),
              sansPause.evenements.end());
}

INSTANTIATE_TEST_SUITE_P(
    Pause, PauseDuJeu,
    testing::Values(
        // Inside the level start's look at the empty board: a nested wait.
        CasPause{"InTheLevelStartsNestedWait", Moment::DepartNiveau, 300, 5000},
        CasPause{"DuringTheFirstFill", Moment::DepartNiveau, 1234, 777},
        CasPause{"DuringTheSwap", Moment::Tour, 45, 2500},
        CasPause{"DuringTheRemoval", Moment::Tour, 260, 1000},
        CasPause{"LaterInTheTurn", Moment::Tour, 700, 60'000},
        // Short pauses one after another through the whole turn.
        CasPause{"ManyShortPausesThroughTheTurn", Moment::Tour, 5, 13, 12, 41}),
    [](const auto& info) { return std::string(info.param.nom); });

} // namespace
