// SPDX-License-Identifier: GPL-3.0-or-later
// Where kwintel-sim writes a file it was named: a plain file is replaced whole
// or left as it was, and anything else (a pipe, a device, the program's own
// output) is written to, never replaced by a file of the same name. Through
// a link the file it names is written, made in the folder the link names when
// it is not there yet; a loop of links, which names no file, is refused.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

// What each case runs, in sh, in a scratch folder $D where $SIM is the
// program: `avant` makes the target $D/cible (status 77 when this machine
// cannot, which skips the case), `commande` writes to it, `apres` lets what
// was started in `avant` end, and `verifie` holds when the target is as it
// should be.
struct CasCible {
    const char* nom;
    const char* avant;
    const char* commande;
    const char* apres;
    const char* verifie;
    int statut;
    const char* message; // a piece of stderr; null where Qt may say things of its own
};
void PrintTo(const CasCible& c, std::ostream* os) { *os << c.nom; }

// A pipe with a reader copying it to $D/lu; the shell holds a writer's end
// too, so the reader ends when the shell lets go of it, whatever the program
// did with the name.
constexpr const char* Tube =
    "mkfifo \"$D/cible\" && { cat \"$D/cible\" >\"$D/lu\" & } && "
    "exec 3>\"$D/cible\"";
constexpr const char* FinTube = "exec 3>&-; wait";
// A device of the kind of /dev/full (1, 7) or /dev/null (1, 3), made in the
// scratch folder: root only.
constexpr const char* Plein = "mknod \"$D/cible\" c 1 7 2>/dev/null || exit 77";
constexpr const char* Nul = "mknod \"$D/cible\" c 1 3 2>/dev/null || exit 77";
constexpr const char* Analyse = "\"$SIM\" analyze --levels 1 --games 1 --jobs 1 --csv ";
constexpr const char* Png = "head -c 8 \"$D/lu\" | od -An -c | grep -q 'P   N   G'";

class CibleEcriture : public testing::TestWithParam<CasCible> {};

TEST_P(CibleEcriture, WritesThroughWhatIsNotAPlainFile) {
    const CasCible& cas = GetParam();
    const fs::path dossier =
        fs::temp_directory_path() / ("kwintel-cible-" + std::to_string(getpid()) + "-" + cas.nom);
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    const fs::path erreurs = dossier.string() + ".err";
    const std::string script = "D='" + dossier.string() +
                               "'; SIM='" KWINTEL_SIM "'; export D SIM\n" + cas.avant + "\n" +
                               cas.commande + " 2>'" + erreurs.string() + "'; s=$?\n" + cas.apres +
                               "\n{ " + cas.verifie + "; } || exit 98\nexit $s\n";
    const fs::path fichierScript = dossier.string() + ".sh";
    std::ofstream(fichierScript) << script;
    const int brut = std::system(("sh '" + fichierScript.string() + "' >/dev/null").c_str());
    std::ifstream flux(erreurs);
    const std::string message{std::istreambuf_iterator<char>(flux), {}};
    fs::remove_all(dossier);
    fs::remove(erreurs);
    fs::remove(fichierScript);

    ASSERT_TRUE(WIFEXITED(brut)) << script;
    const int statut = WEXITSTATUS(brut);
    if (statut == 77) GTEST_SKIP() << "this machine cannot make the target";
    ASSERT_NE(statut, 98) << "the target is not as it should be: " << cas.verifie << "\n"
                          << message;
    EXPECT_EQ(statut, cas.statut) << message;
    if (cas.message) {
        EXPECT_NE(message.find(cas.message), std::string::npos) << message;
    }
}

// $D/cible, a link to a file not made yet in a folder that is there; and a
// loop of two links, $D/cible and $D/autre.
constexpr const char* LienPendant = "mkdir \"$D/resultats\" && ln -s resultats/jour \"$D/cible\"";
constexpr const char* Boucle = "ln -s autre \"$D/cible\" && ln -s cible \"$D/autre\"";
constexpr const char* BoucleIntacte =
    "[ \"$(readlink \"$D/cible\")\" = autre ] && [ \"$(readlink \"$D/autre\")\" = cible ] && "
    "[ \"$(ls \"$D\" | tr '\\n' ' ')\" = 'autre cible ' ]";
const std::string AnalyseTube = std::string(Analyse) + "\"$D/cible\"";
const std::string AnalyseSortie = std::string(Analyse) + "/dev/stdout >\"$D/lu\"";
const std::string RenduTube = std::string("[ -p \"$D/cible\" ] && ") + Png;

INSTANTIATE_TEST_SUITE_P(
    Sim, CibleEcriture,
    testing::Values(
        CasCible{"analyze_pipe", Tube, AnalyseTube.c_str(), FinTube,
                 "[ -p \"$D/cible\" ] && grep -q '^level,fixed,' \"$D/lu\"", 0, "analyze: 1 games"},
        CasCible{"analyze_full_device", Plein, AnalyseTube.c_str(), "", "[ -c \"$D/cible\" ]", 1,
                 "No space left on device"},
        CasCible{"analyze_null_device", Nul, AnalyseTube.c_str(), "", "[ -c \"$D/cible\" ]", 0,
                 "analyze: 1 games"},
        // The table and the CSV after it, in the file the output goes to.
        CasCible{"analyze_own_output", "", AnalyseSortie.c_str(), "",
                 "grep -q '^level ' \"$D/lu\" && grep -q '^level,fixed,' \"$D/lu\"", 0,
                 "analyze: 1 games"},
        CasCible{"render_pipe", Tube, "\"$SIM\" render 1 \"$D/cible\"", FinTube, RenduTube.c_str(),
                 0, ""},
        CasCible{"render_full_device", Plein, "\"$SIM\" render 1 \"$D/cible\"", "",
                 "[ -c \"$D/cible\" ]", 1, "write: No space left on device"},
        CasCible{"analyze_dangling_link", LienPendant, AnalyseTube.c_str(), "",
                 "[ -L \"$D/cible\" ] && grep -q '^level,fixed,' \"$D/resultats/jour\"", 0,
                 "analyze: 1 games"},
        // Refused with the other outputs it cannot use, before any game.
        CasCible{"analyze_link_loop", Boucle, AnalyseTube.c_str(), "", BoucleIntacte, 1,
                 "loop of symbolic links"},
        CasCible{"render_dangling_link", LienPendant, "\"$SIM\" render 1 \"$D/cible\"", "",
                 "[ -L \"$D/cible\" ] && head -c 8 \"$D/resultats/jour\" | od -An -c | "
                 "grep -q 'P   N   G'",
                 0, ""},
        CasCible{"render_link_loop", Boucle, "\"$SIM\" render 1 \"$D/cible\"", "", BoucleIntacte, 1,
                 "loop of symbolic links"},
        // A file size limit fails the write (EFBIG) as a full disk would; the
        // previous picture stays, and no temporary file is left beside it.
        CasCible{"render_full_disk", "echo previous >\"$D/cible\"",
                 "sh -c 'trap \"\" XFSZ; ulimit -f 1; exec \"$SIM\" render 1 \"$D/cible\"'", "",
                 "[ \"$(cat \"$D/cible\")\" = previous ] && [ \"$(ls \"$D\")\" = cible ]", 1,
                 "File too large"}),
    [](const testing::TestParamInfo<CasCible>& info) { return std::string(info.param.nom); });

} // namespace
