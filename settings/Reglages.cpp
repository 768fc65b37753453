// SPDX-License-Identifier: GPL-3.0-or-later
#include "Reglages.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <system_error>
#include <utility>

namespace kwintel {

namespace {

// The names in the store. The level's carries the version that first stored
// it: a file of that version reads the same.
const QString CleLangue = QStringLiteral("Langue");
const QString CleNiveau = QStringLiteral("Niveau_v1-1");
const QString CleFacile = QStringLiteral("Facile");
const QString CleRapide = QStringLiteral("Rapide");
const QString CleSon = QStringLiteral("Son");
// Stored as the size's own percentage (100, 150 or 200), not as an index into TaillesPlateau, so
// reordering that array leaves stored files readable.
const QString CleTaille = QStringLiteral("TaillePlateau");

// Two values a level: "Record_07_Coups" and "Record_07_Temps" (milliseconds).
QString CleCoups(int32_t niveau) {
    // Padded with zeros to two decimal digits: level 7 gives "Record_07_Coups", level 12
    // "Record_12_Coups". Another width would look for the records already stored under names that
    // do not exist.
    return QStringLiteral("Record_%1_Coups").arg(niveau, 2, 10, QLatin1Char('0'));
}

QString CleTemps(int32_t niveau) {
    return QStringLiteral("Record_%1_Temps").arg(niveau, 2, 10, QLatin1Char('0'));
}

bool NiveauValide(int32_t niveau) { return niveau >= 1 && niveau <= NbNiveaux; }

// Between two games' records the smaller valid one stands; an invalid value
// in the file (edited by hand) gives way to ours.
int32_t MeilleursCoups(int32_t fichier, int32_t ici) {
    // The file's value is tested first, so when both are invalid `ici` comes back. File 0 and ours
    // 42 keep 42; file 30 and ours 42 keep 30.
    if (!CoupsRecordValide(fichier)) return ici;
    if (!CoupsRecordValide(ici)) return fichier;
    return std::min(fichier, ici);
}

int32_t MeilleurTemps(int32_t fichier, int32_t ici) {
    if (!TempsRecordValide(fichier)) return ici;
    if (!TempsRecordValide(ici)) return fichier;
    return std::min(fichier, ici);
}

} // namespace

bool CoupsRecordValide(int32_t coups) noexcept { return coups > 0 && coups <= CoupsRecordMax; }

bool TempsRecordValide(int32_t tempsMs) noexcept {
    return tempsMs > 0 && tempsMs <= TempsRecordMaxMs;
}

Reglages::Reglages() = default;

Reglages::Reglages(Registre registre) : registre_(std::move(registre)) {}

bool Reglages::Facile() const { return registre_.LireBooleen(CleFacile, false); }

bool Reglages::Rapide() const { return registre_.LireBooleen(CleRapide, false); }

bool Reglages::Son() const { return registre_.LireBooleen(CleSon, true); }

int32_t Reglages::Langue(int32_t parDefaut) const {
    return registre_.LireEntier(CleLangue, parDefaut);
}

TaillePlateau Reglages::Taille() const {
    // Compared as an integer with each listed size before it becomes a TaillePlateau: a stored 150
    // gives Grande, while 120 matches none and falls through to Normale, so no value outside the
    // enumeration reaches the window.
    const int32_t stockee =
        registre_.LireEntier(CleTaille, static_cast<int32_t>(TaillePlateau::Normale));
    for (TaillePlateau taille : TaillesPlateau)
        if (static_cast<int32_t>(taille) == stockee) return taille;
    return TaillePlateau::Normale;
}

int32_t Reglages::Niveau() const { return registre_.LireEntier(CleNiveau, 1); }

Record Reglages::RecordDe(int32_t niveau) const {
    if (!NiveauValide(niveau)) return {};
    // The default 0 fails both validity tests, so a missing half is treated exactly as an invalid
    // one.
    Record record{registre_.LireEntier(CleCoups(niveau), 0),
                  registre_.LireEntier(CleTemps(niveau), 0)};
    // A time without swaps is no record at all.
    if (!CoupsRecordValide(record.Coups)) return {};
    // The halves are not equal: 42 swaps with a time of -5 stay as 42 swaps and time 0, where a
    // valid time with invalid swaps was dropped just above.
    if (!TempsRecordValide(record.TempsMs)) record.TempsMs = 0;
    return record;
}

TableRecords Reglages::LireRecords() const {
    TableRecords records{};
    // Level n sits in slot n - 1; PoserRecords uses the same mapping.
    for (int32_t niveau = 1; niveau <= NbNiveaux; ++niveau)
        records[static_cast<std::size_t>(niveau - 1)] = RecordDe(niveau);
    return records;
}

// Only hands the values to the store. Nothing reaches the file until the caller's Enregistrer,
// which then settles each half against the file through the preference given here.
void Reglages::PoserRecords(const TableRecords& records) {
    for (int32_t niveau = 1; niveau <= NbNiveaux; ++niveau) {
        const Record& record = records[static_cast<std::size_t>(niveau - 1)];
        // A level never won writes nothing: the file stays as small as it was.
        if (!CoupsRecordValide(record.Coups)) continue;
        registre_.EcrireMeilleur(CleCoups(niveau), record.Coups, MeilleursCoups);
        // The time is offered apart from the swaps: a record with no valid time still improves the
        // swap count and leaves the file's time as it is.
        if (TempsRecordValide(record.TempsMs))
            registre_.EcrireMeilleur(CleTemps(niveau), record.TempsMs, MeilleurTemps);
    }
}

bool Reglages::Sauvegarder(const ReglagesPartie& partie, const TableRecords& records) {
    // Every value is set before the single Enregistrer, so the whole state goes out in one write.
    registre_.EcrireEntier(CleLangue, partie.Langue);
    registre_.EcrireEntier(CleNiveau, partie.Niveau);
    registre_.EcrireBooleen(CleFacile, partie.Facile);
    registre_.EcrireBooleen(CleRapide, partie.Rapide);
    registre_.EcrireBooleen(CleSon, partie.Son);
    registre_.EcrireEntier(CleTaille, static_cast<int32_t>(partie.Taille));
    PoserRecords(records);
    return registre_.Enregistrer();
}

bool Reglages::SauvegarderRecords(const TableRecords& records) {
    PoserRecords(records);
    return registre_.Enregistrer();
}

bool Reglages::Stockes() const {
    // With an error code, exists does not throw on a file system error: it returns false, and the
    // settings count as not stored.
    std::error_code erreur;
    return std::filesystem::exists(registre_.Chemin(), erreur);
}

CauseEchec Reglages::CauseDernierEchec() const noexcept { return registre_.DerniereCauseEchec(); }

} // namespace kwintel
