// SPDX-License-Identifier: GPL-3.0-or-later
#include "Records.h"

#include "Jeu.h"

#include <algorithm>
#include <utility>

namespace kwintel {

int Etoiles(int32_t coups, int32_t mediane) noexcept {
    if (coups <= 0) return 0;
    if (coups <= mediane) return 3;
    // Widened to 64 bits so that doubling the median cannot overflow. With a median of 10, 10
    // swaps earn three stars, 19 two and 20 one.
    if (static_cast<int64_t>(coups) < 2 * static_cast<int64_t>(mediane)) return 2;
    return 1;
}

QString TexteEtoiles(int etoiles) {
    QString texte;
    for (int i = 1; i <= 3; ++i) texte += i <= etoiles ? QChar(0x2605) : QChar(0x2606);
    return texte;
}

// Part seconds are cut, not rounded: 59999 ms reads "0:59". Minutes are padded to two digits just
// when hours precede them.
QString TexteDuree(int32_t tempsMs) {
    const int32_t secondes = tempsMs / 1000;
    const int32_t h = secondes / 3600;
    const int32_t m = secondes / 60 % 60;
    const int32_t s = secondes % 60;
    const QLatin1Char zero('0');
    if (h > 0) return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, zero).arg(s, 2, 10, zero);
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, zero);
}

// ---- The table ------------------------------------------------------------------

namespace {

// Guards the table accesses at niveau - 1.
bool NiveauValide(int32_t niveau) { return niveau >= 1 && niveau <= NbNiveaux; }

} // namespace

void Records::Definir(int32_t niveau, Record record) {
    if (!NiveauValide(niveau)) return;
    // A bad swap count empties the time as well; a bad time alone leaves the count standing.
    if (!CoupsRecordValide(record.Coups)) record = {};
    if (!TempsRecordValide(record.TempsMs)) record.TempsMs = 0;
    records_[static_cast<std::size_t>(niveau - 1)] = record;
}

void Records::Charger(const Reglages& reglages) { records_ = reglages.LireRecords(); }

Record Records::De(int32_t niveau) const noexcept {
    return NiveauValide(niveau) ? records_[static_cast<std::size_t>(niveau - 1)] : Record{};
}

// A refused win comes back with TempsMs at 0, which Gagne tests. Avant is copied before the table
// changes.
Victoire Records::Noter(int32_t niveau, int32_t coups, int64_t tempsMs) {
    Victoire victoire{.Niveau = niveau, .Coups = coups, .TempsMs = 0, .Avant = De(niveau)};
    if (!NiveauValide(niveau) || !CoupsRecordValide(coups)) return victoire;
    // A level won in less than a millisecond of play still took some: the
    // clock's grain, not the player, would make it 0.
    const int32_t temps = static_cast<int32_t>(std::clamp<int64_t>(tempsMs, 1, TempsRecordMaxMs));
    victoire.TempsMs = temps;
    victoire.Etoiles = Etoiles(coups, MedianeRobot(niveau));
    Record& record = records_[static_cast<std::size_t>(niveau - 1)];
    // Swaps and time are weighed apart, so a record may join two wins: 18 swaps in 70 s against 20
    // in 60 s leaves 18 and 60 s. A tie beats nothing.
    victoire.CoupsBattu = !record.Existe() || coups < record.Coups;
    victoire.TempsBattu = !TempsRecordValide(record.TempsMs) || temps < record.TempsMs;
    if (victoire.CoupsBattu) record.Coups = coups;
    if (victoire.TempsBattu) record.TempsMs = temps;
    return victoire;
}

// Searches from the top, so gaps do not matter: records on 3 and 7 give 7.
int32_t Records::DernierNiveauGagne() const noexcept {
    for (int32_t niveau = NbNiveaux; niveau >= 1; --niveau)
        if (records_[static_cast<std::size_t>(niveau - 1)].Existe()) return niveau;
    return 0;
}

// ---- Following the game --------------------------------------------------------

SuiviRecords::SuiviRecords(Jeu& jeu, Records& records, std::function<int64_t()> horloge,
                           std::function<void(const Victoire&)> victoire)
    : jeu_(jeu), records_(records), horloge_(std::move(horloge)), victoire_(std::move(victoire)) {
    jeu_.AjouterEcouteur(*this);
}

SuiviRecords::~SuiviRecords() { jeu_.RetirerEcouteur(*this); }

void SuiviRecords::NiveauDemarre(const Avancement& avancement) {
    niveau_ = avancement.Niveau;
    coups_ = 0;
    aide_ = false;
    derniere_ = {};
    debut_ = horloge_();
}

void SuiviRecords::Reprendre(int32_t niveau, int32_t coups, int64_t tempsMs, bool aide) {
    niveau_ = niveau;
    coups_ = coups;
    aide_ = aide;
    derniere_ = {};
    // The start is set back by the time already played: at clock 100000 with 30000 ms played it is
    // 70000, and differences go on from 30000.
    debut_ = horloge_() - tempsMs;
}

void SuiviRecords::RotationDemarree(Joueur auteur) {
    // Kept because a refusal does not say whose swap it was.
    dernier_ = auteur;
    if (auteur == Joueur::Robot)
        aide_ = true;
    else
        ++coups_;
}

void SuiviRecords::RotationRefusee() {
    // Takes back the player's count only. A refused swap of the robot's still leaves the level
    // marked as helped.
    if (dernier_ == Joueur::Humain && coups_ > 0) --coups_;
}

void SuiviRecords::NiveauGagne(int32_t niveau) { Gagne(niveau); }

// This event carries no level number, so the last one is supplied.
void SuiviRecords::DernierNiveauGagne() { Gagne(NbNiveaux); }

void SuiviRecords::Gagne(int32_t niveau) {
    // Once per start: the cleared board may still be played (after the last
    // level), and that play weighs nothing.
    const bool compte = niveau_ == niveau && !aide_;
    // Cleared even when the win does not count, so a second win event finds no level to match and
    // TempsJoue gives 0.
    niveau_ = 0;
    if (!compte) return;
    derniere_ = records_.Noter(niveau, coups_, horloge_() - debut_);
    // Noter refused the win but still filled in its level; emptying it makes DerniereVictoire
    // return null.
    if (derniere_.TempsMs == 0) {
        derniere_ = {};
        return;
    }
    if (victoire_) victoire_(derniere_);
}

} // namespace kwintel
