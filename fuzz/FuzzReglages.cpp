// The settings store on any file content: every read gives a value, a value
// written is the value read next, and nothing crashes or reports.
#include "Registre.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    // In memory where possible: every write replaces the file and syncs it,
    // which on a disk would leave the fuzzer a few inputs a second.
    static QTemporaryDir dossier(QDir(QStringLiteral("/dev/shm")).exists()
                                     ? QStringLiteral("/dev/shm/kwintel-fuzz-XXXXXX")
                                     : QDir::tempPath() + QStringLiteral("/kwintel-fuzz-XXXXXX"));
    static const QString chemin = dossier.filePath(QStringLiteral("Kwintel.conf"));
    {
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        fichier.write(reinterpret_cast<const char*>(donnees), static_cast<qint64>(taille));
    }
    const kwintel::Registre registre(chemin);
    for (const char* nom : {"Facile", "Rapide", "Langue", "Niveau_v1-1"}) {
        const QString cle = QString::fromLatin1(nom);
        const int32_t lu = registre.LireEntier(cle, 7);
        registre.EcrireEntier(cle, lu ^ 1);
        if (registre.DerniereEcritureReussie() && registre.LireEntier(cle, 0) != (lu ^ 1))
            std::abort();
    }
    registre.LireBooleen(QStringLiteral("Facile"), true);
    return 0;
}
