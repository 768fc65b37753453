// The status line and the banner: their texts in both languages.
#include "Aides.h"

#include "LigneEtat.h"

namespace kwintel::test {
namespace {

struct CasTexte {
    const char* nom;
    Progression progression;
    int32_t langue;
    const char* attendu;
};
void PrintTo(const CasTexte& c, std::ostream* os) { *os << c.nom; }

class TexteDeLEtat : public testing::TestWithParam<CasTexte> {};

TEST_P(TexteDeLEtat, SaysWhereTheLevelStands) {
    EXPECT_EQ(TexteEtat(GetParam().progression, GetParam().langue).toStdString(),
              GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    LigneEtat, TexteDeLEtat,
    testing::Values(
        CasTexte{"NothingBeforeTheFirstLevel", {}, 2, ""},
        CasTexte{"EnglishWithoutLocks",
                 {.Niveau = 7, .Couches = 12, .Coups = 9},
                 2,
                 "Level 7 of 31  ·  Layers to clear: 12  ·  Swaps available: 9"},
        CasTexte{"FrenchWithLocks",
                 {.Niveau = 23, .Couches = 40, .Verrous = 6, .AvecVerrous = true, .Coups = 3},
                 1,
                 "Niveau 23 sur 31  ·  Couches à retirer\u00a0: 40  ·  Cadenas\u00a0: 6  ·  "
                 "Coups possibles\u00a0: 3"},
        // A level with locks keeps saying so once they are all open.
        CasTexte{"LocksAllOpen",
                 {.Niveau = 5, .Couches = 2, .Verrous = 0, .AvecVerrous = true, .Coups = 0},
                 2,
                 "Level 5 of 31  ·  Layers to clear: 2  ·  Locks: 0  ·  Swaps available: 0"},
        CasTexte{"RobotPlaying",
                 {.Niveau = 1, .Couches = 1, .Coups = 14, .Robot = true},
                 2,
                 "Level 1 of 31  ·  Layers to clear: 1  ·  Swaps available: 14  ·  robot playing"},
        CasTexte{"WonInFrench",
                 {.Niveau = 7, .Gagne = true, .Robot = true},
                 1,
                 "Niveau 7 sur 31  ·  terminé  ·  le robot joue"},
        CasTexte{"WonInEnglish", {.Niveau = 31, .Gagne = true}, 3, "Level 31 of 31  ·  cleared"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(LigneEtat, BannerNamesTheLevelWon) {
    EXPECT_EQ(TexteBandeau(7, 2), QStringLiteral("Level 7 cleared"));
    EXPECT_EQ(TexteBandeau(7, 1), QStringLiteral("Niveau 7 terminé\u00a0!"));
}

} // namespace
} // namespace kwintel::test
