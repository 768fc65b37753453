// SPDX-License-Identifier: GPL-3.0-or-later
#include "Analyse.h"

#include "Assistant.h"
#include "CompteurPartie.h"
#include "Coup.h"
#include "EcritureAtomique.h"
#include "Fils.h"
#include "HoteVirtuel.h"
#include "Jeu.h"
#include "Niveaux.h"
#include "Nombre.h"
#include "OutilsCommande.h"
#include "Souris.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <mutex>
#include <new>
#include <ostream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>

namespace kwintel {

namespace {

// The virtual host of one analysed game: it keeps no sound or message (a
// long game would pile up thousands).
class HoteAnalyse final : public HoteVirtuel {
public:
    void JouerSon(Son) override {}
    void AfficherMessage(Message) override {}
};

// Each step can be undone (an odd multiplier, a shift folded back by xor), so two different inputs
// never give the same output. The addition comes first because the later steps alone would turn 0
// into 0.
uint64_t Melanger(uint64_t x) {
    // splitmix64's finaliser: nearby inputs give unrelated outputs.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Nearest rank: the smallest value with at least p of the values at or below.
template <typename T>
T Rang(const std::vector<T>& tries, double p) {
    // `tries` must be sorted in ascending order and hold at least one value. For 10 values, p =
    // 0.1 gives rank 1 and p = 0.5 rank 5, index 4; for 4 values, p = 0.9 gives ceil(3.6) = 4, the
    // last. The tiny subtraction keeps a product that rounding left just above a whole number from
    // moving up one rank.
    const auto n = static_cast<double>(tries.size());
    const auto rang = static_cast<std::size_t>(std::max(1.0, std::ceil(p * n - 1e-9)));
    return tries[rang - 1];
}

// "A-B" or "A,B,C" (a single level too), each level within 1 .. 31.
std::optional<std::vector<int>> LireNiveaux(std::string_view texte) {
    std::vector<int> niveaux;
    // A dash anywhere makes the text a range: "3-5" gives 3, 4, 5, and "5-3" is refused rather
    // than turned round.
    if (const auto tiret = texte.find('-'); tiret != std::string_view::npos) {
        const auto a = LireEntier(texte.substr(0, tiret), 1, NbNiveaux);
        const auto b = LireEntier(texte.substr(tiret + 1), 1, NbNiveaux);
        if (!a || !b || *a > *b) return std::nullopt;
        for (auto n = *a; n <= *b; ++n) niveaux.push_back(static_cast<int>(n));
        return niveaux;
    }
    for (std::size_t debut = 0;;) {
        const auto virgule = texte.find(',', debut);
        // Without a further comma `virgule` is npos; the length is then still far beyond the text,
        // and substr stops at its end.
        const auto n = LireEntier(texte.substr(debut, virgule - debut), 1, NbNiveaux);
        if (!n) return std::nullopt;
        niveaux.push_back(static_cast<int>(*n));
        if (virgule == std::string_view::npos) break;
        debut = virgule + 1;
    }
    // "7,3,7" becomes 3, 7. A level given twice would otherwise be played twice, and Regrouper
    // would take its second block for another player's columns on the same row.
    std::sort(niveaux.begin(), niveaux.end());
    niveaux.erase(std::unique(niveaux.begin(), niveaux.end()), niveaux.end());
    return niveaux;
}

// "robot", "novice" or a list of them, "robot,novice": each player once.
std::optional<std::vector<Profil>> LireJoueurs(std::string_view texte) {
    std::vector<Profil> joueurs;
    for (std::size_t debut = 0;;) {
        const auto virgule = texte.find(',', debut);
        const std::string_view nom = texte.substr(debut, virgule - debut);
        std::optional<Profil> joueur;
        // An unknown or empty name matches neither profile and leaves `joueur` empty, which
        // refuses the whole list. The order given is kept, since the first player fills the main
        // columns of the tables.
        for (const Profil p : {Profil::Robot, Profil::Novice})
            if (nom == NomProfil(p)) joueur = p;
        if (!joueur || std::find(joueurs.begin(), joueurs.end(), *joueur) != joueurs.end())
            return std::nullopt;
        joueurs.push_back(*joueur);
        if (virgule == std::string_view::npos) break;
        debut = virgule + 1;
    }
    return joueurs;
}

std::string Secondes(double s) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.1f", s);
    return texte;
}

// One table or CSV cell per column, absent values as `absent`.
std::vector<std::string> Cellules(const StatsNiveau& s, const char* absent) {
    auto entier = [&](const std::optional<int>& v) { return v ? std::to_string(*v) : absent; };
    char cycles[32];
    std::snprintf(cycles, sizeof cycles, "%.2f", s.CyclesParCoup);
    // The order is a contract with the headings in ImprimerTableau and EcrireCsv: twelve cells,
    // then the optional shuffles. EcrireCsv also replaces the second cell by its index, so a cell
    // inserted before it must be followed there.
    std::vector<std::string> cellules = {
        std::to_string(s.Niveau),
        NiveauFixe(s.Niveau) ? "*" : "",
        std::to_string(s.Parties),
        std::to_string(s.Gagnees),
        std::to_string(s.Bloquees),
        std::to_string(s.Coupees),
        entier(s.CoupsP10),
        entier(s.CoupsMediane),
        entier(s.CoupsP90),
        cycles,
        s.DureeMediane ? Secondes(static_cast<double>(*s.DureeMediane) / 1000) : absent,
        std::to_string(s.Perdues)};
    // Only an analysis that let the players shuffle has the column.
    if (s.MelangesMediane) cellules.push_back(std::to_string(*s.MelangesMediane));
    return cellules;
}

} // namespace

std::string_view NomProfil(Profil profil) { return profil == Profil::Novice ? "novice" : "robot"; }

uint64_t HasardNovice::Suivant() {
    // The state itself only advances by an odd constant, so it runs through all 2^64 values before
    // repeating; the mixing works on a copy. The result equals Melanger of the state before the
    // call.
    Etat += 0x9e3779b97f4a7c15ULL;
    uint64_t x = Etat;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The product of two 32-bit numbers fits in 64 bits. With n = 4, a high half of 0xC0000000 gives
// 3. n = 0 gives 0, and the state advances all the same.
uint32_t HasardNovice::Entre(uint32_t n) {
    // The high 32 bits scaled to 0 .. n - 1: no modulo bias worth the name
    // for lists of a few dozen swaps.
    return static_cast<uint32_t>(((Suivant() >> 32) * n) >> 32);
}

// Returns an index into `coups`, which must not be empty: the last return would wrap round. One
// draw in four picks evenly among the swaps with a positive score; the other draws, and that one
// when no swap scores, weigh each swap by its destination row.
std::size_t ChoisirCoupNovice(const std::vector<Coup>& coups, HasardNovice& hasard) {
    if (hasard.Entre(4) == 0) {
        std::vector<std::size_t> utiles;
        for (std::size_t i = 0; i < coups.size(); ++i)
            if (coups[i].Score > 0) utiles.push_back(i);
        if (!utiles.empty()) return utiles[hasard.Entre(static_cast<uint32_t>(utiles.size()))];
    }
    uint32_t total = 0;
    for (const Coup& coup : coups) total += static_cast<uint32_t>(coup.LigneDestination());
    // A walk through the weights: for destination rows 2, 5 and 3 the total is 10; a draw of 6
    // passes the first (6 - 2 = 4) and stops at the second, since 4 < 5. A swap to row 0 has no
    // weight and is passed over.
    uint32_t tirage = hasard.Entre(total);
    for (std::size_t i = 0; i < coups.size(); ++i) {
        const auto poids = static_cast<uint32_t>(coups[i].LigneDestination());
        if (tirage < poids) return i;
        tirage -= poids;
    }
    // Reached only when every weight is 0, since a draw below a positive total always stops inside
    // the loop.
    return coups.size() - 1;
}

ResultatPartie JouerPartie(int niveau, uint32_t graine, int coupsMax,
                           const std::function<void(Jeu&)>& preparer, Profil joueur,
                           int melangesMax) {
    // The host, the game, the mouse, the assistant and the counters all belong to this call, so
    // Analyser's threads each play with their own set.
    HoteAnalyse hote;
    // Before the game, which holds on to it until it goes.
    CompteurPartie compteur;
    // After every turn, whether a layer has gone out of every gem's reach.
    struct GuetImpasse : EcouteurJeu {
        // Set once the game exists. The watcher is declared before the game, like the counter, so
        // that it is still there when the game goes.
        const Jeu* jeu = nullptr;
        bool perdue = false;
        void AuRepos() override {
            // Once lost stays lost: the flag is never cleared and the board is no longer searched.
            // The board is not judged before a level is set or while one is still being laid out,
            // when its cells say nothing about a dead end.
            if (!perdue && jeu->Etat().Niveau >= 1 && !jeu->Etat().InitNiveauEnCours)
                perdue = !CasesHorsDAtteinte(jeu->Etat().Plateau).empty();
        }
    } guet;
    Jeu jeu(hote, graine);
    Souris souris(jeu);
    Assistant assistant(jeu, souris);
    const int64_t debut = 0; // the level start's first instant
    std::optional<int64_t> finGagnee;
    // The robot stops, through its check mark as a player would, once the
    // level is won or the swap cap is reached; the turn under way ends first.
    compteur.ApresCoup = [&] {
        if (compteur.Coups >= coupsMax) hote.Cocher(Commande::Robot, false);
    };
    compteur.ApresVictoire = [&] {
        // The first victory's instant stands; a later call does not move the end of the game.
        if (finGagnee) return;
        finGagnee = hote.Maintenant();
        hote.Cocher(Commande::Robot, false);
    };
    jeu.AjouterEcouteur(compteur);
    guet.jeu = &jeu;
    jeu.AjouterEcouteur(guet);
    // Started only after both listeners are in place, so that neither misses an event of the level
    // start.
    jeu.Demarrer({.Niveau = niveau});

    // The opening has to settle before `preparer` touches the board, and both come before the
    // first move.
    hote.JusquAuRepos(jeu);
    if (preparer) preparer(jeu);

    ResultatPartie resultat;
    // A stuck player's shuffle, while it has some left and the game goes on.
    const auto melanger = [&] {
        // The order matters: jeu.Melanger() acts on the game, so it is asked last, when the game
        // is neither won nor capped and a shuffle is left. With melangesMax at 0 it is never
        // called, and a shuffle the game refuses is not counted.
        if (finGagnee || compteur.Coups >= coupsMax || resultat.Melanges >= melangesMax ||
            !jeu.Melanger())
            return false;
        ++resultat.Melanges;
        return true;
    };
    if (joueur == Profil::Robot) {
        // The robot is started once, then again after each shuffle that succeeds; the game is over
        // when `melanger` declines.
        do {
            if (!jeu.MoulinageEnCours()) assistant.MnuRobotClick();
        } while (melanger());
    } else {
        // The novice clicks the two cells as the robot does, waits for the
        // board to settle, and stops on the same three ends.
        HasardNovice hasard{Melanger(graine ^ 0x6e6f76696365ULL)};
        // The list of swaps is tested before `melanger`, so a shuffle is spent only on a board
        // that offers no swap.
        while (!finGagnee && compteur.Coups < coupsMax && !jeu.MoulinageEnCours() &&
               (!jeu.Etat().LstCoups.empty() || melanger())) {
            // A copy, not a reference: the second click still aims at the same swap if the first
            // one changes the game's list.
            const Coup coup = jeu.Etat().LstCoups[ChoisirCoupNovice(jeu.Etat().LstCoups, hasard)];
            souris.PbxJeuMouseDown(XDeColonne(coup.Colonne), YDeLigne(coup.Ligne));
            souris.PbxJeuMouseDown(XDeColonne(coup.ColonneDestination()),
                                   YDeLigne(coup.LigneDestination()));
            // Waits at least one step even when nothing is moving yet, then until the turn is
            // over, so that the next choice is made on a settled board.
            do {
                jeu.Attendre(50);
            } while (jeu.MoulinageEnCours());
        }
    }
    resultat.Coups = static_cast<int>(compteur.Coups);
    resultat.Perdue = guet.perdue;
    resultat.Cycles = static_cast<int>(compteur.Cycles);
    // A win comes before every other end: a game won with the very swap that reaches the cap is
    // Gagnee, not Coupee. Its duration stops at the victory, while the others run to the clock's
    // present time.
    if (finGagnee) {
        resultat.Fin = Issue::Gagnee;
        resultat.Duree = *finGagnee - debut;
    } else {
        // Stuck means at rest with no swap left; anything else that ended without a win was cut
        // off. Perdue is kept apart from this: a lost game may end either way.
        resultat.Fin =
            jeu.Etat().LstCoups.empty() && !jeu.MoulinageEnCours() ? Issue::Bloquee : Issue::Coupee;
        resultat.Duree = hote.Maintenant() - debut;
    }
    return resultat;
}

// The parts are mixed in one after another, not added, so level 2 game 3 and level 3 game 2 start
// from different states. The player is not part of it: robot and novice get the same seeds. Nor is
// the list of levels, so level 7 analysed alone plays the same seeds as in a full run.
uint32_t GrainePartie(uint32_t graineBase, int niveau, int indice) {
    uint64_t x = Melanger(graineBase);
    x = Melanger(x ^ static_cast<uint64_t>(niveau));
    x = Melanger(x ^ static_cast<uint64_t>(indice));
    return static_cast<uint32_t>(x >> 32);
}

std::optional<double> MedianeVisee(int niveau) {
    if (NiveauFixe(niveau)) return std::nullopt;
    // A geometric rise: the formula gives 10 swaps at level 2, about 63 at level 16 (10 times the
    // square root of 40) and 400 at level 30. Fixed levels have no target.
    return 10.0 * std::pow(40.0, (niveau - 2) / 28.0);
}

// Swap ranks and median time come from the won games alone, while cycles per swap, lost games and
// shuffles count every game. `parties` is one player's block on one level.
StatsNiveau Resumer(int niveau, const std::vector<ResultatPartie>& parties, Profil joueur,
                    bool melanges) {
    StatsNiveau s;
    s.Niveau = niveau;
    s.Joueur = joueur;
    s.Parties = static_cast<int>(parties.size());
    std::vector<int> coups;
    std::vector<int64_t> durees;
    std::vector<int> melangesParPartie;
    int64_t totalCoups = 0, totalCycles = 0;
    for (const ResultatPartie& p : parties) {
        totalCoups += p.Coups;
        totalCycles += p.Cycles;
        if (p.Perdue) ++s.Perdues;
        melangesParPartie.push_back(p.Melanges);
        switch (p.Fin) {
        case Issue::Gagnee:
            ++s.Gagnees;
            coups.push_back(p.Coups);
            durees.push_back(p.Duree);
            break;
        case Issue::Bloquee: ++s.Bloquees; break;
        case Issue::Coupee: ++s.Coupees; break;
        }
    }
    // A ratio of the totals, not a mean of each game's ratio, so long games weigh more: 20 cycles
    // in 10 swaps and 90 in 90 give 110 / 100 = 1.10, not 1.50. Without any swap the field keeps
    // its initial value.
    if (totalCoups > 0)
        s.CyclesParCoup = static_cast<double>(totalCycles) / static_cast<double>(totalCoups);
    // With no win the ranks stay empty and print as absent. Swaps and times are sorted apart, so
    // the two medians may come from different games.
    if (!coups.empty()) {
        std::sort(coups.begin(), coups.end());
        std::sort(durees.begin(), durees.end());
        s.CoupsP10 = Rang(coups, 0.1);
        s.CoupsMediane = Rang(coups, 0.5);
        s.CoupsP90 = Rang(coups, 0.9);
        s.DureeMediane = Rang(durees, 0.5);
    }
    // Depends on shuffling being allowed, not on its having happened: a median of 0 is still
    // stored, because the tables read the column's presence from this field.
    if (melanges && !melangesParPartie.empty()) {
        std::sort(melangesParPartie.begin(), melangesParPartie.end());
        s.MelangesMediane = Rang(melangesParPartie, 0.5);
    }
    return s;
}

// Plays every level with every player on worker threads, then summarises each block on the calling
// thread once they have all ended. `progression` is called from the calling thread only. If a game
// or a thread start fails, the first cause is thrown again here and no statistics are returned.
std::vector<StatsNiveau> Analyser(const OptionsAnalyse& options,
                                  const std::function<void(int, int)>& progression) {
    const int parNiveau = options.Parties;
    // An empty list of players means the robot alone.
    const std::vector<Profil> joueurs =
        options.Joueurs.empty() ? std::vector{Profil::Robot} : options.Joueurs;
    const auto nbJoueurs = static_cast<int>(joueurs.size());
    // Game i is game i % parNiveau of one block; the blocks go level by
    // level, each level's players in a row.
    const int blocs = static_cast<int>(options.Niveaux.size()) * nbJoueurs;
    const int total = blocs * parNiveau;
    // Every game writes its own slot: which thread plays it changes nothing.
    std::vector<ResultatPartie> resultats(static_cast<std::size_t>(total));
    // `suivante` hands out the games, `faites` counts those finished, `actifs` the threads that
    // have not ended. Each thread takes a number with one atomic step, so no game is played twice;
    // the counter runs past `total` as the threads find nothing left.
    std::atomic<int> suivante{0};
    std::atomic<int> faites{0};
    std::atomic<int> actifs{0};
    // The first failure of a game (memory, mostly), kept for the caller; the
    // other threads then take no new game.
    std::mutex verrou;
    std::exception_ptr panne;
    auto arreter = [&](std::exception_ptr cause) {
        const std::lock_guard garde(verrou);
        if (!panne) panne = cause;
        // Every later increment now returns `total` or more, so each thread leaves its loop after
        // the game it is playing.
        suivante = total;
    };
    auto travailleur = [&] {
        // An exception leaving a thread's function would end the whole program, so it is caught
        // here and carried to the caller.
        try {
            for (int i = suivante++; i < total; i = suivante++) {
                // With 2 players and 100 games each, game 250 is in block 2: second level (2 / 2 =
                // 1), first player (2 % 2 = 0), game 50.
                const int bloc = i / parNiveau;
                const int niveau = options.Niveaux[static_cast<std::size_t>(bloc / nbJoueurs)];
                resultats[static_cast<std::size_t>(i)] = JouerPartie(
                    niveau, GrainePartie(options.Graine, niveau, i % parNiveau), options.CoupsMax,
                    {}, joueurs[static_cast<std::size_t>(bloc % nbJoueurs)], options.MelangesMax);
                ++faites;
            }
        } catch (...) {
            arreter(std::current_exception());
        }
        // After the catch, so that a thread counts as ended whether it ran out of games or failed.
        --actifs;
    };
    const int voulues = std::max(1, options.Taches);
    // Room for every thread first: a vector growing between two starts could
    // fail with threads already running on this frame's variables.
    std::vector<std::jthread> taches;
    taches.reserve(static_cast<std::size_t>(voulues));
    for (int t = 0; t < voulues; ++t) {
        // Counted before the start: a quick thread could otherwise end and take itself off before
        // it was added. A start that fails takes it back.
        ++actifs;
        std::error_code raison;
        taches.push_back(LancerFil(LieuFil::Analyse, travailleur, raison));
        if (!taches.back().joinable()) {
            // Out of processes or address space: the threads already running
            // stop after their game, and nothing is counted.
            --actifs;
            arreter(std::make_exception_ptr(
                ErreurAnalyse("cannot start thread " + std::to_string(t + 1) + " of " +
                              std::to_string(voulues) + ": " + raison.message())));
            break;
        }
    }
    // After a failure `faites` may never reach `total`; the test on `actifs` is what ends the wait
    // then. The counters are read every 100 ms, so progress reports do not slow the games.
    while (faites.load() < total && actifs.load() > 0) {
        if (progression) progression(faites.load(), total);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The joins come before `panne` and the slots are read: from here on no worker writes them, so
    // neither needs the lock.
    for (std::jthread& t : taches)
        if (t.joinable()) t.join();
    if (panne) std::rethrow_exception(panne);
    // The loop may end between two reports; this one makes sure the caller sees the full count.
    if (progression) progression(total, total);

    std::vector<StatsNiveau> stats;
    for (int bloc = 0; bloc < blocs; ++bloc) {
        // Blocks are cut and numbered as in the worker, so the level and player worked out below
        // are those that played these games. The two computations must change together.
        const auto debut = resultats.begin() + static_cast<std::ptrdiff_t>(bloc) * parNiveau;
        stats.push_back(Resumer(
            options.Niveaux[static_cast<std::size_t>(bloc / nbJoueurs)], {debut, debut + parNiveau},
            joueurs[static_cast<std::size_t>(bloc % nbJoueurs)], options.MelangesMax > 0));
    }
    return stats;
}

namespace {

// The rows of a table: for each level, the first player's stats and those of
// the players after it, in the order the analysis played them.
struct LigneTableau {
    // Points into the vector given to Regrouper, so the rows are good only while that vector lives
    // and does not grow.
    const StatsNiveau* Principal = nullptr;
    std::vector<const StatsNiveau*> Autres;
};

// Opens a row whenever the level changes, so it relies on Analyser keeping a level's players side
// by side. Two players on levels 3 and 4 arrive as 3, 3, 4, 4 and make two rows, each with one
// entry in Autres.
std::vector<LigneTableau> Regrouper(const std::vector<StatsNiveau>& stats) {
    std::vector<LigneTableau> lignes;
    for (const StatsNiveau& s : stats) {
        if (lignes.empty() || lignes.back().Principal->Niveau != s.Niveau)
            lignes.push_back({&s, {}});
        else
            lignes.back().Autres.push_back(&s);
    }
    return lignes;
}

// The won, stuck, median and lost cells of a player after the first, and
// its shuffles when it shuffled.
std::vector<std::string> CellulesAutre(const StatsNiveau& s, const char* absent) {
    // Same order as the column suffixes written by ImprimerTableau and EcrireCsv; the three change
    // together.
    std::vector<std::string> cellules = {std::to_string(s.Gagnees), std::to_string(s.Bloquees),
                                         s.CoupsMediane ? std::to_string(*s.CoupsMediane) : absent,
                                         std::to_string(s.Perdues)};
    if (s.MelangesMediane) cellules.push_back(std::to_string(*s.MelangesMediane));
    return cellules;
}

// Whether the analysis let its players shuffle a stuck board.
bool AvecMelanges(const std::vector<LigneTableau>& groupes) {
    // The first row answers for all, since Analyser passes the same choice to Resumer for every
    // block.
    return !groupes.empty() && groupes.front().Principal->MelangesMediane.has_value();
}

} // namespace

void ImprimerTableau(const std::vector<StatsNiveau>& stats, std::ostream& sortie) {
    std::vector<std::string> entete = {"level", "fixed",       "games",   "won",
                                       "stuck", "cut",         "p10",     "median",
                                       "p90",   "cycles/swap", "time(s)", "lost"};
    const std::vector<LigneTableau> groupes = Regrouper(stats);
    const bool melanges = AvecMelanges(groupes);
    if (melanges) entete.emplace_back("shuffles");
    if (!groupes.empty())
        for (const StatsNiveau* autre : groupes.front().Autres) {
            // The first row's players name the columns for the whole table: Analyser plays the
            // same players, in the same order, on every level.
            for (const char* colonne : {"-won", "-stuck", "-median", "-lost"})
                entete.push_back(std::string(NomProfil(autre->Joueur)) + colonne);
            if (melanges) entete.push_back(std::string(NomProfil(autre->Joueur)) + "-shuffles");
        }
    // The headings are a row like the others, so they count in the widths.
    std::vector<std::vector<std::string>> lignes = {entete};
    for (const LigneTableau& groupe : groupes) {
        std::vector<std::string> ligne = Cellules(*groupe.Principal, "-");
        for (const StatsNiveau* autre : groupe.Autres)
            for (std::string& cellule : CellulesAutre(*autre, "-")) ligne.push_back(cellule);
        lignes.push_back(std::move(ligne));
    }
    // Sized from the headings and indexed by cell, so no row may hold more cells than there are
    // headings.
    std::vector<std::size_t> largeurs(entete.size(), 0);
    for (const auto& ligne : lignes)
        for (std::size_t i = 0; i < ligne.size(); ++i)
            largeurs[i] = std::max(largeurs[i], ligne[i].size());
    for (const auto& ligne : lignes) {
        std::string texte;
        for (std::size_t i = 0; i < ligne.size(); ++i) {
            if (i > 0) texte += "  ";
            // Padding goes in front, which aligns the numbers on the right: "42" in a column 6
            // wide gets four spaces.
            texte += std::string(largeurs[i] - ligne[i].size(), ' ') + ligne[i];
        }
        sortie << texte << '\n';
    }
    sortie << "* fixed layout; swaps and time are over the won games (time: median virtual "
              "play time at normal pacing); lost: games that could no longer be won before "
              "they ended\n";
    if (melanges) sortie << "shuffles: median shuffles of a stuck board a game\n";
    // The robot playing alone is the usual case and gets no such line.
    if (!groupes.empty() &&
        (groupes.front().Principal->Joueur != Profil::Robot || !groupes.front().Autres.empty()))
        sortie << "games played by the " << NomProfil(groupes.front().Principal->Joueur)
               << (groupes.front().Autres.empty() ? "" : " in the first columns") << '\n';
}

void EcrireCsv(const std::vector<StatsNiveau>& stats, std::ostream& sortie) {
    const std::vector<LigneTableau> groupes = Regrouper(stats);
    sortie << "level,fixed,games,won,stuck,cut_off,swaps_p10,swaps_median,swaps_p90,"
              "cycles_per_swap,median_time_s,lost";
    const bool melanges = AvecMelanges(groupes);
    if (melanges) sortie << ",shuffles_median";
    if (!groupes.empty())
        for (const StatsNiveau* autre : groupes.front().Autres) {
            for (const char* colonne : {"_won", "_stuck", "_swaps_median", "_lost"})
                sortie << ',' << NomProfil(autre->Joueur) << colonne;
            if (melanges) sortie << ',' << NomProfil(autre->Joueur) << "_shuffles_median";
        }
    sortie << '\n';
    for (const LigneTableau& groupe : groupes) {
        // Absent values become empty fields, so every row keeps the same number of commas as the
        // header.
        std::vector<std::string> cellules = Cellules(*groupe.Principal, "");
        // The table's star or blank becomes 1 or 0.
        cellules[1] = NiveauFixe(groupe.Principal->Niveau) ? "1" : "0";
        for (const StatsNiveau* autre : groupe.Autres)
            for (std::string& cellule : CellulesAutre(*autre, "")) cellules.push_back(cellule);
        for (std::size_t i = 0; i < cellules.size(); ++i)
            sortie << (i > 0 ? "," : "") << cellules[i];
        sortie << '\n';
    }
}

std::optional<OptionsAnalyse> LireOptionsAnalyse(int argc, const char* const* argv,
                                                 std::ostream& erreurs) {
    OptionsAnalyse options;
    // Every level is the default; --levels replaces the whole list rather than adding to it.
    for (int n = 1; n <= NbNiveaux; ++n) options.Niveaux.push_back(n);
    // hardware_concurrency may return 0 when the count is unknown; one thread is used then.
    options.Taches = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    // Returns nullopt so that one `return erreur(...)` both reports the problem and refuses the
    // command line.
    auto erreur = [&](const std::string& message) {
        erreurs << "kwintel-sim analyze: " << message << '\n';
        return std::nullopt;
    };
    for (int i = 0; i < argc; ++i) {
        const std::string_view option = argv[i];
        // The analyzer takes no argument but its options.
        if (option == "--") {
            if (i + 1 < argc)
                return erreur("unexpected argument '" + std::string(argv[i + 1]) + "'");
            break;
        }
        // Handled before the check for a value below, since it takes none.
        if (option == "--shuffle") {
            options.MelangesMax = MelangesParPartie;
            continue;
        }
        // The name is checked before the value, so an unknown option in last place is reported as
        // unknown, not as lacking a value.
        if (option != "--levels" && option != "--games" && option != "--seed" &&
            option != "--max-swaps" && option != "--jobs" && option != "--csv" &&
            option != "--svg" && option != "--player")
            return erreur("unknown option '" + std::string(option) + "'");
        if (i + 1 >= argc) return erreur(std::string(option) + " needs a value");
        // The next argument is taken whatever it looks like: "--csv --svg" names a file "--svg".
        const std::string_view valeur = argv[++i];
        if (option == "--levels") {
            auto niveaux = LireNiveaux(valeur);
            if (!niveaux)
                return erreur("--levels takes A-B or A,B,C with levels 1 to " +
                              std::to_string(NbNiveaux) + ", not '" + std::string(valeur) + "'");
            options.Niveaux = std::move(*niveaux);
        } else if (option == "--player") {
            auto joueurs = LireJoueurs(valeur);
            if (!joueurs)
                return erreur("--player takes robot, novice or both as robot,novice, not '" +
                              std::string(valeur) + "'");
            options.Joueurs = std::move(*joueurs);
        } else if (option == "--csv" || option == "--svg") {
            if (valeur.empty()) return erreur(std::string(option) + " needs a file name");
            (option == "--csv" ? options.Csv : options.Svg) = valeur;
        } else {
            // The seed may be anything an unsigned 32-bit number holds, 0 included. The others
            // start at 1, and their upper bound fits in an int, which the casts below rely on.
            const int64_t max = option == "--seed" ? 4294967295LL : 1'000'000'000LL;
            const int64_t min = option == "--seed" ? 0 : 1;
            const auto n = LireEntier(valeur, min, max);
            if (!n)
                return erreur(std::string(option) + " takes a number from " + std::to_string(min) +
                              " to " + std::to_string(max) + ", not '" + std::string(valeur) + "'");
            if (option == "--games") options.Parties = static_cast<int>(*n);
            if (option == "--seed") options.Graine = static_cast<uint32_t>(*n);
            if (option == "--max-swaps") options.CoupsMax = static_cast<int>(*n);
            // A larger request is lowered to 256 without a message.
            if (option == "--jobs") options.Taches = static_cast<int>(std::min<int64_t>(*n, 256));
        }
    }
    // Worked out in 64 bits: 1,000,000,000 games on 31 levels already go far beyond an int. Once
    // this check has passed, Analyser and AnalyseCommande form the same product as an int.
    const auto parties = static_cast<int64_t>(options.Niveaux.size()) *
                         static_cast<int64_t>(options.Joueurs.size()) * options.Parties;
    if (parties > PartiesMax)
        return erreur(std::to_string(options.Parties) + " games of " +
                      std::to_string(options.Niveaux.size()) + " levels" +
                      (options.Joueurs.size() > 1
                           ? " by " + std::to_string(options.Joueurs.size()) + " players"
                           : "") +
                      " make more than " + std::to_string(PartiesMax) + " games");
    // Two replacements of one file would leave only the chart, the second one written.
    if (!options.Csv.empty() && !options.Svg.empty() && MemeFichier(options.Csv, options.Svg))
        return erreur("--csv and --svg name the same file, " + options.Csv);
    return options;
}

// Returns 0 when all went well, 1 when the analysis or an output failed, 2 for a command line that
// cannot be read. The order is: read the options, open the output files, play, print the table,
// then replace the files.
int AnalyseCommande(int argc, const char* const* argv, std::ostream& sortie, std::ostream& erreurs,
                    const PeintreGraphique& peintre) {
    const std::optional<OptionsAnalyse> options = LireOptionsAnalyse(argc, argv, erreurs);
    if (!options) return 2;

    // Both files are made ready before the first game: an hour of play is not
    // thrown away for a path that cannot be written. Each is replaced only
    // once its whole text is on disk.
    FichierAtomique csv, svg;
    for (auto [chemin, fichier] :
         {std::pair{&options->Csv, &csv}, std::pair{&options->Svg, &svg}}) {
        // An empty path means the output was not asked for; its file stays unopened, and the same
        // test further down skips its replacement.
        if (chemin->empty()) continue;
        if (std::string raison; !fichier->Ouvrir(*chemin, raison)) {
            // Output that cannot be written fails as a write at the end would
            // (status 1); 2 stays for a command line that cannot be read.
            erreurs << "kwintel-sim analyze: cannot write " << *chemin << ": " << raison << '\n';
            return 1;
        }
    }

    // The line that rewrites itself is only for a person watching: `erreurs` must be std::cerr
    // itself, and that a terminal. Any other stream gets a single summary line at the end.
    const bool terminal = &erreurs == &std::cerr && isatty(STDERR_FILENO) == 1;
    const auto depart = std::chrono::steady_clock::now();
    auto ecoule = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - depart).count();
    };
    const int total =
        static_cast<int>(options->Niveaux.size() * options->Joueurs.size()) * options->Parties;
    std::vector<StatsNiveau> stats;
    try {
        stats = Analyser(*options, [&](int faites, int parties) {
            if (!terminal) return;
            const double e = ecoule();
            // Assumes the remaining games take the average time so far: 50 of 200 games in 10 s
            // leave 10 * 150 / 50 = 30.0 s. Before the first game ends there is no average, and
            // the division would be by 0.
            const std::string reste = faites > 0
                                          ? Secondes(e * (parties - faites) / faites) + " s left"
                                          : "time left unknown";
            // The carriage return writes over the previous line, and the trailing spaces cover
            // what a slightly longer one left behind.
            erreurs << "\ranalyze: " << faites << "/" << parties << " games, " << Secondes(e)
                    << " s elapsed, " << reste << "   " << std::flush;
        });
    } catch (const ErreurAnalyse& e) {
        // The line break first ends the progress line, so the message does not run on from it.
        // Returning here leaves both output files without their replacement.
        erreurs << (terminal ? "\n" : "") << "kwintel-sim analyze: " << e.what() << '\n';
        return 1;
    } catch (const std::bad_alloc&) {
        // May come from a worker thread as well: Analyser throws a game's failure again on this
        // thread.
        erreurs << (terminal ? "\n" : "") << "kwintel-sim analyze: not enough memory for " << total
                << " games\n";
        return 1;
    }
    if (terminal)
        erreurs << '\n';
    else
        erreurs << "analyze: " << total << " games on " << options->Taches << " thread(s) in "
                << Secondes(ecoule()) << " s\n";

    ImprimerTableau(stats, sortie);
    // Out before the files: one of them may be this same output (/dev/stdout).
    sortie.flush();
    int statut = 0;
    auto remplacer = [&](FichierAtomique& fichier, const std::string& chemin,
                         const std::optional<std::string>& texte) {
        // This first reason stands when there is no text: `texte` is tested before Remplacer is
        // called. A failure only sets the status, so a CSV that cannot be written does not keep
        // the chart from being tried.
        std::string raison = "the chart cannot be drawn";
        if (texte && fichier.Remplacer(*texte, raison)) return;
        erreurs << "kwintel-sim analyze: cannot write " << chemin << ": " << raison << '\n';
        statut = 1;
    };
    if (!options->Csv.empty()) {
        std::ostringstream texte;
        EcrireCsv(stats, texte);
        remplacer(csv, options->Csv, texte.str());
    }
    if (!options->Svg.empty()) {
        std::ostringstream texte;
        // A painter that is not set is not called; that case and one that returns false both pass
        // nullopt, so a half-drawn chart never replaces the file and the status becomes 1.
        const bool peint = peintre && peintre(stats, *options, texte);
        remplacer(svg, options->Svg, peint ? std::optional(texte.str()) : std::nullopt);
    }
    return statut;
}

} // namespace kwintel
