// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace kwintel {

// The game's command line, read before anything needs a display: --help and
// --version answer on stdout and give status 0, an unknown option or an
// argument gives one line on stderr and status 2; nullopt when the game is to
// start. --measure-startup (read by Demarrage) and the options Qt's own
// application object takes (-platform, -style, -session, ...) are accepted
// and left to their readers.
std::optional<int> RepondreLigneCommande(int argc, char* argv[]);

} // namespace kwintel
