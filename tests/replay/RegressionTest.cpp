// SPDX-License-Identifier: GPL-3.0-or-later
// The regression corpus: random scenarios whose outputs were recorded from a
// reference build (tests/sim/regression/generer.py). The game must replay each
// of them to the byte; a difference means a change of behaviour.
#include "Replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using namespace kwintel;
namespace fs = std::filesystem;

namespace {

std::string Lire(const fs::path& chemin) {
    std::ifstream fichier(chemin, std::ios::binary);
    std::ostringstream texte;
    texte << fichier.rdbuf();
    return texte.str();
}

// The first line where two texts part, for a readable failure.
std::string PremiereDifference(const std::string& attendu, const std::string& obtenu) {
    std::istringstream a(attendu), b(obtenu);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool fa = !std::getline(a, la), fb = !std::getline(b, lb);
        if (fa && fb) return "same lines, different ends";
        if (fa || fb || la != lb)
            return "line " + std::to_string(n) + "\n  expected: " + (fa ? "<end>" : la) +
                   "\n  actual:   " + (fb ? "<end>" : lb);
    }
}

} // namespace

TEST(CorpusDeRegression, EveryScenarioReplaysToItsRecordedOutput) {
    const fs::path dossier = fs::path(KWINTEL_TESTS_DIR) / "sim" / "regression";
    std::vector<fs::path> scenarios;
    for (const auto& entree : fs::directory_iterator(dossier))
        if (entree.path().extension() == ".txt") scenarios.push_back(entree.path());
    std::sort(scenarios.begin(), scenarios.end());
    ASSERT_FALSE(scenarios.empty()) << "no scenario in " << dossier;

    for (const fs::path& scenario : scenarios) {
        fs::path attendu = scenario;
        attendu.replace_extension(".out");
        ASSERT_TRUE(fs::exists(attendu)) << attendu << " was never recorded";
        std::istringstream texte(Lire(scenario));
        std::ostringstream sortie, erreurs;
        const int statut = JouerScenario(texte, sortie, erreurs);
        const std::string obtenu =
            sortie.str() + "== status " + std::to_string(statut) + "\n" + erreurs.str();
        const std::string reference = Lire(attendu);
        EXPECT_EQ(obtenu == reference, true)
            << scenario.filename() << ": " << PremiereDifference(reference, obtenu);
    }
}
