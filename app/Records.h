// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Evenements.h"
#include "Niveaux.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace kwintel {

class Jeu;
class Registre;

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

// Stars for a level won in `coups` swaps, against the robot's median for it
// (`mediane`, MedianeRobot): three at or under the median, two under twice
// it, one otherwise; 0 for no win (coups <= 0).
int Etoiles(int32_t coups, int32_t mediane) noexcept;

// "★★☆": as many full stars as earned out of three.
QString TexteEtoiles(int etoiles);

// Play time as the player reads it: "0:42", "12:05", "1:02:03".
QString TexteDuree(int32_t tempsMs);

// A level won, weighed against the record it had.
struct Victoire {
    int32_t Niveau = 0;
    int32_t Coups = 0;
    int32_t TempsMs = 0;
    Record Avant;            // the level's record before this win
    bool CoupsBattu = false; // fewer swaps than the record (or the first win)
    bool TempsBattu = false; // a shorter time (or the first win)
    int Etoiles = 0;         // for this win's swaps
    bool Premiere() const noexcept { return !Avant.Existe(); }
};

// The records of the 31 levels, as the settings store keeps them: two values
// a level, "Record_07_Coups" and "Record_07_Temps" (milliseconds), beside
// the other settings and read only when valid.
class Records {
public:
    // What the store holds; an invalid or missing value leaves that half of
    // the level's record empty (a time without swaps is no record at all).
    void Charger(const Registre& registre);
    // Sets every record held for the next save of `registre`. A save keeps,
    // value by value, the better of the file's (another window's) and ours.
    void Ecrire(Registre& registre) const;

    // The level's record; an empty one outside 1 .. 31.
    Record De(int32_t niveau) const noexcept;
    // Weighs a win and keeps whatever it beats. A win outside 1 .. 31, or
    // with a count or a time a record cannot hold, changes nothing.
    Victoire Noter(int32_t niveau, int32_t coups, int64_t tempsMs);
    // Sets a level's record as it stands (tests, tools); invalid halves are
    // dropped as Charger drops them.
    void Definir(int32_t niveau, Record record);

    // The highest level with a record, 0 for none.
    int32_t DernierNiveauGagne() const noexcept;

    static QString CleCoups(int32_t niveau);
    static QString CleTemps(int32_t niveau);

private:
    std::array<Record, NbNiveaux> records_{};
};

// Follows the game and notes the levels the player wins by their own play.
// A level counts from the moment it can be played (NiveauDemarre) to its
// win; every swap the player starts counts, a refused one excepted (it is
// played back: the board is as it was). One swap of the robot's and the
// level sets no record, whoever finishes it. The hint is no robot: it plays
// nothing, the player still has to find the swap on the board.
//
// `horloge` gives the play clock in milliseconds: only its differences
// matter. The window's stands still while a dialog is open over the game.
// `victoire` hears of each level won without help, after the records have
// taken it, and before the window's banner is made (add this listener
// first).
//
// Registered with the game for its whole life; destroy it before the game.
class SuiviRecords : public EcouteurJeu {
public:
    SuiviRecords(Jeu& jeu, Records& records, std::function<int64_t()> horloge,
                 std::function<void(const Victoire&)> victoire = {});
    ~SuiviRecords() override;
    SuiviRecords(const SuiviRecords&) = delete;
    SuiviRecords& operator=(const SuiviRecords&) = delete;

    void NiveauDemarre(const Avancement& avancement) override;
    void RotationDemarree(Joueur auteur) override;
    void RotationRefusee() override;
    void NiveauGagne(int32_t niveau) override;
    void DernierNiveauGagne() override;

    // The last win weighed, until the next level starts: the banner's text.
    const Victoire* DerniereVictoire() const noexcept {
        return derniere_.Niveau > 0 ? &derniere_ : nullptr;
    }
    // Swaps the player made on the level so far.
    int32_t CoupsJoues() const noexcept { return coups_; }
    bool AideDuRobot() const noexcept { return aide_; }

private:
    void Gagne(int32_t niveau);

    Jeu& jeu_;
    Records& records_;
    std::function<int64_t()> horloge_;
    std::function<void(const Victoire&)> victoire_;
    int32_t niveau_ = 0; // 0: no level under way that could set a record
    int32_t coups_ = 0;
    int64_t debut_ = 0;
    bool aide_ = false;
    Joueur dernier_ = Joueur::Humain;
    Victoire derniere_;
};

} // namespace kwintel
