// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace kwintel {

// The longest a scenario line may run before its comment: a board row takes
// a few hundred characters. Past that the line is an error, so that a text
// with no newline (binary data, a stray pipe) costs bounded memory.
constexpr std::size_t LongueurLigneMax = 65'536;

// Plays a replay scenario (one command per line) on the virtual clock and
// prints the state block at every `print`. The scenario is read a line at a
// time as it plays, so that a pipe plays as it comes, and each `print` is
// flushed. Returns the exit status: 0, or 2 when a line cannot be read or a
// command stands in the wrong place (the message, naming the line, goes to
// `erreurs`; what was printed stays). A read error stops the run there, with
// status 2 and a message naming `nom`. Once `sortie` fails, the run stops
// with status 1 and no message: the failed write is the caller's to report.
int JouerScenario(std::istream& scenario, std::ostream& sortie, std::ostream& erreurs,
                  const std::string& nom = "the scenario");

// A bounded run, for fuzzing: whatever the scenario asks for, it ends, and how
// it ended says whether the game itself was at fault.
struct BornesReplay {
    // Virtual ms the whole scenario may ask for (the sum of `advance` and
    // `robot` durations); a scenario asking for more is not run past that
    // command (IssueBornee::Demesure).
    int64_t demandeMax = 60'000;
    // Virtual ms a command may run beyond what it asks for before the game
    // counts as stuck: a level start takes up to 10 s, a turn or a hint less.
    int64_t marge = 60'000;
    // Virtual ms the robot may go on playing past what the command asks for:
    // it plays until stopped, and a press fired later may have turned it on
    // for good, so only the time asked for is worth running.
    int64_t margeRobot = 5'000;
    // Events per virtual ms of a command's allowance: the game's timers never
    // tick faster than once a millisecond each, and there are four.
    uint64_t evenementsParMs = 4;
    // Also accept the commands that fire later, inside whatever is waiting
    // then (a level start's pause, the robot's moves, a hint):
    //   later MS COMMAND ARGS...    the play command once, at now + MS;
    //   every MS N COMMAND ARGS...  N times (1 to 10000), MS apart, the
    //                               first at now + MS;
    //   f4                          one press of the robot command as the
    //                               key gives it (no wait before, no stop).
    // They are not replay commands: `kwintel-sim replay` refuses them.
    bool commandesDifferees = false;
};

enum class IssueBornee {
    Terminee, // status 0
    Refusee,  // status 2: a line that cannot be read or stands in the wrong place
    Demesure, // status 2: it asks for more than allowed (virtual time, fired commands
              // nested more than 100 deep)
    Epuisee,  // status 2: a command ran past its allowance in time or events
};

struct ResultatBorne {
    int statut = 0;
    IssueBornee issue = IssueBornee::Terminee;
    // At the moment the budget ran out (Epuisee only): the robot was playing,
    // which it does for as long as nobody stops it; or a command fired later
    // had run during the command, whose time the allowance does not count.
    bool robotEnMarche = false;
    bool differeeExecutee = false;
};

// Plays a scenario as JouerScenario does, same output and messages, each
// command held to an allowance: past now + what it asks for + `marge` virtual
// ms, or past its share of events, the run stops as at an error (status 2,
// naming the line being run).
ResultatBorne JouerScenarioBorne(std::istream& scenario, std::ostream& sortie,
                                 std::ostream& erreurs, const BornesReplay& bornes);

// The level catalogue as the game holds it, one header line and 13 framed
// layout rows per level.
void ImprimerNiveaux(std::ostream& sortie);

} // namespace kwintel
