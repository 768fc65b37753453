// SPDX-License-Identifier: GPL-3.0-or-later
// The replay runner on any text, with the commands that fire later (inside a
// level start's pause, between the robot's moves, during a hint) as a player
// pressing keys while the game waits would. Its contract: status 0, or status
// 2 with one message naming a line; never a crash, a hang or a sanitizer
// report; the same text gives the same output twice; and a small scenario
// never runs out of its budget while the game alone is at work, since each
// command's budget covers what it asks for plus minutes of play: running out
// means the game never came back (a wait that never ends, a robot that does
// not stop when told).
#include "Replay.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Inputs up to this size that run out of budget are findings; larger ones
// are only kept out of the corpus. The budget is reckoned per command from
// the game's own pace, and a scenario can change that pace (`faster` halves
// every interval, `fast`, f10) or stack up fired commands; the more text, the
// more such changes fit, until a long but honest scenario could outrun the
// reckoning. 2 KiB holds a whole `board` (at least 494 bytes) with a few dozen
// commands around it, every command of the language and its deferred forms,
// and is still a scenario a person reads through in a minute.
constexpr std::size_t TaillePetite = 2048;

// The budget: ten minutes of play asked for in all, and five minutes beyond
// what each command asks before the game counts as stuck. A level start, a
// turn or a hint end within seconds; the robot plays about a move a second.
// Kept this small so that a run costs at most some tens of thousands of
// events at the game's pace, which is what keeps the target fast.
const kwintel::BornesReplay Bornes{
    .demandeMax = 60'000, .marge = 60'000, .evenementsParMs = 4, .commandesDifferees = true};

struct Essai {
    kwintel::ResultatBorne resultat;
    std::string sortie, erreurs;
};

Essai Jouer(std::string_view texte) {
    std::istringstream scenario{std::string(texte)};
    std::ostringstream sortie, erreurs;
    Essai essai;
    essai.resultat = kwintel::JouerScenarioBorne(scenario, sortie, erreurs, Bornes);
    essai.sortie = std::move(sortie).str();
    essai.erreurs = std::move(erreurs).str();
    return essai;
}

// "kwintel-sim: line N: MESSAGE\n", MESSAGE on one line and not empty.
bool MessageDeLigne(std::string_view erreurs) {
    constexpr std::string_view debut = "kwintel-sim: line ";
    if (!erreurs.starts_with(debut) || !erreurs.ends_with('\n')) return false;
    std::size_t i = debut.size();
    const std::size_t chiffres = i;
    while (i < erreurs.size() && std::isdigit(static_cast<unsigned char>(erreurs[i]))) ++i;
    if (i == chiffres || erreurs.substr(i, 2) != ": ") return false;
    const std::string_view message = erreurs.substr(i + 2, erreurs.size() - i - 3);
    return !message.empty() && message.find('\n') == std::string_view::npos;
}

[[noreturn]] void Echec(const char* quoi, const Essai& essai) {
    std::fprintf(stderr, "%s: status %d, stderr:\n%s", quoi, essai.resultat.statut,
                 essai.erreurs.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    const Essai premier = Jouer(texte);
    const kwintel::ResultatBorne& r = premier.resultat;
    const bool conforme = (r.statut == 0 && premier.erreurs.empty()) ||
                          (r.statut == 2 && MessageDeLigne(premier.erreurs));
    if (!conforme) Echec("outside the contract", premier);

    const Essai second = Jouer(texte);
    if (second.resultat.statut != r.statut || second.resultat.issue != r.issue ||
        second.sortie != premier.sortie || second.erreurs != premier.erreurs)
        Echec("one scenario, two outputs", premier);

    if (r.issue == kwintel::IssueBornee::Epuisee) {
        // The robot plays until it is stopped, and fired commands bring time
        // of their own: neither says the game is stuck.
        if (taille <= TaillePetite && !r.robotEnMarche && !r.differeeExecutee)
            Echec("the game never came back within its budget", premier);
        return -1;
    }
    // Runs cut short for asking too much teach nothing worth keeping.
    return r.issue == kwintel::IssueBornee::Demesure ? -1 : 0;
}
