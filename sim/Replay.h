#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace kwintel {

// Plays a replay scenario (one command per line) on the virtual clock and
// prints the state block at every `print`. Returns the exit status: 0, or 2
// when a line cannot be read or a command stands in the wrong place (the
// message, naming the line, goes to `erreurs`; what was printed stays). A
// scenario that cannot be read to its end is refused whole, with status 2
// and a message naming `nom`.
int JouerScenario(std::istream& scenario, std::ostream& sortie, std::ostream& erreurs,
                  const std::string& nom = "the scenario");

// The same with a budget, for runs that must end whatever the scenario asks
// for: past `tempsMax` ms of virtual time or `evenementsMax` events, the run
// stops as at an error, status 2, naming the line being run.
int JouerScenarioBorne(std::istream& scenario, std::ostream& sortie, std::ostream& erreurs,
                       int64_t tempsMax, uint64_t evenementsMax);

// The level catalogue as the game holds it, one header line and 13 framed
// layout rows per level.
void ImprimerNiveaux(std::ostream& sortie);

} // namespace kwintel
