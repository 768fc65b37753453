// SPDX-License-Identifier: GPL-3.0-or-later
#include "Aides.h"

#include "Langue.h"
#include "Unit2.h"

#include <QMenu>

namespace kwintel::test {
namespace {

struct CasLocale {
    const char* nom;
    int32_t langue;
};
void PrintTo(const CasLocale& c, std::ostream* os) { *os << c.nom; }

class LangueSysteme : public testing::TestWithParam<CasLocale> {};

TEST_P(LangueSysteme, ChoosesTheFirstRunLanguage) {
    EXPECT_EQ(LangueParDefaut(QLocale(QString::fromLatin1(GetParam().nom))), GetParam().langue)
        << GetParam().nom;
}

INSTANTIATE_TEST_SUITE_P(
    Langue, LangueSysteme,
    testing::Values(CasLocale{"fr_FR", 1}, CasLocale{"fr_BE", 1}, CasLocale{"fr_CA", 1},
                    CasLocale{"fr_CH", 1}, CasLocale{"fr_LU", 1}, CasLocale{"fr_MC", 1},
                    CasLocale{"ar_DZ", 1}, CasLocale{"ar_MA", 1}, CasLocale{"ar_TN", 1},
                    // Whole identifiers only: other French and Arabic regions get English.
                    CasLocale{"fr_SN", 2}, CasLocale{"fr_CI", 2}, CasLocale{"ar_EG", 2},
                    CasLocale{"ar_SA", 2}, CasLocale{"es_ES", 2}, CasLocale{"en_US", 2},
                    CasLocale{"de_CH", 2}, CasLocale{"C", 2}));

struct CasLegendes {
    int32_t langueStockee;
    QStringList legendes; // the nine captions, in the order of the menu
    QString titre;
    QString titreAPropos;
};
void PrintTo(const CasLegendes& c, std::ostream* os) { *os << "Langue=" << c.langueStockee; }

class Legendes : public testing::TestWithParam<CasLegendes> {};

TEST_P(Legendes, FollowTheStoredLanguage) {
    const CasLegendes& cas = GetParam();
    ReglagesTemporaires reglages{{"Langue", cas.langueStockee}};
    TForm1 fenetre(reglages.Registre());
    const QStringList vues{Controle<QMenu>(fenetre, "MnuJeu")->title(),
                           Controle<QAction>(fenetre, "MnuNouvellePartie")->text(),
                           Controle<QAction>(fenetre, "MnuConseil")->text(),
                           Controle<QAction>(fenetre, "MnuRobot")->text(),
                           Controle<QAction>(fenetre, "MnuQuitter")->text(),
                           Controle<QMenu>(fenetre, "MnuOptions")->title(),
                           Controle<QAction>(fenetre, "MnuJeuFacile")->text(),
                           Controle<QAction>(fenetre, "MnuJeuRapide")->text(),
                           Controle<QAction>(fenetre, "MnuApropos")->text()};
    EXPECT_EQ(vues, cas.legendes);
    EXPECT_EQ(fenetre.windowTitle(), cas.titre);
    EXPECT_EQ(Controle<TForm2>(fenetre, "Form2")->windowTitle(), cas.titreAPropos);
    // The same in both languages.
    EXPECT_EQ(Controle<QMenu>(fenetre, "MnuPointInterrogation")->title(), QStringLiteral("?"));
    EXPECT_EQ(Controle<QAction>(fenetre, "MnuDebug")->text(), QStringLiteral("DEBUG"));
}

const QStringList Francais{"Jeu",     "Nouvelle partie",      "Conseil",    "Robot",      "Quitter",
                           "Options", "Jeu facile (flèches)", "Jeu rapide", "A propos..."};
const QStringList Anglais{"Game",    "New game",           "Advice",    "Robot",   "Quit",
                          "Options", "Easy game (arrows)", "Fast game", "About..."};

INSTANTIATE_TEST_SUITE_P(
    Langue, Legendes,
    testing::Values(CasLegendes{1, Francais, "Kwintel [niveau 0]", "A Propos de Kwintel"},
                    CasLegendes{2, Anglais, "Kwintel [level 0]", "About Kwintel"},
                    CasLegendes{0, Anglais, "Kwintel [level 0]", "About Kwintel"},
                    CasLegendes{3, Anglais, "Kwintel [level 0]", "About Kwintel"}));

} // namespace
} // namespace kwintel::test
