// SPDX-License-Identifier: GPL-3.0-or-later
#include "Nombre.h"

#include <charconv>

namespace kwintel {

// Checks the spelling by hand, then leaves conversion and overflow to from_chars, with the bounds
// applied last.
std::optional<int64_t> LireEntier(std::string_view texte, int64_t min, int64_t max) noexcept {
    const std::size_t debut = !texte.empty() && texte[0] == '-' ? 1 : 0;
    // Catches both "" (0 == 0) and a lone "-" (1 == 1).
    if (texte.size() == debut) return std::nullopt;
    for (std::size_t i = debut; i < texte.size(); ++i)
        if (texte[i] < '0' || texte[i] > '9') return std::nullopt;
    int64_t valeur = 0;
    const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    // 9223372036854775808 passes the digit check but fails here as out of range.
    if (ec != std::errc{} || fin != texte.data() + texte.size()) return std::nullopt;
    if (valeur < min || valeur > max) return std::nullopt;
    return valeur;
}

} // namespace kwintel
