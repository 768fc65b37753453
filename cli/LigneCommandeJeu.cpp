// SPDX-License-Identifier: GPL-3.0-or-later
#include "LigneCommandeJeu.h"

#include "LigneCommande.h"

#include <QCommandLineParser>

namespace kwintel {

namespace {

constexpr const char* Programme = "kwintel";

// The options QGuiApplication and QApplication take out of argv for
// themselves. A session manager restarts the game with -session, so refusing
// them would break more than a typing error.
struct OptionQt {
    const char* Nom;
    bool AvecValeur;
};
constexpr OptionQt OptionsQt[] = {{"platform", true},
                                  {"platformpluginpath", true},
                                  {"platformtheme", true},
                                  {"plugin", true},
                                  {"qwindowgeometry", true},
                                  {"qwindowicon", true},
                                  {"qwindowtitle", true},
                                  {"session", true},
                                  {"display", true},
                                  {"geometry", true},
                                  {"name", true},
                                  {"style", true},
                                  {"stylesheet", true},
                                  {"reverse", false},
                                  {"widgetcount", false},
                                  {"nograb", false},
                                  {"dograb", false},
                                  {"sync", false}};

const OptionQt* OptionQtNommee(const QString& nom) {
    for (const OptionQt& option : OptionsQt)
        if (nom == QLatin1String(option.Nom)) return &option;
    return nullptr;
}

// The arguments without Qt's options: Qt reads them with one dash or two, a
// value either after "=" or as the next argument.
QStringList SansOptionsQt(const QStringList& arguments) {
    QStringList restants;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            restants.append(arguments.mid(i));
            break;
        }
        if (i == 0 || !argument.startsWith(QLatin1Char('-'))) {
            restants.append(argument);
            continue;
        }
        QString nom = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype egal = nom.indexOf(QLatin1Char('='));
        const bool valeurJointe = egal >= 0;
        if (valeurJointe) nom.truncate(egal);
        if (const OptionQt* option = OptionQtNommee(nom);
            option && (option->AvecValeur || !valeurJointe)) {
            if (option->AvecValeur && !valeurJointe && i + 1 < arguments.size()) ++i;
            continue;
        }
        restants.append(argument);
    }
    return restants;
}

} // namespace

std::optional<int> RepondreLigneCommande(int argc, char* argv[]) {
    QCommandLineParser parseur;
    parseur.setApplicationDescription(
        QStringLiteral("Kwintel, a gem-swapping puzzle game: swap two neighbouring gems to line "
                       "up three or more of one colour.\nQt's own options (-platform, -style, "
                       "...) are accepted as well."));
    // A word after one dash is one option, as Qt's own (-platform, -style)
    // are: "-foo" is refused as 'foo', never as the letter 'f'.
    parseur.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parseur.addOption(QCommandLineOption(
        QStringLiteral("measure-startup"),
        QStringLiteral("Prints on stderr the milliseconds from the start to the first board.")));
    if (const auto statut =
            RepondreOptions(parseur, SansOptionsQt(ArgumentsProgramme(argc, argv)), Programme))
        return statut;
    if (!parseur.positionalArguments().isEmpty())
        return RefuserLigneCommande(
            Programme,
            QStringLiteral("Unexpected argument '%1'.").arg(parseur.positionalArguments().first()));
    return std::nullopt;
}

} // namespace kwintel
