// SPDX-License-Identifier: GPL-3.0-or-later
#include "LigneCommande.h"

#include "Version.h"

#include <QCoreApplication>

namespace kwintel {

namespace {

// What was asked for is only given if it reached its reader: a full disk or a
// closed pipe is a failure, not a success.
int Ecrit(const char* programme, std::FILE* sortie, std::FILE* erreurs) {
    if (std::fflush(sortie) == 0 && !std::ferror(sortie)) return 0;
    std::fprintf(erreurs, "%s: cannot write to standard output\n", programme);
    return 1;
}

} // namespace

QStringList ArgumentsProgramme(int argc, char* argv[]) {
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int RefuserLigneCommande(const char* programme, const QString& message, std::FILE* erreurs) {
    std::fprintf(erreurs, "%s: %s Try '%s --help'.\n", programme, qUtf8Printable(message),
                 programme);
    return 2;
}

std::optional<int> RepondreOptions(QCommandLineParser& parseur, const QStringList& arguments,
                                   const char* programme, std::FILE* sortie, std::FILE* erreurs) {
    // Our own help option rather than addHelpOption(): its --help-all lists
    // Qt's options, which only QCommandLineParser::process() can print, and
    // that needs the application object the answer must come before.
    const QCommandLineOption aide({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    parseur.addOption(aide);
    parseur.addOption(version);
    if (!parseur.parse(arguments))
        return RefuserLigneCommande(programme, parseur.errorText(), erreurs);
    // Help wins over version, whatever their order.
    if (parseur.isSet(aide)) {
        QString texte = parseur.helpText();
        // With no application object Qt cannot name the program itself.
        if (!QCoreApplication::instance())
            texte.replace(QStringLiteral("<executable_name>"), QString::fromUtf8(programme));
        std::fputs(qUtf8Printable(texte), sortie);
        return Ecrit(programme, sortie, erreurs);
    }
    if (parseur.isSet(version)) {
        std::fprintf(sortie, "%s %s\n", programme, NumeroVersion);
        return Ecrit(programme, sortie, erreurs);
    }
    return std::nullopt;
}

} // namespace kwintel
