/*
 * Sets up a Qt command-line parser with the program's description and positional arguments, then
 * returns what RepondreOptions makes of it and the program's arguments.
 */
#include "LigneCommandeSim.h"

#include "LigneCommande.h"

#include <QCommandLineParser>

namespace kwintel {

std::optional<int> RepondreOptionsSim(int argc, char* argv[], const char* usage) {
    QCommandLineParser parseur;
    parseur.setApplicationDescription(
        QStringLiteral("The rules of Kwintel without a window: the level table, replays of "
                       "scenarios on a virtual clock, pictures of levels.\n\n") +
        QString::fromUtf8(usage).trimmed());
    // Declaring positional arguments only shapes the help text; Qt's parser does not check that
    // they are given.
    parseur.addPositionalArgument(QStringLiteral("command"),
                                  QStringLiteral("What to do; see the usage above."));
    // The third string is the form shown in the help's usage line.
    parseur.addPositionalArgument(QStringLiteral("arguments"),
                                  QStringLiteral("The command's own arguments."),
                                  QStringLiteral("[arguments...]"));
    // Everything after the command is the command's: `render 3 a.png --seed 2`.
    parseur.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    return RepondreOptions(parseur, ArgumentsProgramme(argc, argv), "kwintel-sim");
}

} // namespace kwintel
