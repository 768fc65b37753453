// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Plateforme.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kwintel {

// The two languages: 1 French, any other value English (2 is what the game
// itself writes for English).
inline constexpr int32_t LangueFrancais = 1;
inline constexpr int32_t LangueAnglais = 2;

// The cells the help explains, in its order: a gem, one layer, two layers, a
// lock, two locks, a hole.
inline constexpr std::size_t NbLegendes = 6;

// Every text the game shows, one table per language: the rules' messages and
// the window title, which the replay runner prints as well, then the window's
// own (menus, dialogs, the levels window, the banner, the status line, the
// help). The rules name a message; each host words it here, so all say
// exactly the same thing.
//
// UTF-8, with no library behind it: the window converts a text where it shows
// it. "%1", "%2" mark where the window puts a value (a level, a count, a
// time), in that order.
struct TextesJeu {
    // The rules' texts.
    std::string_view DebutTitre; // the title before its level number and "]"
    std::string_view PlusDeCoups;
    std::string_view FinDuJeu;
    std::string_view ErreurSuppression;

    // The menu's captions, in the order of the menu, and the About dialog's
    // title: the window's texts of the first version. A caption's "&" marks
    // its mnemonic (Alt and that letter), which Qt underlines and never
    // shows; the letters differ within each menu, in each language. Where a
    // caption is shown as a title, it is shown without it.
    std::string_view MnuJeu;
    std::string_view MnuNouvellePartie;
    std::string_view MnuConseil;
    std::string_view MnuRobot;
    std::string_view MnuQuitter;
    std::string_view MnuOptions;
    std::string_view MnuJeuFacile;
    std::string_view MnuJeuRapide;
    std::string_view MnuApropos;
    std::string_view TitreAPropos;

    // The window's texts that came after it.
    std::string_view MnuRecommencerNiveau;
    std::string_view MnuSon;
    std::string_view MnuLangue;
    std::string_view MnuCommentJouer;        // also the help dialog's title, its "&" taken out
    std::string_view QuestionNouvellePartie; // %1: the level the player would leave
    std::string_view Oui;                    // with its mnemonic: the letter alone answers
    std::string_view Non;
    std::string_view LicenceAPropos;        // the About dialog's licence line
    std::string_view EchecSauvegarde;       // the settings could not be saved
    std::string_view EchecSauvegardeBoucle; // ... their file is a loop of links
    std::string_view BoutonRecommencer;     // beside OK when no swap is left: the level afresh
    std::string_view BoutonMelanger;        // the stuck message's default: the free gems shuffled
    // Under the stuck message when no shuffle can give a swap either.
    std::string_view MelangeImpossible;
    // The level can no longer be won: a layer no gem or line can reach.
    std::string_view MessageNiveauPerdu; // the message, with Restart and OK
    std::string_view EtatNiveauPerdu;    // the note on the status line
    std::string_view AuteurAPropos;      // the About dialog's credit line
    std::string_view MnuNiveaux;         // also the levels window's title (without its dots)
    std::string_view TitreNiveaux;
    std::string_view NiveauNumero;     // %1: a level, on its picture in the levels window
    std::string_view NiveauVerrouille; // a level not reached yet
    std::string_view NiveauSansRecord; // reached, never won by the player's own play
    std::string_view RecordCoupsTemps; // %1 swaps, %2 time: a level's record
    std::string_view Fermer;
    std::string_view UnCoup;          // "1 swap"
    std::string_view Coups;           // %1: "23 swaps"
    std::string_view MnuEchangeUtile; // the swap that does the most for the goal, shown
    std::string_view MnuPause;        // with its mnemonic (P, in both languages)
    std::string_view PauseEnCours;    // the pause card: the game is paused
    std::string_view PauseReprendre;  // ... and how to resume
    // The View menu: the board's three sizes and full screen, with their
    // Alt letters ("&").
    std::string_view MnuAffichage;
    std::string_view MnuTailleNormale;
    std::string_view MnuTailleGrande;
    std::string_view MnuTailleTresGrande;
    std::string_view MnuPleinEcran;

    // The banner over the board.
    std::string_view BandeauTermine;     // %1 level: won by the robot or a jump
    std::string_view BandeauCoups;       // %1 level, %2 swaps: no swaps record beaten
    std::string_view BandeauRecord;      // %1 level, %2 swaps: a win in fewer swaps than ever
    std::string_view BandeauTemps;       // %1: the play time of the win
    std::string_view BandeauTempsRecord; // %1: a play time shorter than ever
    std::string_view DepartNiveau;       // %1 level: its goal, as it starts
    std::string_view RegleRecoloration;  // the rule of its own a level adds, under its goal
    std::string_view RegleCoucheEnTrou;
    std::string_view RegleResserrement;

    // Over the board as lines go.
    std::string_view EffetGain;  // %1: layers worn by one group of cells, rising from it
    std::string_view MotCascade; // %1: the removal cycle of the turn, from the second one

    // The status line's parts.
    std::string_view EtatNiveau;  // %1 level, %2 levels in all
    std::string_view EtatTermine; // the level is won
    std::string_view EtatCouches; // %1: layers left
    std::string_view EtatVerrous; // %1: locks left
    std::string_view EtatCoups;   // %1: swaps available
    std::string_view EtatRecord;  // %1 swaps, %2 time: the level's record
    std::string_view EtatRobot;   // the robot plays
    // The useful swap was asked for, and no available swap reaches a layer
    // or a lock.
    std::string_view EtatSansEchangeUtile;

    // What a screen reader says of what is drawn rather than written: the
    // names of the board, of the status line and of the banner, each level
    // of the levels window, and the buttons whose caption says too little.
    std::string_view NomPlateau;           // the board; its description is the status line
    std::string_view NomLigneEtat;         // the status line
    std::string_view NomBandeau;           // the banner, announced as it shows
    std::string_view NomCaseVerrouillee;   // %1 level: not reached yet
    std::string_view NomCaseSansRecord;    // %1 level: reached, no record
    std::string_view NomCaseRecord;        // %1 level, %2 swaps, %3 time, %4 stars
    std::string_view UneEtoile;            // "1 star"
    std::string_view Etoiles;              // %1: "3 stars"
    std::string_view CaseEnCours;          // the description of the level in play
    std::string_view DescriptionMelanger;  // the stuck message's Shuffle
    std::string_view NomBoutonPrecedent;   // the debug strip's "<"
    std::string_view NomBoutonSuivant;     // ... ">"
    std::string_view NomBoutonNiveau;      // %1 level: "01" .. "31"
    std::string_view DescriptionAccelerer; // "Accélérer"
    std::string_view DescriptionRalentir;  // "Ralentir"

    // "How to play" (rich text): the goal, one line per cell of the legend,
    // the controls.
    std::string_view AideBut; // %1: how many levels the game has
    std::array<std::string_view, NbLegendes> AideLegendes;
    std::string_view AideCommandes;
};

// The table of `langue`: 1 French, any other value English.
const TextesJeu& TextesDuJeu(int32_t langue) noexcept;

// The window title for level `niveau`, e.g. "Kwintel [niveau 3]".
std::string TitreFenetre(int32_t langue, int32_t niveau);
// The text of `message` in `langue`.
std::string_view TexteMessage(Message message, int32_t langue) noexcept;

} // namespace kwintel
