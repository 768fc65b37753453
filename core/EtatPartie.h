// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Instantane.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kwintel {

// A game in progress as the close save keeps it for the next start: the
// rules' state at rest and what the window counts of the level so far.
struct PartieSauvee {
    InstantanePartie Jeu;
    int32_t Coups = 0;   // swaps of the level that count for its record
    int64_t TempsMs = 0; // play time of the level so far
    bool Robot = false;  // the robot played on the level: it sets no record
    // The saving host's clock: the virtual host goes on from it, the window
    // keeps its own.
    int64_t Horloge = 0;
};

// The version of the text below; a file of another one is set aside.
inline constexpr int VersionEtatPartie = 1;
// No text of the format is longer (a generous bound: one is about 9 KB).
inline constexpr std::size_t TailleEtatPartieMax = 64 * 1024;

// The one text form of a saved game, line by line, in this order:
//   kwintel-partie 1
//   niveau N                     1 .. 31
//   options FACILE RAPIDE        0 or 1 each
//   compte COUPS TEMPS_MS ROBOT  the level so far (ROBOT 0 or 1)
//   horloge MS
//   rythme R RR S SMIN SPAS      the five pacing values
//   minuteries ROT SUP DES       the phase timers' intervals
//   niveau25 ACTIF RESTANT       level 25's timer: on, ms to its next tick
//   phase COMBO SUPCPT DESCPT LARGEUR FINAL
//   rotation C L CODE C L CODE SENS   the swap record
//   pointeur C L C L X Y         selection, hover, the drag's start
//   controles A1 .. A10          the anomaly counters
//   plateau                      then 13 rows of 19 codes
//   marques                      then 13 rows of 19 codes
//   coups N COUP...              the move list, N text forms
//   hasard ...                   the generator's state
//   fin
std::string EcrireEtatPartie(const PartieSauvee& partie);

// Reads that text back. Nothing is returned, and `pourquoi` says why in a few
// words, for a text that is not exactly one: another version, a line missing
// or out of place, truncated, or a value the rules could not hold (a code out
// of 0 .. 99, a count that does not match what follows, a hole of the level's
// layout holding a cell, a level 25 timer on another level).
std::optional<PartieSauvee> LireEtatPartie(std::string_view texte, std::string& pourquoi);

} // namespace kwintel
