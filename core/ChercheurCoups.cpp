// SPDX-License-Identifier: GPL-3.0-or-later
// The move finder: every swap of two neighbouring free gems that would make a
// line of three, scored by the layers and locks the lines would reach.
#include "Jeu.h"

#include <array>
#include <utility>

namespace kwintel {

namespace {

// One way a swap can make a line: the gem of P (landing in Q) or the gem of Q
// (landing in P) joins the two other cells, given as offsets from P. These are
// exactly the lines of three that contain a landing cell and not the other cell
// of the pair; a pattern applies when both other cells lie on the board.
struct Motif {
    bool gemmeDeP;
    int dc1, dl1, dc2, dl2;
};

// P = (c, r), Q = (c + 1, r).
constexpr Motif MotifsH[] = {
    {true, 2, 0, 3, 0},   {false, -1, 0, -2, 0}, {true, 1, 1, 1, 2},  {false, 0, 1, 0, 2},
    {true, 1, -1, 1, -2}, {false, 0, -1, 0, -2}, {true, 1, -1, 1, 1}, {false, 0, -1, 0, 1},
};

// P = (c, r), Q = (c, r + 1).
constexpr Motif MotifsV[] = {
    {true, 0, 2, 0, 3},   {false, 0, -1, 0, -2}, {true, 1, 1, 2, 1},  {false, 1, 0, 2, 0},
    {true, -1, 1, -2, 1}, {false, -1, 0, -2, 0}, {true, -1, 1, 1, 1}, {false, -1, 0, 1, 0},
};

// Columns and rows in the order their numerals sort as text: walking the
// board this way, "H" before "V", yields the list already in its order.
constexpr std::array<int, NbColonnes> ColonnesEnTexte = {1,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                                         19, 2,  3,  4,  5,  6,  7,  8,  9};
constexpr std::array<int, NbLignes> LignesEnTexte = {1, 10, 11, 12, 13, 2, 3, 4, 5, 6, 7, 8, 9};

// The board as the finder reads it: the digits of every cell taken once per
// rebuild, with a margin of colourless cells around the board that stands in
// for its edges (a free gem's colour is never 0).
//
// On an ordinary board (every code in 0 .. 99) it also knows, for every cell
// and each side a gem may arrive from, the colours that would complete a line
// there: pairs of equal colours next to the cell, or on both sides of it. A
// pair whose two arrivals complete nothing is then passed over with two
// lookups; only the pairs that do make a line read their patterns, for the
// score.
//
// With `Compter` the board holds a code outside 0 .. 99 (rare): every read is
// then made as the cell tests make it and counted in the anomaly counter of
// the test the rules would have called (free gem, colour, type), and the
// patterns' bounds are checked before any read, as the cell tests would.
// The digits of codes 0 .. 99, and whether the code is a free gem.
struct Chiffres {
    int8_t type = 0, couleur = 0;
    bool libre = false;
};
constexpr std::array<Chiffres, 100> ChiffresDesCodes = [] {
    std::array<Chiffres, 100> table{};
    for (int code = 0; code < 100; ++code) {
        const Case cellule = code;
        table[code] = {static_cast<int8_t>(cellule.Type()), static_cast<int8_t>(cellule.Couleur()),
                       cellule.EstPieceLibre()};
    }
    return table;
}();

template <bool Compter>
class LectureDuPlateau {
public:
    static constexpr int Marge = 3;
    static constexpr int Hauteur = NbLignes + 2 * Marge;
    static constexpr int Indice(int c, int l) noexcept { return (c + Marge) * Hauteur + l + Marge; }

    // Without `Compter`, a board with a code outside 0 .. 99 is left half
    // read: Complete() then says to read it again with `Compter`.
    LectureDuPlateau(const TPlateau& plateau, AutoControles& controles) : controles_(controles) {
        for (int c = 1; c <= NbColonnes; ++c) {
            for (int l = 1; l <= NbLignes; ++l) {
                const Case cellule = plateau[c][l];
                const int i = Indice(c, l);
                if constexpr (Compter) {
                    type_[i] = static_cast<int8_t>(cellule.Type());
                    couleur_[i] = static_cast<int8_t>(cellule.Couleur());
                    libre_[i] = cellule.EstPieceLibre();
                    codes_[i] = cellule;
                } else {
                    if (cellule.HorsDomaine()) return;
                    const int32_t code = cellule.Code();
                    const Chiffres& chiffres = ChiffresDesCodes[static_cast<std::size_t>(code)];
                    type_[i] = chiffres.type;
                    couleur_[i] = chiffres.couleur;
                    bit_[i] = static_cast<uint16_t>(1u << chiffres.couleur);
                    bitLibre_[i] = chiffres.libre ? bit_[i] : 0;
                }
            }
        }
        if constexpr (!Compter) PreparerArrivees();
        complete_ = true;
    }

    bool Complete() const noexcept { return complete_; }

    // Whether a pattern reaching (c1, l1) and (c2, l2) is to be skipped before
    // any read.
    static bool HorsLimites(int c1, int l1, int c2, int l2) noexcept {
        return Compter && (!EstSurPlateau(c1, l1) || !EstSurPlateau(c2, l2));
    }
    bool Libre(int c, int l) const noexcept {
        Compter_(c, l, controles_.AutoControle_02);
        return libre_[Indice(c, l)];
    }
    int Couleur(int c, int l) const noexcept {
        Compter_(c, l, controles_.AutoControle_07);
        return couleur_[Indice(c, l)];
    }
    int Type(int c, int l) const noexcept {
        Compter_(c, l, controles_.AutoControle_08);
        return type_[Indice(c, l)];
    }

    // Whether P (board index `p`) and its right (`Horizontal`) or lower
    // neighbour Q are two free gems whose swap makes a line: P's gem completes
    // one in Q, or Q's gem one in P. Exactly what the pair's patterns find;
    // not used with `Compter`.
    template <bool Horizontal>
    bool FormeUneLigne(int p) const noexcept {
        const int q = p + (Horizontal ? Hauteur : 1);
        const auto& versQ = Horizontal ? depuisGauche_ : depuisHaut_;
        const auto& versP = Horizontal ? depuisDroite_ : depuisBas_;
        return ((bitLibre_[p] & versQ[q]) | (bitLibre_[q] & versP[p])) != 0;
    }

private:
    void PreparerArrivees() {
        constexpr int D = Hauteur; // one column to the right
        const auto& b = bit_;
        for (int c = 1; c <= NbColonnes; ++c) {
            for (int i = Indice(c, 1); i <= Indice(c, NbLignes); ++i) {
                if (bitLibre_[i] == 0) { // no gem arrives in it
                    depuisGauche_[i] = depuisDroite_[i] = depuisHaut_[i] = depuisBas_[i] = 0;
                    continue;
                }
                // Each colour bit is set in a cell alone, so the AND of two
                // cells holds the colour they share; off the board, nothing.
                const uint16_t droite = b[i + D] & b[i + 2 * D];
                const uint16_t gauche = b[i - D] & b[i - 2 * D];
                const uint16_t dessous = b[i + 1] & b[i + 2];
                const uint16_t dessus = b[i - 1] & b[i - 2];
                const uint16_t vertical = dessous | dessus | (b[i - 1] & b[i + 1]);
                const uint16_t horizontal = droite | gauche | (b[i - D] & b[i + D]);
                depuisGauche_[i] = droite | vertical;
                depuisDroite_[i] = gauche | vertical;
                depuisHaut_[i] = dessous | horizontal;
                depuisBas_[i] = dessus | horizontal;
            }
        }
    }

    void Compter_(int c, int l, int32_t& compteur) const noexcept {
        if constexpr (Compter) codes_[Indice(c, l)].Compter(compteur);
    }

    static constexpr int Taille = (NbColonnes + 2 * Marge) * Hauteur;
    static constexpr int TailleCompter = Compter ? Taille : 0;
    static constexpr int TailleArrivees = Compter ? 0 : Taille;
    AutoControles& controles_;
    bool complete_ = false;
    // The margin must read as colourless; the arrays below are read on the
    // board only, where they are all written.
    std::array<int8_t, Taille> type_{}, couleur_{};
    std::array<bool, TailleCompter> libre_{};
    std::array<Case, TailleCompter> codes_{};
    // One bit per cell, its colour's (none off the board), and the same for a
    // free gem only. Per free gem, the colours that complete a line when a gem
    // arrives there from the left, the right, above or below.
    std::array<uint16_t, TailleArrivees> bit_{};
    std::array<uint16_t, TailleArrivees> bitLibre_, depuisGauche_, depuisDroite_, depuisHaut_,
        depuisBas_;
};

// One step of the walk in list order: a cell and its index in the reader.
struct Etape {
    int8_t c, l;
    int16_t i;
};
constexpr std::array<Etape, NbColonnes* NbLignes> Parcours = [] {
    std::array<Etape, NbColonnes * NbLignes> parcours{};
    std::size_t k = 0;
    for (int c : ColonnesEnTexte)
        for (int l : LignesEnTexte)
            parcours[k++] = {static_cast<int8_t>(c), static_cast<int8_t>(l),
                             static_cast<int16_t>(LectureDuPlateau<false>::Indice(c, l))};
    return parcours;
}();

struct Bilan {
    int score = 0;
    bool trouve = false;
};

template <Motif M, typename Lecture>
[[gnu::always_inline]] inline void EvaluerMotif(const Lecture& lecture, int c, int l, int cq,
                                                int lq, Bilan& bilan) {
    const int c1 = c + M.dc1, l1 = l + M.dl1, c2 = c + M.dc2, l2 = l + M.dl2;
    if (lecture.HorsLimites(c1, l1, c2, l2)) return;
    const int couleur = M.gemmeDeP ? lecture.Couleur(c, l) : lecture.Couleur(cq, lq);
    if (lecture.Couleur(c1, l1) != couleur || lecture.Couleur(c2, l2) != couleur) return;
    bilan.trouve = true;
    const int arrivee = M.gemmeDeP ? lecture.Type(cq, lq) : lecture.Type(c, l);
    bilan.score += arrivee + lecture.Type(c1, l1) + lecture.Type(c2, l2) - 3;
}

template <const auto& Motifs, typename Lecture, std::size_t... I>
Bilan EvaluerMotifs(const Lecture& lecture, int c, int l, int cq, int lq,
                    std::index_sequence<I...>) {
    Bilan bilan;
    (EvaluerMotif<Motifs[I]>(lecture, c, l, cq, lq, bilan), ...);
    return bilan;
}

// Adds the entry for the pair P = (c, l), Q = (cq, lq) if swapping them makes
// at least one line; the eight patterns are tested in their table's order.
template <const auto& Motifs, bool Compter>
void ExaminerPaire(const LectureDuPlateau<Compter>& lecture, std::vector<Coup>& coups,
                   const Etape& p, int cq, int lq, Coup::Sens sens) {
    const int c = p.c, l = p.l;
    if constexpr (Compter) {
        if (!lecture.Libre(c, l) || !lecture.Libre(cq, lq)) return;
    } else {
        if (!lecture.template FormeUneLigne<&Motifs == &MotifsH>(p.i)) return;
    }
    const Bilan bilan =
        EvaluerMotifs<Motifs>(lecture, c, l, cq, lq, std::make_index_sequence<std::size(Motifs)>{});
    if (bilan.trouve) coups.push_back({c, l, sens, bilan.score});
}

template <bool Compter>
void ChercherCoups(const LectureDuPlateau<Compter>& lecture, std::vector<Coup>& coups) {
    for (const Etape& p : Parcours) {
        if (p.c < NbColonnes) ExaminerPaire<MotifsH>(lecture, coups, p, p.c + 1, p.l, Coup::H);
        if (p.l < NbLignes) ExaminerPaire<MotifsV>(lecture, coups, p, p.c, p.l + 1, Coup::V);
    }
}

} // namespace

namespace {
void Lister(const TPlateau& plateau, AutoControles& controles, std::vector<Coup>& coups) {
    coups.clear();
    if (const LectureDuPlateau<false> lecture(plateau, controles); lecture.Complete())
        ChercherCoups(lecture, coups);
    else
        ChercherCoups(LectureDuPlateau<true>(plateau, controles), coups);
}
} // namespace

std::vector<Coup> Jeu::ListerCoups() const {
    std::vector<Coup> coups;
    Lister(Plateau, Controles, coups);
    return coups;
}

void Jeu::CalculerLstCoups() {
    // Into the list's own storage: no allocation once it has grown.
    Lister(Plateau, Controles, LstCoups);
    if (ModeDebug || plateforme_.EstCoche(Commande::JeuFacile)) plateforme_.Repeindre();
    if (Ecoute()) {
        const Avancement avancement = MesurerAvancement();
        Notifier([&avancement](EcouteurJeu& e) { e.CoupsRecalcules(avancement); });
    }
}

} // namespace kwintel
