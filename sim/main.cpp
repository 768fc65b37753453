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
#include <string>

namespace {

constexpr const char* TexteUsage =
    "usage: kwintel-sim layouts\n"
    "       kwintel-sim replay FILE|-\n"
    "       kwintel-sim render LEVEL FILE.png [--seed S] [--scale 2] [--easy] [--debug]\n"
    "       kwintel-sim analyze [--levels LIST] [--games N] [--seed S] [--max-swaps M]\n"
    "                           [--jobs J] [--csv FILE] [--svg FILE]\n";

int Usage() {
    std::cerr << TexteUsage;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    kwintel::SurveillerSortieStandard();
    if (const auto statut = kwintel::RepondreOptionsSim(argc, argv, TexteUsage)) return *statut;
    if (argc < 2) return Usage();
    const std::string commande = argv[1];
    if (commande == "layouts" && argc == 2) {
        kwintel::ImprimerNiveaux(std::cout);
        return 0;
    }
    if (commande == "replay" && argc == 3) {
        const std::string chemin = argv[2];
        if (chemin == "-")
            return kwintel::JouerScenario(std::cin, std::cout, std::cerr, "standard input");
        std::ifstream fichier(chemin);
        if (!fichier) {
            std::cerr << "kwintel-sim: cannot read " << chemin << '\n';
            return 2;
        }
        return kwintel::JouerScenario(fichier, std::cout, std::cerr, chemin);
    }
    if (commande == "render") return kwintel::RendreNiveauCommande(argc - 2, argv + 2, std::cerr);
    if (commande == "analyze")
        return kwintel::AnalyseCommande(argc - 2, argv + 2, std::cout, std::cerr,
                                        kwintel::PeindreGraphique);
    return Usage();
}
