// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of numbers from outside and the move list's order, on any bytes.
// The reader is held against a second one written plainly from its contract
// (-?[0-9]+, the whole text, within the bounds), both on the input as text and
// on a number the input chooses, written out the ways a file or a command line
// may write it, so that what it accepts is reached as often as what it
// refuses. CoupAvant must be a strict weak order (irreflexive, asymmetric,
// transitive, and so is "neither before the other") that agrees with the text
// forms.
#include "Coup.h"
#include "Nombre.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Echec(const char* quoi) {
    std::fprintf(stderr, "%s\n", quoi);
    std::abort();
}

template <typename T>
T Lire(const uint8_t* octets) {
    T valeur{};
    std::memcpy(&valeur, octets, sizeof valeur);
    return valeur;
}

// The contract, read the plain way.
std::optional<int64_t> Reference(std::string_view texte, int64_t min, int64_t max) {
    const std::size_t debut = texte.starts_with('-') ? 1 : 0;
    if (texte.size() == debut) return std::nullopt;
    for (std::size_t i = debut; i < texte.size(); ++i)
        if (texte[i] < '0' || texte[i] > '9') return std::nullopt;
    int64_t valeur = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    if (erreur != std::errc{} || fin != texte.data() + texte.size()) return std::nullopt;
    if (valeur < min || valeur > max) return std::nullopt;
    return valeur;
}

void ComparerLecteurs(std::string_view texte, int64_t min, int64_t max) {
    if (kwintel::LireEntier(texte, min, max) != Reference(texte, min, max))
        Echec("the reader and its contract disagree");
}

kwintel::Coup CoupDe(const uint8_t* octets) {
    return {Lire<int32_t>(octets), Lire<int32_t>(octets + 4),
            (octets[8] & 1) ? kwintel::Coup::V : kwintel::Coup::H, Lire<int32_t>(octets + 9)};
}
constexpr std::size_t TailleCoup = 13;

constexpr int64_t Min = std::numeric_limits<int64_t>::min();
constexpr int64_t Max = std::numeric_limits<int64_t>::max();

void VerifierOrdre(const kwintel::Coup& a, const kwintel::Coup& b, const kwintel::Coup& c) {
    using kwintel::CoupAvant;
    if (CoupAvant(a, a)) Echec("a move before itself");
    const bool ab = CoupAvant(a, b), ba = CoupAvant(b, a);
    const bool bc = CoupAvant(b, c), cb = CoupAvant(c, b);
    const bool ac = CoupAvant(a, c), ca = CoupAvant(c, a);
    if (ab && ba) Echec("two moves each before the other");
    if (ab && bc && !ac) Echec("the order is not transitive");
    const bool aEgalB = !ab && !ba, bEgalC = !bc && !cb, aEgalC = !ac && !ca;
    if (aEgalB && bEgalC && !aEgalC) Echec("'neither before the other' is not transitive");
    // Neither before the other: the same move, to the character.
    if (aEgalB && a.Texte() != b.Texte()) Echec("two moves in one place with different texts");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    ComparerLecteurs(texte, Min, Max);

    // A number of the input's choosing, with bounds, written out as text.
    if (taille >= 25) {
        const auto valeur = Lire<int64_t>(donnees);
        const auto a = Lire<int64_t>(donnees + 8), b = Lire<int64_t>(donnees + 16);
        const int64_t min = std::min(a, b), max = std::max(a, b);
        const uint8_t forme = donnees[24];
        std::string ecrit = std::to_string(valeur);
        // Leading zeros, kept after the sign; "-0" for zero.
        const std::size_t signe = valeur < 0 ? 1 : 0;
        ecrit.insert(signe, std::string(forme & 3, '0'));
        if (valeur == 0 && (forme & 4)) ecrit = "-0";
        ComparerLecteurs(ecrit, min, max);
        ComparerLecteurs(ecrit, Min, Max);
        const bool dedans = valeur >= min && valeur <= max;
        if (dedans && kwintel::LireEntier(ecrit, min, max) != valeur)
            Echec("a number within its bounds is not read back");
        // The same text with what the contract forbids around it.
        if (forme & 8) ComparerLecteurs("+" + ecrit, Min, Max);
        if (forme & 16) ComparerLecteurs(ecrit + " ", Min, Max);
    }

    if (taille < 3 * TailleCoup) return 0;
    const kwintel::Coup a = CoupDe(donnees), b = CoupDe(donnees + TailleCoup),
                        c = CoupDe(donnees + 2 * TailleCoup);
    VerifierOrdre(a, b, c);
    VerifierOrdre(c, b, a);
    VerifierOrdre(b, a, c);
    return 0;
}
