// SPDX-License-Identifier: GPL-3.0-or-later
// The level analyzer: how one robot or novice game ends and is counted, how
// the novice picks its swaps, how games add up by level, that the thread count
// never changes a result, and the command line's errors.
#include "Analyse.h"

#include "Coup.h"
#include "Jeu.h"
#include "Niveaux.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace kwintel;

namespace {

// Gives every cell of the layout a gem of colour (c + 2r) mod 5 + 1, keeping
// its type: no two neighbours share a colour and no swap can make a line.
void PoserSansCoup(Jeu& jeu) {
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            if (jeu.Etat().Plateau[c][l] != 0)
                jeu.Aff(c, l,
                        Case(jeu.Etat().Plateau[c][l]).AvecCouleur((c + 2 * l) % 5 + 1).Code(),
                        false);
}

TEST(Analyse, ALevelLeftWithoutASwapIsStuck) {
    for (const Profil joueur : {Profil::Robot, Profil::Novice}) {
        const ResultatPartie r = JouerPartie(
            1, 3, 2000,
            [](Jeu& jeu) {
                PoserSansCoup(jeu);
                jeu.CalculerLstCoups();
                ASSERT_TRUE(jeu.Etat().LstCoups.empty());
            },
            joueur);
        EXPECT_EQ(r.Fin, Issue::Bloquee) << NomProfil(joueur);
        EXPECT_EQ(r.Coups, 0) << NomProfil(joueur);
        EXPECT_EQ(r.Cycles, 0) << NomProfil(joueur);
    }
}

TEST(Analyse, TheSwapThatClearsTheLastLayerWinsAndEndsTheGame) {
    // Level 1's one layer lies at (10, 7) and holds colour 5 here; one swap
    // brings a third 5 into row 7 beside it.
    const ResultatPartie r = JouerPartie(1, 3, 2000, [](Jeu& jeu) {
        PoserSansCoup(jeu);
        jeu.Aff(11, 7, 15, false);
        jeu.Aff(12, 8, 15, false);
        jeu.CalculerLstCoups();
        ASSERT_FALSE(jeu.Etat().LstCoups.empty());
        ASSERT_EQ(jeu.TypeCase(jeu.Etat().Plateau[10][7]), 2);
    });
    EXPECT_EQ(r.Fin, Issue::Gagnee);
    EXPECT_EQ(r.Coups, 1);
    EXPECT_GE(r.Cycles, 1);
    // The level start's second, the fill, and the one turn.
    EXPECT_GT(r.Duree, 1000);
}

TEST(Analyse, TheSwapCapCutsAGameOff) {
    for (const Profil joueur : {Profil::Robot, Profil::Novice}) {
        const ResultatPartie r = JouerPartie(2, 5, 1, {}, joueur);
        EXPECT_EQ(r.Fin, Issue::Coupee) << NomProfil(joueur);
        EXPECT_EQ(r.Coups, 1) << NomProfil(joueur);
    }
}

TEST(Analyse, ANoviceGameIsOneGamePerSeedAndWinsAnEasyLevel) {
    const ResultatPartie a = JouerPartie(2, 7, 2000, {}, Profil::Novice);
    const ResultatPartie b = JouerPartie(2, 7, 2000, {}, Profil::Novice);
    EXPECT_EQ(a.Fin, Issue::Gagnee);
    EXPECT_EQ(a.Coups, b.Coups);
    EXPECT_EQ(a.Cycles, b.Cycles);
    EXPECT_EQ(a.Duree, b.Duree);
    // The novice's own choices, not the robot's, on the same game seed.
    bool autre = false;
    for (uint32_t graine = 1; graine <= 5 && !autre; ++graine)
        autre = JouerPartie(2, graine, 2000, {}, Profil::Novice).Coups !=
                JouerPartie(2, graine, 2000).Coups;
    EXPECT_TRUE(autre);
}

// One swap a row, none of them scoring unless `utile` names the row of one.
std::vector<Coup> UnCoupParLigne(int utile = 0) {
    std::vector<Coup> coups;
    for (int l = 1; l <= NbLignes; ++l)
        coups.push_back(
            {.Colonne = 4, .Ligne = l, .Direction = Coup::H, .Score = l == utile ? 2 : 0});
    return coups;
}

TEST(Analyse, TheNovicePrefersTheLowerSwapsInProportionToTheirRow) {
    const std::vector<Coup> coups = UnCoupParLigne();
    HasardNovice hasard{42};
    std::vector<int> choix(coups.size(), 0);
    constexpr int Tirages = 91'000; // 1 + 2 + ... + 13 = 91 shares
    for (int t = 0; t < Tirages; ++t) {
        const std::size_t i = ChoisirCoupNovice(coups, hasard);
        ASSERT_LT(i, coups.size());
        ++choix[i];
    }
    // Row l takes l shares of 91: 1,000 draws a share, give or take a few
    // standard deviations.
    for (std::size_t i = 0; i < coups.size(); ++i) {
        const double attendu = 1000.0 * coups[i].Ligne;
        EXPECT_NEAR(choix[i], attendu, 5 * std::sqrt(attendu) + 10) << "row " << coups[i].Ligne;
    }
}

TEST(Analyse, TheNoviceGoesForALayerOneTurnInFour) {
    // The one scoring swap lies on the top row, where the eye seldom falls:
    // a quarter of the turns plus its one share of 91 of the others.
    const std::vector<Coup> coups = UnCoupParLigne(1);
    HasardNovice hasard{7};
    int vers = 0;
    constexpr int Tirages = 40'000;
    for (int t = 0; t < Tirages; ++t) vers += ChoisirCoupNovice(coups, hasard) == 0 ? 1 : 0;
    const double attendu = Tirages * (0.25 + 0.75 / 91);
    EXPECT_NEAR(vers, attendu, 5 * std::sqrt(attendu));

    // One seed, one sequence of choices.
    HasardNovice x{99}, y{99};
    for (int t = 0; t < 100; ++t)
        EXPECT_EQ(ChoisirCoupNovice(coups, x), ChoisirCoupNovice(coups, y));
}

TEST(Analyse, GamesAddUpByLevelWithNearestRankPercentiles) {
    std::vector<ResultatPartie> parties;
    for (int coups = 10; coups >= 1; --coups)
        parties.push_back({Issue::Gagnee, coups, 2 * coups, 1000 * coups});
    parties.push_back({Issue::Bloquee, 7, 0, 500});
    parties.push_back({Issue::Coupee, 33, 11, 900});
    const StatsNiveau s = Resumer(4, parties);
    EXPECT_EQ(s.Niveau, 4);
    EXPECT_EQ(s.Parties, 12);
    EXPECT_EQ(s.Gagnees, 10);
    EXPECT_EQ(s.Bloquees, 1);
    EXPECT_EQ(s.Coupees, 1);
    EXPECT_EQ(s.CoupsP10, 1);
    EXPECT_EQ(s.CoupsMediane, 5);
    EXPECT_EQ(s.CoupsP90, 9);
    EXPECT_EQ(s.DureeMediane, 5000);
    // (2 * 55 + 11) cycles over (55 + 7 + 33) swaps.
    EXPECT_DOUBLE_EQ(s.CyclesParCoup, 121.0 / 95.0);

    const StatsNiveau aucune = Resumer(8, {{Issue::Bloquee, 3, 1, 10}});
    EXPECT_FALSE(aucune.CoupsMediane.has_value());
    EXPECT_FALSE(aucune.DureeMediane.has_value());
}

TEST(Analyse, TheThreadCountNeverChangesTheResult) {
    OptionsAnalyse options;
    options.Niveaux = {1, 2, 14};
    options.Parties = 5;
    options.Graine = 11;
    options.CoupsMax = 300;
    options.Taches = 1;
    const auto seul = Analyser(options);
    options.Taches = 2;
    const auto deux = Analyser(options);
    ASSERT_EQ(seul.size(), 3u);
    EXPECT_EQ(seul, deux);
    std::ostringstream a, b;
    ImprimerTableau(seul, a);
    ImprimerTableau(deux, b);
    EXPECT_EQ(a.str(), b.str());
    // Another seed plays other games.
    options.Graine = 12;
    EXPECT_NE(Analyser(options), seul);
}

TEST(Analyse, GamesOfOneAnalysisHaveDistinctSeeds) {
    EXPECT_NE(GrainePartie(1, 3, 0), GrainePartie(1, 3, 1));
    EXPECT_NE(GrainePartie(1, 3, 0), GrainePartie(1, 4, 0));
    EXPECT_NE(GrainePartie(1, 3, 0), GrainePartie(2, 3, 0));
    EXPECT_EQ(GrainePartie(1, 3, 0), GrainePartie(1, 3, 0));
}

TEST(Analyse, ReadsLevelListsAndDefaults) {
    std::ostringstream erreurs;
    const char* const aucun[] = {"x"};
    const auto defaut = LireOptionsAnalyse(0, aucun, erreurs);
    ASSERT_TRUE(defaut.has_value());
    EXPECT_EQ(defaut->Niveaux.size(), 31u);
    EXPECT_EQ(defaut->Parties, 50);
    EXPECT_EQ(defaut->Graine, 1u);
    EXPECT_EQ(defaut->CoupsMax, 2000);
    EXPECT_GE(defaut->Taches, 1);

    const char* const plage[] = {"--levels", "3-6", "--games", "7", "--seed", "0", "--jobs", "3"};
    const auto p = LireOptionsAnalyse(8, plage, erreurs);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->Niveaux, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(p->Parties, 7);
    EXPECT_EQ(p->Graine, 0u);
    EXPECT_EQ(p->Taches, 3);

    const char* const liste[] = {"--levels", "31,2,9"};
    const auto l = LireOptionsAnalyse(2, liste, erreurs);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->Niveaux, (std::vector<int>{2, 9, 31}));
    EXPECT_EQ(defaut->Joueurs, std::vector{Profil::Robot});

    const struct {
        const char* Valeur;
        std::vector<Profil> Joueurs;
    } joueurs[] = {{"novice", {Profil::Novice}},
                   {"robot", {Profil::Robot}},
                   {"robot,novice", {Profil::Robot, Profil::Novice}},
                   {"novice,robot", {Profil::Novice, Profil::Robot}}};
    for (const auto& cas : joueurs) {
        const char* const arguments[] = {"--player", cas.Valeur};
        const auto j = LireOptionsAnalyse(2, arguments, erreurs);
        ASSERT_TRUE(j.has_value()) << cas.Valeur;
        EXPECT_EQ(j->Joueurs, cas.Joueurs) << cas.Valeur;
    }
    EXPECT_EQ(erreurs.str(), "");
}

// A command line the analyzer must refuse, named for the test list.
struct LigneRefusee {
    const char* Nom;
    std::vector<const char*> Arguments;
    // 2 for a command line that cannot be read, 1 for output that cannot be
    // written.
    int Statut = 2;
};

void PrintTo(const LigneRefusee& ligne, std::ostream* os) { *os << ligne.Nom; }

class ErreurAnalyseTest : public testing::TestWithParam<LigneRefusee> {};

TEST_P(ErreurAnalyseTest, OneLineOnStandardErrorAndItsStatusBeforeAnyGame) {
    const std::vector<const char*>& arguments = GetParam().Arguments;
    std::ostringstream sortie, erreurs;
    bool peint = false;
    const int statut =
        AnalyseCommande(static_cast<int>(arguments.size()), arguments.data(), sortie, erreurs,
                        [&](const std::vector<StatsNiveau>&, const OptionsAnalyse&, std::ostream&) {
                            peint = true;
                            return true;
                        });
    EXPECT_EQ(statut, GetParam().Statut);
    EXPECT_EQ(sortie.str(), "") << "no table: no game was played";
    EXPECT_FALSE(peint);
    const std::string e = erreurs.str();
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.find('\n'), e.size() - 1) << e;
    EXPECT_EQ(e.rfind("kwintel-sim analyze: ", 0), 0u) << e;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ErreurAnalyseTest,
    testing::Values(
        LigneRefusee{"LevelZero", {"--levels", "0"}}, LigneRefusee{"Level32", {"--levels", "32"}},
        LigneRefusee{"RangePast31", {"--levels", "1-32"}},
        LigneRefusee{"RangeBackwards", {"--levels", "6-3"}},
        LigneRefusee{"EmptyListItem", {"--levels", "2,,3"}},
        LigneRefusee{"LevelNotANumber", {"--levels", "two"}},
        LigneRefusee{"NoGames", {"--games", "0"}}, LigneRefusee{"NegativeGames", {"--games", "-4"}},
        LigneRefusee{"NoSwaps", {"--max-swaps", "0"}}, LigneRefusee{"NoThreads", {"--jobs", "0"}},
        LigneRefusee{"SeedPast32Bits", {"--seed", "4294967296"}},
        LigneRefusee{"MissingValue", {"--games"}}, LigneRefusee{"UnknownOption", {"--fast"}},
        LigneRefusee{"UnknownPlayer", {"--player", "expert"}},
        LigneRefusee{"PlayerTwice", {"--player", "novice,novice"}},
        LigneRefusee{"EmptyPlayer", {"--player", "robot,"}},
        LigneRefusee{"PlayerInCapitals", {"--player", "Robot"}},
        LigneRefusee{"StrayWord", {"--levels", "1", "extra"}},
        LigneRefusee{"ArgumentAfterDoubleDash", {"--levels", "1", "--", "extra"}},
        // 31 x 10^9 games do not fit in a count of games.
        LigneRefusee{"GamesTimesLevelsTooMany", {"--games", "1000000000"}},
        LigneRefusee{"GamesTimesLevelsPastInt", {"--games", "100000000", "--levels", "1-22"}},
        LigneRefusee{"CsvAndSvgOneFile", {"--csv", "same.out", "--svg", "same.out"}},
        LigneRefusee{"CsvAndSvgOneFileSpelledTwice", {"--csv", "same.out", "--svg", "./same.out"}},
        LigneRefusee{"UnwritableCsv",
                     {"--levels", "1", "--games", "1", "--csv", "/nonexistent-dir/levels.csv"},
                     1},
        LigneRefusee{"UnwritableSvg",
                     {"--levels", "1", "--games", "1", "--svg", "/nonexistent-dir/levels.svg"},
                     1}),
    [](const testing::TestParamInfo<LigneRefusee>& info) { return std::string(info.param.Nom); });

TEST(Analyse, TheCommandPrintsTheTableAndWritesTheSameRowsAsCsv) {
    const std::string csv = testing::TempDir() + "analyse-" + std::to_string(getpid()) + ".csv";
    const char* const arguments[] = {"--levels", "1,14",      "--games", "3",
                                     "--csv",    csv.c_str(), "--jobs",  "2"};
    std::ostringstream sortie, erreurs;
    ASSERT_EQ(AnalyseCommande(8, arguments, sortie, erreurs, {}), 0) << erreurs.str();
    // One summary line when standard error is not a terminal.
    const std::string resume = erreurs.str();
    EXPECT_EQ(std::count(resume.begin(), resume.end(), '\n'), 1) << resume;

    std::istringstream table(sortie.str());
    std::vector<std::string> lignes;
    for (std::string ligne; std::getline(table, ligne);) lignes.push_back(ligne);
    ASSERT_EQ(lignes.size(), 4u) << sortie.str();
    EXPECT_EQ(lignes[0].size(), lignes[1].size()) << "aligned columns";
    EXPECT_EQ(lignes[1].size(), lignes[2].size()) << "aligned columns";
    EXPECT_NE(lignes[1].find('*'), std::string::npos) << "level 1 is a fixed layout";
    EXPECT_EQ(lignes[2].find('*'), std::string::npos);

    std::ifstream fichier(csv);
    std::vector<std::string> rangees;
    for (std::string ligne; std::getline(fichier, ligne);) rangees.push_back(ligne);
    ASSERT_EQ(rangees.size(), 3u);
    EXPECT_EQ(rangees[0].rfind("level,fixed,games,won,stuck,cut_off,", 0), 0u);
    EXPECT_EQ(rangees[1].rfind("1,1,3,", 0), 0u) << rangees[1];
    EXPECT_EQ(rangees[2].rfind("14,0,3,", 0), 0u) << rangees[2];
    std::remove(csv.c_str());
}

// Level 28 at its start, its gems recoloured so that no swap lines anything
// up: four colours, (c + 2r) mod 4, each cell keeping its type.
void Bloquer(Jeu& jeu) {
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            jeu.Aff(c, l, jeu.Etat().Plateau[c][l].AvecCouleur((c + 2 * l) % 4 + 1), true);
    jeu.CalculerLstCoups();
}

TEST(Analyse, AStuckPlayerShufflesInsteadOfEndingTheGameWhenAllowed) {
    for (const Profil joueur : {Profil::Robot, Profil::Novice}) {
        const ResultatPartie sans = JouerPartie(28, 5, 300, Bloquer, joueur);
        EXPECT_EQ(sans.Fin, Issue::Bloquee) << NomProfil(joueur);
        EXPECT_EQ(sans.Coups, 0) << NomProfil(joueur);
        EXPECT_EQ(sans.Melanges, 0) << NomProfil(joueur);
        const ResultatPartie avec = JouerPartie(28, 5, 300, Bloquer, joueur, 20);
        EXPECT_GE(avec.Melanges, 1) << NomProfil(joueur);
        EXPECT_LE(avec.Melanges, 20) << NomProfil(joueur);
        EXPECT_GT(avec.Coups, 0) << NomProfil(joueur);
    }
}

TEST(Analyse, AGameWhoseLayerNoLineCanReachAnyMoreIsCountedLost) {
    // Level 28's layered cell (9, 7) walled in by holes on its four sides.
    const auto murer = [](Jeu& jeu) {
        for (const auto& [c, l] : {std::pair{8, 7}, {10, 7}, {9, 6}, {9, 8}})
            jeu.Aff(c, l, Case(), true);
        jeu.CalculerLstCoups();
    };
    EXPECT_TRUE(JouerPartie(28, 5, 50, murer).Perdue);
    EXPECT_FALSE(JouerPartie(2, 5, 50).Perdue);
    std::vector<ResultatPartie> parties(3);
    parties[1].Perdue = true;
    parties[0].Melanges = 4;
    parties[2].Melanges = 1;
    const StatsNiveau s = Resumer(28, parties, Profil::Robot, true);
    EXPECT_EQ(s.Perdues, 1);
    EXPECT_EQ(s.MelangesMediane, 1);
    EXPECT_FALSE(Resumer(28, parties).MelangesMediane.has_value());
}

TEST(Analyse, BothPlayersShareARowAndTheRobotsColumnsStayTheSame) {
    auto lancer = [](const char* joueurs) {
        const char* const arguments[] = {"--levels", "1,2", "--games", "4", "--player", joueurs};
        std::ostringstream sortie, erreurs;
        EXPECT_EQ(AnalyseCommande(6, arguments, sortie, erreurs, {}), 0) << erreurs.str();
        std::istringstream texte(sortie.str());
        std::vector<std::string> lignes;
        for (std::string ligne; std::getline(texte, ligne);) lignes.push_back(ligne);
        return lignes;
    };
    const std::vector<std::string> robot = lancer("robot");
    const std::vector<std::string> deux = lancer("robot,novice");
    const std::vector<std::string> novice = lancer("novice");
    ASSERT_EQ(robot.size(), 4u);
    ASSERT_EQ(deux.size(), 5u) << "a line names the first columns' player";
    EXPECT_EQ(deux[0].substr(robot[0].size()),
              "  novice-won  novice-stuck  novice-median  novice-lost");
    for (std::size_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(deux[i].substr(0, robot[i].size()), robot[i]);
        EXPECT_EQ(deux[i].size(), deux[0].size()) << "aligned columns";
        // The novice's won column is its own full table's.
        std::istringstream a(deux[i].substr(robot[i].size())), b(novice[i]);
        std::vector<std::string> x, y;
        for (std::string m; a >> m;) x.push_back(m);
        for (std::string m; b >> m;) y.push_back(m);
        ASSERT_EQ(x.size(), 4u);
        const std::size_t won = y.size() == 12 ? 3 : 2; // no '*' column on a designed level
        EXPECT_EQ(x[0], y[won]) << novice[i];
        EXPECT_EQ(x[1], y[won + 1]) << novice[i];
        EXPECT_EQ(x[3], y.back()) << novice[i]; // lost
    }
    EXPECT_EQ(novice.back(), "games played by the novice");
}

TEST(Analyse, TheProgramPaintsTheChartAsSvg) {
    const std::string svg = testing::TempDir() + "analyse-" + std::to_string(getpid()) + ".svg";
    const std::string commande = std::string(KWINTEL_BUILD_DIR) +
                                 "/kwintel-sim analyze --levels 13-15 --games 2 --svg " + svg +
                                 " >/dev/null 2>&1";
    ASSERT_EQ(std::system(commande.c_str()), 0);
    std::ifstream fichier(svg);
    const std::string texte{std::istreambuf_iterator<char>(fichier), {}};
    EXPECT_NE(texte.find("<svg"), std::string::npos);
    EXPECT_NE(texte.find("</svg>"), std::string::npos);
    EXPECT_NE(texte.find("swaps to win"), std::string::npos) << "the axis label";
    EXPECT_NE(texte.find(">14<"), std::string::npos) << "a level number";
    std::remove(svg.c_str());
}

// A shell command's exit status (128 + N for signal N) and standard error.
struct Execution {
    int statut = -1;
    std::string erreurs;
};
Execution Executer(const std::string& commande) {
    const std::string erreurs = testing::TempDir() + "erreurs-" + std::to_string(getpid());
    const int brut = std::system((commande + " >/dev/null 2>" + erreurs).c_str());
    Execution issue;
    if (WIFEXITED(brut)) issue.statut = WEXITSTATUS(brut);
    std::ifstream flux(erreurs);
    issue.erreurs.assign(std::istreambuf_iterator<char>(flux), {});
    std::remove(erreurs.c_str());
    return issue;
}

std::string Lire(const std::string& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(flux), {}};
}

// A folder of its own, with a previous CSV and SVG in it, for a run that must
// leave them as they were.
class FichiersPrecedents : public testing::Test {
protected:
    void SetUp() override {
        dossier_ = testing::TempDir() + "analyse-fichiers-" + std::to_string(getpid());
        std::filesystem::remove_all(dossier_);
        std::filesystem::create_directories(dossier_);
        csv_ = dossier_ + "/levels.csv";
        svg_ = dossier_ + "/levels.svg";
        std::ofstream(csv_) << Ancien;
        std::ofstream(svg_) << Ancien;
    }
    void TearDown() override { std::filesystem::remove_all(dossier_); }

    // Both previous files are there as they were, and nothing else.
    void AttendreIntacts() {
        EXPECT_EQ(Lire(csv_), Ancien);
        EXPECT_EQ(Lire(svg_), Ancien);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier_),
                                std::filesystem::directory_iterator()),
                  2)
            << "a temporary file was left behind";
    }

    std::string Programme() const { return std::string(KWINTEL_BUILD_DIR) + "/kwintel-sim"; }

    static constexpr const char* Ancien = "the previous run's results\n";
    std::string dossier_, csv_, svg_;
};

TEST_F(FichiersPrecedents, AnInterruptedRunLeavesThePreviousFiles) {
    for (const int signal : {SIGINT, SIGTERM}) {
        // Started here rather than by a shell, which would start it with
        // SIGINT ignored. Thousands of games: far more than the second given.
        const std::string programme = Programme();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            execl(programme.c_str(), programme.c_str(), "analyze", "--levels", "1-31", "--games",
                  "1000", "--jobs", "1", "--csv", csv_.c_str(), "--svg", svg_.c_str(), nullptr);
            _exit(127);
        }
        sleep(1);
        kill(pid, signal);
        int statut = 0;
        ASSERT_EQ(waitpid(pid, &statut, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == signal)
            << "ended by the signal, as it asked: " << statut;
        AttendreIntacts();
    }
}

TEST_F(FichiersPrecedents, AFullDiskLeavesThePreviousFilesAndFails) {
    // A file size limit of 1 KiB fails the chart's write (EFBIG) as a full
    // disk would (ENOSPC); the signal that limit sends is ignored, as a
    // full disk sends none.
    const Execution issue =
        Executer("sh -c \"trap '' XFSZ; ulimit -f 1; exec " + Programme() +
                 " analyze --levels 13-15 --games 2 --csv " + csv_ + " --svg " + svg_ + "\"");
    EXPECT_EQ(issue.statut, 1) << issue.erreurs;
    EXPECT_NE(issue.erreurs.find("cannot write " + svg_), std::string::npos) << issue.erreurs;
    EXPECT_EQ(Lire(svg_), Ancien);
    // The CSV is small enough to be written, and is, whole.
    EXPECT_EQ(Lire(csv_).rfind("level,fixed,", 0), 0u);
}

TEST_F(FichiersPrecedents, AFinishedRunReplacesTheFilesKeepingTheirRights) {
    namespace fs = std::filesystem;
    fs::permissions(csv_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const Execution fin =
        Executer(Programme() + " analyze --levels 2 --games 1 --csv " + csv_ + " --svg " + svg_);
    ASSERT_EQ(fin.statut, 0) << fin.erreurs;
    EXPECT_EQ(Lire(csv_).rfind("level,fixed,", 0), 0u);
    EXPECT_NE(Lire(svg_).find("</svg>"), std::string::npos);
    EXPECT_EQ(fs::status(csv_).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier_), fs::directory_iterator()), 2);
}

TEST(Analyse, AThreadThatCannotStartEndsTheRunWithOneLineAndStatus1) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves its shadow memory at start-up, which no
    // address-space limit leaves room for: the program could not even start.
    GTEST_SKIP() << "an address-space limit cannot be tried under AddressSanitizer";
#endif
    // With a stack limit of 4 GB, which every thread takes as its stack's
    // size, and 8 GB of address space, the second thread finds no room.
    const Execution issue = Executer("sh -c 'ulimit -v 8000000; ulimit -s 4000000; exec " +
                                     std::string(KWINTEL_BUILD_DIR) +
                                     "/kwintel-sim analyze --levels 1 --games 4 --jobs 4'");
    EXPECT_EQ(issue.statut, 1) << issue.erreurs;
    EXPECT_EQ(issue.erreurs.rfind("kwintel-sim analyze: cannot start thread 2 of 4: ", 0), 0u)
        << issue.erreurs;
    EXPECT_EQ(std::count(issue.erreurs.begin(), issue.erreurs.end(), '\n'), 1) << issue.erreurs;
}

} // namespace
