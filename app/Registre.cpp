#include "Registre.h"

#include "Nombre.h"

#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include <limits>
#include <memory>
#include <utility>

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
    case QMetaType::QString:
        return LireEntierStocke(valeur.toString(), resultat);
    case QMetaType::Int:
    case QMetaType::UInt: // a registry double word
        resultat = static_cast<int32_t>(valeur.toUInt());
        return true;
    default:
        return false;
    }
}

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

int32_t Registre::LireEntier(const QString& nom, int32_t defaut) const {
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
    Ecrire(*Ouvrir(chemin_), nom, valeur);
}

void Registre::EcrireBooleen(const QString& nom, bool valeur) const {
    Ecrire(*Ouvrir(chemin_), nom, valeur ? 1 : 0);
}

void Registre::Ecrire(QSettings& reglages, const QString& nom, int32_t valeur) const {
    reglages.setValue(nom, valeur);
    reglages.sync();
    derniereEcritureReussie_ = reglages.status() == QSettings::NoError;
}

} // namespace kwintel
