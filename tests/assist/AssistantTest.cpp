// SPDX-License-Identifier: GPL-3.0-or-later
// The hint and the robot: which swap they pick and how they play it.
#include "Assistant.h"
#include "Niveaux.h"
#include "Partie.h"
#include "Scenario.h"
#include "Textes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>

using namespace kwintel;
using namespace kwintel::test;

namespace {

struct CasRobot {
    std::vector<Coup> coups;
    Coup attendu;
};

class ChoixRobotTest : public testing::TestWithParam<CasRobot> {};

TEST_P(ChoixRobotTest, PlaysTheBestScoreThenTheLowestRowThenVerticalThenTheLaterEntry) {
    Partie p;
    Remplir(p.jeu, 10);
    Modifier(p.jeu).LstCoups = GetParam().coups;
    EXPECT_EQ(p.jeu.Etat().LstCoups[Assistant::ChoisirCoupRobot(p.jeu)], GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Meilleur, ChoixRobotTest,
    testing::Values(
        CasRobot{{Coup{1, 5, Coup::H, 2}, Coup{3, 9, Coup::V, 2}}, Coup{3, 9, Coup::V, 2}},
        CasRobot{{Coup{4, 9, Coup::H, 2}, Coup{4, 9, Coup::V, 2}}, Coup{4, 9, Coup::V, 2}},
        CasRobot{{Coup{1, 5, Coup::H, 2}, Coup{3, 9, Coup::V, 1}, Coup{7, 2, Coup::H, 3}},
                 Coup{7, 2, Coup::H, 3}},
        // equal in score, row and destination row: the later one
        CasRobot{{Coup{2, 4, Coup::H, 1}, Coup{9, 4, Coup::H, 1}}, Coup{9, 4, Coup::H, 1}},
        CasRobot{{Coup{12, 3, Coup::H, 1}, Coup{2, 3, Coup::H, 1}}, Coup{2, 3, Coup::H, 1}}));

TEST(ChoixRobot, WithoutScoreItAimsAtTheLastCellOfTheHighestType) {
    Partie p;
    Remplir(p.jeu, 10);
    p.jeu.Aff(7, 4, 90, false);
    const std::vector<Coup> coups = {Coup{1, 1, Coup::H, 0}, Coup{10, 10, Coup::V, 0},
                                     Coup{5, 5, Coup::H, 0}, Coup{6, 6, Coup::H, 0},
                                     Coup{8, 3, Coup::V, 0}};
    Modifier(p.jeu).LstCoups = coups;
    EXPECT_EQ(p.jeu.Etat().LstCoups[Assistant::ChoisirCoupRobot(p.jeu)],
              (Coup{8, 3, Coup::V, 0})); // within 1
    Modifier(p.jeu).LstCoups.pop_back();
    EXPECT_EQ(p.jeu.Etat().LstCoups[Assistant::ChoisirCoupRobot(p.jeu)],
              (Coup{5, 5, Coup::H, 0})); // within 2

    // Among several cells of the highest type: the lowest row, then the rightmost.
    p.jeu.Aff(3, 9, 90, false);
    p.jeu.Aff(1, 9, 90, false);
    Modifier(p.jeu).LstCoups = {Coup{1, 1, Coup::H, 0}, Coup{2, 10, Coup::H, 0},
                                Coup{3, 8, Coup::V, 0}, Coup{5, 9, Coup::H, 0}};
    EXPECT_EQ(p.jeu.Etat().LstCoups[Assistant::ChoisirCoupRobot(p.jeu)], (Coup{2, 10, Coup::H, 0}));
}

// Only a plain spot in row 13 offers a swap (1/13\H), and a lone layer at
// (10, 5) keeps the level from ending.
std::string PlateauUnCoup(const char* extra = "") {
    std::string texte = "start 1\nwait\nboard\n";
    for (int r = 1; r <= 12; ++r)
        texte += std::string(r == 5 ? "0 0 0 0 0 0 0 0 0 20" : "0 0 0 0 0 0 0 0 0 0") +
                 " 0 0 0 0 0 0 0 0 0\n";
    texte += "11 12 11 11 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    return texte + extra + "find\n";
}

TEST(Robot, SwitchedOnWithNoSwapLeftSaysSoAndSwitchesItselfOff) {
    std::string texte = "start 1\nwait\nboard\n";
    for (int r = 1; r <= 13; ++r) texte += "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    const Resultat r = Rejouer(texte + "find\nprint\nrobot 1000\nprint\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.blocs[1].messages, TexteMessage(Message::PlusDeCoups, 1));
    EXPECT_EQ(r.blocs[1]["robot"], "0");
    EXPECT_EQ(r.blocs[1]["t"], r.blocs[0]["t"]);
}

TEST(Robot, ClicksLikeAPlayerSoASelectionLeftByThePlayerChangesItsMove) {
    // The robot's first cell is selected: its first click deselects it.
    Resultat r = Rejouer(PlateauUnCoup() + "click 1 13\nprint\nrobot 10\nprint\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.blocs[1]["selection"], "2,13");
    EXPECT_EQ(r.blocs[1].sons, "SonDeselection SonSelection");
    EXPECT_EQ(r.blocs[1]["robot"], "0");

    // A neighbour of its first cell is selected: that pair is swapped instead
    // (here refused and played back) and the second click is ignored.
    r = Rejouer(PlateauUnCoup("set 1 12 13\n") + "click 1 12\nprint\nrobot 10\nprint\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.blocs[1].sons, "SonRotation SonErreur");
    EXPECT_EQ(r.blocs[1].Case(1, 12), 13);
    EXPECT_EQ(r.blocs[1]["selection"], "0,0");
}

TEST(Robot, PlaysTurnAfterTurnUntilSwitchedOff) {
    const Resultat r = Rejouer("seed 11\nstart 2\nwait\nrobot 20000\nprint\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    const Bloc& b = r.blocs[0];
    EXPECT_EQ(b["robot"], "0");
    EXPECT_EQ(b["moulinage"], "0");
    EXPECT_GE(std::stoll(b["t"]), 20000 + 4000);
    // Many turns: every swap it starts is a player's swap of the same sound.
    std::size_t rotations = 0;
    for (std::size_t i = b.sons.find("SonRotation"); i != std::string::npos;
         i = b.sons.find("SonRotation", i + 1))
        ++rotations;
    EXPECT_GE(rotations, 5u) << b.sons;
}

TEST(Robot, ADragOverTheBoardSwitchesItOff) {
    Partie p;
    p.hote.Cocher(Commande::Robot, true);
    p.souris.PbxJeuDragOver(-500, -500, EtatGlisser::Deplacement);
    EXPECT_FALSE(p.hote.EstCoche(Commande::Robot));
}

// A held F4 at auto-repeat rate while the robot plays: every press must be
// over before the next one comes, however long the robot goes on.
TEST(Robot, AHeldKeyKeepsTheStackFlatWhateverTheNumberOfPresses) {
    Partie p(11);
    p.jeu.FormActivate(2);
    p.AttendreRepos();
    Assistant assistant(p.jeu, p.souris);
    constexpr long appuisVoulus = 100'000;
    constexpr int64_t repetition = 33;
    // Presses nesting this deep show the fault: unwind before the stack goes.
    constexpr int profondeurLimite = 64;
    struct TropProfond {};
    long appuis = 0;
    int profondeur = 0, profondeurMax = 0;
    std::function<void()> appui = [&] {
        if (profondeur >= profondeurLimite) throw TropProfond{};
        if (++appuis < appuisVoulus)
            p.hote.Planifier(p.hote.Maintenant() + repetition,
                             appui); // due whatever this press does
        else // the key is let go; whatever still plays is stopped a while later
            p.hote.Planifier(p.hote.Maintenant() + 20'000,
                             [&] { p.hote.Cocher(Commande::Robot, false); });
        profondeurMax = std::max(profondeurMax, ++profondeur);
        assistant.MnuRobotClick();
        --profondeur;
    };
    // A game that never rests would run past this.
    p.hote.Borner(appuisVoulus * repetition + 600'000, std::numeric_limits<uint64_t>::max());
    p.hote.Planifier(p.hote.Maintenant(), appui);
    try {
        while ((appuis < appuisVoulus || p.hote.EstCoche(Commande::Robot)) &&
               p.hote.ExecuterProchain()) {
        }
    } catch (const TropProfond&) {
        ADD_FAILURE() << "presses nested " << profondeurLimite << " deep after " << appuis;
    }
    EXPECT_EQ(appuis, appuisVoulus);
    EXPECT_LE(profondeurMax, 2); // the press that runs the robot, and one being taken
    EXPECT_GT(std::count(p.hote.Sons.begin(), p.hote.Sons.end(), Son::SonRotation), 100);
}

// A press while the robot plays is one toggle once the game is at rest: one
// press stops it after the turn under way, a second one cancels the first.
class AppuisPendantUnTourTest : public testing::TestWithParam<int> {};

TEST_P(AppuisPendantUnTourTest, EachPressTogglesTheRobotOnceTheTurnIsOver) {
    const int appuisPendantLeTour = GetParam();
    Partie p(11);
    p.jeu.FormActivate(2);
    p.AttendreRepos();
    Assistant assistant(p.jeu, p.souris);
    for (int i = 1; i <= appuisPendantLeTour; ++i)
        p.hote.Planifier(p.hote.Maintenant() + 20 * i, [&] { assistant.MnuRobotClick(); });
    // Whatever goes on playing is stopped a while later, as a last press would.
    const int64_t fin = p.hote.Maintenant() + 20'000;
    p.hote.Planifier(fin, [&] { p.hote.Cocher(Commande::Robot, false); });
    assistant.MnuRobotClick();
    EXPECT_FALSE(p.hote.EstCoche(Commande::Robot));
    EXPECT_FALSE(p.jeu.MoulinageEnCours());
    const auto tours = std::count(p.hote.Sons.begin(), p.hote.Sons.end(), Son::SonRotation);
    if (appuisPendantLeTour % 2 == 1) {
        EXPECT_EQ(tours, 1);
        EXPECT_LT(p.hote.Maintenant(), fin);
    } else {
        EXPECT_GT(tours, 5);
        EXPECT_GE(p.hote.Maintenant(), fin);
    }
    EXPECT_TRUE(p.hote.Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Robot, AppuisPendantUnTourTest, testing::Values(1, 2));

// Remembers where the hint sprite is drawn.
struct HoteConseil : HoteVirtuel {
    std::vector<std::pair<int, int>> conseils;
    bool cocheeAuDessin = false;
    void DessinerConseil(int c, int l) override {
        conseils.emplace_back(c, l);
        cocheeAuDessin = EstCoche(Commande::Conseil);
    }
};

TEST(Conseil, FlashesTheFirstCellThenItsPartnerAndTakesTwoAndAHalfSeconds) {
    HoteConseil hote;
    Jeu jeu(hote, 1);
    Souris souris(jeu);
    Assistant assistant(jeu, souris);
    const std::pair<Coup, std::pair<int, int>> cas[] = {{Coup{4, 7, Coup::H, 3}, {5, 7}},
                                                        {Coup{12, 3, Coup::V, 0}, {12, 4}}};
    for (const auto& [coup, partenaire] : cas) {
        hote.conseils.clear();
        Modifier(jeu).LstCoups = {coup};
        const int64_t t = hote.Maintenant();
        assistant.MnuConseilClick();
        EXPECT_EQ(hote.Maintenant() - t, 2500);
        ASSERT_EQ(hote.conseils.size(), 2u);
        EXPECT_EQ(hote.conseils[0], std::make_pair(coup.Colonne, coup.Ligne));
        EXPECT_EQ(hote.conseils[1], partenaire);
        EXPECT_TRUE(hote.cocheeAuDessin);
        EXPECT_FALSE(hote.EstCoche(Commande::Conseil));
        EXPECT_FALSE(jeu.Etat().ConseilEnCours);
    }
}

TEST(Conseil, ChoosesUniformlyWhateverTheScore) {
    HoteConseil hote;
    Jeu jeu(hote, 9);
    Souris souris(jeu);
    Assistant assistant(jeu, souris);
    Modifier(jeu).LstCoups = {Coup{1, 1, Coup::H, 0}, Coup{2, 2, Coup::H, 9},
                              Coup{3, 3, Coup::H, 0}, Coup{4, 4, Coup::V, 1}};
    std::map<std::pair<int, int>, int> vus;
    for (int i = 0; i < 400; ++i) {
        hote.conseils.clear();
        assistant.MnuConseilClick();
        ++vus[hote.conseils.at(0)];
    }
    ASSERT_EQ(vus.size(), 4u);
    for (const auto& [cellule, n] : vus) {
        EXPECT_GT(n, 60);
        EXPECT_LT(n, 140);
    }
}

TEST(Conseil, IsIgnoredWhileBusyAndSaysWhenNoSwapIsLeft) {
    Partie p;
    Modifier(p.jeu).LstCoups = {Coup{1, 1, Coup::H, 0}};
    Minuteries(p.jeu).TmrDescente.SetEnabled(true);
    p.jeu.Hote().Cocher(Commande::Conseil, false);
    Assistant assistant(p.jeu, p.souris);
    assistant.MnuConseilClick();
    EXPECT_EQ(p.hote.Maintenant(), 0);
    EXPECT_TRUE(p.hote.Messages.empty());

    Minuteries(p.jeu).TmrDescente.SetEnabled(false);
    Modifier(p.jeu).LstCoups.clear();
    assistant.MnuConseilClick();
    EXPECT_EQ(p.hote.Messages, std::vector<Message>{Message::PlusDeCoups});
    EXPECT_EQ(p.hote.Maintenant(), 0);
}

TEST(Conseil, DuringTheHintClicksStillWorkButLevelStartsWait) {
    const Resultat r = Rejouer(PlateauUnCoup() + "f3\nprint\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.blocs[0]["conseil"], "0");
    Partie p;
    p.jeu.Demarrer({.Niveau = 3});
    p.AttendreRepos();
    Modifier(p.jeu).ConseilEnCours = true;
    EXPECT_TRUE(p.jeu.MoulinageEnCours());
    const PointCase libre = [&] {
        for (int c = 1; c <= NbColonnes; ++c)
            for (int l = 1; l <= NbLignes; ++l)
                if (p.jeu.EstPieceLibre(c, l)) return PointCase{c, l};
        return PointCase{};
    }();
    p.souris.PbxJeuMouseDown(XDeColonne(libre.Colonne), YDeLigne(libre.Ligne));
    EXPECT_EQ(p.jeu.Etat().Selection, libre); // a hint does not make input busy
}

TEST(Conseil, ALevelWonDuringTheHintLeadsToExactlyTheNextLevelOnceItIsOver) {
    // The winning swap clicked early (its turn ends while the hint still
    // flashes) or late (the hint ends in the middle of the turn).
    for (const int64_t clic : {100, 2000}) {
        SCOPED_TRACE(clic);
        Partie p;
        Assistant assistant(p.jeu, p.souris);
        p.jeu.Demarrer({.Niveau = 3});
        p.AttendreRepos();
        // The last two cells with a layer, cleared by the only swap.
        Remplir(p.jeu, 0);
        Poser(p.jeu, {"11 12 21 21"}, 1, 13);
        p.jeu.CalculerLstCoups();
        ASSERT_EQ(p.jeu.Etat().LstCoups.size(), 1u);
        const int64_t debut = p.hote.Maintenant();
        p.hote.Planifier(debut + clic, [&] {
            p.souris.PbxJeuMouseDown(XDeColonne(1), YDeLigne(13));
            p.souris.PbxJeuMouseDown(XDeColonne(2), YDeLigne(13));
        });
        assistant.MnuConseilClick();
        EXPECT_FALSE(p.jeu.Etat().ConseilEnCours);
        p.AttendreRepos();

        EXPECT_EQ(p.jeu.Etat().Niveau, 4);
        EXPECT_EQ(p.hote.Titre, 4);
        // Level 4's layout, filled.
        const Disposition& disposition = *NomDuTableau(4);
        for (int c = 1; c <= NbColonnes; ++c)
            for (int l = 1; l <= NbLignes; ++l)
                ASSERT_EQ(disposition[l - 1][c - 1] == ' ', p.jeu.Etat().Plateau[c][l] == 0)
                    << c << ',' << l;
        EXPECT_FALSE(p.jeu.Etat().LstCoups.empty());
    }
}

} // namespace
