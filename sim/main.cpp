// SPDX-License-Identifier: GPL-3.0-or-later
// kwintel-sim: the game's rules without a window, for level design, tests and
// replays.
#include "Analyse.h"
#include "GraphiqueNiveaux.h"
#include "LigneCommandeSim.h"
#include "RenduNiveau.h"
#include "Replay.h"
#include "Sortie.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The arguments of a command that takes no option of its own: "--" ends the
// options, anything else that starts with a dash ("-" alone is standard
// input) is refused. Nothing when refused, the message written.
std::optional<std::vector<std::string>> Positionnels(std::string_view commande, int argc,
                                                     char** argv) {
    std::vector<std::string> positionnels;
    bool finOptions = false;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!finOptions && argument == "--") {
            finOptions = true;
        } else if (!finOptions && argument.size() > 1 && argument[0] == '-') {
            kwintel::RefuserSim(commande, "Unknown option '" + argument + "'.");
            return std::nullopt;
        } else {
            positionnels.push_back(argument);
        }
    }
    return positionnels;
}

int Usage(std::string_view commande) {
    std::cerr << kwintel::UsageSim(commande);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    kwintel::SurveillerSortieStandard();
    int indice = argc;
    if (const auto statut = kwintel::RepondreOptionsSim(argc, argv, indice)) return *statut;
    if (indice >= argc) return Usage({});
    const std::string commande = argv[indice];
    // What follows the command's name.
    const int n = argc - indice - 1;
    char** arguments = argv + indice + 1;

    if (kwintel::UsageSim(commande).empty())
        return kwintel::RefuserSim({}, "Unknown command '" + commande + "'.");
    if (kwintel::DemandeAide(n, arguments)) return kwintel::AiderCommande(commande);

    if (commande == "render") return kwintel::RendreNiveauCommande(n, arguments, std::cerr);
    if (commande == "analyze")
        return kwintel::AnalyseCommande(n, arguments, std::cout, std::cerr,
                                        kwintel::PeindreGraphique);

    const auto positionnels = Positionnels(commande, n, arguments);
    if (!positionnels) return 2;
    if (commande == "layouts") {
        if (!positionnels->empty()) return Usage(commande);
        kwintel::ImprimerNiveaux(std::cout);
        return 0;
    }
    // replay
    if (positionnels->size() != 1) return Usage(commande);
    const std::string& chemin = positionnels->front();
    if (chemin == "-")
        return kwintel::JouerScenario(std::cin, std::cout, std::cerr, "standard input");
    std::ifstream fichier(chemin);
    if (!fichier) {
        std::cerr << "kwintel-sim: cannot read " << chemin << '\n';
        return 2;
    }
    return kwintel::JouerScenario(fichier, std::cout, std::cerr, chemin);
}
