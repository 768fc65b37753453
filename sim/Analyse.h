// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kwintel {

class Jeu;
struct Coup;

// Who plays the analysed games: the robot (the best-scoring swap, as the
// game's own robot plays) or a novice (a swap picked the way a new player
// might, see ChoisirCoupNovice).
enum class Profil { Robot, Novice };

// "robot" or "novice", as the command line and the table name them.
std::string_view NomProfil(Profil profil);

// How one robot game of a level ended.
enum class Issue {
    Gagnee,  // the level-end test moved on to the next level (or the final message)
    Bloquee, // at rest with layers left and no swap available
    Coupee,  // the swap cap was reached first
};

struct ResultatPartie {
    Issue Fin = Issue::Coupee;
    int Coups = 0;     // swaps played
    int Cycles = 0;    // removal cycles that removed something, over all swaps
    int64_t Duree = 0; // virtual ms from the level start to the win, or to the end of play
    int Melanges = 0;  // shuffles of a stuck board
    // At some rest a cell with a layer could no longer be reached by any gem
    // or line (CasesHorsDAtteinte): from then on the game could not be won.
    bool Perdue = false;
};

// One game of `niveau` as a player who lets the robot play would see it: the
// level starts as in the window (normal pacing, no easy mode), its first fill
// runs, then the robot plays until the level is won, no swap is left or
// `coupsMax` swaps have been played. `preparer`, when given, runs once the
// first fill is over and before the robot's first swap; tests craft a start
// with it (a board written there needs its move list rebuilt).
// A novice game (`joueur` Profil::Novice) is the same with the novice's
// choice of swap in the robot's place, drawn from a generator of its own
// seeded from `graine`: one seed, one game, for either player.
// With `melangesMax` above 0, a player that is stuck shuffles the board as
// the stuck message's button does, up to that many times, instead of ending
// the game.
ResultatPartie JouerPartie(int niveau, uint32_t graine, int coupsMax,
                           const std::function<void(Jeu&)>& preparer = {},
                           Profil joueur = Profil::Robot, int melangesMax = 0);

// The novice's generator: a splitmix64 stream, the same on every platform.
struct HasardNovice {
    uint64_t Etat = 0;
    uint64_t Suivant();
    // A number in 0 .. n - 1 (n > 0).
    uint32_t Entre(uint32_t n);
};

// The entry of `coups` (not empty) a novice plays. One turn in four the
// novice goes for what the level asks, a swap whose lines reach a layer or a
// lock (any of them, never weighing one against another), when there is one.
// Otherwise it plays the first swap its eye falls on: any available swap,
// those lower on the board likelier, in proportion to the row of their lower
// cell (the bottom row thirteen times as likely as the top one).
std::size_t ChoisirCoupNovice(const std::vector<Coup>& coups, HasardNovice& hasard);

// The generator seed of game `indice` of `niveau` in an analysis seeded with
// `graineBase`: every game gets its own, whatever thread plays it.
uint32_t GrainePartie(uint32_t graineBase, int niveau, int indice);

// The robot's median swaps a designed level aims at: 10 at level 2 rising
// geometrically to 400 at level 30, 10 x 40^((n - 2) / 28), so every level asks
// the same share more than the one before; nothing for a fixed layout. A level
// is on the curve when its median lies within half and twice its target.
std::optional<double> MedianeVisee(int niveau);

// The most shuffles a player of `analyze --shuffle` makes in one game.
inline constexpr int MelangesParPartie = 20;

struct OptionsAnalyse {
    std::vector<int> Niveaux; // ascending, each once
    int Parties = 50;
    uint32_t Graine = 1;
    int CoupsMax = 2000;
    int Taches = 1;                                // worker threads
    std::vector<Profil> Joueurs = {Profil::Robot}; // each once, in the table's order
    int MelangesMax = 0; // --shuffle: a stuck player shuffles, up to this many times a game
    std::string Csv;
    std::string Svg;
};

// What the games of one level add up to. Swap and time figures are over the
// won games only, by nearest rank; they are absent when no game was won.
struct StatsNiveau {
    int Niveau = 0;
    Profil Joueur = Profil::Robot;
    int Parties = 0;
    int Gagnees = 0;
    int Bloquees = 0;
    int Coupees = 0;
    std::optional<int> CoupsP10, CoupsMediane, CoupsP90;
    double CyclesParCoup = 0;            // over every swap of every game
    std::optional<int64_t> DureeMediane; // ms
    int Perdues = 0;                     // games that could no longer be won before they ended
    // The median shuffles a game, when the players shuffled a stuck board.
    std::optional<int> MelangesMediane;

    bool operator==(const StatsNiveau&) const = default;
};

// Sums up the games of one level.
// `melanges`: the games were played with shuffles, whose median is given.
StatsNiveau Resumer(int niveau, const std::vector<ResultatPartie>& parties,
                    Profil joueur = Profil::Robot, bool melanges = false);

// The most games one analysis plays, all levels together.
inline constexpr int64_t PartiesMax = 1'000'000'000;

// An analysis that could not run to its end: a thread that could not be
// started, say.
struct ErreurAnalyse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Plays options.Parties games of every level for every player of
// options.Joueurs on options.Taches threads and sums them up by level, the
// players of one level in a row. The result depends on the options' seed only, never on the
// number of threads. `progression(faites, total)` is called from the calling
// thread every tenth of a second and once at the end. When a thread cannot be
// started, or a game fails (std::bad_alloc), the threads running stop after
// their game and the first failure is thrown (ErreurAnalyse for a thread),
// once they have all ended.
std::vector<StatsNiveau> Analyser(const OptionsAnalyse& options,
                                  const std::function<void(int, int)>& progression = {});

// The aligned table, fixed levels marked with '*'; the same rows as CSV. One
// row a level: the first player's columns, then the won, stuck and median
// columns of each other player, headed by its name.
void ImprimerTableau(const std::vector<StatsNiveau>& stats, std::ostream& sortie);
void EcrireCsv(const std::vector<StatsNiveau>& stats, std::ostream& sortie);

// Paints the chart of an analysis as SVG into `sortie`; false when it cannot.
using PeintreGraphique =
    std::function<bool(const std::vector<StatsNiveau>&, const OptionsAnalyse&, std::ostream&)>;

// Reads the command line after "analyze"; on an error, says so in one line on
// `erreurs` and gives nothing. More than PartiesMax games in all, or --csv and
// --svg naming one file, are errors.
std::optional<OptionsAnalyse> LireOptionsAnalyse(int argc, const char* const* argv,
                                                 std::ostream& erreurs);

// `kwintel-sim analyze`: reads the options, opens the output files, plays the
// games with progress on `erreurs`, prints the table and writes the files.
// Returns 0, 2 for a command line or a file it cannot use (before any game),
// 1 when the games cannot be played (no thread, no memory) or writing a file
// fails at the end. A file is replaced whole or left as it was, whatever
// happens: an interrupted run or a full disk never leaves half of one.
// `peintre` draws the --svg chart.
int AnalyseCommande(int argc, const char* const* argv, std::ostream& sortie, std::ostream& erreurs,
                    const PeintreGraphique& peintre);

} // namespace kwintel
