// SPDX-License-Identifier: GPL-3.0-or-later
// kwintel-soak: the robot plays the 31 levels back to back on the virtual
// clock for a given number of swaps, and the game's invariants are checked
// after every timer tick. A level with no swap left is started again; one the
// robot does not win within a while is left for the next; after the last
// level the game starts over. A run long enough to go round the levels must
// also keep the pace the rules give: enough levels won and layers worn per
// thousand swaps.
//
//   kwintel-soak SWAPS [--seed SEED]
//
// Without a seed the run draws one; either way the seed is printed first, so
// a failing run can be played again. Exit status 0 when every check held, 1
// at the first that did not (the message says which, when and where), 2 on a
// bad command line.
#include "Assistant.h"
#include "CompteurPartie.h"
#include "ControleRegles.h"
#include "HoteVirtuel.h"
#include "Jeu.h"
#include "Niveaux.h"
#include "Nombre.h"
#include "Souris.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kwintel;

// Swaps the robot may spend on one level before it is left for the next.
constexpr int64_t SwapsParNiveau = 30000;

// Swaps in a row that may wear nothing within one attempt at a level, while
// a layer is left. The robot aims its swaps at the hardest cell when none
// wears anything, and waits for the refill to bring the colours it needs: on
// the real levels most such waits stay below 1000 swaps, but the tail is
// long (4955 on level 31 once in 1,500,000 swaps of fifteen seeds), so the
// bound leaves it a wide margin. A game whose removals stopped wearing cells
// runs past it long before the level would be given up.
constexpr int64_t SwapsSansUsureMax = 25000;
static_assert(SwapsSansUsureMax < SwapsParNiveau);

// The pace of play, judged once the run is long enough to go round the
// levels: a fault that leaves every rule's check standing can still make the
// game much harder (a fill that stops moving gems one way leaves whole areas
// out of reach), and the robot then wins far fewer levels and wears far fewer
// layers per swap than the rules allow. The floors are about half the lowest
// pace the sound rules gave over seeds 1 to 12 at 10,000 and 20,000 swaps
// (7.7 to 11.3 levels won, 766 to 1022 layers worn per 1000 swaps); a run of
// that length that falls below them is no game as the rules make it.
constexpr int64_t SwapsPourAllure = 10000;
constexpr double NiveauxParMilleMin = 3.5;
constexpr double CouchesParMilleMin = 350.0;

class Endurance {
public:
    Endurance(int64_t swaps, uint32_t graine)
        : swapsVoulus_(swaps), jeu_(hote_, graine), souris_(jeu_), assistant_(jeu_, souris_) {
        compteur_.ApresCoup = [this] {
            ++swapsSurNiveau_;
            if (compteur_.Coups >= swapsVoulus_ || swapsSurNiveau_ >= SwapsParNiveau)
                hote_.Cocher(Commande::Robot, false);
        };
        jeu_.AjouterEcouteur(compteur_);
        hote_.ApresEvenement = [this] { Verifier(); };
    }

    int Jouer();

private:
    void Verifier();
    [[noreturn]] void Echec(const std::string& quoi);
    int CasesANettoyer();
    void AttendreRepos();

    const int64_t swapsVoulus_;
    HoteVirtuel hote_;
    CompteurPartie compteur_; // swaps, levels won: before the game, which holds on to it
    Jeu jeu_;
    Souris souris_;
    Assistant assistant_;
    ControleRegles regles_{SwapsSansUsureMax};

    int64_t swapsSurNiveau_ = 0;
    int64_t redemarrages_ = 0;
    int64_t abandons_ = 0;
    int64_t tics_ = 0;
    int64_t verificationsAuRepos_ = 0;
    int32_t niveauVu_ = 0;
    int aNettoyer_ = -1; // -1: the level's first count is still to be taken
};

void Endurance::Echec(const std::string& quoi) {
    std::ostringstream plateau;
    for (int l = 1; l <= NbLignes; ++l) {
        for (int c = 1; c <= NbColonnes; ++c) plateau << ' ' << jeu_.Etat().Plateau[c][l].Code();
        plateau << '\n';
    }
    std::fprintf(stderr,
                 "kwintel-soak: %s\n  at t=%lld ms, swap %lld, level %d, combo %d, sup_cpt %d\n"
                 "board:\n%s",
                 quoi.c_str(), static_cast<long long>(hote_.Maintenant()),
                 static_cast<long long>(compteur_.Coups), jeu_.Etat().Niveau, jeu_.Etat().Combo,
                 jeu_.Etat().Sup_Cpt, plateau.str().c_str());
    std::exit(1);
}

int Endurance::CasesANettoyer() {
    int n = 0;
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) n += jeu_.EstCaseANettoyer(c, l);
    return n;
}

void Endurance::Verifier() {
    ++tics_;
    // The last level won: its cleared board is no level to play on.
    if (jeu_.Etat().MessageFinalAffiche) hote_.Cocher(Commande::Robot, false);

    // Every code within 0 .. 99, and no gem in a hole.
    for (int c = 1; c <= NbColonnes; ++c) {
        for (int l = 1; l <= NbLignes; ++l) {
            const Case cellule = jeu_.Etat().Plateau[c][l];
            if (cellule.HorsDomaine())
                Echec("code " + std::to_string(cellule.Code()) + " out of range at " +
                      std::to_string(c) + ',' + std::to_string(l));
            if (cellule.EstTrou() && cellule.Couleur() != 0)
                Echec("a gem in a hole at " + std::to_string(c) + ',' + std::to_string(l));
        }
    }

    // The layers to clear only ever go down within a level; a level start
    // (or restart) takes a new first count.
    if (jeu_.Etat().Niveau != niveauVu_ || jeu_.Etat().InitNiveauEnCours) {
        if (jeu_.Etat().Niveau != niveauVu_) swapsSurNiveau_ = 0;
        niveauVu_ = jeu_.Etat().Niveau;
        aNettoyer_ = -1;
    } else {
        const int n = CasesANettoyer();
        if (aNettoyer_ >= 0 && n > aNettoyer_)
            Echec("cells to clear went up from " + std::to_string(aNettoyer_) + " to " +
                  std::to_string(n));
        aNettoyer_ = n;
    }

    // One phase at a time.
    const int phases = jeu_.TmrRotation().Enabled() + jeu_.TmrSuppression().Enabled() +
                       jeu_.TmrDescente().Enabled();
    if (phases > 1) Echec(std::to_string(phases) + " phase timers enabled");

    // The removal tick and its marks: a tick only inside a running cycle; until
    // tick 5 a marked cell still holds its marked code, from then on what the
    // removal leaves of it.
    if (jeu_.Etat().Sup_Cpt < 0 || jeu_.Etat().Sup_Cpt > 10)
        Echec("Sup_Cpt " + std::to_string(jeu_.Etat().Sup_Cpt));
    if (jeu_.Etat().Sup_Cpt > 0) {
        if (!jeu_.TmrSuppression().Enabled()) Echec("Sup_Cpt above 0 with no removal running");
        bool marque = false;
        for (int c = 1; c <= NbColonnes; ++c) {
            for (int l = 1; l <= NbLignes; ++l) {
                const int32_t m = jeu_.Etat().Marques[c][l].Code();
                if (m == 0) continue;
                marque = true;
                const int32_t attendu = jeu_.Etat().Sup_Cpt < 5 ? m : CodeApresUsure(m);
                if (jeu_.Etat().Plateau[c][l] != attendu)
                    Echec("marked cell " + std::to_string(c) + ',' + std::to_string(l) + " holds " +
                          std::to_string(jeu_.Etat().Plateau[c][l].Code()) + " at tick " +
                          std::to_string(jeu_.Etat().Sup_Cpt) + ", expected " +
                          std::to_string(attendu));
            }
        }
        if (!marque) Echec("a removal cycle under way with no mark");
    }

    // The anomaly counters.
    for (const int32_t v : jeu_.Etat().Controles.Valeurs())
        if (v != 0) Echec("an anomaly counter is " + std::to_string(v));

    if (!jeu_.MoulinageEnCours()) ++verificationsAuRepos_;
    // The rules' own checks: moves, marks, wear and progress.
    if (const auto erreur = regles_.Verifier(jeu_)) Echec(*erreur);
}

void Endurance::AttendreRepos() {
    if (!hote_.JusquAuRepos(jeu_)) Echec("the game never came to rest");
}

int Endurance::Jouer() {
    jeu_.Demarrer({});
    AttendreRepos();
    while (compteur_.Coups < swapsVoulus_) {
        const int64_t avant = compteur_.Coups;
        assistant_.MnuRobotClick(); // plays until switched off or stuck
        AttendreRepos();
        if (jeu_.Etat().MessageFinalAffiche) {
            jeu_.MnuNouvellePartieClick(); // the last level is won: again
        } else if (jeu_.Etat().LstCoups.empty()) {
            ++redemarrages_;
            jeu_.InitNiveau();
        } else if (swapsSurNiveau_ >= SwapsParNiveau) {
            ++abandons_;
            if (jeu_.Etat().Niveau < NbNiveaux)
                jeu_.BtnTricheNiveauSuivantClick();
            else
                jeu_.MnuNouvellePartieClick();
        } else if (compteur_.Coups == avant && compteur_.Coups < swapsVoulus_) {
            Echec("the robot stopped with swaps left and made none");
        }
        AttendreRepos();
    }
    std::printf(
        "kwintel-soak: %lld swaps, %lld ticks checked (%lld at rest), %lld ms of play; "
        "%lld levels won, %lld restarts when stuck, %lld levels left unwon\n",
        static_cast<long long>(compteur_.Coups), static_cast<long long>(tics_),
        static_cast<long long>(verificationsAuRepos_), static_cast<long long>(hote_.Maintenant()),
        static_cast<long long>(compteur_.NiveauxGagnes), static_cast<long long>(redemarrages_),
        static_cast<long long>(abandons_));
    std::printf("kwintel-soak: at most %lld swaps in a row wore nothing (limit %lld)\n",
                static_cast<long long>(regles_.PlusLongueSerieSansUsure()),
                static_cast<long long>(regles_.LimiteSansUsure()));
    const double milliers = static_cast<double>(std::max<int64_t>(compteur_.Coups, 1)) / 1000.0;
    const double niveaux = static_cast<double>(compteur_.NiveauxGagnes) / milliers;
    const double couches = static_cast<double>(regles_.CouchesUsees()) / milliers;
    std::printf(
        "kwintel-soak: per 1000 swaps, %.2f levels won (floor %.2f), %.1f layers worn "
        "(floor %.1f), %.1f locks opened\n",
        niveaux, NiveauxParMilleMin, couches, CouchesParMilleMin,
        static_cast<double>(regles_.VerrousOuverts()) / milliers);
    std::fflush(stdout);
    if (compteur_.Coups >= SwapsPourAllure &&
        (niveaux < NiveauxParMilleMin || couches < CouchesParMilleMin)) {
        char allure[128];
        std::snprintf(allure, sizeof allure, "%.2f levels won and %.1f layers worn", niveaux,
                      couches);
        Echec(std::string("the robot plays far below the rules' pace: ") + allure +
              " per 1000 swaps");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto swaps = argc == 2 || argc == 4 ? kwintel::LireEntier(argv[1], 0) : std::nullopt;
    std::optional<int64_t> graine;
    if (argc == 4 && std::string_view(argv[2]) == "--seed")
        graine = kwintel::LireEntier(argv[3], 0, 4294967295LL);
    else if (argc == 2)
        graine = std::random_device{}();
    if (!swaps || !graine) {
        std::fputs("usage: kwintel-soak SWAPS [--seed SEED]\n", stderr);
        return 2;
    }
    std::printf("kwintel-soak: seed %lld\n", static_cast<long long>(*graine));
    std::fflush(stdout);
    Endurance endurance(*swaps, static_cast<uint32_t>(*graine));
    return endurance.Jouer();
}
