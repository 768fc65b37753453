// SPDX-License-Identifier: GPL-3.0-or-later
// The move finder: every swap of two neighbouring free gems that would make a
// line of three, scored by the layers and locks the lines would reach.
#include "Jeu.h"

#include <algorithm>
#include <array>
#include <bit>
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
// Row l's place in that order.
constexpr std::array<int, NbLignes + 1> RangsEnTexte = [] {
    std::array<int, NbLignes + 1> rangs{};
    for (std::size_t k = 0; k < LignesEnTexte.size(); ++k)
        rangs[static_cast<std::size_t>(LignesEnTexte[k])] = static_cast<int>(k);
    return rangs;
}();

// The board as the finder reads it.
//
// On an ordinary board (every code in 0 .. 99) the cells are read in place
// through a table of their digits, and the board is also taken as bit rows:
// one row mask per colour and one of the free gems, bit c standing for column
// c. Trouver() then finds every pair whose swap makes a line for all the
// columns of a row at once, and only those pairs read their patterns, for the
// score.
//
// With `Compter` the board holds a code outside 0 .. 99 (rare): every read is
// then made as the cell tests make it and counted in the anomaly counter of
// the test the rules would have called (free gem, colour, type), and a
// pattern reaching off the board is skipped before any read, as the cell
// tests would skip it.

// What the finder asks of a cell: what it adds to a line's score, its colour.
struct Chiffres {
    int8_t valeur = 0, couleur = 0;
};

// What one load per cell tells of its code, for codes 0 .. 127 (the board's
// codes taken modulo 128; every bit above is checked apart): its figures; its
// row-mask slot, the colour digit plus `LibreEnPlus` for a free gem, or
// `SlotHorsDomaine` for a code outside 0 .. 99.
constexpr int LibreEnPlus = 10, SlotHorsDomaine = 2 * LibreEnPlus;
struct alignas(4) LuDuCode {
    Chiffres chiffres;
    uint8_t slot = SlotHorsDomaine;
};
constexpr std::array<LuDuCode, 128> LusDesCodes = [] {
    std::array<LuDuCode, 128> table{};
    for (int code = 0; code < 100; ++code)
        table[code] = {{static_cast<int8_t>(Case(code).ValeurDansUneLigne()),
                        static_cast<int8_t>(Case(code).Couleur())},
                       static_cast<uint8_t>(Case(code).Couleur() +
                                            (Case(code).EstPieceLibre() ? LibreEnPlus : 0))};
    return table;
}();

// Bit c of a row mask per line: for H, the pair (c, l) (c + 1, l); for V, the
// pair (c, l) (c, l + 1).
struct Candidats {
    std::array<uint32_t, NbLignes + 1> H{}, V{};
};

// The digits of the board by index, with a margin of colourless cells around
// it, wide enough for every pattern: a pattern reaching off the board then
// never matches, with no test of its bounds.
struct Marges {
    static constexpr int Marge = 3;
    static constexpr int Pas = NbLignes + 2 * Marge; // one column to the right
    static constexpr int Indice(int c, int l) noexcept { return (c + Marge) * Pas + l + Marge; }
    static constexpr int Taille = (NbColonnes + 2 * Marge) * Pas;
};

template <bool Compter>
class LectureDuPlateau;

// Counts every read as the rules count it, through the game's counted read.
template <>
class LectureDuPlateau<true> : public Marges {
public:
    static constexpr bool Compte = true;

    LectureDuPlateau(const TPlateau& plateau, const Jeu& jeu) : jeu_(jeu) {
        for (int c = 1; c <= NbColonnes; ++c) {
            for (int l = 1; l <= NbLignes; ++l) {
                const Case cellule = plateau[c][l];
                const int i = Indice(c, l);
                chiffres_[i] = {static_cast<int8_t>(cellule.ValeurDansUneLigne()),
                                static_cast<int8_t>(cellule.Couleur())};
                libre_[i] = cellule.EstPieceLibre();
                codes_[i] = cellule;
            }
        }
    }

    bool Libre(int i) const noexcept {
        jeu_.Lire(codes_[i], Lecture::PieceLibre);
        return libre_[i];
    }
    int Couleur(int i) const noexcept {
        jeu_.Lire(codes_[i], Lecture::Couleur);
        return chiffres_[i].couleur;
    }
    // What the cell adds to a line's score, read from its type.
    int Valeur(int i) const noexcept {
        jeu_.Lire(codes_[i], Lecture::Type);
        return chiffres_[i].valeur;
    }

private:
    const Jeu& jeu_;
    std::array<Chiffres, Taille> chiffres_{};
    std::array<bool, Taille> libre_{};
    std::array<Case, Taille> codes_{};
};

template <>
class LectureDuPlateau<false> : public Marges {
public:
    static constexpr bool Compte = false;

    // A board with a code outside 0 .. 99 is left half read: Complete() then
    // says to read it again with `Compter`.
    explicit LectureDuPlateau(const TPlateau& plateau) {
        // Column by column: two cells in a row never write the same row mask,
        // so no write waits for the one before. One mask per colour and
        // freedom, so that each cell writes one.
        std::array<std::array<uint32_t, NbLignes + 1>, SlotHorsDomaine + 1> parCode{};
        uint32_t bitsHauts = 0; // every code ORed: a bit from 128 up means out of range
        for (int c = 1; c <= NbColonnes; ++c) {
            const uint32_t bit = 1u << c;
            for (int l = 1; l <= NbLignes; ++l) {
                const auto code = static_cast<uint32_t>(plateau[c][l].Code());
                const LuDuCode lu = LusDesCodes[code % LusDesCodes.size()];
                chiffres_[static_cast<std::size_t>(Indice(c, l))] = lu.chiffres;
                bitsHauts |= code;
                parCode[lu.slot][l] |= bit;
            }
        }
        uint32_t horsDomaine = bitsHauts >= LusDesCodes.size();
        for (const uint32_t rangee : parCode[SlotHorsDomaine]) horsDomaine |= rangee;
        complete_ = horsDomaine == 0;
        for (int couleur = 1; couleur <= 9; ++couleur) {
            const auto& libres = parCode[LibreEnPlus + couleur];
            auto& groupe = rangees_[static_cast<std::size_t>((couleur - 1) / Voies)];
            const int voie = (couleur - 1) % Voies;
            uint32_t libresDeCouleur = 0;
            for (int l = 1; l <= NbLignes; ++l) {
                groupe[l + MargeRangees][voie] = parCode[couleur][l] | libres[l];
                libres_[l] |= libres[l];
                libresDeCouleur |= libres[l];
            }
            if (libresDeCouleur != 0) groupesLibres_ |= 1u << ((couleur - 1) / Voies);
        }
    }

    bool Complete() const noexcept { return complete_; }

    int Couleur(int i) const noexcept { return chiffres_[static_cast<std::size_t>(i)].couleur; }
    int Valeur(int i) const noexcept { return chiffres_[static_cast<std::size_t>(i)].valeur; }

    // Every pair of two free gems whose swap makes a line: P's gem completes
    // one in Q, or Q's gem one in P. Exactly the pairs whose patterns find a
    // line.
    Candidats Trouver() const noexcept {
        // The lanes of every group folded together, then into one mask per row.
        std::array<Rangee, NbLignes + 1> H{}, V{};
        for (uint32_t groupes = groupesLibres_; groupes != 0; groupes &= groupes - 1) {
            const auto& r = rangees_[static_cast<std::size_t>(std::countr_zero(groupes))];
            // Per row, the cells where a gem of each colour arriving from the
            // left, the right, above or below completes a line: two cells of
            // the colour beside it (not on the side it comes from), or one on
            // either side.
            // Rows 1 .. NbLignes, each written before it is read.
            std::array<Rangee, NbLignes + 1> depuisGauche, depuisDroite, depuisHaut, depuisBas;
            for (int l = 1; l <= NbLignes; ++l) {
                const int i = l + MargeRangees;
                const Rangee x = r[i];
                const Rangee dessus = r[i - 2] & r[i - 1], dessous = r[i + 1] & r[i + 2];
                const Rangee vertical = dessus | dessous | (r[i - 1] & r[i + 1]);
                const Rangee droite = (x >> 1) & (x >> 2), gauche = (x << 1) & (x << 2);
                const Rangee horizontal = droite | gauche | ((x << 1) & (x >> 1));
                depuisGauche[l] = droite | vertical;
                depuisDroite[l] = gauche | vertical;
                depuisHaut[l] = dessous | horizontal;
                depuisBas[l] = dessus | horizontal;
            }
            for (int l = 1; l <= NbLignes; ++l) {
                const uint32_t libres = libres_[l];
                const Rangee ici = r[l + MargeRangees] & libres;
                const Rangee h = (ici & (libres >> 1) & (depuisGauche[l] >> 1)) |
                                 ((ici >> 1) & libres & depuisDroite[l]);
                H[l] |= h;
                if (l == NbLignes) continue;
                const uint32_t libresDessous = libres_[l + 1];
                const Rangee dessous = r[l + 1 + MargeRangees] & libresDessous;
                const Rangee v =
                    (ici & libresDessous & depuisHaut[l + 1]) | (dessous & libres & depuisBas[l]);
                V[l] |= v;
            }
        }
        Candidats candidats;
        for (int l = 1; l <= NbLignes; ++l) {
            candidats.H[l] = H[l][0] | H[l][1] | H[l][2] | H[l][3];
            candidats.V[l] = V[l][0] | V[l][1] | V[l][2] | V[l][3];
        }
        return candidats;
    }

private:
    static constexpr int MargeRangees = 2;
    std::array<Chiffres, Taille> chiffres_{};
    bool complete_ = false;
    // The row masks of four colours side by side, one per lane, so that one
    // operation serves them all.
    static constexpr int Voies = 4;
    using Rangee [[gnu::vector_size(Voies * sizeof(uint32_t))]] = uint32_t;
    // Per group of four colours (1 to 4, 5 to 8, 9), their cells as row
    // masks, two empty rows above and below the board; the free gems' row
    // masks; the groups with a colour free gems have.
    std::array<std::array<Rangee, NbLignes + 1 + 2 * MargeRangees>, 3> rangees_{};
    std::array<uint32_t, NbLignes + 2> libres_{};
    uint32_t groupesLibres_ = 0;
};

// One step of the walk in list order: a cell.
struct Etape {
    int8_t c, l;
};
constexpr std::array<Etape, NbColonnes* NbLignes> Parcours = [] {
    std::array<Etape, NbColonnes * NbLignes> parcours{};
    std::size_t k = 0;
    for (int c : ColonnesEnTexte)
        for (int l : LignesEnTexte)
            parcours[k++] = {static_cast<int8_t>(c), static_cast<int8_t>(l)};
    return parcours;
}();

struct Bilan {
    int score = 0;
    bool trouve = false;
};

// P = (c, l) at index `i` of the reader, Q at index `iq`.
template <Motif M, typename Lecture>
[[gnu::always_inline]] inline void EvaluerMotif(const Lecture& lecture, int c, int l, int i, int iq,
                                                Bilan& bilan) {
    if constexpr (Lecture::Compte) // no read, and no count, off the board
        if (!EstSurPlateau(c + M.dc1, l + M.dl1) || !EstSurPlateau(c + M.dc2, l + M.dl2)) return;
    constexpr int D = Lecture::Pas;
    const int i1 = i + M.dc1 * D + M.dl1, i2 = i + M.dc2 * D + M.dl2;
    const int couleur = M.gemmeDeP ? lecture.Couleur(i) : lecture.Couleur(iq);
    if (lecture.Couleur(i1) != couleur || lecture.Couleur(i2) != couleur) return;
    bilan.trouve = true;
    const int arrivee = M.gemmeDeP ? lecture.Valeur(iq) : lecture.Valeur(i);
    bilan.score += arrivee + lecture.Valeur(i1) + lecture.Valeur(i2);
}

template <const auto& Motifs, typename Lecture, std::size_t... I>
Bilan EvaluerMotifs(const Lecture& lecture, int c, int l, int i, int iq,
                    std::index_sequence<I...>) {
    Bilan bilan;
    (EvaluerMotif<Motifs[I]>(lecture, c, l, i, iq, bilan), ...);
    return bilan;
}

// Adds the entry for the pair P = (c, l), Q = (c + 1, l) (H) or (c, l + 1)
// (V) if swapping them makes at least one line; the eight patterns are tested
// in their table's order. Without `Compter`, only pairs of free gems come here.
template <Coup::Sens S, bool Compter>
void ExaminerPaire(const LectureDuPlateau<Compter>& lecture, std::vector<Coup>& coups, int c,
                   int l) {
    using Lecture = LectureDuPlateau<Compter>;
    constexpr auto& Motifs = S == Coup::H ? MotifsH : MotifsV;
    const int i = Lecture::Indice(c, l), iq = i + (S == Coup::H ? Lecture::Pas : 1);
    if constexpr (Compter)
        if (!lecture.Libre(i) || !lecture.Libre(iq)) return;
    const Bilan bilan =
        EvaluerMotifs<Motifs>(lecture, c, l, i, iq, std::make_index_sequence<std::size(Motifs)>{});
    if (bilan.trouve) coups.push_back({c, l, S, bilan.score});
}

void ChercherCoups(const LectureDuPlateau<true>& lecture, std::vector<Coup>& coups) {
    for (const Etape& p : Parcours) {
        if (p.c < NbColonnes) ExaminerPaire<Coup::H>(lecture, coups, p.c, p.l);
        if (p.l < NbLignes) ExaminerPaire<Coup::V>(lecture, coups, p.c, p.l);
    }
}

void ChercherCoups(const LectureDuPlateau<false>& lecture, std::vector<Coup>& coups) {
    const Candidats candidats = lecture.Trouver();
    // The candidates by column, bit k for the k-th row in text order, to walk
    // them in list order.
    std::array<uint32_t, NbColonnes + 1> h{}, v{};
    for (int l = 1; l <= NbLignes; ++l) {
        const uint32_t rang = 1u << RangsEnTexte[static_cast<std::size_t>(l)];
        for (uint32_t m = candidats.H[l]; m != 0; m &= m - 1) h[std::countr_zero(m)] |= rang;
        for (uint32_t m = candidats.V[l]; m != 0; m &= m - 1) v[std::countr_zero(m)] |= rang;
    }
    for (const int c : ColonnesEnTexte) {
        const uint32_t hc = h[static_cast<std::size_t>(c)], vc = v[static_cast<std::size_t>(c)];
        for (uint32_t m = hc | vc; m != 0; m &= m - 1) {
            const int k = std::countr_zero(m);
            const int l = LignesEnTexte[static_cast<std::size_t>(k)];
            if (hc >> k & 1) ExaminerPaire<Coup::H>(lecture, coups, c, l);
            if (vc >> k & 1) ExaminerPaire<Coup::V>(lecture, coups, c, l);
        }
    }
}

} // namespace

namespace {
void Lister(const Jeu& jeu, std::vector<Coup>& coups) {
    const TPlateau& plateau = jeu.Etat().Plateau;
    coups.clear();
    if (const LectureDuPlateau<false> lecture(plateau); lecture.Complete())
        ChercherCoups(lecture, coups);
    else
        ChercherCoups(LectureDuPlateau<true>(plateau, jeu), coups);
}
} // namespace

std::vector<Coup> Jeu::ListerCoups() const {
    std::vector<Coup> coups;
    Lister(*this, coups);
    return coups;
}

void Jeu::CalculerLstCoups() {
    // Into the list's own storage: no allocation once it has grown.
    Lister(*this, LstCoups);
    if (ModeDebug || plateforme_.EstCoche(Commande::JeuFacile)) plateforme_.Repeindre();
    if (Ecoute()) {
        const Avancement avancement = MesurerAvancement();
        Notifier([&avancement](EcouteurJeu& e) { e.CoupsRecalcules(avancement); });
    }
}

} // namespace kwintel
