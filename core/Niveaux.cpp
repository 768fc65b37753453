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
    Disposition Tableau;
};

// clang-format off
constexpr std::array<Fiche, NbNiveaux> Catalogue = {{
    // Level 1: a heart; its only layer sits in the middle, one removal wins.
    {"12345", 1, {{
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
    {"12346", 1, {{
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
    // Level 3: a goblet; three layers on the rim of the cup and two on the foot,
    // either side of the stem, where a line down the stem or along the foot reaches them.
    {"12356", 1, {{
        "   1111111111111   ",
        "   1111111111111   ",
        "   1112111112111   ",
        "    11111211111    ",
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
    // Level 4: a castle with three towers and a gate; a layer in each tower and a few
    // in the wall, the battlements plain: an isolated merlon is reached by one line only.
    {"12357", 1, {{
        "   1 1  1 1  1 1   ",
        "   111  111  111   ",
        "   121  121  121   ",
        "   1111111111111   ",
        "   1111112111111   ",
        "   1 111111111 1   ",
        "   1111111111111   ",
        "   1112111112111   ",
        "   111111 111111   ",
        "   11111   11111   ",
        "   11111   11111   ",
        "                   ",
        "                   ",
    }}},
    // Level 5: a fir tree in three tiers; the one locked layer is the trunk.
    {"12367", 1, {{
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
    // Level 6: a crown with three points; the tips and the middle of each point are
    // layered and a lock holds the jewel in the middle of the band.
    {"12378", 1, {{
        "   2     2     2   ",
        "  121   121   121  ",
        " 11211 11211 11211 ",
        "  111111111111111  ",
        "  111212141212111  ",
        "   1111111111111   ",
        "      1212121      ",
        "                   ",
        "                   ",
        "                   ",
        "                   ",
        "                   ",
        "                   ",
    }}},
    // Level 7: a butterfly; plain wings with layered spots, two locked eyespots and a
    // layer on the body.
    {"25789", 1, {{
        " 1111  1   1  1111 ",
        "111211  1 1  112111",
        "1121111  1  1111211",
        "11  1111 1 1111  11",
        "111 1121 1 1211 111",
        " 1111111 1 1111111 ",
        "  111111 1 111111  ",
        "    1221 1 1221    ",
        "    1111 1 1111    ",
        "   11111 1 11111   ",
        "  111411121114111  ",
        "   1111 111 1111   ",
        "         1         ",
    }}},
    // Level 8: a bridge on two arches; the deck and the foot of the middle pier are
    // layered. The railing's posts and the side piers' two-wide feet stay plain: only
    // one line reaches each of them.
    {"12345", 1, {{
        " 1 1 1 1 1 1 1 1 1 ",
        "1111111111111111111",
        "2222222222222222222",
        "1111  1111111  1111",
        "111    11111    111",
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
    {"12346", 1, {{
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
    // Level 10: a face; layered brows, cheeks, chin and smile, two locked layers for the
    // nose between the hollow eyes; plain hair.
    {"12356", 1, {{
        "     111111111     ",
        "    11111111111    ",
        "   2222222222222   ",
        "  122221111122221  ",
        " 111  1111111  111 ",
        "1111  1111111  1111",
        "1111221115111221111",
        " 11111111511111111 ",
        "  111111111111111  ",
        "   2111111111112   ",
        "    22222222222    ",
        "     111111111     ",
        "        111        ",
    }}},
    // Level 11: a target of concentric rings; double layers in the bullseye and in one
    // outer ring.
    {"12357", 1, {{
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
    {"12367", 1, {{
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
    {"12378", 1, {{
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
    // Level 14: a stepped pyramid with an entrance; the capstone, which only a vertical
    // line can reach, and the top course of every step are layered, twice, with a
    // locked layer at each end.
    {"25789", 1, {{
        "         2         ",
        "         1         ",
        "        111        ",
        "        333        ",
        "       11111       ",
        "       83338       ",
        "      1111111      ",
        "      8333338      ",
        "     111111111     ",
        "     833333338     ",
        "    11111111111    ",
        "   1111111111111   ",
        "   111111 111111   ",
    }}},
    // Level 15: a shield, layered all over with a double layer at its heart.
    {"12345", 1, {{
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
    {"12346", 1, {{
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
    // Level 17: a flower with two leaves; a head double-layered in its middle rows,
    // layered petals, stem and leaves. The leaves meet the stem along one row and the
    // ground below it, so no cell hangs at the end of a one-cell-wide arm.
    {"12356", 1, {{
        "    2222 3 2222    ",
        "   2222222222222   ",
        "  333333333333333  ",
        "  333333333333333  ",
        "  333333333333333  ",
        "   2222222222222   ",
        "     222 3 222     ",
        "        222        ",
        "       22222       ",
        "      2222222      ",
        "     222 2 222     ",
        "     222222222     ",
        "      2222222      ",
    }}},
    // Level 18: a bell with its clapper; a double-layered body with a locked layer at
    // either end of its two bands, a locked layer at the foot of the clapper; the
    // handle and the lip plain.
    {"12357", 1, {{
        "        111        ",
        "         1         ",
        "        333        ",
        "       33333       ",
        "      3333333      ",
        "     333333333     ",
        "    53333333335    ",
        "    53333333335    ",
        "   3333333333333   ",
        "   3333333333333   ",
        "  111111121111111  ",
        "         1         ",
        "        151        ",
    }}},
    // Level 19: a round arch on two pillars; a layered arch and a locked layer at the foot
    // of each pillar.
    {"12367", 1, {{
        "      2222222      ",
        "     221111122     ",
        "    22111111122    ",
        "   211111 111112   ",
        "   11111   11111   ",
        "   111       111   ",
        "   111       111   ",
        "   111       111   ",
        "   111       111   ",
        "   111       111   ",
        "   111       111   ",
        "   111       111   ",
        "   511       115   ",
    }}},
    // Level 20: a spotted mushroom; layered spots on the cap, double layers at the foot
    // of the stem.
    {"12378", 1, {{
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
    {"25789", 1, {{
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
    // Level 22: a ring, double-layered in its upper half and layered below, where
    // five layers under two locks guard the bottom.
    {"12345", 1, {{
        "    33333333333    ",
        "   3333333333333   ",
        "  333333   333333  ",
        " 3333333   3333333 ",
        "3333333     3333333",
        "3333333     3333333",
        "2222222     2222222",
        "2222222     2222222",
        "22222222   22222222",
        " 22222222 22222222 ",
        "  222222282222222  ",
        "   2222282822222   ",
        "    22282228222    ",
    }}},
    // Level 23: a house; layered roof under a plain ridge, layers along the beam under
    // the roof, over the door and under the windows, a locked layer at each corner of
    // the door; the foot of the walls stays plain.
    {"12346", 1, {{
        "     111111111     ",
        "    11111111111    ",
        "   2222222222222   ",
        "  222222222222222  ",
        " 22222222222222222 ",
        "2222222222222222222",
        "  121212121212121  ",
        "  11  1112111  11  ",
        "  11  1122211  11  ",
        "  112215   512211  ",
        "  11  12   21  11  ",
        "  11  12   21  11  ",
        "  111115   511111  ",
    }}},
    // Level 24: two wings around a cross of double-locked double layers.
    {"12356", 3, {{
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
    {"12345", 2, {{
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
    // Level 26: a temple with five columns; double-layered pediment with locked layers
    // in its frieze, double-layered columns and steps, each column with a layer under
    // two locks at its capital and its base.
    {"12345", 2, {{
        "     111111111     ",
        "    15353535351    ",
        "   1333333333331   ",
        "  133333333333331  ",
        " 12222222222222221 ",
        "1111111111111111111",
        "383 383 383 383 383",
        "333 333 333 333 333",
        "333 333 333 333 333",
        "333 333 333 333 333",
        "383 383 383 383 383",
        "3333333333333333333",
        "3333333331333333333",
    }}},
    // Level 27: an open umbrella; a double-layered canopy, a locked layer on each rib
    // tip; the one-cell-wide handle stays plain.
    {"12357", 3, {{
        "      3333333      ",
        "     333333333     ",
        "    33333333333    ",
        "   3333333333333   ",
        "  333333333333333  ",
        " 33333333333333333 ",
        "3333333333333333333",
        " 5   5   1   5   5 ",
        "         1         ",
        "         1         ",
        "         1         ",
        "         1         ",
        "         1         ",
    }}},
    // Level 28: the full board with scattered rings of single layers, which turn
    // into holes once cleared.
    {"12367", 2, {{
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
    {"12378", 2, {{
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
    {"1234569", 3, {{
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
    {"25789", 3, {{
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
      1,   9,   8,   9,  11,  20,  18,  29,
     30,  31,  52,  39,  39,  39,  70,  42,
    111,  95,  74, 114, 260, 111, 245, 226,
    110, 151, 223,  59,   3, 318, 196,
}};
// clang-format on

int MedianeRobot(int niveau) noexcept {
    return DansLeCatalogue(niveau) ? Medianes[static_cast<std::size_t>(niveau - 1)] : 0;
}

int NumeroFond(int niveau) noexcept {
    return DansLeCatalogue(niveau) ? Catalogue[static_cast<std::size_t>(niveau - 1)].Fond : 1;
}

} // namespace kwintel
