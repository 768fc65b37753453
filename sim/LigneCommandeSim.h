#pragma once

#include <optional>

namespace kwintel {

// What kwintel-sim reads before its command: --help (the help, with `usage`,
// the list of commands, on stdout) and --version answer with status 0; an
// unknown option gives one line on stderr and status 2. nullopt when the
// command is to run; its own arguments, options included, are left to it.
std::optional<int> RepondreOptionsSim(int argc, char* argv[], const char* usage);

} // namespace kwintel
