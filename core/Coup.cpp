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

void AjouterNombre(std::string& texte, int nombre) {
    char chiffres[16];
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, nombre).ptr;
    texte.append(chiffres, fin);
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
    Coup coup;
    coup.reserve(15); // "19/13\V:999" and the like stay within the small-string buffer
    AjouterNombre(coup, colonne);
    coup += '/';
    AjouterNombre(coup, ligne);
    coup += '\\';
    coup += sens;
    coup += ':';
    AjouterNombre(coup, score);
    return coup;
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
