// The move text readers on any text, and the move list's order: each reader
// takes whatever it is given, and CoupAvant stays a strict order.
#include "Coup.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    // Two moves: the text cut at its first newline.
    const std::size_t coupure = std::min(texte.find('\n'), texte.size());
    const std::string_view a = texte.substr(0, coupure);
    const std::string_view b = texte.substr(std::min(coupure + 1, texte.size()));
    for (const std::string_view coup : {a, b}) {
        // Read and kept, so that nothing is optimised away.
        volatile int64_t lus[] = {kwintel::ColonneOrigine(coup),
                                  kwintel::LigneOrigine(coup),
                                  kwintel::ScoreCoup(coup),
                                  kwintel::ColonneDestination(coup),
                                  kwintel::LigneDestination(coup),
                                  static_cast<int64_t>(kwintel::SensCoup(coup).size()),
                                  static_cast<int64_t>(kwintel::CleCoup(coup).size())};
        (void)lus;
        if (kwintel::CoupAvant(coup, coup)) std::abort();
    }
    if (kwintel::CoupAvant(a, b) && kwintel::CoupAvant(b, a)) std::abort();
    return 0;
}
