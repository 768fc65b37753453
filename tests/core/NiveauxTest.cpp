// SPDX-License-Identifier: GPL-3.0-or-later
// The level catalogue checked against the game's summary of its 31 levels,
// typed in from that summary (never copied from the catalogue it checks): size,
// cell types, layers, colours and background of every level, which levels reach
// the side columns, the seven layouts that are fixed cell for cell, and the
// three levels that add a rule of their own.
#include "Niveaux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>

using namespace kwintel;

namespace {

// One row of the summary. Types are listed in the order 1, 2, 3, 4, 5, 7, 8, 9:
// type 6 never appears in a layout.
struct Resume {
    int Niveau;
    int Cases;
    std::array<int, 8> Types;
    int Couches;
    std::string_view Couleurs;
    int Fond;
};

// Failure messages name the level rather than dumping the row's bytes.
void PrintTo(const Resume& resume, std::ostream* os) { *os << "level " << resume.Niveau; }

constexpr std::array<char, 8> ChiffresDesTypes = {'1', '2', '3', '4', '5', '7', '8', '9'};

// clang-format off
constexpr std::array<Resume, NbNiveaux> Resumes = {{
//   level cells  t1    t2   t3   t4   t5   t7   t8   t9   layers colours  background
    { 1, 112, {111,   1,   0,   0,   0,   0,   0,   0},   1, "12345", 1},
    { 2,  85, { 72,  13,   0,   0,   0,   0,   0,   0},  13, "12346", 1},
    { 3,  88, { 86,   2,   0,   0,   0,   0,   0,   0},   2, "12356", 1},
    { 4, 119, { 38,  55,  26,   0,   0,   0,   0,   0}, 107, "12357", 1},
    { 5,  85, { 84,   0,   0,   0,   1,   0,   0,   0},   1, "12367", 1},
    { 6,  77, { 38,  38,   0,   1,   0,   0,   0,   0},  38, "12378", 1},
    { 7, 151, { 64,  84,   0,   2,   0,   0,   1,   0},  85, "25789", 1},
    { 8, 157, { 83,  74,   0,   0,   0,   0,   0,   0},  74, "12345", 1},
    { 9,  84, { 42,  42,   0,   0,   0,   0,   0,   0},  42, "12346", 1},
    {10, 163, { 97,  64,   0,   0,   2,   0,   0,   0},  66, "12356", 1},
    {11, 163, { 36,  60,  67,   0,   0,   0,   0,   0}, 194, "12357", 1},
    {12, 157, { 67,  90,   0,   0,   0,   0,   0,   0},  90, "12367", 1},
    {13, 183, {123,  60,   0,   0,   0,   0,   0,   0},  60, "12378", 1},
    {14,  86, { 85,   1,   0,   0,   0,   0,   0,   0},   1, "25789", 1},
    {15, 146, {  0, 145,   1,   0,   0,   0,   0,   0}, 147, "12345", 1},
    {16, 209, { 87, 120,   0,   2,   0,   0,   0,   0}, 120, "12346", 1},
    {17, 125, {  0,  52,  73,   0,   0,   0,   0,   0}, 198, "12356", 1},
    {18,  95, { 26,  69,   0,   0,   0,   0,   0,   0},  69, "12357", 1},
    {19,  97, { 95,   0,   0,   0,   0,   0,   0,   2},   4, "12367", 1},
    {20,  84, { 60,  20,   4,   0,   0,   0,   0,   0},  28, "12378", 1},
    {21, 141, { 95,   2,   1,  28,   0,  15,   0,   0},   4, "25789", 1},
    {22, 177, {169,   3,   0,   5,   0,   0,   0,   0},   3, "12345", 1},
    {23, 161, { 54,  90,   0,   0,  17,   0,   0,   0}, 107, "12346", 1},
    {24, 170, {  2,  90,  54,   0,   0,   0,   0,  24}, 246, "12356", 3},
    {25, 121, {  0, 104,  17,   0,   0,   0,   0,   0}, 138, "12345", 2},
    {26, 197, { 37,  72,  88,   0,   0,   0,   0,   0}, 248, "12345", 2},
    {27, 101, { 93,   8,   0,   0,   0,   0,   0,   0},   8, "12357", 3},
    {28, 247, {185,  62,   0,   0,   0,   0,   0,   0},  62, "12367", 2},
    {29, 247, {240,   7,   0,   0,   0,   0,   0,   0},   7, "12378", 2},
    {30, 247, { 83,   0, 164,   0,   0,   0,   0,   0}, 328, "1234569", 3},
    {31, 168, {  0, 156,  12,   0,   0,   0,   0,   0}, 180, "25789", 3},
}};
// clang-format on

// Layers to clear in a cell of the given type digit: one for types 2, 5 and 8,
// two for types 3 and 9.
int CouchesDuType(char car) {
    switch (car) {
    case '2':
    case '5':
    case '8': return 1;
    case '3':
    case '9': return 2;
    default: return 0;
    }
}

class ResumeNiveauTest : public testing::TestWithParam<Resume> {};

TEST_P(ResumeNiveauTest, LayoutColoursAndBackgroundMatchTheSummary) {
    const Resume& attendu = GetParam();
    const int niveau = attendu.Niveau;
    const Disposition* disposition = NomDuTableau(niveau);
    ASSERT_NE(disposition, nullptr) << "level " << niveau << " has no layout";

    int cases = 0;
    int couches = 0;
    int etrangers = 0; // characters that are neither a hole nor one of the eight types
    std::array<int, 8> types{};
    for (std::size_t l = 0; l < disposition->size(); ++l) {
        const std::string_view rangee = (*disposition)[l];
        EXPECT_EQ(rangee.size(), static_cast<std::size_t>(NbColonnes))
            << "level " << niveau << " row " << l + 1;
        for (const char car : rangee) {
            if (car == ' ') continue;
            ++cases;
            couches += CouchesDuType(car);
            bool connu = false;
            for (std::size_t t = 0; t < ChiffresDesTypes.size(); ++t) {
                if (car == ChiffresDesTypes[t]) {
                    ++types[t];
                    connu = true;
                }
            }
            if (!connu) ++etrangers;
        }
    }

    EXPECT_EQ(cases, attendu.Cases) << "cells of level " << niveau;
    for (std::size_t t = 0; t < ChiffresDesTypes.size(); ++t) {
        EXPECT_EQ(types[t], attendu.Types[t])
            << "cells of type " << ChiffresDesTypes[t] << " on level " << niveau;
    }
    EXPECT_EQ(etrangers, 0) << "level " << niveau << " holds a type 6, a 0 or a stray character";
    EXPECT_EQ(couches, attendu.Couches) << "layers of level " << niveau;
    EXPECT_EQ(CouleursAutorisees(niveau), attendu.Couleurs) << "colours of level " << niveau;
    EXPECT_EQ(NumeroFond(niveau), attendu.Fond) << "background of level " << niveau;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ResumeNiveauTest, testing::ValuesIn(Resumes),
                         [](const testing::TestParamInfo<Resume>& info) {
                             return "Niveau" + std::to_string(info.param.Niveau);
                         });

// Some levels spread over the whole width, with a row that reaches both side
// columns; on all the others the two side columns are holes from top to bottom.
TEST(Niveaux, OnlyTheWideLevelsUseColumns1And19) {
    constexpr std::array<int, 17> Larges = {7,  8,  10, 11, 12, 13, 15, 16, 21,
                                            22, 23, 26, 27, 28, 29, 30, 31};
    for (int niveau = 1; niveau <= NbNiveaux; ++niveau) {
        const Disposition* disposition = NomDuTableau(niveau);
        ASSERT_NE(disposition, nullptr) << "level " << niveau;
        bool colonne1 = false;
        bool colonne19 = false;
        bool lesDeux = false;
        for (const std::string_view rangee : *disposition) {
            ASSERT_EQ(rangee.size(), static_cast<std::size_t>(NbColonnes)) << "level " << niveau;
            colonne1 = colonne1 || rangee.front() != ' ';
            colonne19 = colonne19 || rangee.back() != ' ';
            lesDeux = lesDeux || (rangee.front() != ' ' && rangee.back() != ' ');
        }
        bool large = false;
        for (const int l : Larges) large = large || l == niveau;
        EXPECT_EQ(colonne1, large)
            << "level " << niveau << (large ? " never reaches" : " reaches") << " column 1";
        EXPECT_EQ(colonne19, large)
            << "level " << niveau << (large ? " never reaches" : " reaches") << " column 19";
        EXPECT_EQ(lesDeux, large) << "level " << niveau << ": a row from column 1 to column 19";
    }
}

// The seven layouts that are fixed cell for cell, written with a dot for each
// hole so the figure can be read.
struct Fixe {
    int Niveau;
    std::array<std::string_view, NbLignes> Rangees;
};

// clang-format off
const std::array<Fixe, 7> Fixes = {{
    {1, {{
        ".....11.....11.....",
        "....1111...1111....",
        "...111111.111111...",
        "...1111111111111...",
        "...1111111111111...",
        "...1111111111111...",
        "...1111112111111...",
        "....11111111111....",
        ".....111111111.....",
        "......1111111......",
        ".......11111.......",
        "........111........",
        ".........1.........",
    }}},
    {21, {{
        ".11111.11111.11111.",
        "..111...111...111..",
        "..111...111...111..",
        "..111...111...111..",
        "..111...111...111..",
        "..111...111...111..",
        ".11411.11411.11411.",
        "1147411147411147411",
        "4477744477744477744",
        ".14741.14741.14741.",
        "..141...141...141..",
        "...2.....1.....2...",
        ".........3.........",
    }}},
    {24, {{
        "...333..333..333...",
        "..32223.333.32223..",
        ".32222231913222223.",
        ".32222229392222223.",
        ".32222229392222223.",
        "..322222939222223..",
        "...3222293922223...",
        "....99999399999....",
        "...3222293922223...",
        "..322222939222223..",
        "..322223.9.322223..",
        "..32223..3..32223..",
        "...333.......333...",
    }}},
    {25, {{
        ".........2.........",
        "........222........",
        ".......23222.......",
        "......2222232......",
        ".....223222222.....",
        "......2223222......",
        ".....232222232.....",
        "....22222232222....",
        "...2223222222322...",
        "....22223222222....",
        "...2322222232222...",
        "..222232222222232..",
        ".22322222322322222.",
    }}},
    {28, {{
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
    {29, {{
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
    {31, {{
        "...2222.....22222..",
        "..222222...2..2332.",
        ".22.33222.233.233.2",
        "222.3322..233.2...2",
        "2222222...2...2...2",
        "222222....22.222.22",
        "22222.....222222222",
        "222222....222222222",
        "2222222...222222222",
        "22222222..222222222",
        ".22222222.222222222",
        "..222222..22.222.22",
        "...2222...2...2...2",
    }}},
}};
// clang-format on

TEST(Niveaux, TheSevenFixedLayoutsAreReproducedCellForCell) {
    for (const Fixe& fixe : Fixes) {
        const Disposition* disposition = NomDuTableau(fixe.Niveau);
        ASSERT_NE(disposition, nullptr) << "level " << fixe.Niveau;
        for (int l = 0; l < NbLignes; ++l) {
            std::string attendu(fixe.Rangees[static_cast<std::size_t>(l)]);
            for (char& car : attendu) {
                if (car == '.') car = ' ';
            }
            EXPECT_EQ((*disposition)[static_cast<std::size_t>(l)], attendu)
                << "level " << fixe.Niveau << " row " << l + 1;
        }
    }
}

// Which levels are given cell for cell, and which add a rule of their own:
// level 25 re-colours its two-layer cells every second, level 28 turns a worn
// single-layer cell into a hole, level 29 closes in from both sides.
TEST(Niveaux, TheFixedLevelsAndTheLevelsWithARuleOfTheirOwn) {
    constexpr std::array<int, 7> NumerosFixes = {1, 21, 24, 25, 28, 29, 31};
    for (int niveau = 1; niveau <= NbNiveaux; ++niveau) {
        const bool fixe =
            std::find(NumerosFixes.begin(), NumerosFixes.end(), niveau) != NumerosFixes.end();
        EXPECT_EQ(NiveauFixe(niveau), fixe) << "level " << niveau;
        RegleNiveau attendue = RegleNiveau::Aucune;
        if (niveau == 25) attendue = RegleNiveau::RecolorationDesDoublesCouches;
        if (niveau == 28) attendue = RegleNiveau::CoucheUseeEnTrou;
        if (niveau == 29) attendue = RegleNiveau::BordsQuiSeResserrent;
        EXPECT_EQ(RegleDuNiveau(niveau), attendue) << "level " << niveau;
    }
    for (const int dehors : {0, 32, -1}) {
        EXPECT_FALSE(NiveauFixe(dehors)) << dehors;
        EXPECT_EQ(RegleDuNiveau(dehors), RegleNiveau::Aucune) << dehors;
    }
}

// Asking for a level outside 1 .. 31 gives no layout, no colours and the
// first background.
TEST(Niveaux, LevelsOutsideTheCatalogueHaveNoLayoutNorColours) {
    for (const int niveau : {0, 32, -1}) {
        EXPECT_EQ(NomDuTableau(niveau), nullptr) << "level " << niveau;
        EXPECT_TRUE(CouleursAutorisees(niveau).empty()) << "level " << niveau;
        EXPECT_EQ(NumeroFond(niveau), 1) << "level " << niveau;
    }
}

} // namespace
