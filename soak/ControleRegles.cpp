// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControleRegles.h"

#include "Jeu.h"
#include "Niveaux.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace kwintel {

namespace {

// The digits of a code, read here and nowhere else: from the raw code the
// cell stores, not from the cell's own questions, which this check is here to
// catch out.
int Type(Case cellule) { return cellule.Code() / 10; }
int Couleur(Case cellule) { return cellule.Code() % 10; }
bool EstGemme(Case cellule) { return Type(cellule) >= 1 && Couleur(cellule) >= 1; }
bool EstGemmeLibre(Case cellule) { return EstGemme(cellule) && Type(cellule) <= 3; }

struct Place {
    int c, l;
    bool operator==(const Place&) const = default;
};

// The six lines of three on the board that pass through `x`: three along the
// row, three along the column.
std::vector<std::array<Place, 3>> LignesPar(Place x) {
    std::vector<std::array<Place, 3>> lignes;
    for (int debut = -2; debut <= 0; ++debut) {
        const std::array<Place, 3> rangee{
            {{x.c + debut, x.l}, {x.c + debut + 1, x.l}, {x.c + debut + 2, x.l}}};
        const std::array<Place, 3> colonne{
            {{x.c, x.l + debut}, {x.c, x.l + debut + 1}, {x.c, x.l + debut + 2}}};
        for (const auto& ligne : {rangee, colonne}) {
            if (std::all_of(ligne.begin(), ligne.end(),
                            [](Place y) { return EstSurPlateau(y.c, y.l); }))
                lignes.push_back(ligne);
        }
    }
    return lignes;
}

// Whether a cell still has a layer to clear: type = 1 + layers + 3 x locks.
bool ResteDesCouches(const TPlateau& plateau) {
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            if (Type(plateau[c][l]) >= 1 && (Type(plateau[c][l]) - 1) % 3 > 0) return true;
    return false;
}

std::string NomCase(int c, int l) { return std::to_string(c) + ',' + std::to_string(l); }

// The first difference between the game's move list and the rules' one.
std::string Ecart(const std::vector<Coup>& liste, const std::vector<Coup>& regles) {
    auto cle = [](const Coup& coup) {
        return std::tuple(coup.Colonne, coup.Ligne, coup.Direction);
    };
    for (const Coup& attendu : regles) {
        const auto trouve = std::find_if(liste.begin(), liste.end(), [&](const Coup& coup) {
            return cle(coup) == cle(attendu);
        });
        if (trouve == liste.end()) return attendu.Texte() + " is missing";
        if (trouve->Score != attendu.Score)
            return trouve->Texte() + " should score " + std::to_string(attendu.Score);
    }
    for (const Coup& coup : liste) {
        if (std::none_of(regles.begin(), regles.end(),
                         [&](const Coup& attendu) { return cle(coup) == cle(attendu); }))
            return coup.Texte() + " makes no line";
    }
    return "its order is wrong";
}

} // namespace

std::vector<Coup> CoupsSelonLesRegles(const TPlateau& plateau) {
    std::vector<Coup> coups;
    for (int c = 1; c <= NbColonnes; ++c) {
        for (int l = 1; l <= NbLignes; ++l) {
            for (const Coup::Sens sens : {Coup::H, Coup::V}) {
                const Place p{c, l};
                const Place q = sens == Coup::H ? Place{c + 1, l} : Place{c, l + 1};
                if (!EstSurPlateau(q.c, q.l)) continue;
                if (!EstGemmeLibre(plateau[p.c][p.l]) || !EstGemmeLibre(plateau[q.c][q.l]))
                    continue;
                bool trouve = false;
                int score = 0;
                // Each gem lands in the other's cell and keeps its colour; the
                // cells keep their types.
                for (const auto& [arrivee, depart] : {std::pair{q, p}, std::pair{p, q}}) {
                    const int couleur = Couleur(plateau[depart.c][depart.l]);
                    for (const auto& ligne : LignesPar(arrivee)) {
                        if (std::find(ligne.begin(), ligne.end(), depart) != ligne.end()) continue;
                        bool complete = true;
                        int types = 0;
                        for (const Place y : ligne) {
                            types += Type(plateau[y.c][y.l]);
                            if (!(y == arrivee) && Couleur(plateau[y.c][y.l]) != couleur)
                                complete = false;
                        }
                        if (!complete) continue;
                        trouve = true;
                        score += types - 3;
                    }
                }
                if (trouve) coups.push_back({c, l, sens, score});
            }
        }
    }
    // The list's order is the order of the texts' numerals as text, then H
    // before V; a list never holds a pair twice, so the score never decides.
    std::sort(coups.begin(), coups.end(), [](const Coup& a, const Coup& b) {
        return std::tuple(std::to_string(a.Colonne), std::to_string(a.Ligne), a.Direction) <
               std::tuple(std::to_string(b.Colonne), std::to_string(b.Ligne), b.Direction);
    });
    return coups;
}

TPlateau MarquesSelonLesRegles(const TPlateau& plateau) {
    TPlateau marques{};
    for (int c = 1; c <= NbColonnes; ++c) {
        for (int l = 1; l <= NbLignes; ++l) {
            const int32_t code = plateau[c][l].Code();
            if (!EstGemme(code)) continue;
            for (const auto& ligne : LignesPar({c, l})) {
                if (std::all_of(ligne.begin(), ligne.end(), [&](Place y) {
                        return EstGemme(plateau[y.c][y.l]) &&
                               Couleur(plateau[y.c][y.l]) == Couleur(code);
                    }))
                    marques[c][l] = code;
            }
        }
    }
    return marques;
}

std::optional<std::string> ChuteSelonLesRegles(const TPlateau& plateau) {
    auto vide = [&](int c, int l) {
        return Type(plateau[c][l]) >= 1 && Couleur(plateau[c][l]) == 0;
    };
    auto libre = [&](int c, int l) { return EstGemmeLibre(plateau[c][l]); };
    // Whether a free gem at or above (c, l), past empty cells only, is to
    // fall straight into (c, l + 1).
    auto attendue = [&](int c, int l) {
        for (; l >= 1 && !libre(c, l); --l)
            if (!vide(c, l)) return false;
        return l >= 1;
    };
    for (int c = 1; c <= NbColonnes; ++c)
        if (vide(c, 1)) return "the top row's cell " + NomCase(c, 1) + " was never refilled";
    for (int l = 1; l < NbLignes; ++l) {
        for (int c = 1; c <= NbColonnes; ++c) {
            if (!libre(c, l)) continue;
            if (vide(c, l + 1))
                return "the free gem at " + NomCase(c, l) + " can still fall onto " +
                       NomCase(c, l + 1);
            for (const int d : {c - 1, c + 1}) {
                if (d >= 1 && d <= NbColonnes && vide(d, l + 1) && !attendue(d, l))
                    return "the free gem at " + NomCase(c, l) + " can still slide onto " +
                           NomCase(d, l + 1);
            }
        }
    }
    return std::nullopt;
}

int32_t CodeApresUsure(int32_t code) {
    // type = 1 + layers + 3 x locks
    const int couches = (Type(code) - 1) % 3;
    const int verrous = (Type(code) - 1) / 3;
    if (verrous > 0) return (1 + couches + 3 * (verrous - 1)) * 10 + Couleur(code);
    return (1 + std::max(couches - 1, 0)) * 10;
}

std::optional<std::string> ControleRegles::Verifier(const Jeu& jeu) {
    const EtatJeu& etat = jeu.Etat();
    // A level start, or a restart of the same level, begins a new attempt.
    if (etat.InitNiveauEnCours) {
        coupsSansUsure_ = 0;
        cycleEnCours_ = false;
    }

    // A swap starts a turn: the swap timer comes on with the combo at 0 (an
    // undo runs with the combo at 1). Once no layer is left the level is won
    // and its board (the last level's stays) may be played on for ever.
    const bool rotation = jeu.TmrRotation().Enabled();
    if (rotation && !rotationVue_ && etat.Combo == 0) {
        if (!ResteDesCouches(etat.Plateau)) {
            coupsSansUsure_ = 0;
        } else {
            plusLongueSerie_ = std::max(plusLongueSerie_, ++coupsSansUsure_);
            if (coupsSansUsure_ > coupsSansUsureMax_)
                return std::to_string(coupsSansUsure_) + " swaps in a row on level " +
                       std::to_string(etat.Niveau) + " wore no layer and opened no lock";
        }
    }
    rotationVue_ = rotation;

    if (auto erreur = VerifierCycle(jeu)) return erreur;

    if (!jeu.MoulinageEnCours()) {
        const std::vector<Coup> regles = CoupsSelonLesRegles(etat.Plateau);
        if (etat.LstCoups != regles)
            return "the move list at rest is not the rules' one: " + Ecart(etat.LstCoups, regles);
        // The last level's cleared board is left as the win left it.
        if (!etat.InitNiveauEnCours && !etat.MessageFinalAffiche)
            if (auto chute = ChuteSelonLesRegles(etat.Plateau)) return "at rest, " + *chute;
    }
    return std::nullopt;
}

std::optional<std::string> ControleRegles::VerifierCycle(const Jeu& jeu) {
    const EtatJeu& etat = jeu.Etat();
    const bool suppression = jeu.TmrSuppression().Enabled();
    const bool cetteFois = suppressionVue_;
    suppressionVue_ = suppression;

    if (etat.Sup_Cpt == 1 && !cycleEnCours_) {
        // The cycle's first tick has marked and changed nothing yet.
        cycleEnCours_ = true;
        avantCycle_ = etat.Plateau;
        marquesAttendues_ = MarquesSelonLesRegles(etat.Plateau);
        for (int c = 1; c <= NbColonnes; ++c) {
            for (int l = 1; l <= NbLignes; ++l) {
                if (etat.Marques[c][l] != marquesAttendues_[c][l])
                    return "cell " + NomCase(c, l) + " holding " +
                           std::to_string(etat.Plateau[c][l].Code()) + " is marked " +
                           std::to_string(etat.Marques[c][l].Code()) + ", the rules mark it " +
                           std::to_string(marquesAttendues_[c][l].Code());
            }
        }
        return std::nullopt;
    }

    if (cycleEnCours_ && etat.Sup_Cpt == 0) {
        // The cycle's last tick: the removal is done, the fill not begun.
        cycleEnCours_ = false;
        bool usure = false;
        for (int c = 1; c <= NbColonnes; ++c) {
            for (int l = 1; l <= NbLignes; ++l) {
                const int32_t marque = marquesAttendues_[c][l].Code();
                int32_t attendu = avantCycle_[c][l].Code();
                if (marque != 0) {
                    usure = usure || Type(marque) >= 2;
                    if (Type(marque) >= 4)
                        ++verrousOuverts_;
                    else if (Type(marque) >= 2)
                        ++couchesUsees_;
                    const bool trou = RegleDuNiveau(etat.Niveau) == RegleNiveau::CoucheUseeEnTrou &&
                                      Type(marque) == 2;
                    attendu = trou ? 0 : CodeApresUsure(marque);
                }
                if (etat.Plateau[c][l] != attendu)
                    return "after the removal cycle cell " + NomCase(c, l) + " holds " +
                           std::to_string(etat.Plateau[c][l].Code()) + ", expected " +
                           std::to_string(attendu) +
                           (marque != 0 ? " (marked " + std::to_string(marque) + ")"
                                        : " (not marked)");
            }
        }
        if (usure) coupsSansUsure_ = 0;
        return std::nullopt;
    }

    // A cycle that marked nothing ended on its first tick: no line may stand.
    // (A level it won has already written the next level's empty layout.)
    if (cetteFois && !suppression && etat.Sup_Cpt == 0 && !cycleEnCours_ &&
        !etat.InitNiveauEnCours) {
        const TPlateau marques = MarquesSelonLesRegles(etat.Plateau);
        for (int c = 1; c <= NbColonnes; ++c)
            for (int l = 1; l <= NbLignes; ++l)
                if (marques[c][l] != 0)
                    return "a removal cycle marked nothing with a line through cell " +
                           NomCase(c, l);
    }
    return std::nullopt;
}

} // namespace kwintel
