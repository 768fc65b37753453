// kwintel-sim: the game's rules without a window, for level design, tests and
// replays.
#include "RenduNiveau.h"
#include "Replay.h"
#include "Sortie.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

int Usage() {
    std::cerr << "usage: kwintel-sim layouts\n"
                 "       kwintel-sim replay FILE|-\n"
                 "       kwintel-sim render LEVEL FILE.png [--seed S] [--scale 2] [--easy] [--debug]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    kwintel::SurveillerSortieStandard();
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
    return Usage();
}
