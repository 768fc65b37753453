// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kwintel {

// Why a save failed.
enum class CauseEchec {
    Aucune,
    Ecriture,      // the file could not be written: full disk, no right, not a file, ...
    BoucleDeLiens, // in the file's place, links that lead round to each other
};

// The settings that carry the game from one run to the next, in the player's
// own INI file ($XDG_CONFIG_HOME/Kwintel/Kwintel.conf, ~/.config by default;
// the registry key on Windows), values at the top level under [General], so
// QSettings reads them too.
//
// The file is the player's as much as the game's: other programs, or the
// player's own hand, may have put anything in it. So the store reads it line
// by line, each line on its own (a quote left open or a line ending in "\"
// never swallows the next one), and a save changes only the game's own
// lines, "name=number" at the top level; every other line (comments, text
// after ";", lines without "=", other sections, keys it does not know) is
// kept byte for byte, and a missing value gets a line of its own under the
// [General] header.
//
// A value counts as read only when its text is a plain decimal that fits in
// 32 bits; anything else (missing, text, a number too large) reads as the
// default, which the next save writes in its place.
//
// Several games may share the file (two windows, two runs). A save takes the
// writers' lock (the file's name with ".lock", as QSettings takes it), reads
// the file again and writes only the values this store changed since it read
// or last wrote them: an idle window closed last does not undo another's
// progress. A lock left empty by a writer killed as it made it is stale; one
// held is waited for a second at most, and later saves of the run no longer
// wait.
//
// What the store writes is written whole or not at all: a new file beside the
// old one, renamed onto it, with the old one's owner and mode. A file that
// cannot be read or written (read-only home, no space) never stops the game:
// reads give the default, saves fail, and the first failure of a run says so
// in one line on stderr.
//
// Only a regular file is ever opened (links followed): a device, a FIFO, a
// socket or a folder in its place is left untouched, the game runs on the
// defaults and one line on stderr says why. Run as root, the store follows
// no link at all and touches no file that another user could redirect (one
// in a folder, or under a folder, that another user owns or may write): it
// leaves such a file alone and says so, since root's HOME may well be a
// player's.
//
// Paths are the system's bytes from the environment to every file opened
// (the settings, the lock, the temporary file): a home whose name is not
// UTF-8 is the one read and written.
//
// A file its owner made read-only is not replaced, even where the folder
// would allow it: the save fails as any failed save does. A loop of links in
// the file's place is left as it is, and named as such.
class Registre {
public:
    // The player's file, where the platform keeps per-user settings.
    Registre();
    // Another file: for tests and tools. The text form is for paths that
    // are text (UTF-8 on Unix).
    explicit Registre(std::filesystem::path chemin);
    explicit Registre(const QString& chemin);
    ~Registre();
    Registre(Registre&&) noexcept;
    Registre& operator=(Registre&&) noexcept;

    // The stored value, or `defaut` when there is none that reads as an
    // integer. Nothing is written.
    int32_t LireEntier(const QString& nom, int32_t defaut) const;
    // Any stored integer but 0 reads as true.
    bool LireBooleen(const QString& nom, bool defaut) const;

    // The value the next Enregistrer writes (a boolean as 0 or 1), should it
    // differ from what this store read or last wrote; reads see it at once.
    void EcrireEntier(const QString& nom, int32_t valeur);
    void EcrireBooleen(const QString& nom, bool valeur);

    // A value that several games may improve at once (a best score): the
    // next Enregistrer writes whichever of the file's value then and
    // `valeur` `meilleur` prefers, and reads see that one from then on.
    // `meilleur(fichier, ici)` returns the value to keep; it is asked only
    // when the file holds an integer under that name.
    using Preference = int32_t (*)(int32_t fichier, int32_t ici);
    void EcrireMeilleur(const QString& nom, int32_t valeur, Preference meilleur);

    // Puts the values this store changed into the file as it stands now, every
    // other line kept. True when the file holds them (also when nothing had to
    // be written).
    bool Enregistrer();

    const std::filesystem::path& Chemin() const noexcept { return chemin_; }

    // Whether the last Enregistrer reached the disk (true before any).
    bool DerniereEcritureReussie() const noexcept { return derniereEcritureReussie_; }
    // Why it did not: what the player is told depends on it.
    CauseEchec DerniereCauseEchec() const noexcept { return derniereCause_; }

private:
    // One line on stderr, the first time something goes wrong in a run;
    // "%1" in `texte` stands for the file.
    void Signaler(const QString& texte);
    void SignalerBoucle();
    bool EnregistrerNatif();
    // For a value set by EcrireMeilleur: `valeur` becomes the preferred of
    // itself and what the file holds (`stocke`: the file holds an integer).
    void Departager(const QString& nom, int32_t& valeur, bool stocke, int32_t dansLeFichier);

    std::filesystem::path chemin_;
    bool utilisable_ = false; // the file may be read and written
    CauseEchec causeInutilisable_ = CauseEchec::Ecriture;
    CauseEchec derniereCause_ = CauseEchec::Aucune;
    std::map<QString, int32_t> lus_;            // the values the file held when read
    std::map<QString, int32_t> connus_;         // what this store last read or wrote of each
    std::map<QString, int32_t> ecrits_;         // the values set for the next save
    std::map<QString, Preference> preferences_; // of the values EcrireMeilleur set
    bool derniereEcritureReussie_ = true;
    bool signale_ = false;
    bool verrouBloque_ = false;
};

// Where the player's settings file lives on this platform (empty where the
// settings live in the registry).
std::filesystem::path CheminReglages();

// Where the game in progress is kept for the next start: the player's state
// folder ($XDG_STATE_HOME/Kwintel/partie.txt, ~/.local/state by default).
std::filesystem::path CheminPartieEnCours();

// A file of the game's own besides the settings (the game in progress),
// kept under the same rules as the settings file: only a regular file is
// read or written, and never, as root, through a link or where another user
// could redirect it; a write is whole or not at all (a new file renamed onto
// the old one). Paths are the system's bytes.
struct LectureFichierJeu {
    enum Issue { Lu, Absent, Refuse };
    Issue issue = Absent;
    std::string pourquoi;  // Refuse: why, in a few words
    bool tropLong = false; // Lu: longer than asked for, and not kept
};
// Reads the whole file into `contenu`, up to `max` bytes.
LectureFichierJeu LireFichierJeu(const std::filesystem::path& chemin, std::string& contenu,
                                 std::size_t max);
// Replaces the file with `contenu`; false, with `pourquoi`, when it could not.
bool EcrireFichierJeu(const std::filesystem::path& chemin, std::string_view contenu,
                      std::string& pourquoi);
// Removes the file; true when none is left (or none was there).
bool SupprimerFichierJeu(const std::filesystem::path& chemin);
// Renames the file beside itself with ".mis-de-cote" added, replacing an
// earlier one: a file the game cannot read is kept for whoever looks.
bool MettreDeCoteFichierJeu(const std::filesystem::path& chemin);

// Whether a stored text is a 32-bit integer as the store understands it: an
// optional minus sign and decimal digits, nothing else, within range.
bool LireEntierStocke(const QString& texte, int32_t& valeur);

// The game's values in the text of a settings file, each line on its own,
// and the same text with values set, every other line kept byte for byte.
// The store's reader and writer, apart from any file.
class TexteReglages {
public:
    explicit TexteReglages(const QByteArray& contenu);

    // The value of a top-level key, when its last line reads as an integer.
    bool Valeur(const QByteArray& cle, int32_t& valeur) const;
    // Every top-level key whose value reads as an integer.
    std::map<QByteArray, int32_t> Valeurs() const;
    // Sets every top-level line of the key to `valeur`, or adds one under the
    // [General] header (made at the top of the text when there is none).
    void Poser(const QByteArray& cle, int32_t valeur);
    QByteArray Contenu() const;

private:
    struct Ligne {
        QByteArray texte;           // as in the file, its end of line included
        bool haut = false;          // at the top level, as QSettings reads it
        bool section = false;       // a section's header, [General] or another
        bool entete = false;        // a [General] header
        QByteArray cle;             // of a key line at the top level
        qsizetype debutValeur = -1; // where its value's text starts and ends
        qsizetype finValeur = -1;
    };
    // `debutFichier`: the file's first line, where QSettings passes over a
    // byte order mark before a section.
    static Ligne Analyser(QByteArray texte, bool& haut, bool debutFichier);
    // Whether two lines say the same to QSettings: the same section, or the
    // same top-level key.
    static bool MemeSens(const Ligne& a, const Ligne& b);

    std::vector<Ligne> lignes_; // the file's first line keeps its byte order mark
};

} // namespace kwintel
