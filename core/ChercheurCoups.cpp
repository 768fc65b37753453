// SPDX-License-Identifier: GPL-3.0-or-later
// The move finder: every swap of two neighbouring free gems that would make a
// line of three, scored by the layers and locks the lines would reach.
#include "Jeu.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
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
// On an ordinary board (every code in 0 .. 99) the board is taken as bit rows:
// one row mask per colour and one of the free gems, bit c standing for column
// c, four colours to a vector. Trouver() then finds, for all the columns of a
// row and four colours at once, where a gem of each colour would complete a
// line and so every pair whose swap makes one, by the side whose gem makes
// it. Only those pairs are scored, by the patterns of that side only: a bit
// test each on what Trouver() kept, then, for a line, its cells' values read
// in place through a table.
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

// The six ways two cells of one colour lie beside a cell so that a gem of that
// colour landing there completes a line: both to its right, both to its left,
// one on either side; both below, both above, one above and one below.
enum Terme { Droite, Gauche, EntreH, Dessous, Dessus, EntreV, NbTermes };

// The fast reader works on four colours at once, one per lane: colours 1 to 4,
// 5 to 8 and 9 make three groups. It keeps the terms of every colour as plain
// words, per group, row and term, the lanes side by side.
constexpr int Voies = 4, NbGroupes = 3;
constexpr int TermesParLigne = NbTermes * Voies;
constexpr int TermesParGroupe = (NbLignes + 1) * TermesParLigne;
// Where the terms of colour 1 .. 9 begin, row 0.
constexpr int TermesDeCouleur(int couleur) noexcept {
    return (couleur - 1) / Voies * TermesParGroupe + (couleur - 1) % Voies;
}

// What one load per cell tells of its code, for codes 0 .. 127 (the board's
// codes taken modulo 128; every bit above is checked apart): what it adds to
// a line's score; its row-mask slot, the colour digit plus `LibreEnPlus` for a
// free gem, or `SlotHorsDomaine` for a code outside 0 .. 99; for a free gem,
// where its colour's terms are.
constexpr int LibreEnPlus = 10, SlotHorsDomaine = 2 * LibreEnPlus;
struct alignas(4) LuDuCode {
    int8_t valeur = 0;
    uint8_t slot = SlotHorsDomaine;
    uint16_t termes = 0;
};
constexpr std::array<LuDuCode, 128> LusDesCodes = [] {
    std::array<LuDuCode, 128> table{};
    for (int code = 0; code < 100; ++code) {
        const Case cellule(code);
        const bool libre = cellule.EstPieceLibre();
        table[code] = {static_cast<int8_t>(cellule.ValeurDansUneLigne()),
                       static_cast<uint8_t>(cellule.Couleur() + (libre ? LibreEnPlus : 0)),
                       static_cast<uint16_t>(libre ? TermesDeCouleur(cellule.Couleur()) : 0)};
    }
    return table;
}();

// Bit c of a row mask per line: for H, the pair (c, l) (c + 1, l); for V, the
// pair (c, l) (c, l + 1). Each pair is listed by the side whose gem makes the
// line, P's (landing in Q) or Q's (landing in P): only the four patterns of
// that side can then match, and only those are read for the score.
struct Cotes {
    uint32_t HdeP, HdeQ, VdeP, VdeQ;
};
using Candidats = std::array<Cotes, NbLignes + 1>;

// The counting reader's copy of the board by index, with a margin of
// colourless cells around it, wide enough for every pattern's index.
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

// The term a pattern tests around the cell its gem lands in (Q for P's gem, P
// for Q's). A pattern whose offsets fit no term fails to compile.
template <Coup::Sens S>
constexpr Terme TermeDe(const Motif& m) {
    const int dc = m.gemmeDeP ? (S == Coup::H ? 1 : 0) : 0;
    const int dl = m.gemmeDeP ? (S == Coup::V ? 1 : 0) : 0;
    const int c1 = m.dc1 - dc, l1 = m.dl1 - dl, c2 = m.dc2 - dc, l2 = m.dl2 - dl;
    const auto est = [&](int a1, int b1, int a2, int b2) {
        return (c1 == a1 && l1 == b1 && c2 == a2 && l2 == b2) ||
               (c1 == a2 && l1 == b2 && c2 == a1 && l2 == b1);
    };
    if (est(1, 0, 2, 0)) return Droite;
    if (est(-1, 0, -2, 0)) return Gauche;
    if (est(-1, 0, 1, 0)) return EntreH;
    if (est(0, 1, 0, 2)) return Dessous;
    if (est(0, -1, 0, -2)) return Dessus;
    if (est(0, -1, 0, 1)) return EntreV;
    throw "a pattern with no term"; // not a constant expression: a compile error
}

template <>
class LectureDuPlateau<false> {
    // The row masks of a group's four colours side by side, so that one
    // operation serves them all.
    using Rangee [[gnu::vector_size(Voies * sizeof(uint32_t))]] = uint32_t;
    static uint32_t Replier(Rangee r) noexcept { return r[0] | r[1] | r[2] | r[3]; }

public:
    // A board with a code outside 0 .. 99 is left half read: Complete() then
    // says to read it again with `Compter`.
    explicit LectureDuPlateau(const TPlateau& plateau) : plateau_(plateau) {
        // Column by column: two cells in a row never write the same row mask,
        // so no write waits for the one before. One mask per colour and
        // freedom, so that each cell writes one; by row, then slot, so that
        // a cell's mask is one address away from its slot, and so that a
        // group's four colours load as one vector (the slots run on past the
        // last one for group 3's load).
        std::array<std::array<uint32_t, 24>, NbLignes + 1> parSlot{};
        static_assert(LibreEnPlus + Voies * NbGroupes < 24);
        uint32_t bitsHauts = 0; // every code ORed: a bit from 128 up means out of range
        for (int c = 1; c <= NbColonnes; ++c) {
            const uint32_t bit = 1u << c;
            for (int l = 1; l <= NbLignes; ++l) {
                const auto code = static_cast<uint32_t>(plateau[c][l].Code());
                bitsHauts |= code;
                parSlot[l][LusDesCodes[code % LusDesCodes.size()].slot] |= bit;
            }
        }
        uint32_t horsDomaine = bitsHauts >= LusDesCodes.size();
        // Colour 9 alone in group 3: the lanes beyond it read other slots.
        constexpr std::array<Rangee, NbGroupes> Couleurs = {
            Rangee{~0u, ~0u, ~0u, ~0u}, Rangee{~0u, ~0u, ~0u, ~0u}, Rangee{~0u, 0, 0, 0}};
        std::array<Rangee, NbGroupes> libresParGroupe{};
        for (auto& rangees : rangees_) // the margins; the rows are all written below
            for (int marge = 1; marge <= MargeRangees; ++marge)
                rangees[static_cast<std::size_t>(marge)] =
                    rangees[static_cast<std::size_t>(NbLignes + MargeRangees + marge)] = Rangee{};
        for (int l = 1; l <= NbLignes; ++l) {
            const auto& slots = parSlot[static_cast<std::size_t>(l)];
            horsDomaine |= slots[SlotHorsDomaine];
            Rangee libresDeLaLigne{};
            for (std::size_t g = 0; g < NbGroupes; ++g) {
                Rangee tous, libres;
                std::memcpy(&tous, &slots[1 + Voies * g], sizeof tous);
                std::memcpy(&libres, &slots[LibreEnPlus + 1 + Voies * g], sizeof libres);
                libres &= Couleurs[g];
                rangees_[g][static_cast<std::size_t>(l + MargeRangees)] =
                    (tous & Couleurs[g]) | libres;
                libresParGroupe[g] |= libres;
                libresDeLaLigne |= libres;
            }
            libres_[l] = Replier(libresDeLaLigne);
        }
        complete_ = horsDomaine == 0;
        for (std::size_t g = 0; g < NbGroupes; ++g)
            if (Replier(libresParGroupe[g]) != 0) groupesLibres_ |= 1u << g;
    }

    bool Complete() const noexcept { return complete_; }

    // What a cell of the board tells; only a complete board is read.
    const LuDuCode& Lire(int c, int l) const noexcept {
        return LusDesCodes[static_cast<std::size_t>(plateau_[c][l].Code())];
    }

    // The terms of the free gem `gemme`'s colour on row l, once Trouver()
    // has run: bit c of entry `terme` says whether a gem of that colour
    // landing in (c, l) finds two cells of its colour as the term says. The
    // row below follows at `TermesParLigne`.
    const uint32_t* Termes(const LuDuCode& gemme, int l) const noexcept {
        return &termes_[static_cast<std::size_t>(gemme.termes + l * TermesParLigne)];
    }

    // Every pair of two free gems whose swap makes a line: P's gem completes
    // one in Q, or Q's gem one in P. Exactly the pairs whose patterns find a
    // line. Keeps the terms per colour for Complete().
    Candidats Trouver() noexcept {
        // The lanes of every group ORed together, then folded into one mask
        // per row and side.
        std::array<Rangee, NbLignes + 1> HdeP{}, HdeQ{}, VdeP{}, VdeQ{};
        for (uint32_t groupes = groupesLibres_; groupes != 0; groupes &= groupes - 1) {
            const auto g = static_cast<std::size_t>(std::countr_zero(groupes));
            const auto& r = rangees_[g];
            uint32_t* t = &termes_[g * TermesParGroupe];
            // One pass down the rows: row l's terms give its horizontal pairs
            // and, with row l - 1's, the vertical pairs between them.
            Rangee iciAuDessus{}, depuisBasAuDessus{};
            uint32_t libresAuDessus = 0;
            for (int l = 1; l <= NbLignes; ++l) {
                const int i = l + MargeRangees;
                const Rangee x = r[i];
                // Per term, the cells where a gem of each colour completes a
                // line.
                std::array<Rangee, NbTermes> tl;
                tl[Dessus] = r[i - 2] & r[i - 1];
                tl[Dessous] = r[i + 1] & r[i + 2];
                tl[EntreV] = r[i - 1] & r[i + 1];
                tl[Droite] = (x >> 1) & (x >> 2);
                tl[Gauche] = (x << 1) & (x << 2);
                tl[EntreH] = (x << 1) & (x >> 1);
                std::memcpy(t + l * TermesParLigne, &tl, sizeof tl);
                // A gem arriving from the left, the right, above or below: two
                // cells of its colour beside it (not on the side it comes
                // from), or one on either side.
                const Rangee vertical = tl[Dessus] | tl[Dessous] | tl[EntreV];
                const Rangee horizontal = tl[Droite] | tl[Gauche] | tl[EntreH];
                const Rangee depuisGauche = tl[Droite] | vertical;
                const Rangee depuisDroite = tl[Gauche] | vertical;
                const Rangee depuisHaut = tl[Dessous] | horizontal;
                const Rangee depuisBas = tl[Dessus] | horizontal;
                const uint32_t libres = libres_[l];
                const Rangee ici = x & libres;
                HdeP[l] |= ici & (libres >> 1) & (depuisGauche >> 1);
                HdeQ[l] |= (ici >> 1) & libres & depuisDroite;
                // Row 0 has no gem: nothing for l = 1.
                VdeP[l - 1] |= iciAuDessus & libres & depuisHaut;
                VdeQ[l - 1] |= ici & libresAuDessus & depuisBasAuDessus;
                iciAuDessus = ici;
                depuisBasAuDessus = depuisBas;
                libresAuDessus = libres;
            }
        }
        // Four rows of lanes folded at once: transposed, then ORed.
        Candidats candidats;
        for (int l = 1; l <= NbLignes; ++l) {
            const Rangee a = HdeP[l], b = HdeQ[l], c = VdeP[l], d = VdeQ[l];
            const Rangee ab = __builtin_shufflevector(a, b, 0, 4, 1, 5) |
                              __builtin_shufflevector(a, b, 2, 6, 3, 7);
            const Rangee cd = __builtin_shufflevector(c, d, 0, 4, 1, 5) |
                              __builtin_shufflevector(c, d, 2, 6, 3, 7);
            const Rangee plie = __builtin_shufflevector(ab, cd, 0, 1, 4, 5) |
                                __builtin_shufflevector(ab, cd, 2, 3, 6, 7);
            std::memcpy(&candidats[static_cast<std::size_t>(l)], &plie, sizeof plie);
        }
        return candidats;
    }

private:
    static constexpr int MargeRangees = 2;
    const TPlateau& plateau_;
    bool complete_ = false;
    // Per group of four colours (1 to 4, 5 to 8, 9), their cells as row
    // masks, two empty rows above and below the board; the free gems' row
    // masks; the groups with a colour free gems have.
    std::array<std::array<Rangee, NbLignes + 1 + 2 * MargeRangees>, NbGroupes> rangees_;
    std::array<uint32_t, NbLignes + 2> libres_{};
    uint32_t groupesLibres_ = 0;
    // Per group and row, the six terms; only the groups Trouver() visits are
    // written, and only those are read.
    // As plain words in one array, so that a colour's lane can be read by
    // address, the row below too: per group and row, the terms' lanes.
    std::array<uint32_t, NbGroupes * TermesParGroupe> termes_;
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
template <Motif M>
[[gnu::always_inline]] inline void EvaluerMotif(const LectureDuPlateau<true>& lecture, int c, int l,
                                                int i, int iq, Bilan& bilan) {
    // No read, and no count, off the board.
    if (!EstSurPlateau(c + M.dc1, l + M.dl1) || !EstSurPlateau(c + M.dc2, l + M.dl2)) return;
    constexpr int D = Marges::Pas;
    const int i1 = i + M.dc1 * D + M.dl1, i2 = i + M.dc2 * D + M.dl2;
    const int couleur = M.gemmeDeP ? lecture.Couleur(i) : lecture.Couleur(iq);
    if (lecture.Couleur(i1) != couleur || lecture.Couleur(i2) != couleur) return;
    bilan.trouve = true;
    const int arrivee = M.gemmeDeP ? lecture.Valeur(iq) : lecture.Valeur(i);
    bilan.score += arrivee + lecture.Valeur(i1) + lecture.Valeur(i2);
}

template <const auto& Motifs, std::size_t... I>
Bilan EvaluerMotifs(const LectureDuPlateau<true>& lecture, int c, int l, int i, int iq,
                    std::index_sequence<I...>) {
    Bilan bilan;
    (EvaluerMotif<Motifs[I]>(lecture, c, l, i, iq, bilan), ...);
    return bilan;
}

// Adds the entry for the pair P = (c, l), Q = (c + 1, l) (H) or (c, l + 1)
// (V) if both hold free gems and swapping them makes at least one line; the
// eight patterns are tested in their table's order.
template <Coup::Sens S>
void ExaminerPaire(const LectureDuPlateau<true>& lecture, std::vector<Coup>& coups, int c, int l) {
    constexpr auto& Motifs = S == Coup::H ? MotifsH : MotifsV;
    const int i = Marges::Indice(c, l), iq = i + (S == Coup::H ? Marges::Pas : 1);
    if (!lecture.Libre(i) || !lecture.Libre(iq)) return;
    const Bilan bilan =
        EvaluerMotifs<Motifs>(lecture, c, l, i, iq, std::make_index_sequence<std::size(Motifs)>{});
    if (bilan.trouve) coups.push_back({c, l, S, bilan.score});
}

// What a pattern adds to the score of a pair Trouver() found: nothing unless
// its gem completes its term where it lands, else the values of the three
// cells of its line, all on the board.
template <Coup::Sens S, Motif M>
[[gnu::always_inline]] inline int ScoreDuMotif(const LectureDuPlateau<false>& lecture, int c, int l,
                                               const uint32_t* termes, int arrivee) {
    constexpr int Dc = M.gemmeDeP && S == Coup::H ? 1 : 0;
    constexpr int Dl = M.gemmeDeP && S == Coup::V ? 1 : 0;
    if (!(termes[Dl * TermesParLigne + TermeDe<S>(M) * Voies] >> (c + Dc) & 1)) return 0;
    return arrivee + lecture.Lire(c + M.dc1, l + M.dl1).valeur +
           lecture.Lire(c + M.dc2, l + M.dl2).valeur;
}

// The four patterns of one side: the table's patterns alternate, P's gem
// first.
template <Coup::Sens S, bool DeP>
int ScoreDuCote(const LectureDuPlateau<false>& lecture, int c, int l) {
    constexpr auto& Motifs = S == Coup::H ? MotifsH : MotifsV;
    constexpr int K = DeP ? 0 : 1;
    const int cq = c + (S == Coup::H ? 1 : 0), lq = l + (S == Coup::V ? 1 : 0);
    // The gem that moves, and the cell it lands in.
    const LuDuCode& gemme = DeP ? lecture.Lire(c, l) : lecture.Lire(cq, lq);
    const int arrivee = DeP ? lecture.Lire(cq, lq).valeur : lecture.Lire(c, l).valeur;
    const uint32_t* termes = lecture.Termes(gemme, l);
    return ScoreDuMotif<S, Motifs[K]>(lecture, c, l, termes, arrivee) +
           ScoreDuMotif<S, Motifs[K + 2]>(lecture, c, l, termes, arrivee) +
           ScoreDuMotif<S, Motifs[K + 4]>(lecture, c, l, termes, arrivee) +
           ScoreDuMotif<S, Motifs[K + 6]>(lecture, c, l, termes, arrivee);
}

// Adds the entry for a pair Trouver() found, reading only the patterns of the
// sides it found: the others cannot match, and a sum needs no order.
template <Coup::Sens S>
void NoterPaire(const LectureDuPlateau<false>& lecture, Coup*& coup, int c, int l, bool deP,
                bool deQ) {
    int score = 0;
    if (deP) score += ScoreDuCote<S, true>(lecture, c, l);
    if (deQ) score += ScoreDuCote<S, false>(lecture, c, l);
    *coup++ = {c, l, S, score};
}

void ChercherCoups(const LectureDuPlateau<true>& lecture, std::vector<Coup>& coups) {
    for (const Etape& p : Parcours) {
        if (p.c < NbColonnes) ExaminerPaire<Coup::H>(lecture, coups, p.c, p.l);
        if (p.l < NbLignes) ExaminerPaire<Coup::V>(lecture, coups, p.c, p.l);
    }
}

void ChercherCoups(LectureDuPlateau<false>& lecture, std::vector<Coup>& coups) {
    const Candidats candidats = lecture.Trouver();
    // The candidates by column, bit k for the k-th row in text order, to walk
    // them in list order; counted on the way, to size the list at once.
    std::array<uint32_t, NbColonnes + 1> h{}, v{};
    std::size_t nombre = 0;
    for (int l = 1; l <= NbLignes; ++l) {
        const uint32_t rang = 1u << RangsEnTexte[static_cast<std::size_t>(l)];
        for (uint32_t m = candidats[l].HdeP | candidats[l].HdeQ; m != 0; m &= m - 1, ++nombre)
            h[std::countr_zero(m)] |= rang;
        for (uint32_t m = candidats[l].VdeP | candidats[l].VdeQ; m != 0; m &= m - 1, ++nombre)
            v[std::countr_zero(m)] |= rang;
    }
    coups.resize(nombre);
    Coup* coup = coups.data();
    for (const int c : ColonnesEnTexte) {
        const uint32_t hc = h[static_cast<std::size_t>(c)], vc = v[static_cast<std::size_t>(c)];
        for (uint32_t m = hc | vc; m != 0; m &= m - 1) {
            const int k = std::countr_zero(m);
            const auto l = static_cast<std::size_t>(LignesEnTexte[static_cast<std::size_t>(k)]);
            if (hc >> k & 1)
                NoterPaire<Coup::H>(lecture, coup, c, static_cast<int>(l),
                                    candidats[l].HdeP >> c & 1, candidats[l].HdeQ >> c & 1);
            if (vc >> k & 1)
                NoterPaire<Coup::V>(lecture, coup, c, static_cast<int>(l),
                                    candidats[l].VdeP >> c & 1, candidats[l].VdeQ >> c & 1);
        }
    }
}

} // namespace

namespace {
void Lister(const Jeu& jeu, std::vector<Coup>& coups) {
    const TPlateau& plateau = jeu.Etat().Plateau;
    coups.clear();
    if (LectureDuPlateau<false> lecture(plateau); lecture.Complete())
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
