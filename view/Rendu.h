// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Composition.h"
#include "Images.h"
#include "Jeu.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>

class QPainter;

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace kwintel {

// The board's pictures, in the order of their names below.
enum class Icone : int {
    Ico00, // hole: pale veil
    Ico10, // bevel frame; also the "gem" of colour 0
    // The gems of colours 1 .. 9 follow Ico10, so "Ico1" and the colour digit
    // is Ico10 + colour.
    Ico11,
    Ico12,
    Ico13,
    Ico14,
    Ico15,
    Ico16,
    Ico17,
    Ico18,
    Ico19,
    Ico20, // tile with one layer to clear
    Ico30, // tile with two layers
    Ico40, // white padlock
    Ico70, // black padlock
    // Removal veils, from 20 % to opaque white.
    IcoSuppr1,
    IcoSuppr2,
    IcoSuppr3,
    IcoSuppr4,
    IcoSuppr5,
    IcoSurvol,     // shadow under a hovered gem
    IcoSelection,  // halo under the selected gem
    IcoConseil,    // hint flash
    IcoJeuFacileH, // easy-mode arrows
    IcoJeuFacileV,
    IcoCurseur, // the keyboard's cursor: a frame around the cell
    IcoRappel,  // the ring that pulses on the cells still to clear
};
inline constexpr int NbIcones = 27;
// The resource name of a picture without extension or scale, e.g. "Ico11".
const char* NomIcone(Icone icone) noexcept;

// Draws the board: owns the board surface (the paint box's backing image,
// 760 x 520 board pixels), the three level backgrounds, the three work bitmaps
// and the sprites, all Format_ARGB32_Premultiplied.
//
// On a screen with a device pixel ratio above 1, everything is built from the
// @2x artwork at twice the pixels with the same board layout: every position
// here is in board pixels, and the images carry the ratio.
//
// Every drawing is clipped to the surface. Nothing here reports an error: a
// picture that cannot be read is replaced (a plain colour for a background, a
// transparent sprite) with one line on standard error, at construction.
//
// The surface keeps only what was last drawn on it; whoever shows it should
// paint from Surface() and not keep a copy of the image, which would make
// the next drawing copy the whole surface first.
class Rendu {
public:
    // `ratio`: the screen's device pixel ratio; above 1 selects the @2x art.
    // `source`: where the pictures are read from (the program's resources by
    // default). The sprites are decoded here; a background when a level first
    // needs it (see BmpFond).
    explicit Rendu(qreal ratio = 1, const SourceImages& source = LireRessource);
    Rendu(const Rendu&) = delete;
    Rendu& operator=(const Rendu&) = delete;

    int Echelle() const noexcept { return echelle_; } // 1 or 2 device pixels per board pixel
    const QImage& Surface() const noexcept { return surface_; }

    // The board pixels of a cell, for the window to update after a drawing.
    static QRect RectangleCase(int colonne, int ligne) noexcept;

    // The drawing side of Aff: composes cell (colonne, ligne) from the game's
    // state in BmpCase and shows it on the surface with one opaque copy. A cell
    // off the board draws nothing. Reads the board, marks, pointer state,
    // removal counter, move list and debug flag; may bump the anomaly
    // counters through the cell tests, as the rules' own reads would.
    void DessinerCase(const Jeu& jeu, int colonne, int ligne);

    // Every cell, column by column and row by row within a column: what 247
    // DessinerCase calls draw, without storing anything into the board.
    void FormPaint(const Jeu& jeu);

    // The cells not drawn since the renderer was made, composed as FormPaint
    // would; nothing once every cell has been drawn. Whoever shows a board
    // that will soon be drawn whole (a level start draws every cell) calls
    // this rather than FormPaint when the renderer is made, and again before
    // it shows the surface or draws over it: the board is then composed
    // once, not twice, and a background no level needs is not decoded.
    void Completer(const Jeu& jeu);
    // Whether every cell has been composed since the renderer was made.
    bool Complet() const noexcept { return complete_; }

    // One frame of the running swap, from the swap record: background, the two
    // cells' bases and the two gems Rot_CptLargeur pixels along, composed in
    // BmpRotationH or BmpRotationV and copied onto the surface. Draws nothing
    // without a valid RotSens or with an origin off the board.
    void DessinerCadreRotation(const Jeu& jeu);

    // The keyboard's cursor, a frame over its cell; while it shows, the
    // hover mark (which the mouse left) is not drawn. (0, 0) hides it and
    // gives Survol its mark back. Takes effect at the next drawing of the
    // cells concerned.
    void DefinirCurseur(PointCase cellule) noexcept { curseur_ = cellule; }

    // Whether the easy mode's arrows are wanted. Whoever owns the option
    // says so at each change of it (off until then): the renderer asks no one.
    // They show only while the game is at rest. Takes effect at the next
    // drawing.
    void DefinirJeuFacile(bool facile) noexcept { jeuFacile_ = facile; }

    // While a gem falls into cell (colonne, ligne), the cell is composed
    // without it: whoever shows the board draws the gem on its way. Takes
    // effect at the next drawing of the cell.
    void CacherGemme(PointCase cellule, bool cachee) noexcept;
    bool GemmeCachee(int colonne, int ligne) const noexcept;

    // The hint sprite straight onto the surface over cell (colonne, ligne).
    void DessinerConseil(int colonne, int ligne);

    // The robot's red frames (8 pixels wide, not filled) around two cells.
    void DessinerCadresRobot(int c1, int l1, int c2, int l2);

    // The useful swap's mark on neighbouring cells `a` and `b`: the hint's
    // frame on each and a two-headed arrow across the side they share, drawn
    // with `peintre` over whatever shows the board (not onto the surface),
    // in board pixels: at any device pixel ratio it is drawn at the screen's
    // own. Draws nothing unless both cells lie on the board side by side.
    void PeindreEchange(QPainter& peintre, PointCase a, PointCase b) const;
    // The board pixels that mark covers.
    static QRect ZoneEchange(PointCase a, PointCase b) noexcept;

    // Read-only views, for the swap of a window and for tests.
    // Background `numero` (1 .. 3; 1 for anything else), tiled over the
    // board. Only the one last asked for is kept: a level shows one, and each
    // is a board-sized picture (4.7 MB at 2x). Another is decoded again when
    // asked for, which a level start can afford. A picture that cannot be
    // read is reported once, the first time it is needed.
    QImage BmpFond(int numero) const;
    const QImage& Image(Icone icone) const noexcept {
        return sprites_[static_cast<std::size_t>(icone)].Image();
    }

private:
    // What every cell of one drawing needs, read once per drawing.
    struct Contexte {
        QImage fond;
        PointCase survol; // where the hover mark goes
        bool fleches = false;
        bool debug = false;
    };

    // The entries of the move list that start at each cell, read once per
    // content of the list: a cell's arrows and scores then cost a lookup, not
    // a walk of the whole list for each of the 247 cells.
    class CoupsParCase {
    public:
        void Actualiser(const std::vector<Coup>& liste);
        std::span<const Coup> DeLaCase(int colonne, int ligne) const noexcept;

    private:
        static constexpr std::size_t NbCases = NbColonnes * NbLignes;
        std::vector<Coup> liste_; // as last read
        bool lue_ = false;
        std::vector<Coup> parCase_;                 // grouped by cell, list order within a cell
        std::array<uint32_t, NbCases + 1> debut_{}; // cell k: [debut_[k], debut_[k + 1])
    };

    void ChargerSprites(const SourceImages& source);
    QImage ConstruireFond(int numero) const;
    void SignalerFond(int numero, const QString& texte) const;
    Contexte Preparer(const Jeu& jeu);
    void Composer(const Jeu& jeu, int colonne, int ligne, const Contexte& contexte);
    void EcrireDebug(const Jeu& jeu, int colonne, int ligne, int32_t code);
    const Sprite& SpriteDe(Icone icone) const noexcept {
        return sprites_[static_cast<std::size_t>(icone)];
    }
    const Sprite& Base(Case cellule) const noexcept;
    const Sprite& Gemme(int couleur) const noexcept;

    int echelle_;
    int cote_; // a cell's side in device pixels
    // Opaque: every cell is copied onto it whole, and an opaque board is shown
    // with a plain copy rather than blended pixel by pixel at each paint.
    QImage surface_;
    QImage bmpCase_;
    QImage bmpRotationH_;
    QImage bmpRotationV_;
    SourceImages source_;
    mutable QImage fond_;        // BmpFond(numeroFond_)
    mutable int numeroFond_ = 0; // none yet
    mutable std::array<bool, 3> fondSignale_{};
    std::array<Sprite, NbIcones> sprites_;
    CoupsParCase coups_;
    PointCase curseur_;
    bool jeuFacile_ = false;
    std::array<bool, NbColonnes * NbLignes> cachees_{};
    // The cells composed since the renderer was made, until all are.
    std::bitset<NbColonnes * NbLignes> composees_;
    bool complete_ = false;
    // The debug overlay's font, made on first use: building fonts needs a
    // QGuiApplication, which nothing else here does.
    std::optional<QFont> police_;
    std::optional<QFontMetrics> mesures_;
};

} // namespace kwintel
