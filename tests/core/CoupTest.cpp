// SPDX-License-Identifier: GPL-3.0-or-later
// A move as a value: its destination, its one text form, and the order of the
// move list.
#include "Coup.h"
#include "Nombre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kwintel;

namespace {

// Checks a move as a plain value, with no game behind it: the destination worked out from its own
// fields, the one text it writes, and the order CoupAvant gives a list. Each Coup is built from a
// column, a row, a direction and a last number, which the text puts after the colon. The second
// half runs LireEntier over a table of CasEntier rows, each giving a text, a range and the
// expected result.
TEST(Coup, HorizontalReachesTheRightNeighbourAndVerticalTheCellBelow) {
    EXPECT_EQ((Coup{18, 13, Coup::H, 27}.ColonneDestination()), 19);
    EXPECT_EQ((Coup{18, 13, Coup::H, 27}.LigneDestination()), 13);
    EXPECT_EQ((Coup{12, 3, Coup::V, 4}.ColonneDestination()), 12);
    EXPECT_EQ((Coup{12, 3, Coup::V, 4}.LigneDestination()), 4);
}

TEST(Coup, IsWrittenInPlainDecimal) {
    EXPECT_EQ((Coup{4, 7, Coup::H, 3}.Texte()), "4/7\\H:3");
    EXPECT_EQ((Coup{12, 3, Coup::V, 0}.Texte()), "12/3\\V:0");
    EXPECT_EQ((Coup{19, 13, Coup::V, 123}.Texte()), "19/13\\V:123");
}

TEST(Coup, ListOrderComparesNumeralsAsTextWithSeparatorsFirst) {
    std::vector<Coup> coups = {{2, 1, Coup::V, 0},  {10, 3, Coup::H, 0}, {1, 3, Coup::V, 0},
                               {1, 12, Coup::H, 1}, {1, 1, Coup::V, 0},  {1, 10, Coup::H, 0},
                               {1, 1, Coup::H, 5},  {9, 2, Coup::H, 0},  {1, 1, Coup::H, 12},
                               {1, 1, Coup::H, 2}};
    // Sorting the Texte() strings directly would give another order: in ASCII the backslash comes
    // after the digits, so "1/10\H:0" would precede "1/1\H:2". CoupAvant must end a numeral before
    // a longer one that starts the same, yet still put 12 before 2 and row 10 before row 3.
    std::sort(coups.begin(), coups.end(), CoupAvant);
    std::vector<std::string> textes;
    for (const Coup& c : coups) textes.push_back(c.Texte());
    EXPECT_EQ(textes, (std::vector<std::string>{"1/1\\H:12", "1/1\\H:2", "1/1\\H:5", "1/1\\V:0",
                                                "1/10\\H:0", "1/12\\H:1", "1/3\\V:0", "10/3\\H:0",
                                                "2/1\\V:0", "9/2\\H:0"}));
}

struct CasEntier {
    const char* texte;
    int64_t min, max;
    // Empty means that the text must be refused, which keeps a refusal distinct from a valid zero.
    std::optional<int64_t> attendu;
};

class LectureEntier : public testing::TestWithParam<CasEntier> {};

TEST_P(LectureEntier, TakesOnlyAWholeDecimalWithinItsRange) {
    const CasEntier& c = GetParam();
    EXPECT_EQ(LireEntier(c.texte, c.min, c.max), c.attendu) << c.texte;
}

// Leading zeros pass here ("007" gives 7), while a plus sign, spaces on either side, trailing
// letters or a lone minus do not. The last row has twenty digits, one more than INT64_MAX, so
// overflow must be refused even when the range is the whole type.
INSTANTIATE_TEST_SUITE_P(
    Textes, LectureEntier,
    testing::Values(CasEntier{"42", 0, 100, 42}, CasEntier{"-7", -10, 10, -7},
                    CasEntier{"007", 0, 10, 7}, CasEntier{"101", 0, 100, std::nullopt},
                    CasEntier{"-1", 0, 100, std::nullopt}, CasEntier{"+5", 0, 10, std::nullopt},
                    CasEntier{" 5", 0, 10, std::nullopt}, CasEntier{"5 ", 0, 10, std::nullopt},
                    CasEntier{"5x", 0, 10, std::nullopt}, CasEntier{"-", -10, 10, std::nullopt},
                    CasEntier{"", 0, 10, std::nullopt},
                    CasEntier{"99999999999999999999", INT64_MIN, INT64_MAX, std::nullopt}));

} // namespace
