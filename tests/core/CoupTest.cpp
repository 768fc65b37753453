// The text form of a move and its readers, and the order of the move list.
#include "Coup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kwintel;

namespace {

struct CasCoup {
    const char* texte;
    int colonne, ligne;
    const char* sens;
    int score, colonneDest, ligneDest;
    const char* cle;
};

class LecteursCoupTest : public testing::TestWithParam<CasCoup> {};

TEST_P(LecteursCoupTest, ReadOriginDirectionScoreDestinationAndKey) {
    const CasCoup c = GetParam();
    EXPECT_EQ(ColonneOrigine(c.texte), c.colonne);
    EXPECT_EQ(LigneOrigine(c.texte), c.ligne);
    EXPECT_EQ(SensCoup(c.texte), c.sens);
    EXPECT_EQ(ScoreCoup(c.texte), c.score);
    EXPECT_EQ(ColonneDestination(c.texte), c.colonneDest);
    EXPECT_EQ(LigneDestination(c.texte), c.ligneDest);
    EXPECT_EQ(CleCoup(c.texte), c.cle);
}

INSTANTIATE_TEST_SUITE_P(Textes, LecteursCoupTest,
                         testing::Values(CasCoup{"12/3\\V:4", 12, 3, "V", 4, 12, 4, "12/3\\V"},
                                         CasCoup{"1/12\\H:0", 1, 12, "H", 0, 2, 12, "1/12\\H"},
                                         CasCoup{"4/7\\H:3", 4, 7, "H", 3, 5, 7, "4/7\\H"},
                                         CasCoup{"18/13\\H:27", 18, 13, "H", 27, 19, 13,
                                                 "18/13\\H"},
                                         // any letter but H reads as vertical
                                         CasCoup{"5/5\\X:1", 5, 5, "X", 1, 5, 6, "5/5\\X"}));

TEST(Coup, IsWrittenInPlainDecimal) {
    EXPECT_EQ(FormerCoup(4, 7, 'H', 3), "4/7\\H:3");
    EXPECT_EQ(FormerCoup(12, 3, 'V', 0), "12/3\\V:0");
    EXPECT_EQ(FormerCoup(19, 13, 'V', 123), "19/13\\V:123");
}

TEST(Coup, ListOrderComparesNumeralsAsTextWithSeparatorsFirst) {
    std::vector<std::string> coups = {"2/1\\V:0", "10/3\\H:0", "1/3\\V:0", "1/12\\H:1",
                                      "1/1\\V:0", "1/10\\H:0", "1/1\\H:5", "9/2\\H:0"};
    std::sort(coups.begin(), coups.end(), [](auto& a, auto& b) { return CoupAvant(a, b); });
    EXPECT_EQ(coups, (std::vector<std::string>{"1/1\\H:5", "1/1\\V:0", "1/10\\H:0", "1/12\\H:1",
                                               "1/3\\V:0", "10/3\\H:0", "2/1\\V:0", "9/2\\H:0"}));
}

TEST(Coup, ListOrderIgnoresCase) {
    EXPECT_TRUE(CoupAvant("1/1\\h:0", "1/1\\V:0"));
    EXPECT_FALSE(CoupAvant("1/1\\v:0", "1/1\\H:0"));
}

} // namespace
