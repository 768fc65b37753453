// SPDX-License-Identifier: GPL-3.0-or-later
// A stuck board's way out, and the sign that a level can no longer be won.
#include "Impasse.h"

#include <array>

namespace kwintel {

namespace {

using Grille = std::array<std::array<int, NbLignes + 5>, NbColonnes + 5>;

// Colours with a margin of two cells all round, so a line test never leaves
// the grid: (c, l) of the board is [c + 1][l + 1]; 0 is no gem.
int& En(Grille& g, int c, int l) {
    return g[static_cast<std::size_t>(c + 1)][static_cast<std::size_t>(l + 1)];
}
int En(const Grille& g, int c, int l) {
    return g[static_cast<std::size_t>(c + 1)][static_cast<std::size_t>(l + 1)];
}

bool Trois(const Grille& g, int c1, int l1, int c2, int l2, int c3, int l3) {
    const int couleur = En(g, c1, l1);
    return couleur != 0 && En(g, c2, l2) == couleur && En(g, c3, l3) == couleur;
}

// Whether (c, l) lies in a line of three gems of one colour.
bool DansUneLigne(const Grille& g, int c, int l) {
    return Trois(g, c - 2, l, c - 1, l, c, l) || Trois(g, c - 1, l, c, l, c + 1, l) ||
           Trois(g, c, l, c + 1, l, c + 2, l) || Trois(g, c, l - 2, c, l - 1, c, l) ||
           Trois(g, c, l - 1, c, l, c, l + 1) || Trois(g, c, l, c, l + 1, c, l + 2);
}

// Whether swapping the two free gems of (c1, l1) and (c2, l2) makes a line.
bool EchangeUtile(Grille& g, int c1, int l1, int c2, int l2) {
    std::swap(En(g, c1, l1), En(g, c2, l2));
    const bool ligne = DansUneLigne(g, c1, l1) || DansUneLigne(g, c2, l2);
    std::swap(En(g, c1, l1), En(g, c2, l2));
    return ligne;
}

} // namespace

std::optional<std::vector<GemmeDeplacee>> ChercherMelange(const TPlateau& plateau, Hasard& hasard,
                                                          int essais) {
    Grille fixes{};
    std::vector<PointCase> cases; // the free gems' cells, column by column
    struct Gemme {
        int Couleur;
        PointCase Origine;
    };
    std::vector<Gemme> gemmes;
    std::array<std::array<bool, NbLignes + 1>, NbColonnes + 1> libre{};
    for (int c = 1; c <= NbColonnes; ++c) {
        for (int l = 1; l <= NbLignes; ++l) {
            const Case cellule = plateau[c][l];
            if (cellule.HorsDomaine()) return std::nullopt;
            if (cellule.EstPieceLibre()) {
                cases.push_back({c, l});
                gemmes.push_back({cellule.Couleur(), {c, l}});
                libre[c][l] = true;
            } else if (cellule.EstPiece()) {
                En(fixes, c, l) = cellule.Couleur();
            }
        }
    }
    if (cases.empty()) return std::nullopt;

    for (int essai = 0; essai < essais; ++essai) {
        Grille g = fixes;
        std::vector<Gemme> reste = gemmes;
        std::vector<PointCase> origines(cases.size());
        bool echec = false;
        for (std::size_t i = 0; i < cases.size() && !echec; ++i) {
            const PointCase cellule = cases[i];
            // The colours that make no line here with what is placed already.
            std::array<bool, 10> permise{};
            for (int couleur = 1; couleur <= 9; ++couleur) {
                En(g, cellule.Colonne, cellule.Ligne) = couleur;
                permise[static_cast<std::size_t>(couleur)] =
                    !DansUneLigne(g, cellule.Colonne, cellule.Ligne);
            }
            En(g, cellule.Colonne, cellule.Ligne) = 0;
            std::vector<std::size_t> candidates;
            for (std::size_t k = 0; k < reste.size(); ++k)
                if (permise[static_cast<std::size_t>(reste[k].Couleur)]) candidates.push_back(k);
            if (candidates.empty()) {
                echec = true;
                break;
            }
            const std::size_t choisie =
                candidates[hasard.Tirer(static_cast<uint32_t>(candidates.size()))];
            En(g, cellule.Colonne, cellule.Ligne) = reste[choisie].Couleur;
            origines[i] = reste[choisie].Origine;
            reste.erase(reste.begin() + static_cast<std::ptrdiff_t>(choisie));
        }
        if (echec) continue;

        bool coup = false;
        for (const PointCase& p : cases) {
            const int c = p.Colonne, l = p.Ligne;
            if ((c < NbColonnes && libre[c + 1][l] && EchangeUtile(g, c, l, c + 1, l)) ||
                (l < NbLignes && libre[c][l + 1] && EchangeUtile(g, c, l, c, l + 1))) {
                coup = true;
                break;
            }
        }
        if (!coup) continue;

        std::vector<GemmeDeplacee> deplacements;
        for (std::size_t i = 0; i < cases.size(); ++i)
            if (origines[i] != cases[i])
                deplacements.push_back(
                    {origines[i], cases[i], En(g, cases[i].Colonne, cases[i].Ligne)});
        return deplacements;
    }
    return std::nullopt;
}

std::vector<PointCase> CasesHorsDAtteinte(const TPlateau& plateau) {
    // Where a gem can ever be: the top row, where new gems drop in; any cell
    // that holds a gem now (a locked one is freed once its locks open); and
    // from there every cell a gem can fall or slide into, row by row downwards.
    const auto cellule = [&](int c, int l) {
        return EstSurPlateau(c, l) && !plateau[c][l].EstTrou();
    };
    std::array<std::array<bool, NbLignes + 1>, NbColonnes + 1> atteinte{};
    for (int l = 1; l <= NbLignes; ++l) {
        for (int c = 1; c <= NbColonnes; ++c) {
            if (!cellule(c, l)) continue;
            bool source = l == 1 || plateau[c][l].EstPiece();
            for (int d = -1; d <= 1 && !source; ++d)
                source = cellule(c + d, l - 1) && atteinte[c + d][l - 1];
            atteinte[c][l] = source;
        }
    }
    // A line of three cells through (c, l), in a row or a column.
    const auto traversee = [&](int c, int l) {
        for (int debut = -2; debut <= 0; ++debut) {
            if (cellule(c + debut, l) && cellule(c + debut + 1, l) && cellule(c + debut + 2, l))
                return true;
            if (cellule(c, l + debut) && cellule(c, l + debut + 1) && cellule(c, l + debut + 2))
                return true;
        }
        return false;
    };
    std::vector<PointCase> perdues;
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            if (cellule(c, l) && plateau[c][l].EstANettoyer() &&
                (!atteinte[c][l] || !traversee(c, l)))
                perdues.push_back({c, l});
    return perdues;
}

} // namespace kwintel
