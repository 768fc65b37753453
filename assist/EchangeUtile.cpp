// SPDX-License-Identifier: GPL-3.0-or-later
#include "EchangeUtile.h"

#include "Niveaux.h"

#include <array>

namespace kwintel {

namespace {

using Marques = std::array<std::array<bool, NbLignes + 1>, NbColonnes + 1>;

// Three gems of one colour, locked ones included, as the rules' line test.
bool FormentUneLigne(const TPlateau& p, int c1, int l1, int c2, int l2, int c3, int l3) {
    const Case a = p[c1][l1], b = p[c2][l2], c = p[c3][l3];
    return a.EstPiece() && b.EstPiece() && c.EstPiece() && b.Couleur() == a.Couleur() &&
           c.Couleur() == a.Couleur();
}

// Marks every cell of every line of three; true when it marked any.
bool Marquer(const TPlateau& p, Marques& marques) {
    for (auto& colonne : marques) colonne.fill(false);
    bool marque = false;
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c + 2 <= NbColonnes; ++c)
            if (FormentUneLigne(p, c, l, c + 1, l, c + 2, l))
                marque = marques[c][l] = marques[c + 1][l] = marques[c + 2][l] = true;
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l + 2 <= NbLignes; ++l)
            if (FormentUneLigne(p, c, l, c, l + 1, c, l + 2))
                marque = marques[c][l] = marques[c][l + 1] = marques[c][l + 2] = true;
    return marque;
}

// The removal of the marked cells, counted as the rules report a cycle.
void Retirer(TPlateau& p, const Marques& marques, RegleNiveau regle, Gain& gain) {
    for (int c = 1; c <= NbColonnes; ++c) {
        for (int l = 1; l <= NbLignes; ++l) {
            if (!marques[c][l]) continue;
            const Case avant = p[c][l];
            if (avant.Verrous() > 0)
                ++gain.VerrousOuverts;
            else if (avant.Couches() > 0)
                ++gain.CouchesUsees;
            const bool troue =
                regle == RegleNiveau::CoucheUseeEnTrou && avant.EstUneCoucheSansVerrou();
            p[c][l] = troue ? Case() : avant.ApresSuppression();
        }
    }
}

// Whether a gem may slide diagonally into (colonne, ligne + 1): not when a
// free gem above it, past empty cells only, will fall straight in.
bool ColonneOuverte(const TPlateau& p, int colonne, int ligne) {
    for (int l = ligne; l >= 1; --l) {
        if (p[colonne][l].EstPieceLibre()) return false;
        if (!p[colonne][l].EstCaseVide()) return true;
    }
    return true;
}

// One gravity tick in the rules' order (bottom-up; straight, then down-left,
// then down-right), with no refill of the top row; true when a gem moved.
bool Tomber(TPlateau& p) {
    bool bouge = false;
    const auto deplacer = [&](int cs, int ls, int cd, int ld) {
        p[cd][ld] = p[cd][ld].AvecCouleur(p[cs][ls].Couleur());
        p[cs][ls] = p[cs][ls].AvecCouleur(0);
        bouge = true;
    };
    const auto peutTomber = [&](int cs, int ls, int cd) {
        return p[cs][ls].EstPieceLibre() && p[cd][ls + 1].EstCaseVide();
    };
    for (int l = NbLignes - 1; l >= 1; --l) {
        for (int c = 1; c <= NbColonnes; ++c)
            if (peutTomber(c, l, c)) deplacer(c, l, c, l + 1);
        for (int c = 2; c <= NbColonnes; ++c)
            if (peutTomber(c, l, c - 1) && ColonneOuverte(p, c - 1, l))
                deplacer(c, l, c - 1, l + 1);
        for (int c = 1; c < NbColonnes; ++c)
            if (peutTomber(c, l, c + 1) && ColonneOuverte(p, c + 1, l))
                deplacer(c, l, c + 1, l + 1);
    }
    return bouge;
}

// Level 29's rule after a fill: the outermost cell on each side of every row
// becomes a hole, column 10 always staying.
void Resserrer(TPlateau& p) {
    for (int l = 1; l <= NbLignes; ++l) {
        int gauche = 1;
        while (gauche <= NbColonnes && p[gauche][l] == Case()) ++gauche;
        if (gauche <= 9) p[gauche][l] = Case();
        int droite = NbColonnes;
        while (droite >= 1 && p[droite][l] == Case()) --droite;
        if (droite >= 11) p[droite][l] = Case();
    }
}

} // namespace

Gain GainDeLEchange(const TPlateau& plateau, int32_t niveau, const Coup& coup) {
    Gain gain;
    const int c1 = coup.Colonne, l1 = coup.Ligne;
    const int c2 = coup.ColonneDestination(), l2 = coup.LigneDestination();
    if (!EstSurPlateau(c1, l1) || !EstSurPlateau(c2, l2)) return gain;

    TPlateau p = plateau;
    const Case origine = p[c1][l1];
    p[c1][l1] = origine.AvecCouleur(p[c2][l2].Couleur());
    p[c2][l2] = p[c2][l2].AvecCouleur(origine.Couleur());

    const RegleNiveau regle = RegleDuNiveau(niveau);
    Marques marques;
    // Each cycle removes a gem or opens a lock for good: the cascade ends.
    while (Marquer(p, marques)) {
        Retirer(p, marques, regle, gain);
        while (Tomber(p)) {
        }
        if (regle == RegleNiveau::BordsQuiSeResserrent) Resserrer(p);
    }
    return gain;
}

std::optional<EchangeUtile> ChoisirEchangeUtile(const Jeu& jeu) {
    const EtatJeu& etat = jeu.Etat();
    std::optional<EchangeUtile> meilleur;
    for (const Coup& coup : etat.LstCoups) {
        const Gain gain = GainDeLEchange(etat.Plateau, etat.Niveau, coup);
        if (gain.Total() == 0) continue;
        if (!meilleur || gain.Total() > meilleur->Apport.Total() ||
            (gain.Total() == meilleur->Apport.Total() && coup.Score > meilleur->Echange.Score))
            meilleur = EchangeUtile{coup, gain};
    }
    return meilleur;
}

} // namespace kwintel
