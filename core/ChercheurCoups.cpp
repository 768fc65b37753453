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
// rebuild, around the board a margin of colourless cells that stands in for
// its edges (a free gem's colour is never 0), so that with the patterns
// expanded at compile time every read is a load at a fixed offset.
//
// A code outside 0 .. 99 is read as the cell tests read it, and each read of
// one is counted in the anomaly counter of the test the rules would have
// called (free gem, colour, type). Such a board is rare, so only then are the
// patterns' bounds checked first, as the cell tests would do, and reads counted.
class LectureDuPlateau {
public:
    static constexpr int Marge = 3;

    LectureDuPlateau(const TPlateau& plateau, AutoControles& controles) : controles_(controles) {
        for (int c = 1; c <= NbColonnes; ++c) {
            for (int l = 1; l <= NbLignes; ++l) {
                const int32_t code = plateau[c][l];
                const int64_t a = code < 0 ? -int64_t{code} : int64_t{code};
                const int i = Indice(c, l);
                type_[i] = static_cast<int8_t>(a / 10 % 10);
                couleur_[i] = static_cast<int8_t>(a % 10);
                libre_[i] = a <= 99 && type_[i] >= 1 && type_[i] <= 3 && couleur_[i] >= 1;
                horsDomaine_[i] = code < 0 || code > 99;
                compter_ = compter_ || horsDomaine_[i];
            }
        }
    }

    // Whether a pattern reaching (c1, l1) and (c2, l2) is to be skipped before
    // any read: off the board, on a board whose reads are counted.
    bool HorsLimites(int c1, int l1, int c2, int l2) const noexcept {
        return compter_ && (!EstSurPlateau(c1, l1) || !EstSurPlateau(c2, l2));
    }
    bool Libre(int c, int l) const noexcept {
        Compter(c, l, controles_.AutoControle_02);
        return libre_[Indice(c, l)];
    }
    int Couleur(int c, int l) const noexcept {
        Compter(c, l, controles_.AutoControle_07);
        return couleur_[Indice(c, l)];
    }
    int Type(int c, int l) const noexcept {
        Compter(c, l, controles_.AutoControle_08);
        return type_[Indice(c, l)];
    }

private:
    static constexpr int Hauteur = NbLignes + 2 * Marge;
    static constexpr int Taille = (NbColonnes + 2 * Marge) * Hauteur;
    static constexpr int Indice(int c, int l) noexcept { return (c + Marge) * Hauteur + l + Marge; }
    void Compter(int c, int l, int32_t& compteur) const noexcept {
        if (compter_ && horsDomaine_[Indice(c, l)]) ++compteur;
    }

    AutoControles& controles_;
    bool compter_ = false;
    std::array<int8_t, Taille> type_{}, couleur_{};
    std::array<bool, Taille> libre_{}, horsDomaine_{};
};

struct Bilan {
    int score = 0;
    bool trouve = false;
};

template <Motif M>
void EvaluerMotif(const LectureDuPlateau& lecture, int c, int l, int cq, int lq, Bilan& bilan) {
    const int c1 = c + M.dc1, l1 = l + M.dl1, c2 = c + M.dc2, l2 = l + M.dl2;
    if (lecture.HorsLimites(c1, l1, c2, l2)) return;
    const int couleur = M.gemmeDeP ? lecture.Couleur(c, l) : lecture.Couleur(cq, lq);
    if (lecture.Couleur(c1, l1) != couleur || lecture.Couleur(c2, l2) != couleur) return;
    bilan.trouve = true;
    const int arrivee = M.gemmeDeP ? lecture.Type(cq, lq) : lecture.Type(c, l);
    bilan.score += arrivee + lecture.Type(c1, l1) + lecture.Type(c2, l2) - 3;
}

template <const auto& Motifs, std::size_t... I>
Bilan EvaluerMotifs(const LectureDuPlateau& lecture, int c, int l, int cq, int lq,
                    std::index_sequence<I...>) {
    Bilan bilan;
    (EvaluerMotif<Motifs[I]>(lecture, c, l, cq, lq, bilan), ...);
    return bilan;
}

// Adds the entry for the pair P = (c, l), Q = (cq, lq) if swapping them makes
// at least one line; the eight patterns are tested in their table's order.
template <const auto& Motifs>
void ExaminerPaire(const LectureDuPlateau& lecture, std::vector<Coup>& coups, int c, int l, int cq, int lq,
                   Coup::Sens sens) {
    if (!lecture.Libre(c, l) || !lecture.Libre(cq, lq)) return;
    const Bilan bilan =
        EvaluerMotifs<Motifs>(lecture, c, l, cq, lq, std::make_index_sequence<std::size(Motifs)>{});
    if (bilan.trouve) coups.push_back({c, l, sens, bilan.score});
}

void ChercherCoups(const LectureDuPlateau& lecture, std::vector<Coup>& coups) {
    for (int c : ColonnesEnTexte) {
        for (int l : LignesEnTexte) {
            if (c < NbColonnes) ExaminerPaire<MotifsH>(lecture, coups, c, l, c + 1, l, Coup::H);
            if (l < NbLignes) ExaminerPaire<MotifsV>(lecture, coups, c, l, c, l + 1, Coup::V);
        }
    }
}

} // namespace

void Jeu::CalculerLstCoups() {
    LstCoups.clear();
    ChercherCoups(LectureDuPlateau(Plateau, Controles), LstCoups);
    if (ModeDebug || plateforme_.EstCoche(Commande::JeuFacile)) plateforme_.Repeindre();
}

} // namespace kwintel
