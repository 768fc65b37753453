#pragma once

#include <QString>

class QSettings;

#include <cstdint>

namespace kwintel {

// The four settings that carry the game from one run to the next, in the
// player's own INI file ($XDG_CONFIG_HOME/Kwintel/Kwintel.conf, ~/.config by
// default; the registry key on Windows), values at the top level.
//
// Every call opens the file, does its one read or write and closes it again:
// nothing is cached, so what is on disk is always the truth. A value counts as
// read only when its text is a plain decimal that fits in 32 bits; anything
// else (missing, text, a list, a number too large) is replaced by the default,
// written back at once.
//
// A file that cannot be read or written (read-only home, no space, a corrupt
// file) never stops the game: reads give the default, writes are dropped, and
// the player's file is never left half-written (the file is replaced
// atomically, or not at all).
//
// Only a regular file (links followed) is ever opened: a device, a FIFO, a
// socket or a folder in its place is left untouched, the game runs on the
// defaults and one line on stderr says why. The lock other writers take
// (the file's name with ".lock") is waited for a second at most; past that
// the value is not saved, and later writes of the run no longer wait.
class Registre {
public:
    // The player's file, where the platform keeps per-user settings.
    Registre();
    // Another file: for tests and tools.
    explicit Registre(QString chemin);

    int32_t LireEntier(const QString& nom, int32_t defaut) const;
    bool LireBooleen(const QString& nom, bool defaut) const;
    void EcrireEntier(const QString& nom, int32_t valeur) const;
    void EcrireBooleen(const QString& nom, bool valeur) const;

    const QString& Chemin() const noexcept { return chemin_; }

    // Whether the last write reached the disk; a failed write is otherwise
    // silent.
    bool DerniereEcritureReussie() const noexcept { return derniereEcritureReussie_; }

private:
    void Ecrire(QSettings& reglages, const QString& nom, int32_t valeur) const;
    // Whether the file may be opened at all; says why not, once.
    bool Utilisable() const;
    // Whether the writers' lock is free now, waiting a second at most.
    bool VerrouLibre() const;

    QString chemin_;
    mutable bool derniereEcritureReussie_ = true;
    mutable bool refusSignale_ = false;
    mutable bool verrouBloque_ = false;
};

// Where the player's settings file lives on this platform.
QString CheminReglages();

// Whether a stored text is a 32-bit integer as the store understands it: an
// optional minus sign and decimal digits, nothing else, within range.
bool LireEntierStocke(const QString& texte, int32_t& valeur);

} // namespace kwintel
