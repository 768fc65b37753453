// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs replay scenarios in-process and reads back their state blocks, so tests
// can look at the lines that show a behaviour.

#include <map>
#include <string>
#include <vector>

namespace kwintel::test {

struct Bloc {
    std::map<std::string, std::string> champs; // t, niveau, combo, rot, sup, selection, ...
    std::string titre;
    std::string pacing;
    std::vector<std::string> plateau; // 13 rows as printed
    std::vector<std::string> coups;
    std::string sons;
    std::string messages;
    std::string controles;

    const std::string& operator[](const std::string& cle) const;
    // One cell's code as printed.
    int Case(int colonne, int ligne) const;
};

struct Resultat {
    int statut = 0;
    std::string sortie;
    std::string erreurs;
    std::vector<Bloc> blocs;
};

Resultat Rejouer(const std::string& scenario);

} // namespace kwintel::test
