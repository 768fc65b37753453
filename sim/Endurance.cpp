// kwintel-soak: the robot plays the 31 levels back to back on the virtual
// clock for a given number of swaps, and the game's invariants are checked
// after every timer tick. A level with no swap left is started again; one the
// robot does not win within a while is left for the next; after the last
// level the game starts over.
//
//   kwintel-soak SWAPS [SEED]
//
// Exit status 0 when every check held, 1 at the first that did not (the
// message says which, when and where), 2 on a bad command line.
#include "Assistant.h"
#include "CompteurPartie.h"
#include "HoteVirtuel.h"
#include "Jeu.h"
#include "Niveaux.h"
#include "Nombre.h"
#include "Souris.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kwintel;

// Swaps the robot may spend on one level before it is left for the next.
constexpr int64_t SwapsParNiveau = 3000;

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
        for (int c = 1; c <= NbColonnes; ++c) plateau << ' ' << jeu_.Etat().Plateau[c][l];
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

    // Every code within 0 .. 99, and no gem in a hole.
    for (int c = 1; c <= NbColonnes; ++c) {
        for (int l = 1; l <= NbLignes; ++l) {
            const int32_t code = jeu_.Etat().Plateau[c][l];
            if (code < 0 || code > 99)
                Echec("code " + std::to_string(code) + " out of range at " + std::to_string(c) +
                      ',' + std::to_string(l));
            if (code > 0 && code < 10)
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
                const int32_t m = jeu_.Etat().Marques[c][l];
                if (m == 0) continue;
                marque = true;
                const int32_t attendu =
                    jeu_.Etat().Sup_Cpt < 5 ? m : jeu_.ValeurApresSuppression(m);
                if (jeu_.Etat().Plateau[c][l] != attendu)
                    Echec("marked cell " + std::to_string(c) + ',' + std::to_string(l) + " holds " +
                          std::to_string(jeu_.Etat().Plateau[c][l]) + " at tick " +
                          std::to_string(jeu_.Etat().Sup_Cpt) + ", expected " +
                          std::to_string(attendu));
            }
        }
        if (!marque) Echec("a removal cycle under way with no mark");
    }

    // The anomaly counters.
    for (const int32_t v : jeu_.Etat().Controles.Valeurs())
        if (v != 0) Echec("an anomaly counter is " + std::to_string(v));

    // At rest, the move list is the board's.
    if (!jeu_.MoulinageEnCours()) {
        ++verificationsAuRepos_;
        const bool egale = jeu_.ListerCoups() == jeu_.Etat().LstCoups;
        if (!egale) Echec("the move list differs from the board's at rest");
    }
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
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto swaps = argc >= 2 ? kwintel::LireEntier(argv[1], 0) : std::nullopt;
    const auto graine =
        argc == 3 ? kwintel::LireEntier(argv[2], 0, 4294967295LL) : std::optional<int64_t>(1);
    if (argc < 2 || argc > 3 || !swaps || !graine) {
        std::fputs("usage: kwintel-soak SWAPS [SEED]\n", stderr);
        return 2;
    }
    Endurance endurance(*swaps, static_cast<uint32_t>(*graine));
    return endurance.Jouer();
}
