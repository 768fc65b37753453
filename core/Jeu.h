#pragma once

#include "Etat.h"
#include "Hasard.h"
#include "Minuterie.h"
#include "Plateforme.h"

#include <cstdint>

namespace kwintel {

// The game's rules on one game's state. A turn is a chain of timer-driven
// phases (swap, removal, descent); every handler runs on the one game thread
// and may be re-entered only through Attendre or a message box, so each phase
// switches its own timer off before it can pause.
//
// Jeu never draws and never reads a clock: it asks its Plateforme to draw, to
// wait, to schedule its timers and to show messages.
class Jeu : public EtatJeu {
public:
    // `graine` seeds the game's generator: the clock in the program, the
    // scenario in tests and replays.
    Jeu(Plateforme& plateforme, uint32_t graine);
    Jeu(const Jeu&) = delete;
    Jeu& operator=(const Jeu&) = delete;

    Plateforme& Hote() noexcept { return plateforme_; }
    const Plateforme& Hote() const noexcept { return plateforme_; }

    Hasard Generateur;
    Minuterie TmrRotation;    // swap animation
    Minuterie TmrSuppression; // removal of lines
    Minuterie TmrDescente;    // gravity and refill
    Minuterie TmrNiveau25;    // level 25's re-colouring, every second

    // ---- Cells ---------------------------------------------------------
    // Each test reads the code stored at (colonne, ligne). A cell off the board
    // answers false; a code outside 0 .. 99 is judged by its absolute value.
    // Either is counted in the test's own anomaly counter.
    bool EstPiece(int colonne, int ligne);         // holds a gem
    bool EstPieceLibre(int colonne, int ligne);    // holds a gem with no lock
    bool EstPieceBloquee(int colonne, int ligne);  // holds a locked gem
    bool EstCaseVide(int colonne, int ligne);      // a cell (not a hole) with no gem
    bool EstCaseANettoyer(int colonne, int ligne); // still has a layer to clear

    // Tens and units digit of |code|; a code outside 0 .. 99 is counted.
    int TypeCase(int32_t code);
    int CouleurCase(int32_t code);

    // What a removal leaves in a cell: an unlocked cell loses its gem and one
    // layer, a locked cell loses one lock and keeps gem and layers. A hole
    // shows "Erreur ValeurApresSuppression" and gives 10.
    int32_t ValeurApresSuppression(int32_t code);

    // The only writer of the board. Stores the code (counted when out of
    // 0 .. 99), then draws the cell when `dessiner`. A cell off the board is
    // counted and neither written nor drawn.
    void Aff(int colonne, int ligne, int32_t code, bool dessiner);

    // True while a phase timer runs, a level start is under way or a hint is
    // shown. Level 25's timer and a waiting robot do not count.
    bool MoulinageEnCours() const noexcept;

    // Pauses while the host keeps dispatching events.
    void Attendre(int32_t ms) { plateforme_.Attendre(ms); }

    // A random colour among the current level's allowed colours.
    int TirerUneCouleurAuHasard();

    // Redraws every cell from its stored code (the window's paint handler).
    void FormPaint();

    // ---- Level start ------------------------------------------------------
    // Starts level Niveau: resets the turn state, writes the empty layout,
    // pauses one second and hands over to the first fill. Does nothing at all
    // while the game is busy.
    void InitNiveau();
    // First activation of the main window: starts the stored level, or level 1
    // when the stored value is outside 1 .. 31.
    void FormActivate(int32_t niveauStocke);
    void MnuNouvellePartieClick();
    void TmrNiveau25Timer();
    // Once a hint is over: starts the level won while it flashed, unless a
    // turn still runs (its own level-end test then does).
    void ApresConseil();

    // ---- Pacing and options ----------------------------------------------------
    // Sets the five pacing values from the fast-mode check mark; timers take
    // them only at the points where a phase sets its interval.
    void initTimers();
    void MnuJeuRapideClick();
    void MnuJeuFacileClick();

    // Debug panel's level and speed buttons.
    void BtnTricheNiveauClick(int niveau);
    void BtnTricheNiveauPrecedentClick();
    void BtnTricheNiveauSuivantClick();
    void BtnTricheAccelererClick();
    void BtnTricheRalentirClick();

    // ---- Phases -------------------------------------------------------------
    // Starts a player's swap of two neighbouring free gems: the swap record is
    // filled from the board and the swap animation enabled.
    void DemarrerRotation(PointCase origine, PointCase destination);
    void TmrRotationTimer();
    void TmrSuppressionTimer();
    void TmrDescenteTimer();

    // Rebuilds LstCoups from the board: every swap that makes a line, with its
    // score, in the order of CoupAvant. Never changes a cell.
    void CalculerLstCoups();

    // Whether (colonne, ligne) lies in a line of three gems of one colour.
    bool EstDansUneLigne(int colonne, int ligne);

private:
    bool FormentUneLigne(int c1, int l1, int c2, int l2, int c3, int l3);
    bool ColonneOuverte(int colonne, int ligne);
    void DeplacerPiece(int cs, int ls, int cd, int ld);
    void FinDescente();
    void FinRemplissageInitial();
    void TestFinDeNiveau();

    Plateforme& plateforme_;
};

} // namespace kwintel
