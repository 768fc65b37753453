#include "Coup.h"

#include <charconv>

namespace kwintel {

namespace {

int Nombre(std::string_view texte) {
    int valeur = 0;
    std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    return valeur;
}

std::string_view Avant(std::string_view texte, char separateur) {
    return texte.substr(0, texte.find(separateur));
}

std::string_view Apres(std::string_view texte, char separateur) {
    const auto pos = texte.find(separateur);
    return pos == std::string_view::npos ? std::string_view{} : texte.substr(pos + 1);
}

// Writes the decimal of `nombre` at `texte` (room for 11 characters) and
// returns how many characters it took.
std::size_t EcrireNombre(char* texte, int nombre) {
    char chiffres[10];
    std::size_t k = 0;
    unsigned valeur = nombre < 0 ? 0u - static_cast<unsigned>(nombre) : static_cast<unsigned>(nombre);
    do {
        chiffres[k++] = static_cast<char>('0' + valeur % 10);
        valeur /= 10;
    } while (valeur != 0);
    std::size_t i = 0;
    if (nombre < 0) texte[i++] = '-';
    while (k > 0) texte[i++] = chiffres[--k];
    return i;
}

// Rank of a character in the move order: separators, then digits, then letters
// without regard to case.
int Rang(char c) noexcept {
    if (c >= '0' && c <= '9') return 100 + (c - '0');
    if (c >= 'a' && c <= 'z') return 200 + (c - 'a');
    if (c >= 'A' && c <= 'Z') return 200 + (c - 'A');
    return static_cast<unsigned char>(c) % 100; // "/", "\" and ":" stay below the digits
}

} // namespace

int ColonneOrigine(std::string_view coup) { return Nombre(Avant(coup, '/')); }

int LigneOrigine(std::string_view coup) { return Nombre(Avant(Apres(coup, '/'), '\\')); }

std::string_view SensCoup(std::string_view coup) { return Avant(Apres(coup, '\\'), ':'); }

int ScoreCoup(std::string_view coup) { return Nombre(Apres(coup, ':')); }

int ColonneDestination(std::string_view coup) {
    return ColonneOrigine(coup) + (SensCoup(coup) == "H" ? 1 : 0);
}

int LigneDestination(std::string_view coup) {
    return LigneOrigine(coup) + (SensCoup(coup) == "H" ? 0 : 1);
}

std::string_view CleCoup(std::string_view coup) { return Avant(coup, ':'); }

Coup FormerCoup(int colonne, int ligne, char sens, int score) {
    // Built in a local buffer and handed over once: the finder writes dozens of
    // these per rebuild, and each fits the string's small-object buffer.
    char texte[48]; // three numbers of at most 11 characters and 4 separators
    std::size_t n = EcrireNombre(texte, colonne);
    texte[n++] = '/';
    n += EcrireNombre(texte + n, ligne);
    texte[n++] = '\\';
    texte[n++] = sens;
    texte[n++] = ':';
    n += EcrireNombre(texte + n, score);
    return Coup(texte, n);
}

bool CoupAvant(std::string_view a, std::string_view b) noexcept {
    const auto n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int ra = Rang(a[i]);
        const int rb = Rang(b[i]);
        if (ra != rb) return ra < rb;
    }
    return a.size() < b.size();
}

} // namespace kwintel
