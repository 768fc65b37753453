// The move finder: every swap of two neighbouring free gems that would make a
// line of three, scored by the layers and locks the lines would reach.
#include "Jeu.h"

#include <algorithm>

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
    {true, 2, 0, 3, 0},    {false, -1, 0, -2, 0}, {true, 1, 1, 1, 2},    {false, 0, 1, 0, 2},
    {true, 1, -1, 1, -2},  {false, 0, -1, 0, -2}, {true, 1, -1, 1, 1},   {false, 0, -1, 0, 1},
};

// P = (c, r), Q = (c, r + 1).
constexpr Motif MotifsV[] = {
    {true, 0, 2, 0, 3},    {false, 0, -1, 0, -2}, {true, 1, 1, 2, 1},    {false, 1, 0, 2, 0},
    {true, -1, 1, -2, 1},  {false, -1, 0, -2, 0}, {true, -1, 1, 1, 1},   {false, -1, 0, 1, 0},
};

} // namespace

void Jeu::CalculerLstCoups() {
    LstCoups.clear();

    auto examiner = [&](int c, int l, int dcQ, int dlQ, const Motif (&motifs)[8], char sens) {
        const int cq = c + dcQ;
        const int lq = l + dlQ;
        if (!EstPieceLibre(c, l) || !EstPieceLibre(cq, lq)) return;
        int score = 0;
        bool trouve = false;
        for (const Motif& m : motifs) {
            const int c1 = c + m.dc1, l1 = l + m.dl1, c2 = c + m.dc2, l2 = l + m.dl2;
            if (!EstSurPlateau(c1, l1) || !EstSurPlateau(c2, l2)) continue;
            const int couleur = CouleurCase(m.gemmeDeP ? Plateau[c][l] : Plateau[cq][lq]);
            if (CouleurCase(Plateau[c1][l1]) != couleur || CouleurCase(Plateau[c2][l2]) != couleur)
                continue;
            const int32_t arrivee = m.gemmeDeP ? Plateau[cq][lq] : Plateau[c][l];
            trouve = true;
            score += TypeCase(arrivee) + TypeCase(Plateau[c1][l1]) + TypeCase(Plateau[c2][l2]) - 3;
        }
        if (trouve) LstCoups.push_back(FormerCoup(c, l, sens, score));
    };

    for (int c = 1; c <= NbColonnes - 1; ++c)
        for (int l = 1; l <= NbLignes; ++l) examiner(c, l, 1, 0, MotifsH, 'H');
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes - 1; ++l) examiner(c, l, 0, 1, MotifsV, 'V');

    // Entries are unique per pair, so a plain sort gives the insertion order of
    // a sorted list.
    std::sort(LstCoups.begin(), LstCoups.end(),
              [](const Coup& a, const Coup& b) { return CoupAvant(a, b); });

    if (ModeDebug || plateforme_.EstCoche(Commande::JeuFacile)) plateforme_.Repeindre();
}

} // namespace kwintel
