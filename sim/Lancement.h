#pragma once

#include <cstdint>

namespace kwintel {

class Jeu;

// Start-up as the program does it, on a game whose host and generator are
// already made: the two options' check marks, the pacing, the language, the
// title, then the main window's first activation with `niveau` as the stored
// level. Returns after the level start's one-second pause; the first fill
// runs on the host's next events.
void DemarrerCommeLaFenetre(Jeu& jeu, bool facile, bool rapide, int32_t langue, int32_t niveau);

} // namespace kwintel
