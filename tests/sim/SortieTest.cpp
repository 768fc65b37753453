// SPDX-License-Identifier: GPL-3.0-or-later
// kwintel-sim as a program: input it cannot read and output it cannot write
// are failures, never a quiet status 0.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built program through the shell, once per row of a table, and checks its exit status
// and what it says on stderr. The test makes a scratch folder named after the row, holding a
// scenario and a subfolder, and sends stderr to a file there, which it reads back before removing
// the folder. A row with status 0 must leave stderr empty; the others must give one line holding
// the row's piece of text.
struct CasSortie {
    const char* nom;
    const char* commande; // shell text after the program; $D is a scratch folder
    int statut;
    const char* message; // a piece of the one line on stderr
};
void PrintTo(const CasSortie& c, std::ostream* os) { *os << c.nom; }

class ProgrammeSim : public testing::TestWithParam<CasSortie> {};

TEST_P(ProgrammeSim, EndsWithTheRightStatusAndSaysWhy) {
    const CasSortie& cas = GetParam();
    const fs::path dossier = fs::temp_directory_path() / ("kwintel-sortie-" + std::string(cas.nom));
    fs::remove_all(dossier);
    fs::create_directories(dossier / "un-dossier");
    std::ofstream(dossier / "scenario") << "seed 3\nstart 2\nwait\nprint\n";
    const fs::path erreurs = dossier / "erreurs";

    // D is set in the same shell that expands the row's text, so "$D/scenario" works there. The
    // row redirects only stdin or stdout; stderr is redirected after it.
    const std::string ligne = "D='" + dossier.string() + "'; '" KWINTEL_SIM "' " + cas.commande +
                              " 2>'" + erreurs.string() + "'";
    const int brut = std::system(ligne.c_str());
    ASSERT_TRUE(WIFEXITED(brut)) << ligne;
    std::stringstream texte;
    // Inserting from an empty file sets the failbit of `texte`, which does no harm: str() still
    // gives "".
    texte << std::ifstream(erreurs).rdbuf();
    const std::string message = texte.str();
    EXPECT_EQ(WEXITSTATUS(brut), cas.statut) << message;
    if (cas.statut == 0) {
        EXPECT_EQ(message, "");
    } else {
        EXPECT_NE(message.find(cas.message), std::string::npos) << message;
        // The first newline is also the last character. An empty message would pass here, since
        // npos equals size() - 1 when the size is 0, but the check above has already failed it.
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message; // one line
    }
    fs::remove_all(dossier);
}

// /dev/full can be opened but fails each write for lack of space; `>&-` starts the program with no
// standard output at all.
INSTANTIATE_TEST_SUITE_P(
    Sim, ProgrammeSim,
    testing::Values(
        CasSortie{"replay_ok", "replay \"$D/scenario\" >/dev/null", 0, ""},
        CasSortie{"replay_folder", "replay \"$D/un-dossier\"", 2, "un-dossier"},
        CasSortie{"replay_folder_on_stdin", "replay - <\"$D/un-dossier\"", 2, "standard input"},
        CasSortie{"replay_full", "replay \"$D/scenario\" >/dev/full", 1, "cannot write"},
        CasSortie{"replay_closed", "replay \"$D/scenario\" >&-", 1, "cannot write"},
        CasSortie{"layouts_full", "layouts >/dev/full", 1, "cannot write"},
        CasSortie{"layouts_closed", "layouts >&-", 1, "cannot write"}),
    [](const testing::TestParamInfo<CasSortie>& info) { return std::string(info.param.nom); });

} // namespace
