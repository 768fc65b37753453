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

// Reads the board through the game's own cell tests, which count any code
// outside 0 .. 99 in the anomaly counters.
struct LectureComptee {
    static constexpr bool BornesAVerifier = true;
    Jeu& jeu;
    bool Libre(int c, int l) { return jeu.EstPieceLibre(c, l); }
    int Couleur(int c, int l) { return jeu.CouleurCase(jeu.Plateau[c][l]); }
    int Type(int c, int l) { return jeu.TypeCase(jeu.Plateau[c][l]); }
};

// The same answers from digits taken once per rebuild, for a board whose codes
// all lie in 0 .. 99 (then no cell test would count anything: the common case
// by far). A margin of colourless cells around the board stands in for the
// bounds of the patterns, since a free gem's colour is never 0; with the
// patterns expanded at compile time every read is a load at a fixed offset.
struct LectureDirecte {
    static constexpr bool BornesAVerifier = false;
    static constexpr int Marge = 3;
    static constexpr int Hauteur = NbLignes + 2 * Marge;
    static constexpr int Indice(int c, int l) { return (c + Marge) * Hauteur + l + Marge; }
    std::array<int8_t, (NbColonnes + 2 * Marge) * Hauteur> type{}, couleur{};

    explicit LectureDirecte(const TPlateau& plateau) {
        for (int c = 1; c <= NbColonnes; ++c) {
            for (int l = 1; l <= NbLignes; ++l) {
                type[Indice(c, l)] = static_cast<int8_t>(plateau[c][l] / 10);
                couleur[Indice(c, l)] = static_cast<int8_t>(plateau[c][l] % 10);
            }
        }
    }
    bool Libre(int c, int l) const {
        const int t = type[Indice(c, l)];
        return t >= 1 && t <= 3 && couleur[Indice(c, l)] >= 1;
    }
    int Couleur(int c, int l) const { return couleur[Indice(c, l)]; }
    int Type(int c, int l) const { return type[Indice(c, l)]; }
};

struct Bilan {
    int score = 0;
    bool trouve = false;
};

// Expanded in place: only then do the pattern's offsets fold into constants.
#define KWINTEL_EN_LIGNE [[gnu::always_inline]] inline

template <Motif M, typename Lecture>
KWINTEL_EN_LIGNE void EvaluerMotif(Lecture& lecture, int c, int l, int cq, int lq, Bilan& bilan) {
    const int c1 = c + M.dc1, l1 = l + M.dl1, c2 = c + M.dc2, l2 = l + M.dl2;
    if constexpr (Lecture::BornesAVerifier) {
        if (!EstSurPlateau(c1, l1) || !EstSurPlateau(c2, l2)) return;
    }
    const int couleur = M.gemmeDeP ? lecture.Couleur(c, l) : lecture.Couleur(cq, lq);
    if (lecture.Couleur(c1, l1) != couleur || lecture.Couleur(c2, l2) != couleur) return;
    bilan.trouve = true;
    const int arrivee = M.gemmeDeP ? lecture.Type(cq, lq) : lecture.Type(c, l);
    bilan.score += arrivee + lecture.Type(c1, l1) + lecture.Type(c2, l2) - 3;
}

template <const auto& Motifs, typename Lecture, std::size_t... I>
KWINTEL_EN_LIGNE Bilan EvaluerMotifs(Lecture& lecture, int c, int l, int cq, int lq, std::index_sequence<I...>) {
    Bilan bilan;
    (EvaluerMotif<Motifs[I]>(lecture, c, l, cq, lq, bilan), ...);
    return bilan;
}

// Adds the entry for the pair P = (c, l), Q = (cq, lq) if swapping them makes
// at least one line; the eight patterns are tested in their table's order.
template <const auto& Motifs, typename Lecture>
void ExaminerPaire(Lecture& lecture, std::vector<Coup>& coups, int c, int l, int cq, int lq,
                   char sens) {
    if (!lecture.Libre(c, l) || !lecture.Libre(cq, lq)) return;
    const Bilan bilan =
        EvaluerMotifs<Motifs>(lecture, c, l, cq, lq, std::make_index_sequence<std::size(Motifs)>{});
    if (bilan.trouve) coups.push_back(FormerCoup(c, l, sens, bilan.score));
}

template <typename Lecture>
void ChercherCoups(Lecture& lecture, std::vector<Coup>& coups) {
    for (int c : ColonnesEnTexte) {
        for (int l : LignesEnTexte) {
            if (c < NbColonnes) ExaminerPaire<MotifsH>(lecture, coups, c, l, c + 1, l, 'H');
            if (l < NbLignes) ExaminerPaire<MotifsV>(lecture, coups, c, l, c, l + 1, 'V');
        }
    }
}

bool CodesValides(const TPlateau& plateau) {
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            if (plateau[c][l] < 0 || plateau[c][l] > 99) return false;
    return true;
}

} // namespace

void Jeu::CalculerLstCoups() {
    LstCoups.clear();
    if (CodesValides(Plateau)) {
        LectureDirecte lecture(Plateau);
        ChercherCoups(lecture, LstCoups);
    } else {
        LectureComptee lecture{*this};
        ChercherCoups(lecture, LstCoups);
    }
    if (ModeDebug || plateforme_.EstCoche(Commande::JeuFacile)) plateforme_.Repeindre();
}

} // namespace kwintel
