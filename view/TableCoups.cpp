#include "TableCoups.h"

#include <string_view>

namespace kwintel {

namespace {

// A decimal number as the move texts write it: one or two digits, no leading
// zero (no board coordinate needs more). Advances `pos` past it; -1 when the
// text does not start with such a number.
int LireCoordonnee(std::string_view texte, std::size_t& pos) noexcept {
    int valeur = 0;
    std::size_t n = 0;
    while (pos + n < texte.size() && texte[pos + n] >= '0' && texte[pos + n] <= '9') {
        if (n == 2) return -1;
        valeur = valeur * 10 + (texte[pos + n] - '0');
        ++n;
    }
    if (n == 0 || texte[pos] == '0') return -1;
    pos += n;
    return valeur;
}

} // namespace

PointCase TableCoups::CaseDuCoup(const Coup& coup, char& sens) noexcept {
    const std::string_view cle = CleCoup(coup);
    std::size_t pos = 0;
    const int colonne = LireCoordonnee(cle, pos);
    if (colonne < 0 || pos >= cle.size() || cle[pos] != '/') return {};
    ++pos;
    const int ligne = LireCoordonnee(cle, pos);
    if (ligne < 0 || pos + 2 != cle.size() || cle[pos] != '\\') return {};
    const char lettre = cle[pos + 1];
    if ((lettre != 'H' && lettre != 'V') || !EstSurPlateau(colonne, ligne)) return {};
    sens = lettre;
    return {colonne, ligne};
}

void TableCoups::Actualiser(const std::vector<Coup>& liste) {
    if (luUneFois_ && liste == lue_) return;
    lue_ = liste;
    luUneFois_ = true;

    // Counting sort by cell, stable, so each cell keeps the list's order.
    std::array<uint32_t, NbCases + 1> nombre{};
    std::vector<int> cases(liste.size(), -1);
    std::vector<Entree> lues(liste.size());
    for (std::size_t i = 0; i < liste.size(); ++i) {
        char sens = 0;
        const PointCase p = CaseDuCoup(liste[i], sens);
        if (!p.EstDefini()) continue;
        cases[i] = Index(p.Colonne, p.Ligne);
        lues[i] = {sens, ScoreCoup(liste[i])};
        ++nombre[static_cast<std::size_t>(cases[i]) + 1];
    }
    for (std::size_t k = 1; k <= NbCases; ++k)
        nombre[k] += nombre[k - 1];
    debuts_ = nombre;
    entrees_.resize(nombre[NbCases]);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        if (cases[i] < 0) continue;
        entrees_[nombre[static_cast<std::size_t>(cases[i])]++] = lues[i];
    }
}

std::span<const TableCoups::Entree> TableCoups::DeLaCase(int colonne, int ligne) const noexcept {
    if (!EstSurPlateau(colonne, ligne) || !luUneFois_) return {};
    const auto i = static_cast<std::size_t>(Index(colonne, ligne));
    return {entrees_.data() + debuts_[i], entrees_.data() + debuts_[i + 1]};
}

} // namespace kwintel
