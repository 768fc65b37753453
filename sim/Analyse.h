// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kwintel {

class Jeu;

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
};

// One game of `niveau` as a player who lets the robot play would see it: the
// level starts as in the window (normal pacing, no easy mode), its first fill
// runs, then the robot plays until the level is won, no swap is left or
// `coupsMax` swaps have been played. `preparer`, when given, runs once the
// first fill is over and before the robot's first swap; tests craft a start
// with it (a board written there needs its move list rebuilt).
ResultatPartie JouerPartie(int niveau, uint32_t graine, int coupsMax,
                           const std::function<void(Jeu&)>& preparer = {});

// The generator seed of game `indice` of `niveau` in an analysis seeded with
// `graineBase`: every game gets its own, whatever thread plays it.
uint32_t GrainePartie(uint32_t graineBase, int niveau, int indice);

// The fixed layouts, which level design leaves as they are.
bool NiveauFixe(int niveau);

// The most swaps the median game of a designed level may take to win, by
// third of the game: 120 up to level 10, 250 up to 20, 500 beyond; nothing for
// a fixed layout.
std::optional<int> MedianeVisee(int niveau);

struct OptionsAnalyse {
    std::vector<int> Niveaux; // ascending, each once
    int Parties = 50;
    uint32_t Graine = 1;
    int CoupsMax = 2000;
    int Taches = 1; // worker threads
    std::string Csv;
    std::string Svg;
};

// What the games of one level add up to. Swap and time figures are over the
// won games only, by nearest rank; they are absent when no game was won.
struct StatsNiveau {
    int Niveau = 0;
    int Parties = 0;
    int Gagnees = 0;
    int Bloquees = 0;
    int Coupees = 0;
    std::optional<int> CoupsP10, CoupsMediane, CoupsP90;
    double CyclesParCoup = 0;            // over every swap of every game
    std::optional<int64_t> DureeMediane; // ms

    bool operator==(const StatsNiveau&) const = default;
};

// Sums up the games of one level.
StatsNiveau Resumer(int niveau, const std::vector<ResultatPartie>& parties);

// The most games one analysis plays, all levels together.
inline constexpr int64_t PartiesMax = 1'000'000'000;

// An analysis that could not run to its end: a thread that could not be
// started, say.
struct ErreurAnalyse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Plays options.Parties games of every level on options.Taches threads and sums
// them up by level. The result depends on the options' seed only, never on the
// number of threads. `progression(faites, total)` is called from the calling
// thread every tenth of a second and once at the end. When a thread cannot be
// started, or a game fails (std::bad_alloc), the threads running stop after
// their game and the first failure is thrown (ErreurAnalyse for a thread),
// once they have all ended.
std::vector<StatsNiveau> Analyser(const OptionsAnalyse& options,
                                  const std::function<void(int, int)>& progression = {});

// The aligned table, fixed levels marked with '*'; the same rows as CSV.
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
