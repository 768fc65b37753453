// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Niveaux.h"
#include "Registre.h"

#include <array>
#include <cstdint>

namespace kwintel {

// A level's best by the player's own play: the fewest swaps and the shortest
// play time, each from whichever win gave it. 0 swaps: no record yet.
struct Record {
    int32_t Coups = 0;
    int32_t TempsMs = 0;

    bool Existe() const noexcept { return Coups > 0; }
    bool operator==(const Record&) const = default;
};

// What a stored record may hold; anything outside (0, negative, absurdly
// large: a file edited by hand or damaged) is not trusted and reads as no
// record.
inline constexpr int32_t CoupsRecordMax = 99'999;
inline constexpr int32_t TempsRecordMaxMs = 100 * 3'600'000; // 100 hours
bool CoupsRecordValide(int32_t coups) noexcept;
bool TempsRecordValide(int32_t tempsMs) noexcept;

// The records of the 31 levels, level 1 first.
using TableRecords = std::array<Record, NbNiveaux>;

// The board's size in the window, stored as its percentage of the first
// version's 760 x 520: Normale is that board, the others the same board
// enlarged. Full screen is no size of its own: it lasts for the run.
enum class TaillePlateau : int32_t { Normale = 100, Grande = 150, TresGrande = 200 };
inline constexpr std::array<TaillePlateau, 3> TaillesPlateau = {
    TaillePlateau::Normale, TaillePlateau::Grande, TaillePlateau::TresGrande};
// Window pixels per board pixel: 1, 1.5 or 2.
constexpr double EchelleDe(TaillePlateau taille) noexcept {
    return static_cast<int32_t>(taille) / 100.0;
}

// What a run leaves for the next one, besides the records.
struct ReglagesPartie {
    int32_t Langue = 1;
    int32_t Niveau = 1; // the level the next run starts with
    bool Facile = false;
    bool Rapide = false;
    bool Son = true;
    TaillePlateau Taille = TaillePlateau::Normale;

    bool operator==(const ReglagesPartie&) const = default;
};

// The game's settings, by what they mean: the one place that knows under
// which name each lives in the store, what a missing or unreadable one reads
// as, which stored values are trusted, and what each save writes.
//
// Reads give what the store holds (the last save's values once one is made)
// and never write: a default read reaches the file with the next save, which
// the window makes as soon as the first level starts. The values are kept as
// stored, out-of-range ones included: the language is French for 1 and
// English for any other value, and the level start turns a level outside the catalogue into
// level 1; the file keeps what the player wrote until the game writes its
// own.
//
// Two saves:
// - Sauvegarder: the whole state of the run, at each level start and at the
//   end; one write, every other line of the file kept.
// - SauvegarderRecords: the records alone, as soon as a level is won (the
//   last level has no next start to save it); the other values wait for the
//   next full save, as the player left them then.
// A record saved is merged with the file's, half by half: of two valid
// values the smaller stands, and an invalid one gives way, so another window
// saving its own records meanwhile loses nothing. A level with no record
// writes nothing.
class Reglages {
public:
    // The player's settings, where the platform keeps them.
    Reglages();
    // Those of another store: tests, tools.
    explicit Reglages(Registre registre);

    // Easy and fast mode, off by default; any stored integer but 0 is on.
    bool Facile() const;
    bool Rapide() const;
    // Sound, on unless the player switched it off.
    bool Son() const;
    // 1 French, any other value English; `parDefaut` (the system's language)
    // when none is stored.
    int32_t Langue(int32_t parDefaut) const;
    // The board's size, Normale by default and for any stored value that is
    // not one of the three sizes.
    TaillePlateau Taille() const;
    // The level the run starts with, 1 by default, as stored.
    int32_t Niveau() const;
    // A level's stored record, each half checked: swaps that cannot be true
    // leave no record at all, a time that cannot be true leaves the swaps
    // with no time. An empty record outside 1 .. 31.
    Record RecordDe(int32_t niveau) const;
    TableRecords LireRecords() const;

    // Writes `partie` and the records, merged with the file's. True when the
    // store holds them.
    bool Sauvegarder(const ReglagesPartie& partie, const TableRecords& records);
    // Writes the records only, merged with the file's.
    bool SauvegarderRecords(const TableRecords& records);
    // Why the last save failed (Aucune when it did not).
    CauseEchec CauseDernierEchec() const noexcept;

    // Whether the player's settings are stored anywhere yet: a player new to
    // the game has none until the first save.
    bool Stockes() const;

    // The store's file (empty where the settings live in the registry).
    const std::filesystem::path& Chemin() const noexcept { return registre_.Chemin(); }

private:
    void PoserRecords(const TableRecords& records);

    Registre registre_;
};

} // namespace kwintel
