// The reader of numbers from outside on any text, and the move list's order on
// any moves: the reader takes whatever it is given and what it accepts reads
// back the same once written out; CoupAvant stays a strict order that agrees
// with the text forms.
#include "Coup.h"
#include "Nombre.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

int32_t Entier(const uint8_t* octets) {
    int32_t valeur = 0;
    std::memcpy(&valeur, octets, sizeof valeur);
    return valeur;
}

kwintel::Coup CoupDe(const uint8_t* octets) {
    return {Entier(octets), Entier(octets + 4),
            (octets[8] & 1) ? kwintel::Coup::V : kwintel::Coup::H, Entier(octets + 9)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    if (const auto valeur = kwintel::LireEntier(texte)) {
        if (kwintel::LireEntier(std::to_string(*valeur)) != valeur) std::abort();
    }

    constexpr std::size_t TailleCoup = 13;
    if (taille < 2 * TailleCoup) return 0;
    const kwintel::Coup a = CoupDe(donnees), b = CoupDe(donnees + TailleCoup);
    if (kwintel::CoupAvant(a, a)) std::abort();
    const bool ab = kwintel::CoupAvant(a, b), ba = kwintel::CoupAvant(b, a);
    if (ab && ba) std::abort();
    // Neither before the other: the same move, to the character.
    if (!ab && !ba && a.Texte() != b.Texte()) std::abort();
    return 0;
}
