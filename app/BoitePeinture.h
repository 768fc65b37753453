// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Clavier.h"
#include "Effets.h"
#include "Rendu.h"
#include "RenduGlisse.h"
#include "Souris.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace kwintel {

// The board's paint box `PbxJeu`: 760 x 520 pixels at the client origin, or
// the same board enlarged (see DefinirEchelle). It shows the renderer's
// backing image and turns the pointer into the calls of the pointer logic, as
// an automatic drag does:
//  - a left press starts a drag: enter, then move, at the press point;
//  - motion while the button is held: move over the board; leave at the first
//    point off the board; enter again (then move) on coming back;
//  - the release: leave at its point, unless the drag is off the board and has
//    already left;
//  - motion with no button: the hover logic. A right press does nothing.
// The keys go to the keyboard's logic: arrows, Space or Enter, Escape; the
// keyboard's cursor hides as soon as the mouse moves over the board.
// The cursor is the one the pointer logic asks for. The board is drawn by a
// renderer made for the screen's pixel density, made again if the window
// moves to a screen of another density.
// A renderer for a screen of device pixel ratio `ratio`, its sprites and
// background `numeroFond` decoded on a thread of its own: the window starts
// it before building its menus and texts, and the board takes it when it
// first draws, so the decoding overlaps the rest of the start. A renderer
// touches nothing but its own pictures, which move to the board's thread
// with it. Where no thread can be made, the renderer is made on the board's
// thread when it is taken. The future, dropped untaken, waits for the
// thread.
std::future<std::unique_ptr<Rendu>> RenduEnFond(qreal ratio, int numeroFond);

class BoitePeinture : public QWidget {
public:
    BoitePeinture(const Jeu& jeu, Souris& souris, Clavier& clavier, QWidget* parent);
    ~BoitePeinture() override;

    // Builds the renderer (work bitmaps, sprites), or takes `enFond`, one
    // being made on another thread (see RenduEnFond): the board is then
    // composed when first drawn or shown. Until then drawing requests are
    // dropped.
    void PreparerRendu(std::future<std::unique_ptr<Rendu>> enFond = {});

    // Drawing requests of the game, drawn into the backing image at once and
    // shown at the next paint.
    void DessinerCase(int colonne, int ligne);
    void Repeindre(); // every cell, now (the paint handler FormPaint)
    void DessinerCadreRotation();
    void DessinerConseil(int colonne, int ligne);
    void DessinerCadresRobot(int c1, int l1, int c2, int l2);

    // The board's scale: window pixels per board pixel, 1 for the first
    // version's 760 x 520. Everything drawn follows it (the cells, the glide,
    // the ring, the useful swap's mark, whatever is drawn in board pixels in
    // the paint), from a renderer made for the screen's density times the
    // scale, so an enlarged board is drawn from the @2x art, never from the
    // 1x art blown up. The pointer reaches the pointer logic in board pixels.
    // Sizes the widget at once; the board is drawn again at the next paint.
    // A scale at or below 0 counts as 1.
    void DefinirEchelle(double echelle);
    double Echelle() const noexcept { return echelle_; }
    // The widget's size at `echelle`: whole pixels, rounded down.
    static QSize TaillePour(double echelle) noexcept;
    // A point of the widget in board pixels, each board pixel taking the
    // widget's pixels that fall on it (rounded down, so the last window
    // pixel of a cell still belongs to it).
    QPoint VersPlateau(QPointF point) const noexcept;

    // The easy mode's mark, as the window's option stands: the board's
    // renderers draw the arrows from it. Draws nothing by itself: the rules
    // repaint when the option changes.
    void DefinirJeuFacile(bool facile) noexcept { jeuFacile_ = facile; }

    // The reminder: every cell that still holds a layer carries a ring that
    // fades in and out, over whatever the cell shows, until Cacher. A few
    // beats catch the eye; the ring then stays at full strength, so a board
    // left alone goes still again (no repaint, no CPU) and the ring is still
    // there when the player looks back. Repaints only those cells, only
    // while it beats; nothing runs once it is still or hidden.
    void MontrerRappel();
    void CacherRappel();
    bool RappelVisible() const noexcept { return !casesRappel_.empty(); }
    // Whether the ring is still beating (its frames run).
    bool RappelBat() const noexcept { return pouls_.isActive(); }
    // The ring's strength at `ms` into the pulse: 0.35 .. 1, one beat in
    // DureePouls ms, at its strongest at 0; full from NbPouls beats on.
    static double IntensiteRappel(qint64 ms) noexcept;
    static constexpr int DureePouls = 1400;
    static constexpr int NbPouls = 3;

    // A shuffle's gems glide from their old cells to their new ones, over
    // DureeMelange ms, the board already holding the new arrangement. A fall
    // or a repaint that comes first ends the glide where the gems belong.
    void GlisserMelange(const std::vector<GemmeDeplacee>& deplacements);
    static constexpr int DureeMelange = 450;

    // The useful swap: both cells of `coup` marked together with an arrow
    // between them (Rendu::PeindreEchange), over whatever they show, until
    // CacherEchange or the next press on the board or click of the keyboard.
    // Only the screen shows it: the game knows nothing of it.
    void MontrerEchange(const Coup& coup);
    void CacherEchange();
    const std::optional<Coup>& EchangeMontre() const noexcept { return echange_; }

    // The gems on their way between two gravity ticks or in a shuffle's
    // glide, and how far along (0 .. 1); empty when nothing moves.
    const std::vector<Chute>& ChutesEnCours() const noexcept { return enVol_; }
    double AvanceeChutes() const;

    // The rewards drawn over the cells (Effets), fed from the rules' events
    // by SuiviEffets. They share the falls' frames, which run only while
    // something falls or an effect lasts: at rest the board wakes for
    // nothing.
    Effets& EffetsPlateau() noexcept { return effets_; }
    // Effects were just added: the frames run until the last one is over.
    void AnimerEffets();
    // Whether the frames run.
    bool ImagesEnCours() const noexcept { return images_.isActive(); }

    // Called once, at the first paint that shows a level's cells.
    std::function<void()> PremierePeinture;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    // Repaints what covers `zone`, given in board pixels.
    void Montrer(const QRect& zone);
    // The renderer's pixels per window pixel: the screen's density times the
    // board's scale.
    qreal RatioRendu() const;
    QRect ZoneRappel() const;
    // A gravity tick's drawings begin: the falls of the tick before end, and
    // the new ones are gathered until the tick is over (FermerLot).
    void OuvrirLot();
    void FermerLot();
    void TerminerChutes();
    QRect ZoneChutes() const;
    // One frame of the effects: where they were and where they are now are
    // drawn again; the frames stop once nothing falls and no effect lasts.
    void ImageEffets();
    void Glisser(QPoint point, EtatGlisser etat);
    void MajCurseur();
    // The renderer once made, waiting for the one made on another thread
    // if it is not in yet; null before PreparerRendu.
    kwintel::Rendu* RenduPret();
    // A renderer for the density of the screen the board is on now, and
    // whether `rendu` draws at it.
    std::unique_ptr<kwintel::Rendu> RenduPourLEcran() const;
    bool AEchelleDeLEcran(const kwintel::Rendu& rendu) const;
    // The renderer learns where the keyboard's cursor is, and whether the
    // easy mode is on, before each drawing.
    kwintel::Rendu& RenduAJour();
    // The renderer, its board composed whole: what the level start has not
    // drawn yet is composed first.
    kwintel::Rendu& RenduComplet();

    const Jeu& jeu_;
    Souris& souris_;
    Clavier& clavier_;
    std::unique_ptr<kwintel::Rendu> rendu_;
    std::future<std::unique_ptr<kwintel::Rendu>> renduEnFond_;
    bool jeuFacile_ = false;
    double echelle_ = 1.0;
    bool glisse_ = false;                // a left-button drag is under way
    bool dedans_ = false;                // ... and the pointer is over the board
    QPoint dernierPoint_{-1, -1};        // where the pointer last moved, to tell a real move
    std::optional<Coup> echange_;        // the useful swap on show
    std::vector<PointCase> casesRappel_; // the cells the reminder rings; empty when hidden
    QTimer pouls_;                       // the reminder's frames
    QElapsedTimer horlogePouls_;
    SuiviChutes suiviChutes_;
    std::vector<Chute> enVol_;
    std::vector<PointCase> cachees_; // cells drawn without the gem falling into them
    bool lotOuvert_ = false;
    QTimer images_; // the frames of falls and effects, only while something moves
    QElapsedTimer horlogeChutes_;
    int dureeChutes_ = 1;
    Effets effets_;
    QRect zoneEffets_; // where the effects were drawn last
};

// Hands a shuffle of the rules to the board, to glide. Listens to the game
// for its whole life.
class SuiviMelange final : public EcouteurJeu {
public:
    SuiviMelange(Jeu& jeu, BoitePeinture& boite) : jeu_(jeu), boite_(boite) {
        jeu_.AjouterEcouteur(*this);
    }
    ~SuiviMelange() override { jeu_.RetirerEcouteur(*this); }
    SuiviMelange(const SuiviMelange&) = delete;
    SuiviMelange& operator=(const SuiviMelange&) = delete;
    void PlateauMelange(const std::vector<GemmeDeplacee>& deplacements) override {
        boite_.GlisserMelange(deplacements);
    }

private:
    Jeu& jeu_;
    BoitePeinture& boite_;
};

// When the board shows its reminder: at rest with few cells left to clear
// (CasesRappel or fewer), or once DelaiRappel ms have gone by without a swap
// since the level started or the last swap; the next swap, the level's end
// or another start takes it away. Listens to the game for its whole life.
class RappelCouches final : public EcouteurJeu {
public:
    RappelCouches(Jeu& jeu, BoitePeinture& boite);
    ~RappelCouches() override;
    RappelCouches(const RappelCouches&) = delete;
    RappelCouches& operator=(const RappelCouches&) = delete;

    static constexpr int CasesRappel = 4;
    // Milliseconds without a swap; a test may shorten it before the level starts.
    int DelaiRappel = 20000;

    // Cells of the board that still hold a layer.
    static int CasesANettoyer(const Jeu& jeu) noexcept;

    void RotationDemarree(Joueur) override;
    void NiveauCommence(const Avancement&) override;
    void NiveauDemarre(const Avancement&) override;
    void NiveauGagne(int32_t) override;
    void DernierNiveauGagne() override;
    void AuRepos() override;

private:
    void Verifier();

    Jeu& jeu_;
    BoitePeinture& boite_;
    QTimer attente_;
    bool attenteEcoulee_ = false;
};

// Takes the useful swap's mark off the board once it may no longer hold: a
// swap begins, a level starts or is won, or the move list is rebuilt without
// that swap (level 25 re-colours gems at rest). Listens to the game for its
// whole life.
class EffacementEchange final : public EcouteurJeu {
public:
    EffacementEchange(Jeu& jeu, BoitePeinture& boite);
    ~EffacementEchange() override;
    EffacementEchange(const EffacementEchange&) = delete;
    EffacementEchange& operator=(const EffacementEchange&) = delete;

    void RotationDemarree(Joueur) override { boite_.CacherEchange(); }
    void CoupsRecalcules(const Avancement&) override;
    void NiveauCommence(const Avancement&) override { boite_.CacherEchange(); }
    void NiveauGagne(int32_t) override { boite_.CacherEchange(); }
    void DernierNiveauGagne() override { boite_.CacherEchange(); }

private:
    Jeu& jeu_;
    BoitePeinture& boite_;
};

} // namespace kwintel
