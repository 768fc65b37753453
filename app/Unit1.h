// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Assistant.h"
#include "Clavier.h"
#include "EtatPartie.h"
#include "Jeu.h"
#include "Langue.h"
#include "Niveaux.h"
#include "Records.h"
#include "Reglages.h"
#include "Souris.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <array>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QMessageBox;
class QMenu;
class QPushButton;

namespace kwintel {

class BoitePeinture;
class Rendu;
class Bandeau;
class DialogueAide;
class EffacementEchange;
class SuiviEffets;
class FenetreNiveaux;
class LigneEtat;
class HoteQt;
class CartePause;
class PauseJeu;
class PanneauDebug;
class RappelCouches;
class Sons;
class SuiviMelange;
class SuiviPartie;
class TForm2;

// The main window: the menu bar over the board's paint box, whose 760 x 520
// pixels are the whole client area; fixed size, no maximise, centred. One game
// per window: it owns the game, its pointer logic, its hint and robot, the
// host they run on, the sounds and the About dialog.
//
// The View menu enlarges the board (x 1.5, x 2: the window stays fixed at
// each size, only the command changes it) or shows it full screen (F11; F11
// or Escape leaves), the board then at the largest whole-pixel cell that
// fits, centred, over the status line along the bottom.
//
// Life: the constructor is FormCreate (options, pacing, bitmaps, counters,
// language); the first show loads the stored level and starts it
// (FormActivate, once); every level start saves the settings; closing stops
// the robot (FormClose), ends every pause and dialog under way, and the
// destructor saves the settings again (FormDestroy). Destroy
// the window only once the handlers that were running when it closed have
// returned, i.e. after the event loop that runs it has: they still use it.
class TForm1 : public QMainWindow {
public:
    // `registre` is where the settings live; the player's file by default.
    explicit TForm1(Registre registre = Registre(), QWidget* parent = nullptr);
    ~TForm1() override;

    Jeu& Partie() noexcept { return *jeu_; }
    Souris& Pointeur() noexcept { return *souris_; }
    Clavier& Touches() noexcept { return *clavier_; }
    const Sons& Sonorisation() const noexcept { return *sons_; }
    HoteQt& Hote() noexcept { return *hote_; }
    RappelCouches& Rappel() noexcept { return *rappel_; }
    SuiviPartie& Suivi() noexcept { return *suivi_; }
    PauseJeu& Pause() noexcept { return *pause_; }
    const Minuterie& TmrDebug() const noexcept { return *tmrDebug_; }
    // The player's language: 1 French, any other value English.
    int32_t Langue() const noexcept { return langue_; }

    // ---- Handlers --------------------------------------------------------------
    void FormActivate();
    void FormClose();
    void MnuRobotClick();
    // P, Pause: pauses the game, or resumes it. Paused, the game's timers
    // and waits (the robot's and the hint's too) stand still, a card covers
    // the board and the records' play clock stops; a key or a click on the
    // card resumes. The commands that would start something on the board
    // (new game, restart, levels, hint, useful swap, robot, the debug
    // panel's levels) resume first, then run.
    void MnuPauseClick();
    // Shift+F3: marks the available swap that wears the most layers or opens
    // the most locks (ChoisirEchangeUtile), or says on the status line that
    // none does. Plays nothing and tells the rules nothing; ignored while the
    // game is busy.
    void MnuEchangeUtileClick();
    void InitialiserLangue();
    void MnuQuitterClick();
    void MnuAProposClick();
    // F2: above level 1 the player is asked first, and No changes nothing.
    void MnuNouvellePartieClick();
    // Ctrl+R: the current level afresh, through the level start a win uses;
    // ignored while the game is busy.
    void MnuRecommencerNiveauClick();
    // Ctrl+L: the levels window; a reached level chosen there is played.
    void MnuNiveauxClick();
    // Plays `niveau` from its start, through the game's one start-up, once
    // the game is at rest (the robot stops: the player chose). Only a level
    // reached (NiveauxOuverts) can be played this way, and playing one below
    // the level reached never lowers it: that level stays the one saved.
    void JouerNiveau(int32_t niveau);
    // The furthest level the player has reached: the stored level, or the one
    // in play when it is further. Replaying a lower one keeps it.
    int32_t NiveauAtteint() const;
    // The stored level as a level to play: 1 when outside 1 .. 31.
    int32_t NiveauStockeJouable() const;
    // The levels the levels window opens: up to the level reached, and past
    // it up to the level after the last one the player won (after a new
    // game, the levels already won stay open).
    int32_t NiveauxOuverts() const;
    const Records& LesRecords() const noexcept { return records_; }
    SuiviRecords& SuiviDesRecords() noexcept { return *suiviRecords_; }
    // The language, applied at once and kept with the settings.
    void ChoisirLangue(int32_t langue);
    void MnuCommentJouerClick();
    void MnuDebugClick();
    void TmrDebugTimer();

    // The View menu. A size chosen is kept with the settings and shown at
    // once when the window fits on its screen at that size; otherwise the
    // largest size that fits is shown (the choice stays for a larger
    // screen), and the sizes that cannot fit are greyed out. Choosing a size
    // leaves full screen.
    void ChoisirTaille(TaillePlateau taille);
    TaillePlateau TailleChoisie() const noexcept { return tailleChoisie_; }
    TaillePlateau TailleMontree() const noexcept { return tailleMontree_; }
    // F11: into full screen or out of it.
    void MnuPleinEcranClick();
    void DefinirPleinEcran(bool plein);
    bool PleinEcran() const noexcept { return pleinEcran_; }
    // Window pixels per board pixel as the board stands now.
    double EchellePlateau() const noexcept;

    // The part of the screen the window may take, in logical pixels: the
    // whole screen for full screen (`entier`), the screen's available area
    // otherwise. The window's own screen when not set; tests give another.
    std::function<QRect(bool entier)> Ecran;

    // The level the next run starts with: the current one, unless the game is
    // at rest with no swap left (then level 1). While a phase runs the move
    // list may be rebuilt on a board not yet cleared of its lines, so an empty
    // list then says nothing. Before the stored level is loaded, that level.
    int32_t NiveauASauver() const;

    // Saves the four settings now, with the level as NiveauASauver gives it,
    // in the one atomic write the close makes too: called when a level has
    // started, so a run that ends without a close (a power cut) loses at most
    // the level in play. The first save of a run that fails tells the player
    // once, in a message box.
    void SauvegarderNiveau();

    // The save the window's end makes, made now and only once: from main
    // once the event loop is over, or when the process ends some other way
    // (the display gone, a second Ctrl+C).
    void SauvegarderFin();

    // Where the game in progress is kept between runs: the player's state
    // folder (CheminPartieEnCours) with the player's settings; beside the
    // settings file with any other (tests, tools), so each keeps its own.
    const std::filesystem::path& CheminPartie() const noexcept { return cheminPartie_; }
    // The game as the close save would keep it now: the last rest, or none
    // when no rest came since the level started.
    const std::optional<PartieSauvee>& PartieAuRepos() const noexcept { return repos_; }

    // Called once, at the first paint that shows a level (start-up timing).
    std::function<void()> PremierPlateauPeint;

protected:
    void showEvent(QShowEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    // In full screen the board follows the client area's size.
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    // Escape that the board did not take (no gem to let go) leaves full screen.
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    // ---- The form's controls ---------------------------------------------------
    // Each carries its name as its object name, for tests and tools to find.
    QMenu* MnuJeu;
    QAction* MnuNouvellePartie;
    QAction* MnuSeparateur11;
    QAction* MnuConseil;
    QAction* MnuEchangeUtile;
    QAction* MnuRobot;
    QAction* MnuPause;
    QAction* MnuSeparateur12;
    QAction* MnuQuitter;
    QAction* MnuRecommencerNiveau;
    QMenu* MnuOptions;
    QAction* MnuJeuFacile;
    QAction* MnuJeuRapide;
    QAction* MenuSeparateur21;
    QAction* MnuSon;
    QMenu* MnuLangue;
    QAction* MnuLangueFrancais;
    QAction* MnuLangueAnglais;
    QActionGroup* GroupeLangues;
    QMenu* MnuAffichage;
    QAction* MnuTailleNormale;
    QAction* MnuTailleGrande;
    QAction* MnuTailleTresGrande;
    QActionGroup* GroupeTailles;
    QAction* MnuPleinEcran;
    QMenu* MnuPointInterrogation;
    QAction* MnuCommentJouer;
    QAction* MnuApropos;
    QAction* MnuDebug; // never shown; its shortcut Ctrl+F9 works all the same
    BoitePeinture* PbxJeu;
    PanneauDebug* Panneau;
    LigneEtat* LigneStatut;   // under the board, and under the debug buttons
    Bandeau* BandeauNiveau;   // over the board while the next level gets ready
    CartePause* CarteEnPause; // over the board, and over the banner, while paused
    // Made when debug mode is first entered; null until then.
    QPushButton* BtnTricheNiveauPrecedent = nullptr;
    std::array<QPushButton*, NbNiveaux> BtnTricheNiveau{}; // "01" .. "31", one a level
    QPushButton* BtnTricheNiveauSuivant = nullptr;
    QPushButton* BtnTricheAccelerer = nullptr;
    QPushButton* BtnTricheRalentir = nullptr;
    TForm2* Form2;                    // the About dialog
    DialogueAide* FormAide = nullptr; // "How to play", made when first shown
    QAction* MnuNiveaux;
    FenetreNiveaux* FormNiveaux = nullptr; // made the first time it is asked for

    void CreerMenus();
    QAction* ActionDeTaille(TaillePlateau taille) const;
    QRect EcranDisponible(bool entier) const;
    // The window's size beyond its client area: menu bar and frame.
    QSize HorsClient() const;
    // Shows the largest size up to the one chosen that fits the screen, and
    // greys out those that do not.
    void AppliquerTaille();
    // Places the board, the debug strips and the status line for the size
    // or the full screen shown, and fixes the window's size out of full
    // screen.
    void Disposer();
    // Moves the window back onto its screen's free area if it grew off it.
    void GarderALEcran();
    void CreerBoutonsTriche(QWidget* client);
    void MontrerBoutonsTriche(bool visibles);
    // What a screen reader says of them, in the window's language.
    void NommerBoutonsTriche();
    void FormCreate();
    void FormDestroy();
    // A command that starts something on the board resumes a paused game first.
    void SortirDePause();
    // The robot's command once the pause is out of the way, taken again
    // until the game can be waited on (a retry never resumes a pause the
    // player made since).
    void DemanderRobot();
    void DebutArret();
    void Immobiliser();
    // No swap left with layers still to clear, the game at rest: a message
    // then gets the buttons that shuffle the board (when a shuffle can give a
    // swap) and start the level again.
    bool PartieBloquee() const;
    void PreparerMessage(QMessageBox& boite);
    void SuivreMessage(QMessageBox& boite);
    // At rest: when a layer can no longer be reached, the status line says
    // the level cannot be won and, once for the board, a message offers to
    // restart it. A new board forgets it.
    void VerifierImpasse();
    void OublierImpasse();
    // The game as it stands, when at rest, becomes the one the close save
    // keeps (with the level's swaps, play time and help so far).
    void NoterRepos();
    // The close save's part for the game in progress: written when the game
    // rested on the level saved, removed otherwise. A failure is told on
    // stderr when `signalerEchec` (the settings' own failure tells it else).
    void SauvegarderPartie(int32_t niveauSauve, bool signalerEchec);
    // At the first activation: takes back the game the last run left on the
    // stored level; false (the file, if any, set aside with one line on
    // stderr) when there is none to take back.
    bool ReprendrePartie(int32_t niveauStocke);
    // Writes the four settings with `niveau` as the level; true when saved.
    bool Sauvegarder(int32_t niveau);
    // Connects a command whose check mark the game sets itself: Qt flips a
    // checkable action on every trigger, so the flip is undone first.
    void Relier(QAction* action, std::function<void()> gestionnaire);

    Reglages reglages_;
    std::unique_ptr<HoteQt> hote_; // first in, last out: the game's timers live on it
    std::unique_ptr<Jeu> jeu_;
    std::unique_ptr<Souris> souris_;
    std::unique_ptr<Clavier> clavier_;
    std::unique_ptr<Assistant> assistant_;
    std::unique_ptr<Minuterie> tmrDebug_;
    // The board's renderer, made on another thread from the constructor's
    // start; handed to the board by FormCreate.
    std::future<std::unique_ptr<Rendu>> renduEnFond_;
    Records records_;
    // The player's pause; its clock is the records' play clock.
    std::unique_ptr<PauseJeu> pause_;
    // Hears the rules before suivi_ does: the banner tells of the win it weighed.
    std::unique_ptr<SuiviRecords> suiviRecords_;
    std::unique_ptr<SuiviPartie> suivi_; // listens to jeu_, so it goes first

    // Saves the level reached as soon as a level starts, not only at close,
    // so a power cut loses at most the level in play. It only notes the
    // event: a failed save is told from the event loop, never from inside it.
    class SauvegardeAuDepart final : public EcouteurJeu {
    public:
        SauvegardeAuDepart(Jeu& jeu, TForm1& fenetre) : jeu_(jeu), fenetre_(fenetre) {
            jeu_.AjouterEcouteur(*this);
        }
        ~SauvegardeAuDepart() override { jeu_.RetirerEcouteur(*this); }
        SauvegardeAuDepart(const SauvegardeAuDepart&) = delete;
        SauvegardeAuDepart& operator=(const SauvegardeAuDepart&) = delete;
        void NiveauDemarre(const Avancement&) override { fenetre_.SauvegarderNiveau(); }

    private:
        Jeu& jeu_;
        TForm1& fenetre_;
    };
    std::unique_ptr<SauvegardeAuDepart> sauvegardeAuDepart_; // listens to jeu_ too

    // After each turn, whether a layer has gone out of every gem's reach:
    // the level can no longer be won. It only notes; the window tells.
    class GuetImpasse final : public EcouteurJeu {
    public:
        GuetImpasse(Jeu& jeu, TForm1& fenetre) : jeu_(jeu), fenetre_(fenetre) {
            jeu_.AjouterEcouteur(*this);
        }
        ~GuetImpasse() override { jeu_.RetirerEcouteur(*this); }
        GuetImpasse(const GuetImpasse&) = delete;
        GuetImpasse& operator=(const GuetImpasse&) = delete;
        void AuRepos() override { fenetre_.VerifierImpasse(); }
        void NiveauGagne(int32_t) override { fenetre_.OublierImpasse(); }
        void NiveauCommence(const Avancement&) override { fenetre_.OublierImpasse(); }

    private:
        Jeu& jeu_;
        TForm1& fenetre_;
    };
    std::unique_ptr<GuetImpasse> guetImpasse_;

    // Keeps the game as it stood at its last rest, for the close save: a
    // turn still resolving when the window closes is lost, never half kept.
    // A level start forgets it, and the file with it (F2, Ctrl+R, a level
    // chosen, a level won): that level starts afresh next time too.
    class GardePartie final : public EcouteurJeu {
    public:
        GardePartie(Jeu& jeu, TForm1& fenetre) : jeu_(jeu), fenetre_(fenetre) {
            jeu_.AjouterEcouteur(*this);
        }
        ~GardePartie() override { jeu_.RetirerEcouteur(*this); }
        GardePartie(const GardePartie&) = delete;
        GardePartie& operator=(const GardePartie&) = delete;
        void AuRepos() override { fenetre_.NoterRepos(); }
        void NiveauDemarre(const Avancement&) override { fenetre_.NoterRepos(); }
        void NiveauCommence(const Avancement&) override;

    private:
        Jeu& jeu_;
        TForm1& fenetre_;
    };
    std::unique_ptr<GardePartie> gardePartie_;
    std::optional<PartieSauvee> repos_;
    std::filesystem::path cheminPartie_;
    std::unique_ptr<SuiviMelange> suiviMelange_;
    std::unique_ptr<RappelCouches> rappel_;                // so does the board's reminder
    std::unique_ptr<EffacementEchange> effacementEchange_; // and the useful swap's mark
    std::unique_ptr<SuiviEffets> suiviEffets_;             // and the board's rewards
    Sons* sons_ = nullptr;
    QWidget* client_ = nullptr;
    QPointer<QMessageBox> question_; // F2's question while it is asked
    bool activee_ = false;
    // A setting of the window, stored with the others: the rules say what happens,
    // the window words it in this language.
    int32_t langue_ = LangueFrancais;
    bool arret_ = false;
    bool echecSauvegardeSignale_ = false;
    bool finSauvegardee_ = false;
    bool messageSauvegarde_ = false; // the message shown is the failed save's
    bool messagePerdu_ = false;      // ... the level that can no longer be won's
    bool impasseSignalee_ = false;   // that message was shown for this board
    bool premierLancement_ = false;  // no settings file when the window read it
    int32_t niveauASauver_ = 1;
    // A level below the level reached is being replayed (levels window): the
    // level saved stays the one reached.
    bool rejeu_ = false;
    int32_t niveauAtteint_ = 0;
    TaillePlateau tailleChoisie_ = TaillePlateau::Normale; // the player's, saved
    TaillePlateau tailleMontree_ = TaillePlateau::Normale; // the one that fits
    bool pleinEcran_ = false;
    bool suitEcran_ = false;            // AppliquerTaille follows the window's screen
    QPoint positionFenetre_;            // where the window was before full screen
    QWidget* fondPleinEcran_ = nullptr; // black around the board in full screen
};

// The size of the client area, without and with the debug strips: the board
// (760 x 520) and the status line under it; in debug mode the strip of
// buttons comes between them and the panel to the right.
inline constexpr int HauteurStatut = 22;
inline constexpr int LargeurPanneauDebug = 250;
inline constexpr int HauteurBoutonsDebug = 20;
inline constexpr QSize TailleClient{760, 520 + HauteurStatut};
inline constexpr QSize TailleClientDebug{760 + LargeurPanneauDebug,
                                         520 + HauteurBoutonsDebug + HauteurStatut};
// The same at the board's scale `echelle` (window pixels per board pixel):
// the board grows, the debug strips and the status line keep their size.
QSize TailleClientA(double echelle, bool debug) noexcept;
// The board's scale in full screen, for a client area `client`: the largest
// that leaves room for the status line (and the debug strips), in steps that
// give each cell a whole number of pixels (n / 40, n from 10 up).
double EchellePleinEcran(QSize client, bool debug) noexcept;
// The largest size up to `voulue` whose window (client area plus `horsClient`,
// the menu bar and frame) fits in `disponible`; Normale when none does.
TaillePlateau TailleQuiTient(TaillePlateau voulue, QSize disponible, QSize horsClient) noexcept;

} // namespace kwintel
