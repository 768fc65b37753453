// SPDX-License-Identifier: GPL-3.0-or-later
#include "Coup.h"

#include <charconv>
#include <ostream>

namespace kwintel {

namespace {

// Writes a number's decimal digits into a small buffer and returns their view.
struct Chiffres {
    char texte[12];
    std::string_view vue;
    explicit Chiffres(int32_t n) noexcept {
        const auto fin = std::to_chars(texte, texte + sizeof texte, n).ptr;
        vue = std::string_view(texte, static_cast<std::size_t>(fin - texte));
    }
};

// Rank of a character of the text form: "-" stays with the separators, below
// the digits.
int Rang(char c) noexcept { return c >= '0' && c <= '9' ? 100 + (c - '0') : 0; }

// Numerals compared as text in that ranking; a proper prefix comes first,
// because in the whole text a separator follows it.
int ComparerNumeraux(int32_t a, int32_t b) noexcept {
    if (a == b) return 0;
    const Chiffres ta(a), tb(b);
    const std::size_t n = ta.vue.size() < tb.vue.size() ? ta.vue.size() : tb.vue.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int ra = Rang(ta.vue[i]), rb = Rang(tb.vue[i]);
        if (ra != rb) return ra < rb ? -1 : 1;
    }
    return ta.vue.size() < tb.vue.size() ? -1 : 1;
}

} // namespace

std::string Coup::Texte() const {
    std::string texte;
    texte.reserve(16);
    texte += Chiffres(Colonne).vue;
    texte += '/';
    texte += Chiffres(Ligne).vue;
    texte += '\\';
    texte += static_cast<char>(Direction);
    texte += ':';
    texte += Chiffres(Score).vue;
    return texte;
}

bool CoupAvant(const Coup& a, const Coup& b) noexcept {
    if (const int c = ComparerNumeraux(a.Colonne, b.Colonne)) return c < 0;
    if (const int c = ComparerNumeraux(a.Ligne, b.Ligne)) return c < 0;
    if (a.Direction != b.Direction) return a.Direction == Coup::H;
    return ComparerNumeraux(a.Score, b.Score) < 0;
}

std::ostream& operator<<(std::ostream& sortie, const Coup& coup) { return sortie << coup.Texte(); }

} // namespace kwintel
