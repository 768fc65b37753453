// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scenario.h"

#include "Replay.h"

#include <sstream>
#include <stdexcept>

namespace kwintel::test {

namespace {

// Reads "a=1 b=2/3" pairs; a value with "/" (timers) is split into an enabled
// flag under the key and the interval under key + "_i".
void LirePaires(const std::string& ligne, std::map<std::string, std::string>& champs) {
    std::istringstream flux(ligne);
    for (std::string mot; flux >> mot;) {
        const auto egal = mot.find('=');
        // Words without "=" are skipped, not treated as errors.
        if (egal == std::string::npos) continue;
        const std::string cle = mot.substr(0, egal);
        const std::string valeur = mot.substr(egal + 1);
        const auto barre = valeur.find('/');
        // These two keep their value whole even when it holds a "/". Any other key is split:
        // "rot=1/150" gives rot = "1" and rot_i = "150".
        if (barre != std::string::npos && cle != "selection" && cle != "survol") {
            champs[cle] = valeur.substr(0, barre);
            champs[cle + "_i"] = valeur.substr(barre + 1);
        } else {
            champs[cle] = valeur;
        }
    }
}

std::string Apres(const std::string& ligne, const std::string& prefixe) {
    // Searching backwards from position 0 can match only at the very start of the line.
    if (ligne.rfind(prefixe, 0) != 0)
        throw std::runtime_error("expected '" + prefixe + "' in: " + ligne);
    return ligne.substr(prefixe.size());
}

} // namespace

const std::string& Bloc::operator[](const std::string& cle) const {
    const auto it = champs.find(cle);
    // A missing field throws, where the map's own operator would quietly add an empty one.
    if (it == champs.end()) throw std::out_of_range("no field " + cle);
    return it->second;
}

int Bloc::Case(int colonne, int ligne) const {
    // Row 1 is at index 0, and a row outside the block throws. The codes before the wanted one are
    // read and overwritten: column 3 of "10 11 12" gives 12.
    std::istringstream flux(plateau.at(ligne - 1));
    int code = 0;
    for (int c = 1; c <= colonne; ++c) flux >> code;
    return code;
}

Resultat Rejouer(const std::string& scenario) {
    std::istringstream entree(scenario);
    std::ostringstream sortie, erreurs;
    Resultat r;
    r.statut = JouerScenario(entree, sortie, erreurs);
    r.sortie = sortie.str();
    r.erreurs = erreurs.str();

    std::istringstream lignes(r.sortie);
    std::string ligne;
    // A block is 23 lines in fixed order, and only its first is read by the loop condition. Output
    // cut short or out of step throws at the next labelled line.
    while (std::getline(lignes, ligne)) {
        Bloc b;
        LirePaires(ligne, b.champs); // t= niveau= ...
        std::getline(lignes, ligne);
        LirePaires(Apres(ligne, "timers: "), b.champs);
        std::getline(lignes, ligne);
        b.pacing = Apres(ligne, "pacing: ");
        std::getline(lignes, ligne);
        b.titre = Apres(ligne, "title: ");
        std::getline(lignes, ligne);
        LirePaires(ligne, b.champs); // selection= survol= ...
        std::getline(lignes, ligne);
        // Called only for its check; the rows start on the next line.
        Apres(ligne, "board:");
        for (int i = 0; i < 13; ++i) {
            std::getline(lignes, ligne);
            b.plateau.push_back(ligne);
        }
        std::getline(lignes, ligne);
        std::istringstream coups(Apres(ligne, "moves: "));
        // A lone "-" stands for no moves and leaves the list empty.
        for (std::string coup; coups >> coup;)
            if (coup != "-") b.coups.push_back(coup);
        std::getline(lignes, ligne);
        b.sons = Apres(ligne, "sounds: ");
        std::getline(lignes, ligne);
        b.messages = Apres(ligne, "messages: ");
        std::getline(lignes, ligne);
        b.controles = Apres(ligne, "controles: ");
        r.blocs.push_back(std::move(b));
    }
    return r;
}

} // namespace kwintel::test
