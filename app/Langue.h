// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

namespace kwintel {

// The two languages of the interface: 1 French, any other value English (2 is
// what the game itself writes for English).
inline constexpr int32_t LangueFrancais = 1;
inline constexpr int32_t LangueAnglais = 2;

// First-run language from the system's: French for French of France, Belgium,
// Canada, Switzerland, Luxembourg and Monaco, and for Arabic of Algeria,
// Morocco and Tunisia (where French is the other language of the desktop);
// English for everything else, other French-speaking regions included.
int32_t LangueParDefaut(const QLocale& systeme);

// The captions that change with the language, in the order of the menu, then
// the window's own texts that came after the first version.
struct TextesInterface {
    QString MnuJeu;
    QString MnuNouvellePartie;
    QString MnuConseil;
    QString MnuRobot;
    QString MnuQuitter;
    QString MnuOptions;
    QString MnuJeuFacile;
    QString MnuJeuRapide;
    QString MnuApropos;
    QString TitreAPropos; // the About dialog's title
    QString MnuRecommencerNiveau;
    QString MnuSon;
    QString MnuLangue;
    QString MnuCommentJouer;        // also the help dialog's title
    QString QuestionNouvellePartie; // %1: the level the player would leave
    QString Oui;                    // with its mnemonic: the letter alone answers
    QString Non;
    QString LicenceAPropos;    // the About dialog's licence line
    QString EchecSauvegarde;   // the settings could not be saved
    QString BoutonRecommencer; // beside OK when no swap is left: the level afresh
    QString AuteurAPropos;     // the About dialog's credit line
    QString MnuNiveaux;        // also the levels window's title (without its dots)
    QString TitreNiveaux;
    QString NiveauNumero;     // %1: a level, on its picture in the levels window
    QString NiveauVerrouille; // a level not reached yet
    QString NiveauSansRecord; // reached, never won by the player's own play
    QString RecordCoupsTemps; // %1 swaps, %2 time: a level's record
    QString Fermer;
    QString BandeauCoups;       // %1 level, %2 swaps (NombreDeCoups): no swaps record beaten
    QString BandeauRecord;      // %1 level, %2 swaps: a win in fewer swaps than ever
    QString BandeauTemps;       // %1: the play time of the win
    QString BandeauTempsRecord; // %1: a play time shorter than ever
    QString EtatRecord;         // %1 swaps, %2 time: the status line's record
    QString UnCoup;             // "1 swap"
    QString Coups;              // %1: "23 swaps"
};
TextesInterface TextesDeLangue(int32_t langue);

// A number of swaps as the texts say it: "1 swap", "23 swaps".
QString NombreDeCoups(int32_t coups, int32_t langue);

} // namespace kwintel
