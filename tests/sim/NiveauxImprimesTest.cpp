// SPDX-License-Identifier: GPL-3.0-or-later
// `kwintel-sim layouts`: the catalogue printed in its documented format, one
// header line and 13 framed rows per level, checked against the text a level
// designer reads rather than against the catalogue it is printed from.
#include "Replay.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace kwintel;

namespace {

// Each test prints the whole catalogue into a string of its own through ImprimerNiveaux and checks
// that text. One splits it into lines and matches each against the pattern for its place in a
// block of 14; the other cuts out the first and last blocks and compares them character for
// character. No state passes from one test to the other, so their order does not matter.
std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> lignes;
    std::istringstream flux(texte);
    for (std::string ligne; std::getline(flux, ligne);) lignes.push_back(ligne);
    return lignes;
}

std::string Table() {
    std::ostringstream sortie;
    ImprimerNiveaux(sortie);
    return sortie.str();
}

} // namespace

TEST(TableDesNiveaux, HoldsThirtyOneLevelsInOrderEachAHeaderAndThirteenFramedRows) {
    const std::string texte = Table();
    ASSERT_FALSE(texte.empty());
    // Checked on the raw text, because getline gives the same lines whether or not the last one
    // ends in a newline.
    EXPECT_EQ(texte.back(), '\n');
    const std::vector<std::string> lignes = Lignes(texte);
    // Must stop the test on failure: the loop below reads up to index 30 * 14 + 13 = 433, the last
    // of these 434 lines.
    ASSERT_EQ(lignes.size(), 31u * 14u);
    // regex_match has to cover the whole line, so a trailing blank or an extra field fails. Group
    // 1 is the level number compared below.
    const std::regex entete("level ([0-9]+) colours=([1-9]{5,7}) background=([123])");
    const std::regex rangee("\\|[ 0-9]{19}\\|");
    for (std::size_t n = 1; n <= 31; ++n) {
        const std::string& ligne = lignes[(n - 1) * 14];
        std::smatch m;
        ASSERT_TRUE(std::regex_match(ligne, m, entete)) << ligne;
        EXPECT_EQ(m[1], std::to_string(n));
        for (std::size_t r = 1; r <= 13; ++r)
            EXPECT_TRUE(std::regex_match(lignes[(n - 1) * 14 + r], rangee))
                << "level " << n << ", row " << r << ": " << lignes[(n - 1) * 14 + r];
    }
}

TEST(TableDesNiveaux, PrintsTheFixedFirstAndLastLevelsAsTheyAreDrawn) {
    const std::string texte = Table();
    // The blank after the 2 keeps the search from stopping at "level 20". All that comes before
    // the match is level 1's block, its last newline included.
    EXPECT_EQ(texte.substr(0, texte.find("level 2 ")),
              "level 1 colours=12345 background=1\n"
              "|     11     11     |\n"
              "|    1111   1111    |\n"
              "|   111111 111111   |\n"
              "|   1111111111111   |\n"
              "|   1111111111111   |\n"
              "|   1111111111111   |\n"
              "|   1111112111111   |\n"
              "|    11111111111    |\n"
              "|     111111111     |\n"
              "|      1111111      |\n"
              "|       11111       |\n"
              "|        111        |\n"
              "|         1         |\n");
    // Runs to the end of the text, so anything printed after level 31 fails too.
    EXPECT_EQ(texte.substr(texte.find("level 31 ")),
              "level 31 colours=25789 background=3\n"
              "|   2222     22222  |\n"
              "|  222222   2  2332 |\n"
              "| 22 33222 233 233 2|\n"
              "|222 3322  233 2   2|\n"
              "|2222222   2   2   2|\n"
              "|222222    22 222 22|\n"
              "|22222     222222222|\n"
              "|222222    222222222|\n"
              "|2222222   222222222|\n"
              "|22222222  222222222|\n"
              "| 22222222 222222222|\n"
              "|  222222  22 222 22|\n"
              "|   2222   2   2   2|\n");
}
