// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenduGlisse.h"

#include <algorithm>
#include <cstdlib>

namespace kwintel {

namespace {

// A hole reads as 0, the same as a cell of colour 0, so callers test a single value for "no gem
// here".
int CouleurVue(const Jeu& jeu, int colonne, int ligne) {
    const Case cellule = jeu.Etat().Plateau[colonne][ligne];
    return cellule.EstTrou() ? 0 : cellule.Couleur();
}

} // namespace

void SuiviChutes::Recaler(const Jeu& jeu) {
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            couleurs_[static_cast<std::size_t>(c)][static_cast<std::size_t>(l)] =
                static_cast<int8_t>(CouleurVue(jeu, c, l));
    chutes_.clear();
    arrivees_.clear();
}

// The remembered colour is updated even when enChute is false, so the next call compares against
// the board as it now stands. True comes back only when a gem appears where colour 0 was.
bool SuiviChutes::Noter(const Jeu& jeu, int colonne, int ligne, bool enChute) {
    if (!EstSurPlateau(colonne, ligne)) return false;
    int8_t& vue = couleurs_[static_cast<std::size_t>(colonne)][static_cast<std::size_t>(ligne)];
    const int avant = vue;
    const int apres = CouleurVue(jeu, colonne, ligne);
    vue = static_cast<int8_t>(apres);
    if (!enChute) return false;
    if (avant == 0 && apres != 0) {
        // The departure stays blank until the cell the gem left is noted, or until Prendre settles
        // it.
        arrivees_.push_back({{}, {colonne, ligne}, apres});
        return true;
    }
    if (avant != 0 && apres == 0) {
        // The latest arrival this gem can have made: the rules empty the old
        // cell right after filling the new one.
        for (auto it = arrivees_.rbegin(); it != arrivees_.rend(); ++it) {
            // A gem falls one row, straight or diagonally: one leaving column 4, row 2 matches an
            // arrival in row 3, columns 3 to 5.
            if (it->Couleur == avant && it->Arrivee.Ligne == ligne + 1 &&
                std::abs(it->Arrivee.Colonne - colonne) <= 1) {
                chutes_.push_back({{colonne, ligne}, it->Arrivee, avant});
                // A reverse iterator's base lies one element further on, hence the next. Erasing
                // invalidates the iterators, so the loop must stop here.
                arrivees_.erase(std::next(it).base());
                break;
            }
        }
    }
    return false;
}

std::vector<Chute> SuiviChutes::Prendre() {
    // Unpaired arrivals in row 1 enter from row 0, just above the board; those in lower rows are
    // dropped.
    for (const Chute& arrivee : arrivees_)
        if (arrivee.Arrivee.Ligne == 1)
            chutes_.push_back({{arrivee.Arrivee.Colonne, 0}, arrivee.Arrivee, arrivee.Couleur});
    arrivees_.clear();
    std::vector<Chute> chutes;
    chutes.swap(chutes_);
    return chutes;
}

QPointF PositionChute(const Chute& chute, double t) noexcept {
    t = std::clamp(t, 0.0, 1.0);
    const double x0 = (chute.Depart.Colonne - 1) * TailleCase;
    const double y0 = (chute.Depart.Ligne - 1) * TailleCase;
    const double x1 = (chute.Arrivee.Colonne - 1) * TailleCase;
    const double y1 = (chute.Arrivee.Ligne - 1) * TailleCase;
    return {x0 + (x1 - x0) * t, y0 + (y1 - y0) * t};
}

} // namespace kwintel
