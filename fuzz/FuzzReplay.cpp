// The replay runner on any text. Its contract: status 0, or status 2 with a
// message naming a line; never a crash, a hang or a sanitizer report. A run is
// bounded in virtual time and in events, so a long but finite scenario
// (advance 2000000000 with the robot on) ends as an error rather than looking
// like a hang.
#include "Replay.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>

namespace {

constexpr int64_t TempsMax = 2 * 3'600'000; // two hours of play
constexpr uint64_t EvenementsMax = 50'000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    std::istringstream scenario(std::string(reinterpret_cast<const char*>(donnees), taille));
    std::ostringstream sortie, erreurs;
    const int statut =
        kwintel::JouerScenarioBorne(scenario, sortie, erreurs, TempsMax, EvenementsMax);
    static const std::regex ligne("kwintel-sim: line [0-9]+: [^\n]+\n");
    const bool conforme = (statut == 0 && erreurs.str().empty()) ||
                          (statut == 2 && std::regex_match(erreurs.str(), ligne));
    if (!conforme) {
        std::fprintf(stderr, "status %d, stderr:\n%s", statut, erreurs.str().c_str());
        std::abort();
    }
    return 0;
}
