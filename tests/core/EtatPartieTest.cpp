// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game's text: what a game writes reads back the same, and a text
// that is not exactly one (damaged, foreign, of another version, holding what
// the rules could not) is refused with a reason, never half read.
#include "EtatPartie.h"
#include "HoteVirtuel.h"
#include "Jeu.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace kwintel;

namespace {

// A game of level `niveau` after its first fill and a few ms, at rest.
std::string TexteDUnePartie(int32_t niveau, uint32_t graine = 5) {
    HoteVirtuel hote;
    Jeu jeu(hote, graine);
    jeu.Demarrer({.Facile = true, .Niveau = niveau});
    // The game must come to rest first, because Sauvegarder gives nothing while it is busy.
    EXPECT_TRUE(hote.JusquAuRepos(jeu));
    hote.Avancer(321);
    const auto instantane = jeu.Sauvegarder();
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function returning a string.
    EXPECT_TRUE(instantane.has_value());
    PartieSauvee partie;
    partie.Jeu = *instantane;
    // Set by hand, as these fields are not part of the game's own snapshot; the round-trip test
    // looks for the same values after reading.
    partie.Coups = 12;
    partie.TempsMs = 45678;
    partie.Robot = true;
    partie.Horloge = hote.Maintenant();
    return EcrireEtatPartie(partie);
}

// `texte` with the first occurrence of `avant` replaced by `apres`.
std::string Remplacer(std::string texte, const std::string& avant, const std::string& apres) {
    const std::size_t i = texte.find(avant);
    // A pattern that no longer occurs fails the test here. Otherwise the text would come back
    // undamaged and the refusal test would fail for a misleading reason.
    EXPECT_NE(i, std::string::npos) << avant;
    if (i != std::string::npos) texte.replace(i, avant.size(), apres);
    return texte;
}

TEST(EtatPartie, WhatAGameWritesReadsBackAndWritesTheSameText) {
    // Level 25 is the one whose timer must be saved as running; for the others Niveau25Actif must
    // read back false.
    for (const int32_t niveau : {1, 25, 29, 31}) {
        const std::string texte = TexteDUnePartie(niveau);
        std::string pourquoi;
        const std::optional<PartieSauvee> lu = LireEtatPartie(texte, pourquoi);
        ASSERT_TRUE(lu.has_value()) << "level " << niveau << ": " << pourquoi;
        EXPECT_EQ(lu->Jeu.Etat.Niveau, niveau);
        EXPECT_EQ(lu->Coups, 12);
        EXPECT_EQ(lu->TempsMs, 45678);
        EXPECT_TRUE(lu->Robot);
        EXPECT_TRUE(lu->Jeu.Facile);
        EXPECT_FALSE(lu->Jeu.Etat.LstCoups.empty());
        EXPECT_EQ(lu->Jeu.Niveau25Actif, niveau == 25);
        // Comparing the whole text also covers what has no check of its own above, such as the
        // board, the clock and the generator.
        EXPECT_EQ(EcrireEtatPartie(*lu), texte);
    }
}

TEST(EtatPartie, NoSnapshotWhileTheGameIsBusy) {
    HoteVirtuel hote;
    Jeu jeu(hote, 1);
    EXPECT_FALSE(jeu.Sauvegarder().has_value()); // no level yet
    jeu.Demarrer({.Niveau = 3});
    // Demarrer returns with the level start still under way, so a snapshot is refused until the
    // game has come to rest.
    EXPECT_FALSE(jeu.Sauvegarder().has_value()); // the level start's look
    ASSERT_TRUE(hote.JusquAuRepos(jeu));
    EXPECT_TRUE(jeu.Sauvegarder().has_value());
}

TEST(EtatPartie, ARestoredGameDrawsWhatTheSavedOneWouldHave) {
    HoteVirtuel hote;
    Jeu jeu(hote, 77);
    jeu.Demarrer({.Niveau = 4});
    ASSERT_TRUE(hote.JusquAuRepos(jeu));
    const InstantanePartie instantane = *jeu.Sauvegarder();
    HoteVirtuel autreHote;
    // Seed 1 against 77: the draws below can agree only if Restaurer replaces the generator's
    // state.
    Jeu autre(autreHote, 1); // another seed: the saved generator must win
    autre.Restaurer(instantane);
    // Both games draw in step, so each pass compares the same position in the two sequences. One
    // extra draw during the restore would shift all that follow.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(autre.Tirer(7), jeu.Tirer(7)) << "draw " << i;
    EXPECT_EQ(autre.Etat().Plateau, jeu.Etat().Plateau);
    EXPECT_EQ(autre.Etat().LstCoups, jeu.Etat().LstCoups);
    EXPECT_EQ(autreHote.Titre, hote.Titre);
    // Restoring must set the title without playing a level start, whose sounds would be recorded
    // here.
    EXPECT_TRUE(autreHote.Sons.empty());
}

struct CasRefus {
    const char* nom;
    // A plain function pointer, so the lambdas in the table must capture nothing. Each receives
    // the intact text and returns the damaged one.
    std::string (*abimer)(const std::string& texte);
    const char* raison; // part of the reason given
};

// The patterns fit the text of level 1 from TexteDUnePartie: "niveau 1", "options 1 0" and
// "niveau25 0 0" would not all occur for another level or other options. Most rows damage one
// thing, so that the reason given can be tied to it. "more moves than counted" puts a 1 directly
// before the existing number, so a count of 8 would read 18, while the row after it inserts 99 as
// a separate number. "pointeur 0 4" has one coordinate at zero and the other set, which is neither
// a cell nor no selection.
const CasRefus Refus[] = {
    {"empty", [](const std::string&) { return std::string(); }, "truncated"},
    {"truncated mid-line", [](const std::string& t) { return t.substr(0, t.size() / 2); },
     "truncated"},
    {"without its end", [](const std::string& t) { return t.substr(0, t.find("fin\n")); },
     "truncated"},
    {"last newline cut", [](const std::string& t) { return t.substr(0, t.size() - 1); },
     "truncated"},
    {"another version",
     [](const std::string& t) { return Remplacer(t, "kwintel-partie 1", "kwintel-partie 2"); },
     "another version"},
    {"not a saved game", [](const std::string& t) { return "[General]\nNiveau_v1-1=3\n" + t; },
     "not a saved game"},
    {"a code out of range",
     [](const std::string& t) { return Remplacer(t, "plateau\n0 ", "plateau\n100 "); },
     "cell code out of range"},
    {"a negative code",
     [](const std::string& t) { return Remplacer(t, "plateau\n0 ", "plateau\n-1 "); },
     "cell code out of range"},
    {"a row one code short",
     [](const std::string& t) { return Remplacer(t, "plateau\n0 ", "plateau\n"); }, "not 19"},
    {"a level out of range",
     [](const std::string& t) { return Remplacer(t, "niveau 1\n", "niveau 32\n"); },
     "the level out of range"},
    {"another level's board",
     [](const std::string& t) { return Remplacer(t, "niveau 1\n", "niveau 2\n"); },
     "layout has a hole"},
    {"level 25's timer on level 1",
     [](const std::string& t) { return Remplacer(t, "niveau25 0 0", "niveau25 1 0"); },
     "level 25's timer"},
    {"more moves than counted",
     [](const std::string& t) { return Remplacer(t, "\ncoups ", "\ncoups 1"); }, "does not match"},
    {"a count before the count",
     [](const std::string& t) { return Remplacer(t, "\ncoups ", "\ncoups 99 "); },
     "does not match"},
    {"a removal half done",
     [](const std::string& t) { return Remplacer(t, "phase 0 0", "phase 0 4"); }, "removal tick"},
    {"a generator cut short",
     [](const std::string& t) { return Remplacer(t, "\nhasard ", "\nhasard 1 2 3\nx "); },
     "generator"},
    // What is read must write back the same: no other spacing, no leading zero.
    {"a doubled space",
     [](const std::string& t) { return Remplacer(t, "niveau 1\n", "niveau  1\n"); }, "spaced"},
    {"a trailing space",
     [](const std::string& t) { return Remplacer(t, "plateau\n", "plateau \n"); }, "spaced"},
    {"a leading zero",
     [](const std::string& t) { return Remplacer(t, "niveau 1\n", "niveau 01\n"); },
     "the level out of range"},
    {"a line after the end", [](const std::string& t) { return t + "fin\n"; }, "after 'fin'"},
    {"a line missing",
     [](const std::string& t) {
         std::string sans = t;
         const std::size_t i = sans.find("horloge ");
         // Removes the line with its newline, hence the + 1: with the line starting at 100 and its
         // newline at 113, 14 characters go. Leaving the newline would make an empty line, a
         // different kind of damage.
         sans.erase(i, sans.find('\n', i) - i + 1);
         return sans;
     },
     "'horloge' missing"},
    {"an option of 2",
     [](const std::string& t) { return Remplacer(t, "options 1 0", "options 2 0"); },
     "option out of range"},
    {"a selection half off the board",
     [](const std::string& t) { return Remplacer(t, "pointeur 0 0", "pointeur 0 4"); },
     "off the board"},
    {"binary",
     [](const std::string&) {
         // The length is given because the bytes include zeros; without it the string would stop
         // at the first one, after 7 characters. The literal is split after \x7f because the E
         // that follows is a hexadecimal digit and would be read as part of the escape.
         return std::string(
             "\x7f"
             "ELF\x02\x01\x01\0\0\n",
             10);
     },
     "not a saved game"},
    {"huge", [](const std::string& t) { return t + std::string(70'000, ' '); },
     "larger than any saved game"},
};

class RefusEtatPartieTest : public testing::TestWithParam<CasRefus> {};

TEST_P(RefusEtatPartieTest, IsRefusedWithAReason) {
    const CasRefus& cas = GetParam();
    // Damages a newly written save each time, so the rows stay in step with what EcrireEtatPartie
    // produces.
    const std::string texte = cas.abimer(TexteDUnePartie(1));
    std::string pourquoi;
    EXPECT_FALSE(LireEtatPartie(texte, pourquoi).has_value()) << cas.nom;
    // Looks for part of the reason only, so the wording around it may change. It also catches a
    // text refused for something other than the damage done.
    EXPECT_NE(pourquoi.find(cas.raison), std::string::npos) << cas.nom << ": " << pourquoi;
}

INSTANTIATE_TEST_SUITE_P(TextesAbimes, RefusEtatPartieTest, testing::ValuesIn(Refus),
                         [](const testing::TestParamInfo<CasRefus>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "last newline cut" becomes last_newline_cut.
                             // Names must also stay unique after this: two rows differing only in
                             // punctuation would collide.
                             std::string nom;
                             for (const char c : std::string(info.param.nom))
                                 nom += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return nom;
                         });

} // namespace
