// kwintel-sim: the game's rules without a window, for level design, tests and
// replays.
#include "Replay.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

int Usage() {
    std::cerr << "usage: kwintel-sim layouts\n"
                 "       kwintel-sim replay FILE|-\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string commande = argv[1];
    if (commande == "layouts" && argc == 2) {
        kwintel::ImprimerNiveaux(std::cout);
        return 0;
    }
    if (commande == "replay" && argc == 3) {
        const std::string chemin = argv[2];
        if (chemin == "-") return kwintel::JouerScenario(std::cin, std::cout, std::cerr);
        std::ifstream fichier(chemin);
        if (!fichier) {
            std::cerr << "kwintel-sim: cannot read " << chemin << '\n';
            return 2;
        }
        return kwintel::JouerScenario(fichier, std::cout, std::cerr);
    }
    return Usage();
}
