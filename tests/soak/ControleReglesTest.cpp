// SPDX-License-Identifier: GPL-3.0-or-later
// The soak's second opinion on the rules: it must agree with the game where
// the game is right, or the soak fails on a sound game, and it must follow
// the rules' own examples, or it would pass a faulty one.
#include "ControleRegles.h"

#include "Jeu.h"
#include "Partie.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

using namespace kwintel;
using kwintel::test::Partie;
using kwintel::test::Poser;
using kwintel::test::Remplir;

namespace {

std::vector<std::string> Textes(const std::vector<Coup>& coups) {
    std::vector<std::string> textes;
    for (const Coup& coup : coups) textes.push_back(coup.Texte());
    return textes;
}

// A board of random codes 0 .. 99 whose colours come from a few, so lines,
// locks and layers all turn up: type 0 only as a hole, no gem in a hole.
TPlateau PlateauAuHasard(std::mt19937& hasard) {
    TPlateau plateau{};
    for (int c = 1; c <= NbColonnes; ++c) {
        for (int l = 1; l <= NbLignes; ++l) {
            const int type = static_cast<int>(hasard() % 11); // 10: a plain cell again
            const int couleur = static_cast<int>(hasard() % 4);
            plateau[c][l] = type == 0 ? 0 : std::min(type, 9) * 10 + couleur;
        }
    }
    return plateau;
}

TEST(ControleRegles, FindsTheGameMovesScoresAndOrderOnRandomBoards) {
    Partie p;
    std::mt19937 hasard(2024);
    for (int essai = 0; essai < 2000; ++essai) {
        const TPlateau plateau = PlateauAuHasard(hasard);
        for (int c = 1; c <= NbColonnes; ++c)
            for (int l = 1; l <= NbLignes; ++l) p.jeu.Aff(c, l, plateau[c][l], false);
        ASSERT_EQ(Textes(CoupsSelonLesRegles(plateau)), Textes(p.jeu.ListerCoups()))
            << "board " << essai;
    }
}

TEST(ControleRegles, ScoresAsTheRulesExamplesDo) {
    Partie p;
    Remplir(p.jeu, 0);
    Poser(p.jeu, {"11 12 11 11"}, 1, 5);
    EXPECT_EQ(Textes(CoupsSelonLesRegles(p.jeu.Etat().Plateau)),
              std::vector<std::string>{"1/5\\H:0"});
    p.jeu.Aff(3, 5, 31, false);
    EXPECT_EQ(Textes(CoupsSelonLesRegles(p.jeu.Etat().Plateau)),
              std::vector<std::string>{"1/5\\H:2"});

    Remplir(p.jeu, 0);
    Poser(p.jeu, {"0 21", "0 21", "11 12", "0 21", "0 21"}, 1, 3);
    EXPECT_EQ(Textes(CoupsSelonLesRegles(p.jeu.Etat().Plateau)),
              (std::vector<std::string>{"1/5\\H:6", "2/4\\V:2", "2/5\\V:2"}));
}

TEST(ControleRegles, WearsOneLayerOrOneLockPerRemoval) {
    // The rules' examples, then every code against the game's own rule.
    const std::pair<int32_t, int32_t> exemples[] = {{12, 10}, {27, 10}, {35, 20}, {47, 17},
                                                    {58, 28}, {63, 33}, {71, 41}, {86, 56},
                                                    {95, 65}, {10, 10}};
    for (const auto& [avant, apres] : exemples) EXPECT_EQ(CodeApresUsure(avant), apres) << avant;
    Partie p;
    for (int32_t code = 10; code <= 99; ++code)
        EXPECT_EQ(CodeApresUsure(code), test::Interne(p.jeu).ValeurApresSuppression(code)) << code;
}

TEST(ControleRegles, MarksTheUnionOfLinesLockedGemsIncludedAndNothingElse) {
    Partie p;
    Remplir(p.jeu, 10);
    // A row of four with a locked gem in it, a column of three crossing it, a
    // pair that is no line and a run broken by an empty cell.
    Poser(p.jeu,
          {"11 11 41 11 0", "10 10 11 10 0", "10 10 11 10 0", "10 12 12 10 12", "13 13 10 13 0"}, 2,
          3);
    TPlateau attendu{};
    for (const auto& [c, l, code] :
         {std::tuple{2, 3, 11}, {3, 3, 11}, {4, 3, 41}, {5, 3, 11}, {4, 4, 11}, {4, 5, 11}})
        attendu[c][l] = code;
    EXPECT_EQ(MarquesSelonLesRegles(p.jeu.Etat().Plateau), attendu);
}

} // namespace

// The fill's own tick as the judge: on a board where the rules see nothing to
// move, the tick moves nothing; where they see something, it moves it.
TEST(ControleRegles, SeesWhatTheFillWouldStillMove) {
    std::mt19937 hasard(77);
    int immobiles = 0, mobiles = 0;
    for (int essai = 0; essai < 1500; ++essai) {
        Partie p;
        kwintel::test::Modifier(p.jeu).Niveau = 1;
        // Few empty cells, none in the top row, among gems free and locked
        // and holes: about one board in twenty has nothing left to move.
        TPlateau plateau{};
        for (int c = 1; c <= NbColonnes; ++c) {
            for (int l = 1; l <= NbLignes; ++l) {
                const int type = static_cast<int>(hasard() % 10);
                const int couleur =
                    l > 1 && hasard() % 60 == 0 ? 0 : 1 + static_cast<int>(hasard() % 5);
                plateau[c][l] = type == 0 ? 0 : type * 10 + couleur;
                p.jeu.Aff(c, l, plateau[c][l], false);
            }
        }
        const auto chute = ChuteSelonLesRegles(plateau);
        auto tmr = kwintel::test::Minuteries(p.jeu);
        tmr.TmrDescente.SetInterval(tmr.TmrSuppression.Interval());
        tmr.TmrDescente.SetEnabled(true);
        p.hote.Avancer(tmr.TmrDescente.Interval()); // one tick
        const bool bouge = p.jeu.Etat().Plateau != plateau;
        EXPECT_EQ(chute.has_value(), bouge) << "board " << essai << ": " << chute.value_or("");
        (bouge ? mobiles : immobiles)++;
    }
    // Both answers were put to the test.
    EXPECT_GT(immobiles, 0);
    EXPECT_GT(mobiles, 0);
}

TEST(ControleRegles, GravityFollowsTheRulesExamples) {
    struct Cas {
        const char* nom;
        std::vector<std::string_view> rangees; // at 1,1; the rest full of locked gems
        bool mobile;
    };
    const Cas cas[] = {
        {"a free gem over an empty cell", {"11", "10"}, true},
        {"a locked gem over an empty cell", {"41", "10"}, false},
        {"a free gem beside a hole's empty cell", {"11 0", "41 10"}, true},
        {"a free gem beside a locked gem's empty cell", {"11 42", "41 10"}, true},
        {"an empty cell under locked gems only", {"41 42 43", "44 10 45"}, false},
        {"an empty cell under a hole", {"41 0 43", "44 10 45"}, false},
        {"an empty top cell", {"10"}, true},
    };
    for (const Cas& c : cas) {
        Partie p;
        Remplir(p.jeu, 43);
        for (std::size_t i = 0; i < c.rangees.size(); ++i)
            Poser(p.jeu, {c.rangees[i]}, 1, static_cast<int>(i) + 1);
        EXPECT_EQ(ChuteSelonLesRegles(p.jeu.Etat().Plateau).has_value(), c.mobile) << c.nom;
    }
}
