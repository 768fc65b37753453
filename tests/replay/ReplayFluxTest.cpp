// SPDX-License-Identifier: GPL-3.0-or-later
// The replay runner on a scenario that comes as a stream: played as it comes,
// in bounded memory whatever the text holds, and quoting what it cannot read
// in a line a terminal shows as it is.
#include "Replay.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace {

using kwintel::JouerScenario;
using kwintel::LongueurLigneMax;

// A text served one piece per read, with a look at the game's output before
// each piece goes out.
class Morceaux : public std::streambuf {
public:
    Morceaux(std::vector<std::string> morceaux, std::function<void(std::size_t)> avant)
        : morceaux_(std::move(morceaux)), avant_(std::move(avant)) {}

protected:
    int_type underflow() override {
        if (suivant_ == morceaux_.size()) return traits_type::eof();
        avant_(suivant_);
        std::string& m = morceaux_[suivant_++];
        setg(m.data(), m.data(), m.data() + m.size());
        return traits_type::to_int_type(m[0]);
    }

private:
    std::vector<std::string> morceaux_;
    std::size_t suivant_ = 0;
    std::function<void(std::size_t)> avant_;
};

std::size_t Blocs(const std::string& sortie) {
    std::size_t n = 0;
    for (std::size_t i = sortie.find("t="); i != std::string::npos; i = sortie.find("\nt=", i + 1))
        ++n;
    return n;
}

TEST(ReplayFlux, PlaysEachLineBeforeTheNextIsRead) {
    std::ostringstream sortie, erreurs;
    std::vector<std::size_t> blocsVus;
    Morceaux texte({"seed 3\nstart 1\n", "wait\nprint\n", "print\n", "print\n"},
                   [&](std::size_t) { blocsVus.push_back(Blocs(sortie.str())); });
    std::istream scenario(&texte);
    ASSERT_EQ(JouerScenario(scenario, sortie, erreurs), 0) << erreurs.str();
    EXPECT_EQ(blocsVus, (std::vector<std::size_t>{0, 0, 1, 2}));
    EXPECT_EQ(Blocs(sortie.str()), 3u);
}

// An endless line, cut off at 16 MiB so that a runner reading it whole still
// ends: the runner must refuse it long before that, having read little more
// than the longest line it takes.
struct CasLigneSansFin {
    const char* nom;
    const char* debut; // lines before the endless one
    char octet;        // what the endless line repeats
    int ligne;         // the line the message names
};
void PrintTo(const CasLigneSansFin& c, std::ostream* os) { *os << c.nom; }

class LigneSansFinTest : public testing::TestWithParam<CasLigneSansFin> {};

TEST_P(LigneSansFinTest, IsRefusedOnceItPassesTheLongestLine) {
    const CasLigneSansFin& cas = GetParam();
    constexpr std::size_t Morceau = 1 << 16, Plafond = 16 << 20;
    std::vector<std::string> morceaux{cas.debut};
    for (std::size_t n = 0; n < Plafond; n += Morceau) morceaux.emplace_back(Morceau, cas.octet);
    std::size_t servis = 0;
    Morceaux texte(morceaux, [&](std::size_t i) { servis = i + 1; });
    std::istream scenario(&texte);
    std::ostringstream sortie, erreurs;
    EXPECT_EQ(JouerScenario(scenario, sortie, erreurs), 2);
    EXPECT_LE(servis * Morceau, LongueurLigneMax + 2 * Morceau);
    const std::string attendu = "kwintel-sim: line " + std::to_string(cas.ligne) + ": longer than";
    EXPECT_EQ(erreurs.str().substr(0, attendu.size()), attendu) << erreurs.str().substr(0, 200);
    EXPECT_LT(erreurs.str().size(), 200u);
}

INSTANTIATE_TEST_SUITE_P(Replay, LigneSansFinTest,
                         testing::Values(CasLigneSansFin{"word", "", 'x', 1},
                                         CasLigneSansFin{"spaces", "\n\n", ' ', 3},
                                         CasLigneSansFin{"after_start", "start 1\n", '7', 2}),
                         [](const testing::TestParamInfo<CasLigneSansFin>& info) {
                             return std::string(info.param.nom);
                         });

struct CasCitation {
    const char* nom;
    std::string scenario;
    std::string cite; // how the message quotes the word
};
void PrintTo(const CasCitation& c, std::ostream* os) { *os << c.nom; }

class CitationTest : public testing::TestWithParam<CasCitation> {};

TEST_P(CitationTest, QuotesAShortPrintableExcerptOfTheWord) {
    const CasCitation& cas = GetParam();
    std::istringstream scenario(cas.scenario);
    std::ostringstream sortie, erreurs;
    EXPECT_EQ(JouerScenario(scenario, sortie, erreurs), 2);
    const std::string message = erreurs.str();
    EXPECT_NE(message.find(cas.cite), std::string::npos) << message;
    EXPECT_LT(message.size(), 160u) << message;
    ASSERT_FALSE(message.empty());
    for (std::size_t i = 0; i + 1 < message.size(); ++i) {
        const auto octet = static_cast<unsigned char>(message[i]);
        EXPECT_TRUE(octet >= 0x20 && octet < 0x7f) << "byte " << i << " of " << message;
    }
    EXPECT_EQ(message.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(
    Replay, CitationTest,
    testing::Values(
        CasCitation{"escape_sequence", "start 1\n\x1b]0;owned\x07\x1b[2J\n",
                    "unknown command '\\x1b]0;owned\\x07\\x1b[2J'"},
        CasCitation{"long_command", std::string(50'000, 'z') + "\n",
                    "unknown command '" + std::string(60, 'z') + "' (49940 more bytes)"},
        CasCitation{"long_number", "seed " + std::string(30'000, '9') + "\n",
                    "not a number: '" + std::string(60, '9') + "' (29940 more bytes)"},
        CasCitation{"control_in_number", "start 1\nlevel 1\x1b\n", "not a number: '1\\x1b'"},
        CasCitation{"long_out_of_range", "start 1\nlevel " + std::string(1'000, '0') + "32\n",
                    "out of range: " + std::string(60, '0') + " (942 more bytes) (expected 1"},
        CasCitation{"latin1_and_backslash", "caf\xe9\\\n", "unknown command 'caf\\xe9\\x5c'"}),
    [](const testing::TestParamInfo<CasCitation>& info) { return std::string(info.param.nom); });

} // namespace
