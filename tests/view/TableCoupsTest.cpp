// The move list read per cell must find what a walk of the whole list comparing
// each key with "c/r\H" and "c/r\V" finds: same entries, same order, same
// repeats.
#include "TableCoups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kwintel {
namespace {

// The walk the table stands for, written the plain way.
std::vector<TableCoups::Entree> Parcours(const std::vector<Coup>& liste, int c, int l) {
    const std::string cle = std::to_string(c) + "/" + std::to_string(l) + "\\";
    std::vector<TableCoups::Entree> trouvees;
    for (const Coup& coup : liste) {
        if (CleCoup(coup) == cle + "H")
            trouvees.push_back({'H', ScoreCoup(coup)});
        else if (CleCoup(coup) == cle + "V")
            trouvees.push_back({'V', ScoreCoup(coup)});
    }
    return trouvees;
}

std::string Texte(std::span<const TableCoups::Entree> entrees) {
    std::string texte;
    for (const auto& e : entrees)
        texte += std::string(1, e.Sens) + std::to_string(e.Score) + " ";
    return texte;
}

std::string Texte(const std::vector<TableCoups::Entree>& entrees) {
    return Texte(std::span<const TableCoups::Entree>(entrees));
}

class TableCommeLeParcours : public ::testing::TestWithParam<std::vector<Coup>> {};

TEST_P(TableCommeLeParcours, SurToutesLesCases) {
    const std::vector<Coup>& liste = GetParam();
    TableCoups table;
    table.Actualiser(liste);
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            ASSERT_EQ(Texte(table.DeLaCase(c, l)), Texte(Parcours(liste, c, l)))
                << "cell " << c << "/" << l;
}

INSTANTIATE_TEST_SUITE_P(
    Listes, TableCommeLeParcours,
    ::testing::Values(std::vector<Coup>{},
                      std::vector<Coup>{"4/7\\H:3", "12/3\\V:0", "19/13\\H:2", "1/1\\V:9"},
                      // Both swaps of one cell, in list order either way.
                      std::vector<Coup>{"9/9\\V:2", "9/9\\H:1", "10/9\\H:5"},
                      // A repeated entry counts as often as it appears.
                      std::vector<Coup>{"3/3\\H:1", "3/3\\H:1", "3/3\\V:0", "3/3\\H:4"},
                      // Not the exact text of a board cell: never matched.
                      std::vector<Coup>{"04/7\\H:3", "4/07\\H:3", "0/7\\H:1", "20/1\\H:1",
                                        "1/14\\V:1", "4/7\\h:3", "4/7\\HV:3", "4/7H:3", "4\\7/H:3",
                                        "", ":", "4/7\\", "123/1\\H:1", "-4/7\\H:1", "4/7\\V"},
                      // The key is what stands before the first colon.
                      std::vector<Coup>{"4/7\\H", "5/7\\V:2:3", "6/7\\H:x"}));

TEST(TableCoups, RelitLaListeQuandSonContenuChange) {
    TableCoups table;
    std::vector<Coup> liste{"4/7\\H:3"};
    table.Actualiser(liste);
    liste[0] = "4/7\\V:5";
    table.Actualiser(liste);
    EXPECT_EQ(Texte(table.DeLaCase(4, 7)), "V5 ");
    liste.push_back("4/7\\H:1");
    table.Actualiser(liste);
    EXPECT_EQ(Texte(table.DeLaCase(4, 7)), "V5 H1 ");
    liste.clear();
    table.Actualiser(liste);
    EXPECT_EQ(Texte(table.DeLaCase(4, 7)), "");
}

TEST(TableCoups, UneCaseHorsDuPlateauNaRien) {
    TableCoups table;
    table.Actualiser({"1/1\\H:1"});
    EXPECT_TRUE(table.DeLaCase(0, 1).empty());
    EXPECT_TRUE(table.DeLaCase(1, 14).empty());
    EXPECT_TRUE(table.DeLaCase(20, 1).empty());
}

} // namespace
} // namespace kwintel
