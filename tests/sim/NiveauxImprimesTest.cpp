// `kwintel-sim layouts`: the catalogue as the game holds it.
#include "Niveaux.h"
#include "Replay.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace kwintel;

TEST(TableDesNiveaux, PrintsEveryLevelWithItsColoursBackgroundAndFramedRows) {
    std::ostringstream sortie;
    ImprimerNiveaux(sortie);
    std::istringstream lignes(sortie.str());
    std::string ligne;
    for (int n = 1; n <= NbNiveaux; ++n) {
        ASSERT_TRUE(std::getline(lignes, ligne));
        EXPECT_EQ(ligne, "level " + std::to_string(n) +
                             " colours=" + std::string(CouleursAutorisees(n)) +
                             " background=" + std::to_string(NumeroFond(n)));
        for (int r = 0; r < NbLignes; ++r) {
            ASSERT_TRUE(std::getline(lignes, ligne));
            EXPECT_EQ(ligne, "|" + std::string((*NomDuTableau(n))[r]) + "|");
        }
    }
    EXPECT_FALSE(std::getline(lignes, ligne)) << "unexpected: " << ligne;
    EXPECT_EQ(sortie.str().substr(0, 57),
              "level 1 colours=12345 background=1\n|     11     11     |\n");
}
