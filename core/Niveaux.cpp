// SPDX-License-Identifier: GPL-3.0-or-later
// The level catalogue: the 31 layouts, their gem colours and their backgrounds.
//
// Each layout is drawn as it appears on screen, one string per row from the
// top: a space is a hole, a digit is the type of an empty cell (1 plain, 2 and
// 3 one and two layers, 4 and 7 one and two locks, 5 and 8 a layer under one
// and two locks, 9 two layers under two locks). Gems only enter the board
// through the top row and fall straight down or slide diagonally past holes,
// so every figure is built to let the first fill reach each of its cells.
#include "Niveaux.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace kwintel {

namespace {

// What is fixed about one level.
struct Fiche {
    std::string_view Couleurs; // allowed gem colours, in their fixed order
    int Fond;                  // background picture 1, 2 or 3
    Origine Source;
    RegleNiveau Regle;
    Disposition Tableau;
};

// Short names for the table below.
constexpr Origine Fixe = Origine::Fixe;
constexpr Origine Dessinee = Origine::Dessinee;
constexpr RegleNiveau Aucune = RegleNiveau::Aucune;

// clang-format off
constexpr std::array<Fiche, NbNiveaux> Catalogue = {{
    // Level 1: a heart; its only layer sits in the middle, one removal wins.
    {"12345", 1, Fixe, Aucune, {{
        "     11     11     ",
        "    1111   1111    ",
        "   111111 111111   ",
        "   1111111111111   ",
        "   1111111111111   ",
        "   1111111111111   ",
        "   1111112111111   ",
        "    11111111111    ",
        "     111111111     ",
        "      1111111      ",
        "       11111       ",
        "        111        ",
        "         1         ",
    }}},
    // Level 2: a diamond; a ring of layers halfway out and one at the centre.
    {"12346", 1, Dessinee, Aucune, {{
        "         1         ",
        "        111        ",
        "       11111       ",
        "      1112111      ",
        "     111212111     ",
        "    11121112111    ",
        "   1112112112111   ",
        "    11121112111    ",
        "     111212111     ",
        "      1112111      ",
        "       11111       ",
        "        111        ",
        "         1         ",
    }}},
    // Level 3: a goblet; its two layers sit on the foot, either side of the stem,
    // where a line down the stem or along the foot reaches them.
    {"12356", 1, Dessinee, Aucune, {{
        "   1111111111111   ",
        "   1111111111111   ",
        "   1111111111111   ",
        "    11111111111    ",
        "     111111111     ",
        "      1111111      ",
        "       11111       ",
        "         1         ",
        "         1         ",
        "        111        ",
        "       11111       ",
        "      1121211      ",
        "                   ",
    }}},
    // Level 4: a castle with three towers and a gate; double layers crown the towers,
    // single layers fill the wall.
    {"12357", 1, Dessinee, Aucune, {{
        "   3 3  3 3  3 3   ",
        "   333  333  333   ",
        "   333  333  333   ",
        "   1222222222221   ",
        "   1222222222221   ",
        "   1 222222222 1   ",
        "   1222222222221   ",
        "   2222222222222   ",
        "   111111 111111   ",
        "   11111   11111   ",
        "   31111   11113   ",
        "                   ",
        "                   ",
    }}},
    // Level 5: a fir tree in three tiers; the one locked layer is the trunk.
    {"12367", 1, Dessinee, Aucune, {{
        "         1         ",
        "        111        ",
        "       11111       ",
        "      1111111      ",
        "       11111       ",
        "      1111111      ",
        "     111111111     ",
        "       11111       ",
        "      1111111      ",
        "     111111111     ",
        "    11111111111    ",
        "   1111111111111   ",
        "        151        ",
    }}},
    // Level 6: a crown with three points; the points are layered and a lock holds the
    // jewel in the middle of the band.
    {"12378", 1, Dessinee, Aucune, {{
        "   2     2     2   ",
        "  222   222   222  ",
        " 22222 22222 22222 ",
        "  111111111111111  ",
        "  121212141212121  ",
        "   2111111111112   ",
        "      1212121      ",
        "                   ",
        "                   ",
        "                   ",
        "                   ",
        "                   ",
        "                   ",
    }}},
    // Level 7: a butterfly; layered upper wings with plain outer edges, layered spots
    // on the lower wings, two locked eyespots and a double-locked layer on the body.
    {"25789", 1, Dessinee, Aucune, {{
        " 2222  1   1  2222 ",
        "222222  1 1  222222",
        "2222222  1  2222222",
        "12  2222 1 2222  21",
        "122 2222 1 2222 221",
        " 2222222 1 2222222 ",
        "  222221 1 122222  ",
        "    1221 1 1221    ",
        "    1111 1 1111    ",
        "   11111 1 11111   ",
        "  111411181114111  ",
        "   1111 111 1111   ",
        "         1         ",
    }}},
    // Level 8: a bridge on two arches; the railing, the deck, the tops of the side
    // piers and the foot of the middle pier are layered. The side piers' two-wide
    // feet stay plain: only one line reaches their bottom cells.
    {"12345", 1, Dessinee, Aucune, {{
        " 2 2 2 2 2 2 2 2 2 ",
        "2222222222222222222",
        "2222222222222222222",
        "2222  2222222  2222",
        "222    11111    222",
        "111    11111    111",
        "111    11111    111",
        "111    11111    111",
        "111    11111    111",
        "111    11111    111",
        "111    11111    111",
        " 11    12121    11 ",
        " 11    22122    11 ",
    }}},
    // Level 9: a sailing boat; both sails are layered, mast and hull plain.
    {"12346", 1, Dessinee, Aucune, {{
        "         1         ",
        "        111        ",
        "       2 1 2       ",
        "      22 1 22      ",
        "     222 1 222     ",
        "    2222 1 2222    ",
        "   22222 1 22222   ",
        "  222222 1 222222  ",
        " 11111111111111111 ",
        "  111111111111111  ",
        "                   ",
        "                   ",
        "                   ",
    }}},
    // Level 10: a face; layered hair, brows, cheeks and smile, two locked layers for the
    // nose between the hollow eyes.
    {"12356", 1, Dessinee, Aucune, {{
        "     222222222     ",
        "    22222222222    ",
        "   2222222222222   ",
        "  122221111122221  ",
        " 111  1111111  111 ",
        "2111  1111111  1112",
        "2111221115111221112",
        " 11111111511111111 ",
        "  211111111111112  ",
        "   2111111111112   ",
        "    22222222222    ",
        "     111111111     ",
        "        111        ",
    }}},
    // Level 11: a target of concentric rings; double layers in the bullseye and in one
    // outer ring.
    {"12357", 1, Dessinee, Aucune, {{
        "      1132311      ",
        "     123222321     ",
        "    12322322321    ",
        "   1232233322321   ",
        "  123223333322321  ",
        " 11322333333322311 ",
        "1132233333333322311",
        " 11322333333322311 ",
        "  123223333322321  ",
        "   1232233322321   ",
        "    12322322321    ",
        "     123222321     ",
        "      1132311      ",
    }}},
    // Level 12: a fish swimming to the right, with a bubble rising at the top right;
    // layered scales, plain tail, fins, gill and eye ring.
    {"12367", 1, Dessinee, Aucune, {{
        "11     111111     1",
        "111    2222222     ",
        " 111  222222122    ",
        "  111 2222221212   ",
        "   11112222121 12  ",
        "    11122221221222 ",
        "    111222212222111",
        "    11122221222222 ",
        "   11112222122222  ",
        "  111 2222221222   ",
        " 111  222222122    ",
        "111    22222222    ",
        " 1      111111     ",
    }}},
    // Level 13: a banner reading WOW; the letters are layered, plus the four corners.
    {"12378", 1, Dessinee, Aucune, {{
        "   2111111111112   ",
        "  111111111111111  ",
        " 21112112221121112 ",
        "1211121221221211121",
        "1211121211121211121",
        "1212121211121212121",
        "1212121211121212121",
        "1221221221221221221",
        " 21112112221121112 ",
        "  111111111111111  ",
        "    21111111112    ",
        "                   ",
        "                   ",
    }}},
    // Level 14: a stepped pyramid with an entrance; the single layer is the capstone,
    // which only a vertical line can reach.
    {"25789", 1, Dessinee, Aucune, {{
        "         2         ",
        "         1         ",
        "        111        ",
        "        111        ",
        "       11111       ",
        "       11111       ",
        "      1111111      ",
        "      1111111      ",
        "     111111111     ",
        "     111111111     ",
        "    11111111111    ",
        "   1111111111111   ",
        "   111111 111111   ",
    }}},
    // Level 15: a shield, layered all over with a double layer at its heart.
    {"12345", 1, Dessinee, Aucune, {{
        "2222222222222222222",
        " 22222222222222222 ",
        " 22222222222222222 ",
        "  222222222222222  ",
        "  222222222222222  ",
        "  222222232222222  ",
        "   2222222222222   ",
        "    22222222222    ",
        "     222222222     ",
        "      2222222      ",
        "       22222       ",
        "        222        ",
        "                   ",
    }}},
    // Level 16: a rose window; layered glass between plain tracery, two locks where the
    // upright meets the inner ring.
    {"12346", 1, Dessinee, Aucune, {{
        "    11111111111    ",
        "   1122221222211   ",
        "  122122212221221  ",
        " 12222121412122221 ",
        "1222222122212222221",
        "1222221222221222221",
        "1111111221221111111",
        "1222221222221222221",
        "1222222122212222221",
        "1122221214121222211",
        "  122122212221221  ",
        "   1122221222211   ",
        "    11111111111    ",
    }}},
    // Level 17: a flower with two leaves; double-layered head, layered petals, stem and
    // leaves. The leaves meet the stem along one row and the ground below it, so no
    // cell hangs at the end of a one-cell-wide arm.
    {"12356", 1, Dessinee, Aucune, {{
        "    2222 3 2222    ",
        "   3333333333333   ",
        "  333333333333333  ",
        "  333333333333333  ",
        "  333333333333333  ",
        "   3333333333333   ",
        "     222 3 222     ",
        "        222        ",
        "       22222       ",
        "      2222222      ",
        "     222 2 222     ",
        "     222222222     ",
        "      2222222      ",
    }}},
    // Level 18: a bell with its clapper; the crown, the handle and the foot of the
    // clapper plain, layers from the shoulder down to the lip and on the clapper's
    // stem, which only a line down the middle reaches. (A layer on the foot, which
    // only one line across reaches, made the bell a wall for a new player.)
    {"12357", 1, Dessinee, Aucune, {{
        "        111        ",
        "         1         ",
        "        111        ",
        "       11111       ",
        "      1221221      ",
        "     222212222     ",
        "    12222222221    ",
        "    12222222221    ",
        "   2222222222222   ",
        "   2222222222222   ",
        "  122222212222221  ",
        "         2         ",
        "        111        ",
    }}},
    // Level 19: a round arch on two pillars; a double-locked double layer low in each
    // pillar, where a line down the pillar or across it can reach it.
    {"12367", 1, Dessinee, Aucune, {{
        "      1111111      ",
        "     111111111     ",
        "    11111111111    ",
        "   111111 111111   ",
        "   11111   11111   ",
        "   111       111   ",
        "   111       111   ",
        "   111       111   ",
        "   111       111   ",
        "   111       111   ",
        "   111       111   ",
        "   191       191   ",
        "   111       111   ",
    }}},
    // Level 20: a spotted mushroom; layered spots on the cap, double layers at the foot
    // of the stem.
    {"12378", 1, Dessinee, Aucune, {{
        "       21112       ",
        "      1112111      ",
        "     221121122     ",
        "    12211111221    ",
        "   1211121211121   ",
        "   2211111111122   ",
        "        111        ",
        "        111        ",
        "        111        ",
        "       11111       ",
        "       11111       ",
        "      3311133      ",
        "                   ",
    }}},
    // Level 21: three pillars on a wall of locks and double locks; the layers
    // wait below the locks, at the foot of the board.
    {"25789", 1, Fixe, Aucune, {{
        " 11111 11111 11111 ",
        "  111   111   111  ",
        "  111   111   111  ",
        "  111   111   111  ",
        "  111   111   111  ",
        "  111   111   111  ",
        " 11411 11411 11411 ",
        "1147411147411147411",
        "4477744477744477744",
        " 14741 14741 14741 ",
        "  141   141   141  ",
        "   2     1     2   ",
        "         3         ",
    }}},
    // Level 22: a ring; its only layers lie at the bottom, guarded by five locks.
    {"12345", 1, Dessinee, Aucune, {{
        "    11111111111    ",
        "   1111111111111   ",
        "  111111   111111  ",
        " 1111111   1111111 ",
        "1111111     1111111",
        "1111111     1111111",
        "1111111     1111111",
        "1111111     1111111",
        "11111111   11111111",
        " 11111111 11111111 ",
        "  111111141111111  ",
        "   1111141411111   ",
        "    11142224111    ",
    }}},
    // Level 23: a house; a layered roof studded with locked layers, locked layers on
    // the beam under it and on the lintel of the door; the walls stay plain but for
    // the window sills.
    {"12346", 1, Dessinee, Aucune, {{
        "     225222522     ",
        "    22222222222    ",
        "   2222522252222   ",
        "  222222222222222  ",
        " 22252225222522252 ",
        "2222222222222222222",
        "  252525222525252  ",
        "  11  1112111  11  ",
        "  11  1155511  11  ",
        "  112211   112211  ",
        "  11  11   11  11  ",
        "  11  11   11  11  ",
        "  111111   111111  ",
    }}},
    // Level 24: two wings around a cross of double-locked double layers.
    {"12356", 3, Fixe, Aucune, {{
        "   333  333  333   ",
        "  32223 333 32223  ",
        " 32222231913222223 ",
        " 32222229392222223 ",
        " 32222229392222223 ",
        "  322222939222223  ",
        "   3222293922223   ",
        "    99999399999    ",
        "   3222293922223   ",
        "  322222939222223  ",
        "  322223 9 322223  ",
        "  32223  3  32223  ",
        "   333       333   ",
    }}},
    // Level 25: a pyramid of layers; its two-layer cells get new gems every
    // second, so the board keeps changing under the player.
    {"12345", 2, Fixe, RegleNiveau::RecolorationDesDoublesCouches, {{
        "         2         ",
        "        222        ",
        "       23222       ",
        "      2222232      ",
        "     223222222     ",
        "      2223222      ",
        "     232222232     ",
        "    22222232222    ",
        "   2223222222322   ",
        "    22223222222    ",
        "   2322222232222   ",
        "  222232222222232  ",
        " 22322222322322222 ",
    }}},
    // Level 26: a temple with five columns; layered pediment, double-layered columns and
    // steps.
    {"12345", 2, Dessinee, Aucune, {{
        "     111111111     ",
        "    12222222221    ",
        "   1222222222221   ",
        "  122222222222221  ",
        " 12222222222222221 ",
        "1111111111111111111",
        "333 333 333 333 333",
        "333 333 333 333 333",
        "333 333 333 333 333",
        "333 333 333 333 333",
        "333 333 333 333 333",
        "2223333333333333222",
        "2222222221222222222",
    }}},
    // Level 27: an open umbrella; layers on the rib tips and across the top; the
    // one-cell-wide handle stays plain.
    {"12357", 3, Dessinee, Aucune, {{
        "      1212121      ",
        "     111121111     ",
        "    11111111111    ",
        "   1111111111111   ",
        "  111111111111111  ",
        " 11111111111111111 ",
        "1111111111111111111",
        " 2   2   1   2   2 ",
        "         1         ",
        "         1         ",
        "         1         ",
        "         1         ",
        "         1         ",
    }}},
    // Level 28: the full board with scattered rings of single layers, which turn
    // into holes once cleared.
    {"12367", 2, Fixe, RegleNiveau::CoucheUseeEnTrou, {{
        "1111111112111111111",
        "1122211121211122211",
        "1121111111111111211",
        "1111112211122111211",
        "1111212111112121111",
        "1211211122211121121",
        "2112121121211212112",
        "1211211122211121121",
        "1111212111112121111",
        "1111112211122111211",
        "1121111111111111211",
        "1122211121211122211",
        "1111111112111111111",
    }}},
    // Level 29: the full board with a column of layers down the middle while the
    // rows shrink from both sides after every fill.
    {"12378", 2, Fixe, RegleNiveau::BordsQuiSeResserrent, {{
        "1111111111111111111",
        "1111111111111111111",
        "1111111111111111111",
        "1111111112111111111",
        "1111111112111111111",
        "1111111112111111111",
        "1111111112111111111",
        "1111111112111111111",
        "1111111112111111111",
        "1111111112111111111",
        "1111111111111111111",
        "1111111111111111111",
        "1111111111111111111",
    }}},
    // Level 30: a diamond trellis with a jewel in every diamond, the rest double-layered.
    {"1234569", 3, Dessinee, Aucune, {{
        "1331331331331331331",
        "3313133313133313133",
        "3133313133313133313",
        "1331331331331331331",
        "3133313133313133313",
        "3313133313133313133",
        "1331331331331331331",
        "3313133313133313133",
        "3133313133313133313",
        "1331331331331331331",
        "3133313133313133313",
        "3313133313133313133",
        "1331331331331331331",
    }}},
    // Level 31: two irregular figures side by side, every cell layered, the
    // double layers in the upper half.
    {"25789", 3, Fixe, Aucune, {{
        "   2222     22222  ",
        "  222222   2  2332 ",
        " 22 33222 233 233 2",
        "222 3322  233 2   2",
        "2222222   2   2   2",
        "222222    22 222 22",
        "22222     222222222",
        "222222    222222222",
        "2222222   222222222",
        "22222222  222222222",
        " 22222222 222222222",
        "  222222  22 222 22",
        "   2222   2   2   2",
    }}},
}};
// clang-format on

// A row is exactly one board width of holes and cell types; type 6 and the
// digit 0 never appear in a layout.
constexpr bool RangeeValide(std::string_view rangee) {
    if (rangee.size() != static_cast<std::size_t>(NbColonnes)) return false;
    for (const char car : rangee) {
        if (car != ' ' && (car < '1' || car > '9' || car == '6')) return false;
    }
    return true;
}

constexpr bool CatalogueValide() {
    for (const Fiche& fiche : Catalogue) {
        for (const std::string_view rangee : fiche.Tableau) {
            if (!RangeeValide(rangee)) return false;
        }
    }
    return true;
}

static_assert(CatalogueValide(), "every layout row must be 19 holes or cell types 1-5, 7-9");

constexpr bool DansLeCatalogue(int niveau) { return niveau >= 1 && niveau <= NbNiveaux; }

} // namespace

const Disposition* NomDuTableau(int niveau) noexcept {
    return DansLeCatalogue(niveau) ? &Catalogue[static_cast<std::size_t>(niveau - 1)].Tableau
                                   : nullptr;
}

std::string_view CouleursAutorisees(int niveau) noexcept {
    return DansLeCatalogue(niveau) ? Catalogue[static_cast<std::size_t>(niveau - 1)].Couleurs
                                   : std::string_view{};
}

// Measured with `kwintel-sim analyze --games 100 --seed 1`, level 1 first; the
// README's Levels section gives the one line that prints them again.
// clang-format off
constexpr std::array<int, NbNiveaux> Medianes = {{
      1,   9,   4,  81,  11,  39, 108,  63,
     30,  57,  52,  39,  39,   7,  70,  42,
    136,  37,  69, 114, 260,  10, 104, 226,
    110, 105,  73,  59,   3, 318, 196,
}};
// clang-format on

int MedianeRobot(int niveau) noexcept {
    return DansLeCatalogue(niveau) ? Medianes[static_cast<std::size_t>(niveau - 1)] : 0;
}

bool NiveauFixe(int niveau) noexcept {
    return DansLeCatalogue(niveau) &&
           Catalogue[static_cast<std::size_t>(niveau - 1)].Source == Origine::Fixe;
}

RegleNiveau RegleDuNiveau(int niveau) noexcept {
    return DansLeCatalogue(niveau) ? Catalogue[static_cast<std::size_t>(niveau - 1)].Regle
                                   : RegleNiveau::Aucune;
}

int NumeroFond(int niveau) noexcept {
    return DansLeCatalogue(niveau) ? Catalogue[static_cast<std::size_t>(niveau - 1)].Fond : 1;
}

} // namespace kwintel
