// SPDX-License-Identifier: GPL-3.0-or-later
#include "Textes.h"

namespace kwintel {

std::string TitreFenetre(int32_t langue, int32_t niveau) {
    // The parentheses make the choice of prefix happen before the concatenation; to_string
    // supplies the std::string that lets + join the literals.
    return (langue == 1 ? "Kwintel [niveau " : "Kwintel [level ") + std::to_string(niveau) + "]";
}

// Returns a string literal, which lives as long as the program: callers must not free it.
const char* MessagePlusDeCoups(int32_t langue) noexcept {
    return langue == 1 ? "Il n'y a plus de mouvements possibles." : "There are no more movements.";
}

const char* MessageFinDuJeu(int32_t langue) noexcept {
    return langue == 1 ? "Bravo ! Cette fois-ci, c'est vraiment fini !"
                       : "Well done ! This time, it's really over !";
}

} // namespace kwintel
