// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <unistd.h>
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

// Owner and mode of an existing file, to give back to the file that replaces
// it: an atomic save makes a new file, owned by whoever saves.
struct Proprietaire {
    bool connu = false;
#ifdef Q_OS_UNIX
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
#endif
};

Proprietaire ProprietaireDe(const QString& chemin) {
    Proprietaire p;
#ifdef Q_OS_UNIX
    struct stat infos {};
    if (chemin.isEmpty() || ::stat(QFile::encodeName(chemin).constData(), &infos) != 0) return p;
    p = {true, infos.st_uid, infos.st_gid, static_cast<mode_t>(infos.st_mode & 07777)};
#else
    Q_UNUSED(chemin);
#endif
    return p;
}

// Gives the saved file the owner and mode the old one had; false when that
// could not be done.
bool RendreAuProprietaire(const QString& chemin, const Proprietaire& avant) {
#ifdef Q_OS_UNIX
    const Proprietaire apres = ProprietaireDe(chemin);
    if (!avant.connu || !apres.connu) return true;
    const QByteArray nom = QFile::encodeName(chemin);
    bool reussi = true;
    if ((apres.uid != avant.uid || apres.gid != avant.gid) &&
        ::chown(nom.constData(), avant.uid, avant.gid) != 0)
        reussi = false;
    if (apres.mode != avant.mode && ::chmod(nom.constData(), avant.mode) != 0) reussi = false;
    return reussi;
#else
    Q_UNUSED(chemin);
    Q_UNUSED(avant);
    return true;
#endif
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

Registre::Registre() : Registre(CheminReglages()) {}

Registre::Registre(QString chemin) : chemin_(std::move(chemin)) {
    if (const char* autre = chemin_.isEmpty() ? nullptr : AutreQuUnFichier(chemin_)) {
        Signaler(QStringLiteral("the settings file %1 is %2, not a regular file; left as it is, "
                                "playing on the defaults without saving them")
                     .arg(chemin_, QString::fromLatin1(autre)));
        return;
    }
    reglages_ = Ouvrir(chemin_); // the one read of the run
}

Registre::~Registre() = default;
Registre::Registre(Registre&&) noexcept = default;
Registre& Registre::operator=(Registre&&) noexcept = default;

void Registre::Signaler(const QString& texte) {
    if (signale_) return;
    signale_ = true;
    std::fputs(("kwintel: " + texte + '\n').toLocal8Bit().constData(), stderr);
}

bool Registre::VerrouLibre() {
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
    if (const auto ecrit = ecrits_.find(nom); ecrit != ecrits_.end()) return ecrit->second;
    int32_t valeur = 0;
    if (reglages_ && EntierDe(reglages_->value(nom), valeur)) return valeur;
    return defaut;
}

bool Registre::LireBooleen(const QString& nom, bool defaut) const {
    return LireEntier(nom, defaut ? 1 : 0) != 0;
}

void Registre::EcrireEntier(const QString& nom, int32_t valeur) { ecrits_[nom] = valeur; }

void Registre::EcrireBooleen(const QString& nom, bool valeur) { EcrireEntier(nom, valeur ? 1 : 0); }

bool Registre::Enregistrer() {
    derniereEcritureReussie_ = false;
    if (!reglages_ || !VerrouLibre()) return false;
    const Proprietaire avant = ProprietaireDe(chemin_);
    // The values go through a QSettings of their own, never through the one
    // kept for reading: a QSettings keeps its first error for good (a
    // corrupt file read at start, a failed save), and one holding changes
    // writes them again as it goes, waiting on a stuck lock without end.
    // QSettings shares one copy of a file within a process, so this one reads
    // nothing again unless another program changed the file meanwhile.
    bool ecrit = false;
    {
        const auto ecriture = Ouvrir(chemin_);
        for (const auto& [nom, valeur] : ecrits_) ecriture->setValue(nom, valeur);
        ecriture->sync();
        ecrit = ecriture->status() == QSettings::NoError;
    }
    if (!ecrit) {
        Signaler(QStringLiteral("could not save the settings to %1 (full disk, or no right to "
                                "write there); the next run starts from the last saved level")
                     .arg(chemin_.isEmpty() ? QStringLiteral("the registry") : chemin_));
        return false;
    }
    if (!RendreAuProprietaire(chemin_, avant))
        Signaler(QStringLiteral("the settings file %1 was saved but could not be given back to "
                                "its owner; its owner may no longer be able to save it")
                     .arg(chemin_));
    derniereEcritureReussie_ = true;
    return true;
}

} // namespace kwintel
