// SPDX-License-Identifier: GPL-3.0-or-later
#include "Aides.h"

#include "Langue.h"
#include "Unit2.h"

#include <QMenu>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kwintel::test {
namespace {

// One row of the locale table: a locale name as QLocale reads it, and the language number expected
// for it. In the caption cases further down, 1 goes with the French texts and 2 with the English
// ones.
struct CasLocale {
    const char* nom;
    int32_t langue;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as CasLocale. It makes a failing case print as "fr_BE" instead of a dump of the
// struct's bytes.
void PrintTo(const CasLocale& c, std::ostream* os) { *os << c.nom; }

class LangueSysteme : public testing::TestWithParam<CasLocale> {};

// The locale is built from the row's name and passed in, so the machine's own locale plays no part
// in the result.
TEST_P(LangueSysteme, ChoosesTheFirstRunLanguage) {
    EXPECT_EQ(LangueParDefaut(QLocale(QString::fromLatin1(GetParam().nom))), GetParam().langue)
        << GetParam().nom;
}

// Both halves of the name count: fr_CH gives 1 but de_CH gives 2, and ar_DZ gives 1 but ar_EG
// gives 2. "C", which names no country at all, gives 2 as well.
INSTANTIATE_TEST_SUITE_P(
    Langue, LangueSysteme,
    testing::Values(CasLocale{"fr_FR", 1}, CasLocale{"fr_BE", 1}, CasLocale{"fr_CA", 1},
                    CasLocale{"fr_CH", 1}, CasLocale{"fr_LU", 1}, CasLocale{"fr_MC", 1},
                    CasLocale{"ar_DZ", 1}, CasLocale{"ar_MA", 1}, CasLocale{"ar_TN", 1},
                    // Whole identifiers only: other French and Arabic regions get English.
                    CasLocale{"fr_SN", 2}, CasLocale{"fr_CI", 2}, CasLocale{"ar_EG", 2},
                    CasLocale{"ar_SA", 2}, CasLocale{"es_ES", 2}, CasLocale{"en_US", 2},
                    CasLocale{"de_CH", 2}, CasLocale{"C", 2}));

// One stored "Langue" value with the texts the windows must then show. The value is the raw number
// put in the settings, so it may lie outside 1 and 2.
struct CasLegendes {
    int32_t langueStockee;
    QStringList legendes; // the nine captions as shown, in the order of the menu
    QString titre;
    QString titreAPropos;
};
// Prints only the stored number, which is enough to tell the cases apart; the caption lists appear
// in the failed comparison itself.
void PrintTo(const CasLegendes& c, std::ostream* os) { *os << "Langue=" << c.langueStockee; }

class Legendes : public testing::TestWithParam<CasLegendes> {};

TEST_P(Legendes, FollowTheStoredLanguage) {
    const CasLegendes& cas = GetParam();
    // The language has to be stored before the window is built on these settings. Declaring them
    // first also means they are destroyed last, so they outlive the window that was given them.
    ReglagesTemporaires reglages{{"Langue", cas.langueStockee}};
    TForm1 fenetre(reglages.Registre());
    // The order must match Francais and Anglais entry by entry, since the lists are compared
    // whole: a swapped, missing or extra caption fails. Each caption goes through SansMnemonique
    // because the expected lists hold no "&" markers.
    const QStringList vues{SansMnemonique(Controle<QMenu>(fenetre, "MnuJeu")->title()),
                           SansMnemonique(Controle<QAction>(fenetre, "MnuNouvellePartie")->text()),
                           SansMnemonique(Controle<QAction>(fenetre, "MnuConseil")->text()),
                           SansMnemonique(Controle<QAction>(fenetre, "MnuRobot")->text()),
                           SansMnemonique(Controle<QAction>(fenetre, "MnuQuitter")->text()),
                           SansMnemonique(Controle<QMenu>(fenetre, "MnuOptions")->title()),
                           SansMnemonique(Controle<QAction>(fenetre, "MnuJeuFacile")->text()),
                           SansMnemonique(Controle<QAction>(fenetre, "MnuJeuRapide")->text()),
                           SansMnemonique(Controle<QAction>(fenetre, "MnuApropos")->text())};
    EXPECT_EQ(vues, cas.legendes);
    EXPECT_EQ(fenetre.windowTitle(), cas.titre);
    EXPECT_EQ(Controle<TForm2>(fenetre, "Form2")->windowTitle(), cas.titreAPropos);
    // The same in both languages.
    EXPECT_EQ(SansMnemonique(Controle<QMenu>(fenetre, "MnuPointInterrogation")->title()),
              QStringLiteral("?"));
    // Compared without SansMnemonique, so even an added "&" would fail here.
    EXPECT_EQ(Controle<QAction>(fenetre, "MnuDebug")->text(), QStringLiteral("DEBUG"));
}

// These literals become QStrings through the constructor that reads UTF-8, so the file must stay
// in UTF-8 for the "è" to compare equal.
const QStringList Francais{"Jeu",     "Nouvelle partie",      "Conseil",    "Robot",      "Quitter",
                           "Options", "Jeu facile (flèches)", "Jeu rapide", "A propos..."};
// "Robot" and "Options" are the same in both lists, so those two entries can't show which language
// was used; the other seven can.
const QStringList Anglais{"Game",    "New game",           "Advice",    "Robot",   "Quit",
                          "Options", "Easy game (arrows)", "Fast game", "About..."};

// Of the stored values tried, only 1 gives French. 0 and 3, on either side of the valid pair, must
// give the same English texts as 2.
INSTANTIATE_TEST_SUITE_P(
    Langue, Legendes,
    testing::Values(CasLegendes{1, Francais, "Kwintel [niveau 0]", "A Propos de Kwintel"},
                    CasLegendes{2, Anglais, "Kwintel [level 0]", "About Kwintel"},
                    CasLegendes{0, Anglais, "Kwintel [level 0]", "About Kwintel"},
                    CasLegendes{3, Anglais, "Kwintel [level 0]", "About Kwintel"}));

// ---- The tables of texts ----------------------------------------------------

struct Champ {
    // Used only to name the field in failure messages.
    const char* nom;
    // A pointer to member, not a text: the same entry reads its field from the French table and
    // from the English one, through fr.*champ and en.*champ.
    std::string_view TextesJeu::*champ;
};
// Takes the label and the pointer from one word, so they can't disagree: CHAMP(Oui) becomes Champ
// { "Oui", &TextesJeu::Oui }. A misspelt field doesn't compile, but a field left out of both lists
// goes unnoticed.
#define CHAMP(nom)                                                                                 \
    Champ { #nom, &TextesJeu::nom }

// The first version's texts, kept exactly as they always were.
const std::vector<Champ> ChampsDOrigine{
    CHAMP(DebutTitre), CHAMP(PlusDeCoups),       CHAMP(FinDuJeu),     CHAMP(ErreurSuppression),
    CHAMP(MnuJeu),     CHAMP(MnuNouvellePartie), CHAMP(MnuConseil),   CHAMP(MnuRobot),
    CHAMP(MnuQuitter), CHAMP(MnuOptions),        CHAMP(MnuJeuFacile), CHAMP(MnuJeuRapide),
    CHAMP(MnuApropos), CHAMP(TitreAPropos)};

// Ours.
const std::vector<Champ> ChampsNouveaux{CHAMP(MnuRecommencerNiveau),
                                        CHAMP(MnuSon),
                                        CHAMP(MnuLangue),
                                        CHAMP(MnuCommentJouer),
                                        CHAMP(QuestionNouvellePartie),
                                        CHAMP(Oui),
                                        CHAMP(Non),
                                        CHAMP(LicenceAPropos),
                                        CHAMP(EchecSauvegarde),
                                        CHAMP(EchecSauvegardeBoucle),
                                        CHAMP(BoutonRecommencer),
                                        CHAMP(BoutonMelanger),
                                        CHAMP(MelangeImpossible),
                                        CHAMP(MessageNiveauPerdu),
                                        CHAMP(EtatNiveauPerdu),
                                        CHAMP(AuteurAPropos),
                                        CHAMP(MnuNiveaux),
                                        CHAMP(TitreNiveaux),
                                        CHAMP(NiveauNumero),
                                        CHAMP(NiveauVerrouille),
                                        CHAMP(NiveauSansRecord),
                                        CHAMP(RecordCoupsTemps),
                                        CHAMP(Fermer),
                                        CHAMP(UnCoup),
                                        CHAMP(Coups),
                                        CHAMP(MnuEchangeUtile),
                                        CHAMP(MnuAffichage),
                                        CHAMP(MnuTailleNormale),
                                        CHAMP(MnuTailleGrande),
                                        CHAMP(MnuTailleTresGrande),
                                        CHAMP(MnuPleinEcran),
                                        CHAMP(BandeauTermine),
                                        CHAMP(BandeauCoups),
                                        CHAMP(BandeauRecord),
                                        CHAMP(BandeauTemps),
                                        CHAMP(BandeauTempsRecord),
                                        CHAMP(DepartNiveau),
                                        CHAMP(RegleRecoloration),
                                        CHAMP(RegleCoucheEnTrou),
                                        CHAMP(RegleResserrement),
                                        CHAMP(EtatNiveau),
                                        CHAMP(EtatTermine),
                                        CHAMP(EtatCouches),
                                        CHAMP(EtatVerrous),
                                        CHAMP(EtatCoups),
                                        CHAMP(EtatRecord),
                                        CHAMP(EtatRobot),
                                        CHAMP(EtatSansEchangeUtile),
                                        CHAMP(NomPlateau),
                                        CHAMP(NomLigneEtat),
                                        CHAMP(NomBandeau),
                                        CHAMP(NomCaseVerrouillee),
                                        CHAMP(NomCaseSansRecord),
                                        CHAMP(NomCaseRecord),
                                        CHAMP(UneEtoile),
                                        CHAMP(Etoiles),
                                        CHAMP(CaseEnCours),
                                        CHAMP(DescriptionMelanger),
                                        CHAMP(NomBoutonPrecedent),
                                        CHAMP(NomBoutonSuivant),
                                        CHAMP(NomBoutonNiveau),
                                        CHAMP(DescriptionAccelerer),
                                        CHAMP(DescriptionRalentir),
                                        CHAMP(AideBut),
                                        CHAMP(AideCommandes)};

// The values a text takes, "%1" and "%2", with how often each comes.
std::map<std::string, int> Valeurs(std::string_view texte) {
    std::map<std::string, int> valeurs;
    // Writing i + 1 < size() rather than i < size() - 1 matters for an empty text, where the
    // unsigned subtraction would wrap around. A "%" at the very end has no digit after it and is
    // not counted.
    for (std::size_t i = 0; i + 1 < texte.size(); ++i)
        if (texte[i] == '%' && texte[i + 1] >= '0' && texte[i + 1] <= '9')
            ++valeurs[std::string(texte.substr(i, 2))];
    return valeurs;
}

// A translation that dropped or renumbered a value would show "%2" to the
// player, or put the time where the swaps go.
TEST(Textes, BothLanguagesTakeTheSameValues) {
    const TextesJeu& fr = TextesDuJeu(LangueFrancais);
    const TextesJeu& en = TextesDuJeu(LangueAnglais);
    for (const auto* liste : {&ChampsDOrigine, &ChampsNouveaux})
        for (const Champ& c : *liste) {
            // EXPECT rather than ASSERT, so one run reports every bad field instead of stopping at
            // the first.
            EXPECT_FALSE((fr.*c.champ).empty()) << c.nom;
            EXPECT_FALSE((en.*c.champ).empty()) << c.nom;
            // The maps hold counts, not positions, so a translation may put its values in another
            // order.
            EXPECT_EQ(Valeurs(fr.*c.champ), Valeurs(en.*c.champ)) << c.nom;
        }
    // AideLegendes is an array, and a Champ can't point at a single element of it, so its entries
    // need a loop of their own.
    for (std::size_t i = 0; i < NbLegendes; ++i) {
        EXPECT_FALSE(fr.AideLegendes[i].empty()) << i;
        EXPECT_FALSE(en.AideLegendes[i].empty()) << i;
    }
}

// In our French texts a no-break space comes before ":", ";", "?" and "!", so
// a line never starts with one; English puts nothing there. The first
// version's texts keep their own spaces ("Bravo ! ...").
TEST(Textes, OurFrenchTextsKeepTheirPunctuationOnTheLine) {
    // In UTF-8 the no-break space takes two bytes, C2 A0, so it is matched as a string and not as
    // one char.
    const std::string_view insecable = "\u00a0";
    auto verifier = [&](std::string_view texte, bool francais, const std::string& nom) {
        for (std::size_t i = 0; i < texte.size(); ++i) {
            // Going byte by byte is sound in UTF-8: these four marks are ASCII, and no byte of a
            // longer character can equal one of them.
            if (std::string_view(":;?!").find(texte[i]) == std::string_view::npos) continue;
            const std::string_view avant = texte.substr(0, i);
            // The rule looks only at what comes just before the mark. In French, "?!" fails on the
            // "!", a time written "1:05" fails on the ":", and so does a mark that opens the text.
            // In English a mark at the start passes, as nothing precedes it.
            if (francais)
                EXPECT_TRUE(avant.ends_with(insecable)) << nom << " at " << i;
            else
                EXPECT_FALSE(avant.ends_with(' ') || avant.ends_with(insecable))
                    << nom << " at " << i;
        }
    };
    for (const int32_t langue : {LangueFrancais, LangueAnglais}) {
        const TextesJeu& textes = TextesDuJeu(langue);
        const bool francais = langue == LangueFrancais;
        // Only ChampsNouveaux is walked, so a new text is held to this rule only once it is added
        // to that list.
        for (const Champ& c : ChampsNouveaux) verifier(textes.*c.champ, francais, c.nom);
        for (std::size_t i = 0; i < NbLegendes; ++i)
            verifier(textes.AideLegendes[i], francais, "AideLegendes " + std::to_string(i));
    }
}

} // namespace
} // namespace kwintel::test
