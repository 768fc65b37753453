// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace kwintel {

// argv as Qt reads it (local 8-bit encoding), without needing an application
// object: the answers below come before any display is opened.
QStringList ArgumentsProgramme(int argc, char* argv[]);

// The conventions every Kwintel program follows. `parseur` holds the
// program's own options and arguments; this adds -h/--help and -v/--version,
// then reads `arguments` (program name first).
// - --help: the help text on `sortie`, status 0;
// - --version: "PROGRAMME VERSION" on `sortie`, status 0;
//   (status 1 with a line on `erreurs` when `sortie` cannot be written);
// - an unknown option or a missing value: one line on `erreurs`, status 2.
// nullopt when the program has to go on; `parseur` then holds what was read,
// positional arguments included, which the program checks itself.
std::optional<int> RepondreOptions(QCommandLineParser& parseur, const QStringList& arguments,
                                   const char* programme, std::FILE* sortie = stdout,
                                   std::FILE* erreurs = stderr);

// A command line the program cannot use: "PROGRAMME: MESSAGE Try 'PROGRAMME
// --help'." on `erreurs`, MESSAGE a sentence as Qt's parser writes them;
// returns the status for it, 2.
int RefuserLigneCommande(const char* programme, const QString& message,
                         std::FILE* erreurs = stderr);

} // namespace kwintel
