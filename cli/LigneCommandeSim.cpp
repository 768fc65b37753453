// SPDX-License-Identifier: GPL-3.0-or-later
#include "LigneCommandeSim.h"

#include "LigneCommande.h"

#include <QCommandLineParser>

#include <iostream>

namespace kwintel {

namespace {

// Each command with its usage and what it takes: the one text behind the
// program's help, the command's help and its refusals.
struct CommandeSim {
    // Matched exactly and case-sensitively by Trouver and UsageSim; an empty name here would clash
    // with the empty name that means every command.
    std::string_view Nom;
    std::string_view Usage; // after "kwintel-sim "
    // Printed as it stands after the usage and a blank line, so it has to bring its own final
    // newline, while Usage must not end with one: UsageSim adds it.
    std::string_view Aide;  // what it does, then its options
};

// The table's order is the order of the usage lines in the program's help. The second line of
// analyze's usage carries its own indent, to fall under the first argument: 7 columns for "usage:
// ", 12 for "kwintel-sim " and 8 for "analyze ".
constexpr CommandeSim Commandes[] = {
    {"layouts", "layouts", "Prints the layouts of the 31 levels.\n"},
    {"replay", "replay [--] FILE|-",
     "Plays a scenario, one command a line, on a virtual clock and prints the game's state at\n"
     "every 'print'; '-' reads standard input.\n\n"
     "  --  ends the options: what follows is the file, even '-h' or '--help'\n"},
    {"render", "render LEVEL FILE.png [--seed S] [--scale 2] [--easy] [--debug]",
     "Plays the start of LEVEL (1 to 31) until the board is full and idle, and writes the\n"
     "board as the window shows it to the PNG picture FILE.png.\n\n"
     "  --seed S   the seed of the game's generator (0 to 4294967295, 1 by default)\n"
     "  --scale 2  draws with the artwork at twice the size\n"
     "  --easy     draws the easy mode's arrows\n"
     "  --debug    draws the debug overlay\n"
     "  --         ends the options\n"},
    {"analyze",
     "analyze [--levels LIST] [--games N] [--seed S] [--max-swaps M]\n"
     "                           [--player P] [--shuffle] [--jobs J] [--csv FILE] [--svg FILE]",
     "Lets the robot play each level many times and prints, per level, the games won, stuck\n"
     "and cut off, the swaps a win took and its time, and the games lost (a layer no gem\n"
     "could reach any more) before they ended.\n\n"
     "  --levels LIST    the levels, A-B or A,B,C (1-31 by default)\n"
     "  --games N        games per level (50 by default)\n"
     "  --seed S         the base seed of the games (1 by default)\n"
     "  --max-swaps M    the swaps after which a game is cut off (2000 by default)\n"
     "  --player P       who plays: robot (by default), novice (a swap picked the way a new\n"
     "                   player might), or robot,novice for both side by side\n"
     "  --shuffle        a stuck player shuffles the board (up to 20 times a game) instead of\n"
     "                   ending the game; the table adds the median shuffles a game\n"
     "  --jobs J         worker threads (the number of processors by default)\n"
     "  --csv FILE       also writes the table to FILE as comma-separated values\n"
     "  --svg FILE       also draws the table's chart to FILE as an SVG picture\n"},
};

// The pointer leads into the constant table, so it stays valid for the whole run and nobody frees
// it. Null means no such command, the empty name included.
const CommandeSim* Trouver(std::string_view nom) {
    for (const CommandeSim& commande : Commandes)
        if (commande.Nom == nom) return &commande;
    return nullptr;
}

} // namespace

std::string UsageSim(std::string_view nom) {
    std::string texte;
    for (const CommandeSim& commande : Commandes) {
        if (!nom.empty() && commande.Nom != nom) continue;
        // Tests the text built so far rather than the table index: a single command from the
        // middle of the table still gets "usage: ", and later lines get seven spaces to line up
        // under it.
        texte += texte.empty() ? "usage: " : "       ";
        texte += "kwintel-sim ";
        texte += commande.Usage;
        texte += '\n';
    }
    return texte;
}

// Tests from index 0, so argv has to start at the command's first argument, not at its name.
bool DemandeAide(int argc, const char* const* argv) {
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Tested before the help options, since the first of the two met decides: `-- --help`
        // gives false, `--help --` gives true.
        if (argument == "--") return false;
        if (argument == "-h" || argument == "--help") return true;
    }
    return false;
}

int AiderCommande(std::string_view nom) {
    const CommandeSim* commande = Trouver(nom);
    // Refused in the program's own name, because an unknown command has no help to point to: the
    // hint reads "Try 'kwintel-sim --help'."
    if (!commande) return RefuserSim({}, "Unknown command '" + std::string(nom) + "'.");
    // A failed write is caught when the program ends (SurveillerSortieStandard).
    std::cout << UsageSim(nom) << '\n' << commande->Aide;
    return 0;
}

int RefuserSim(std::string_view commande, const std::string& message) {
    // RefuserLigneCommande uses this name both as the prefix and in its hint, so "render" gives
    // "kwintel-sim render: ... Try 'kwintel-sim render --help'."
    const std::string programme =
        commande.empty() ? std::string("kwintel-sim") : "kwintel-sim " + std::string(commande);
    return RefuserLigneCommande(programme.c_str(), QString::fromStdString(message));
}

// Sets `commande` only when it returns nullopt; when an option was answered or refused, the
// caller's value is left untouched.
std::optional<int> RepondreOptionsSim(int argc, char* argv[], int& commande) {
    QCommandLineParser parseur;
    parseur.setApplicationDescription(
        QStringLiteral("The rules of Kwintel without a window: the level table, replays of "
                       "scenarios on a virtual clock, pictures of levels, the levels' "
                       "difficulty.\n\n") +
        QString::fromStdString(UsageSim()).trimmed() +
        QStringLiteral("\n\n'kwintel-sim COMMAND --help' tells more of a command."));
    // Declaring the positional arguments only shapes the help text. The parser does not require
    // them, so a missing command is not refused here.
    parseur.addPositionalArgument(QStringLiteral("command"),
                                  QStringLiteral("What to do; see the usage above."));
    parseur.addPositionalArgument(QStringLiteral("arguments"),
                                  QStringLiteral("The command's own arguments."),
                                  QStringLiteral("[arguments...]"));
    // Everything after the command is the command's: `render 3 a.png --seed 2`.
    parseur.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // Parses as well as answers, so the mode above has to be set first: with it, `render --help`
    // leaves --help to the command, while `--help render` is answered here.
    if (auto statut = RepondreOptions(parseur, ArgumentsProgramme(argc, argv), "kwintel-sim"))
        return statut;
    // The positional arguments are the tail of argv: the command and all
    // after it.
    commande = argc - static_cast<int>(parseur.positionalArguments().size());
    return std::nullopt;
}

} // namespace kwintel
