#pragma once

#include <iosfwd>

namespace kwintel {

// Plays a replay scenario (one command per line) on the virtual clock and
// prints the state block at every `print`. Returns the exit status: 0, or 2
// when a line cannot be read or a command stands in the wrong place (the
// message, naming the line, goes to `erreurs`; what was printed stays).
int JouerScenario(std::istream& scenario, std::ostream& sortie, std::ostream& erreurs);

// The level catalogue as the game holds it, one header line and 13 framed
// layout rows per level.
void ImprimerNiveaux(std::ostream& sortie);

} // namespace kwintel
