// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Evenements.h"
#include "Niveaux.h"
#include "Reglages.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

namespace kwintel {

class Jeu;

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

// The records of the 31 levels, as the player's settings keep them
// (Reglages: which stored values are trusted, how a save merges them).
class Records {
public:
    // What the settings hold; an invalid or missing value leaves that half
    // of the level's record empty (a time without swaps is no record at all).
    void Charger(const Reglages& reglages);
    // Every level's record, for a save.
    const TableRecords& Table() const noexcept { return records_; }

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

private:
    TableRecords records_{};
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
    // Whether the level under way may still set a record (not once won).
    bool NiveauEnCompte() const noexcept { return niveau_ > 0; }
    // The level's play time so far on the play clock (ms); 0 when no level
    // that could set a record is under way.
    int64_t TempsJoue() const {
        return niveau_ > 0 ? std::max<int64_t>(0, horloge_() - debut_) : 0;
    }
    // The level of a saved game taken back (Jeu::Restaurer): it counts on from
    // the swaps, play time and help it had, as if it had never stopped.
    void Reprendre(int32_t niveau, int32_t coups, int64_t tempsMs, bool aide);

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
