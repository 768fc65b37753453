// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Case.h"
#include "Etat.h"
#include "Evenements.h"
#include "Hasard.h"
#include "Impasse.h"
#include "Instantane.h"
#include "Minuterie.h"
#include "Plateforme.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kwintel {

namespace test {
struct AccesInterne;
} // namespace test

// How a game starts: what differs between the window, the replay and the
// tools. The generator's seed stays the game's constructor argument.
struct Depart {
    bool Facile = false; // easy-mode check mark
    bool Rapide = false; // fast-mode check mark
    int32_t Niveau = 1;  // the stored level; outside 1 .. 31 gives level 1
};

// The game's rules, owning one game's state. A turn is a chain of
// timer-driven phases (swap, removal, descent); every handler runs on the one
// game thread and may be re-entered only through Attendre or a message box, so
// each phase switches its own timer off before it can pause.
//
// The state is read by everyone through Etat() and changed only by the named
// operations below: the commands, the phases, the pointer's marks, the hint's
// flag and the stop at shutdown. The rules' own code reads it under the
// names the game was designed with, hence the private base.
//
// Jeu never draws and never reads a clock: it asks its Plateforme to draw, to
// wait, to schedule its timers and to show messages.
class Jeu : private EtatJeu {
public:
    // `graine` seeds the game's generator: the clock in the program, the
    // scenario in tests and replays.
    Jeu(Plateforme& plateforme, uint32_t graine);
    Jeu(const Jeu&) = delete;
    Jeu& operator=(const Jeu&) = delete;

    const EtatJeu& Etat() const noexcept { return *this; }
    Plateforme& Hote() noexcept { return plateforme_; }
    const Plateforme& Hote() const noexcept { return plateforme_; }

    const Minuterie& TmrRotation() const noexcept { return tmrRotation_; }       // swap animation
    const Minuterie& TmrSuppression() const noexcept { return tmrSuppression_; } // removal of lines
    const Minuterie& TmrDescente() const noexcept { return tmrDescente_; } // gravity and refill
    const Minuterie& TmrNiveau25() const noexcept {
        return tmrNiveau25_;
    } // level 25's re-colouring

    // ---- Listeners ---------------------------------------------------------
    // Listeners hear what the rules do (see EcouteurJeu), in the order they
    // were added. The game does not own them; a listener must be removed
    // before it goes, and may be removed (or added) while being notified: a
    // listener removed then hears nothing more, one added hears from the next
    // notification on.
    void AjouterEcouteur(EcouteurJeu& ecouteur);
    void RetirerEcouteur(EcouteurJeu& ecouteur);
    // The level's standing now: layers and locks left on the board, the size
    // of the move list. Counts nothing, even for a code outside 0 .. 99.
    Avancement MesurerAvancement() const noexcept;

    // ---- Start-up -------------------------------------------------------------
    // The start of a game as the program runs it, on a game just made: the two
    // options' check marks, the pacing they give, the title,
    // then the main window's first activation with `depart.Niveau` as the
    // stored level. Returns after the level start's one-second pause; the
    // first fill runs on the host's next events. The window, the replay, the
    // tools and the tests all start a game through it.
    void Demarrer(const Depart& depart);

    // ---- A game saved and taken back ------------------------------------------
    // The game as it stands, to be restored later (InstantanePartie). Only at
    // rest: none while the game is busy.
    std::optional<InstantanePartie> Sauvegarder() const;
    // Instead of Demarrer, on a game just made: takes back the game `partie`
    // holds (state, options, timers and the rhythm of level 25's, the
    // generator), sets the title, repaints and reports PartieRestauree. Plays
    // no sound and shows no message. The caller has checked the values
    // (LireEtatPartie does).
    void Restaurer(const InstantanePartie& partie);

    // ---- Busy rules -----------------------------------------------------------
    // True while a phase timer runs, a level start is under way or a hint is
    // shown. Level 25's timer and a waiting robot do not count.
    bool MoulinageEnCours() const noexcept;
    // True while a phase timer runs: the click logic's own test, since a hint
    // on screen does not stop the player from playing.
    bool PhaseEnCours() const noexcept;
    // True while a pause that keeps the game busy is running beneath the
    // current handler: the look at an empty level before its fill, the
    // clean-up pauses at the end of that fill, a hint's flash. The game stays
    // busy until that pause returns, so nothing may wait on top of it for the
    // game to come to rest.
    bool PauseBloquanteEnCours() const noexcept;

    // ---- Cells ---------------------------------------------------------
    // The one counted read of the board: the cell at (colonne, ligne) as the
    // read `lecture` takes it. A code outside 0 .. 99 is counted in that
    // read's anomaly counter, once, and so is a cell off the board, which
    // reads as a hole (never a gem, never empty, never to be cleared). What
    // counts nothing (a redraw, the swap record, the level-29 rule, progress
    // figures, the views' texts) reads Etat().Plateau as it stands.
    Case LireCase(int colonne, int ligne, Lecture lecture) const {
        if (!EstSurPlateau(colonne, ligne)) {
            ++Controles.Compteur(lecture);
            return Case();
        }
        return Lire(Plateau[colonne][ligne], lecture);
    }
    // A cell read from elsewhere (the swap record, a mark), counted as
    // LireCase counts.
    Case Lire(Case cellule, Lecture lecture) const {
        return cellule.Compter(Controles.Compteur(lecture));
    }

    // Each test asks LireCase about (colonne, ligne); a code outside 0 .. 99
    // is judged by its absolute value.
    bool EstPiece(int colonne, int ligne) const;         // holds a gem
    bool EstPieceLibre(int colonne, int ligne) const;    // holds a gem with no lock
    bool EstPieceBloquee(int colonne, int ligne) const;  // holds a locked gem
    bool EstCaseVide(int colonne, int ligne) const;      // a cell (not a hole) with no gem
    bool EstCaseANettoyer(int colonne, int ligne) const; // still has a layer to clear

    // Tens and units digit of |code|; a code outside 0 .. 99 is counted.
    int TypeCase(Case code) const { return Lire(code, Lecture::Type).Type(); }
    int CouleurCase(Case code) const { return Lire(code, Lecture::Couleur).Couleur(); }

    // The only writer of the board. Stores the cell (counted when its code is
    // out of 0 .. 99, and stored all the same), then draws it when
    // `dessiner`. A cell off the board is counted and neither written nor
    // drawn.
    void Aff(int colonne, int ligne, Case cellule, bool dessiner);

    // Draws cell (colonne, ligne) again from its stored code.
    void RedessinerCase(int colonne, int ligne) {
        Aff(colonne, ligne, Plateau[colonne][ligne], true);
    }

    // Pauses while the host keeps dispatching events.
    void Attendre(int32_t ms) { plateforme_.Attendre(ms); }

    // A uniform draw in 0 .. n - 1 (n >= 1) from the game's generator.
    uint32_t Tirer(uint32_t n) { return generateur_.Tirer(n); }
    void Semer(uint32_t graine) { generateur_.Semer(graine); }

    // ---- The window's state ------------------------------------------------------
    // At the window's creation: an empty move list, the anomaly counters at 0
    // and debug mode off.
    void RemiseAZero();
    void DefinirModeDebug(bool actif) noexcept { ModeDebug = actif; }
    // Shutdown: every game timer off and no pause left holding the game busy,
    // so the pauses under way return and nothing starts again.
    void Arreter();

    // ---- Marks of the pointer and the hint ---------------------------------------
    // Only the state: the caller redraws what it needs.
    void DefinirSelection(PointCase cellule) noexcept { Selection = cellule; }
    void DefinirSurvol(PointCase cellule) noexcept { Survol = cellule; }
    void DefinirDepartGlisser(PointPixel point) noexcept { DepartGlisser = point; }
    // The hint keeps the game busy from its start to its end.
    void DebuterConseil() noexcept { ConseilEnCours = true; }
    void TerminerConseil() noexcept { ConseilEnCours = false; }

    // ---- Level start ------------------------------------------------------
    // Starts level Niveau: resets the turn state, writes the empty layout,
    // pauses one second and hands over to the first fill. Does nothing at all
    // while the game is busy.
    void InitNiveau();
    // First activation of the main window: starts the stored level, or level 1
    // when the stored value is outside 1 .. 31.
    void FormActivate(int32_t niveauStocke);
    void MnuNouvellePartieClick();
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
    // Starts a swap of two neighbouring free gems: the swap record is filled
    // from the board and the swap animation enabled. `auteur` is only told to
    // the listeners; the robot plays through the click logic, which passes it.
    void DemarrerRotation(PointCase origine, PointCase destination, Joueur auteur = Joueur::Humain);

    // Every swap that makes a line on the board as it stands, with its score,
    // in the order of CoupAvant. Changes nothing but the anomaly counters.
    std::vector<Coup> ListerCoups() const;
    // Rebuilds LstCoups with ListerCoups, and repaints when the arrows or the
    // debug overlay show it.
    void CalculerLstCoups();

    // ---- A stuck board ------------------------------------------------------------
    // At rest on a started level, with layers left and no swap available.
    bool EstBloque() const;
    // Whether Melanger would find a way out of the board as it stands. The
    // search uses a generator of its own: asking draws nothing from the game's.
    bool MelangePossible() const;
    // Shuffles a stuck board's free gems among their cells (ChercherMelange),
    // drawn from the game's generator, or, should its tries all fail, as
    // MelangePossible found it; rebuilds the move list, reports PlateauMelange
    // and the rest. Swap count and play time go on. On a board that is
    // not stuck, or that no shuffle can help, does nothing and returns false.
    bool Melanger();

private:
    friend struct test::AccesInterne; // tests build states no short play reaches

    // The phases' timer handlers: only the timers call them.
    void TmrRotationTimer();
    void TmrSuppressionTimer();
    void TmrDescenteTimer();
    void TmrNiveau25Timer();

    // What a removal leaves in a cell: an unlocked cell loses its gem and one
    // layer, a locked cell loses one lock and keeps gem and layers. A hole
    // reports Message::ErreurSuppression and gives 10.
    Case ValeurApresSuppression(Case code);
    // A random colour among the current level's allowed colours.
    int TirerUneCouleurAuHasard();
    // Whether (colonne, ligne) lies in a line of three gems of one colour.
    bool EstDansUneLigne(int colonne, int ligne) const;

    bool FormentUneLigne(int c1, int l1, int c2, int l2, int c3, int l3) const;
    // Tick 1 of a removal cycle: marks every line on the board (Marques);
    // true when it marked anything.
    bool MarquerLesLignes();
    bool ColonneOuverte(int colonne, int ligne) const;
    void DeplacerPiece(int cs, int ls, int cd, int ld);
    // One descent tick's falls and refill of row 1. TomberParMasques makes the
    // same moves faster and returns false, having done nothing, on a board
    // with a code outside 0 .. 99, which Tomber's cell tests count.
    void Tomber();
    bool TomberParMasques();
    void FinDescente();
    void FinRemplissageInitial();
    void TestFinDeNiveau();
    // What a cycle's removal did, from its marks and the board after it.
    BilanCycle BilanDuCycle() const;
    // Tells every listener, through `appel(ecouteur)`. Costs nothing without one.
    template <typename Appel>
    void Notifier(Appel appel);
    void SignalerRepos();
    bool Ecoute() const noexcept { return !ecouteurs_.empty(); }

    Plateforme& plateforme_;
    Hasard generateur_;
    Minuterie tmrRotation_;
    Minuterie tmrSuppression_;
    Minuterie tmrDescente_;
    Minuterie tmrNiveau25_; // every second on level 25
    // Not owned. A listener removed during a notification leaves a null slot,
    // swept once no notification runs.
    std::vector<EcouteurJeu*> ecouteurs_;
    int notifications_ = 0;
};

template <typename Appel>
void Jeu::Notifier(Appel appel) {
    if (ecouteurs_.empty()) return;
    ++notifications_;
    // By index and up to the size of the moment: a listener added meanwhile
    // waits for the next notification, one removed is a null slot.
    const std::size_t nombre = ecouteurs_.size();
    for (std::size_t i = 0; i < nombre; ++i)
        if (EcouteurJeu* ecouteur = ecouteurs_[i]) appel(*ecouteur);
    if (--notifications_ == 0) std::erase(ecouteurs_, nullptr);
}

} // namespace kwintel
