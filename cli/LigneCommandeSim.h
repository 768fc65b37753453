// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kwintel {

// What kwintel-sim reads before its command: --help (the help, with the usage
// of every command, on stdout) and --version answer with status 0; an unknown
// option gives one line on stderr and status 2; "--" ends these options.
// nullopt when the command is to run: `commande` is then the index in argv of
// the command's name (argc when there is none); its own arguments, options
// included, are left to it.
std::optional<int> RepondreOptionsSim(int argc, char* argv[], int& commande);

// The usage lines of one command ("usage: kwintel-sim render LEVEL ..."), or
// of them all for an empty name; empty for a name that is no command.
std::string UsageSim(std::string_view commande = {});

// Whether the arguments of a command ask for its help: -h or --help among
// them, before any "--" (after it, they are the command's arguments).
bool DemandeAide(int argc, const char* const* argv);

// `kwintel-sim COMMAND --help`: the command's usage and options on stdout,
// status 0.
int AiderCommande(std::string_view commande);

// The refusal of a command line, one line on stderr naming what to read:
// "kwintel-sim[ COMMAND]: MESSAGE Try 'kwintel-sim[ COMMAND] --help'.";
// status 2. `commande` empty for the program itself.
int RefuserSim(std::string_view commande, const std::string& message);

} // namespace kwintel
