// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QSettings;

#include <cstdint>
#include <map>
#include <memory>

namespace kwintel {

// The four settings that carry the game from one run to the next, in the
// player's own INI file ($XDG_CONFIG_HOME/Kwintel/Kwintel.conf, ~/.config by
// default; the registry key on Windows), values at the top level.
//
// The file is read once, when the store is made, and written once for each
// Enregistrer: a large file (other programs' keys, years of them) costs one
// read at start and one write per save, never one per value. Reading asks
// the copy in memory and changes nothing; EcrireEntier changes that copy,
// and Enregistrer puts it on disk, with every other key the file held.
//
// A value counts as read only when its text is a plain decimal that fits in
// 32 bits; anything else (missing, text, a list, a number too large) reads as
// the default, which the next save writes in its place.
//
// A file that cannot be read or written (read-only home, no space, a corrupt
// file) never stops the game: reads give the default, saves fail, and the
// player's file is never left half-written (the file is replaced
// atomically, or not at all). The first failure of a run says so in one line
// on stderr.
//
// Only a regular file (links followed) is ever opened: a device, a FIFO, a
// socket or a folder in its place is left untouched, the game runs on the
// defaults and one line on stderr says why. The lock other writers take
// (the file's name with ".lock") is waited for a second at most; past that
// the save fails, and later saves of the run no longer wait.
//
// A file replaced by someone else than its owner (the game run once as root
// with the player's HOME) is given back its owner and mode, so the player's
// next run can still read and save it.
class Registre {
public:
    // The player's file, where the platform keeps per-user settings.
    Registre();
    // Another file: for tests and tools.
    explicit Registre(QString chemin);
    ~Registre();
    Registre(Registre&&) noexcept;
    Registre& operator=(Registre&&) noexcept;

    // The stored value, or `defaut` when there is none that reads as an
    // integer. Nothing is written.
    int32_t LireEntier(const QString& nom, int32_t defaut) const;
    // Any stored integer but 0 reads as true.
    bool LireBooleen(const QString& nom, bool defaut) const;

    // The value the next Enregistrer writes (a boolean as 0 or 1); reads see
    // it at once.
    void EcrireEntier(const QString& nom, int32_t valeur);
    void EcrireBooleen(const QString& nom, bool valeur);

    // Writes the file, whole, with the values set so far and every other key
    // it held. True when it reached the disk.
    bool Enregistrer();

    const QString& Chemin() const noexcept { return chemin_; }

    // Whether the last Enregistrer reached the disk (true before any).
    bool DerniereEcritureReussie() const noexcept { return derniereEcritureReussie_; }

private:
    // Whether the writers' lock is free now, waiting a second at most.
    bool VerrouLibre();
    // One line on stderr, the first time something goes wrong in a run.
    void Signaler(const QString& texte);

    QString chemin_;
    std::unique_ptr<QSettings> reglages_; // as read at start; null when the file may not be opened
    std::map<QString, int32_t> ecrits_;   // the values set for the next save
    bool derniereEcritureReussie_ = true;
    bool signale_ = false;
    bool verrouBloque_ = false;
};

// Where the player's settings file lives on this platform.
QString CheminReglages();

// Whether a stored text is a 32-bit integer as the store understands it: an
// optional minus sign and decimal digits, nothing else, within range.
bool LireEntierStocke(const QString& texte, int32_t& valeur);

} // namespace kwintel
