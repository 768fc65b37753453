#include "Registre.h"

#include "Nombre.h"

#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include <cstdio>
#include <limits>
#include <memory>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace kwintel {

namespace {

#ifdef Q_OS_WIN
constexpr bool RegistreNatif = true;
#else
constexpr bool RegistreNatif = false;
#endif

// The Windows registry keeps the very key of the first versions; everywhere
// else the INI file stands in for it.
std::unique_ptr<QSettings> Ouvrir(const QString& chemin) {
    if (chemin.isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Kwintel"),
                                           QSettings::NativeFormat);
    auto reglages = std::make_unique<QSettings>(chemin, QSettings::IniFormat);
    // Replace the file whole or not at all: a crash or a full disk in the
    // middle of a write must never cost the player the file they had.
    reglages->setAtomicSyncRequired(true);
    return reglages;
}

bool EntierDe(const QVariant& valeur, int32_t& resultat) {
    switch (valeur.typeId()) {
    case QMetaType::QString: return LireEntierStocke(valeur.toString(), resultat);
    case QMetaType::Int:
    case QMetaType::UInt: // a registry double word
        resultat = static_cast<int32_t>(valeur.toUInt());
        return true;
    default: return false;
    }
}

// What stands at `chemin`, links followed, when it is not a regular file;
// null when it is one or nothing is there yet (the store creates it).
const char* AutreQuUnFichier(const QString& chemin) {
#ifdef Q_OS_UNIX
    struct stat infos {};
    if (::stat(QFile::encodeName(chemin).constData(), &infos) != 0) return nullptr;
    if (S_ISREG(infos.st_mode)) return nullptr;
    if (S_ISDIR(infos.st_mode)) return "a folder";
    if (S_ISFIFO(infos.st_mode)) return "a FIFO";
    if (S_ISSOCK(infos.st_mode)) return "a socket";
    if (S_ISCHR(infos.st_mode) || S_ISBLK(infos.st_mode)) return "a device";
    return "not a regular file";
#else
    Q_UNUSED(chemin);
    return nullptr;
#endif
}

void Signaler(const QString& texte) {
    std::fputs(("kwintel: " + texte + '\n').toLocal8Bit().constData(), stderr);
}

constexpr int AttenteVerrouMs = 1000;

} // namespace

QString CheminReglages() {
    if (RegistreNatif) return {};
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Kwintel/Kwintel.conf");
}

bool LireEntierStocke(const QString& texte, int32_t& valeur) {
    const auto n = kwintel::LireEntier(texte.toStdString(), std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max());
    if (!n) return false;
    valeur = static_cast<int32_t>(*n);
    return true;
}

Registre::Registre() : chemin_(CheminReglages()) {}

Registre::Registre(QString chemin) : chemin_(std::move(chemin)) {}

bool Registre::Utilisable() const {
    if (chemin_.isEmpty()) return true;
    const char* autre = AutreQuUnFichier(chemin_);
    if (!autre) return true;
    if (!refusSignale_)
        Signaler(QStringLiteral("the settings file %1 is %2, not a regular file; left as it is, "
                                "playing on the defaults without saving them")
                     .arg(chemin_, QString::fromLatin1(autre)));
    refusSignale_ = true;
    return false;
}

bool Registre::VerrouLibre() const {
    if (chemin_.isEmpty()) return true;
    // Taken and let go at once: the store takes it again for the write, and
    // would wait for it without end. Anything but a file in its place (a
    // FIFO would block the lock's own check) counts as a lock never freed.
    const QString chemin = chemin_ + QStringLiteral(".lock");
    QLockFile verrou(chemin);
    if (!AutreQuUnFichier(chemin)) {
        if (verrou.tryLock(verrouBloque_ ? 0 : AttenteVerrouMs)) return true;
        // Not held but impossible to make (no folder yet, no right to write
        // there): the store does not wait on such a lock, and fails or
        // succeeds on its own.
        if (verrou.error() != QLockFile::LockFailedError) return true;
    }
    if (!verrouBloque_)
        Signaler(QStringLiteral("the settings file %1 stays locked (%1.lock); settings are not "
                                "saved")
                     .arg(chemin_));
    verrouBloque_ = true;
    return false;
}

int32_t Registre::LireEntier(const QString& nom, int32_t defaut) const {
    if (!Utilisable()) return defaut;
    const auto reglages = Ouvrir(chemin_);
    int32_t valeur = 0;
    if (EntierDe(reglages->value(nom), valeur)) return valeur;
    // Missing, of another kind, or unreadable: the default takes its place, on
    // disk too, so every value exists after the first run.
    Ecrire(*reglages, nom, defaut);
    return defaut;
}

bool Registre::LireBooleen(const QString& nom, bool defaut) const {
    return LireEntier(nom, defaut ? 1 : 0) != 0;
}

void Registre::EcrireEntier(const QString& nom, int32_t valeur) const {
    if (!Utilisable()) {
        derniereEcritureReussie_ = false;
        return;
    }
    Ecrire(*Ouvrir(chemin_), nom, valeur);
}

void Registre::EcrireBooleen(const QString& nom, bool valeur) const {
    EcrireEntier(nom, valeur ? 1 : 0);
}

void Registre::Ecrire(QSettings& reglages, const QString& nom, int32_t valeur) const {
    if (!VerrouLibre()) {
        derniereEcritureReussie_ = false;
        return;
    }
    reglages.setValue(nom, valeur);
    reglages.sync();
    derniereEcritureReussie_ = reglages.status() == QSettings::NoError;
}

} // namespace kwintel
