// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test artwork and helpers for the board rendering tests.
//
// The test sprites are plain shapes in recognisable colours, so a pixel says
// which layer it comes from; the backgrounds are smooth gradients (one per
// background), so a square copied from the wrong place shows. The @2x pictures
// are the 1x ones with every pixel doubled, so both scales must give the same
// board.

#include "AccesInterne.h"
#include "HoteVirtuel.h"
#include "Jeu.h"
#include "Rendu.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace kwintel::test {

// Where the shapes lie in the test sprites, in board pixels of a cell.
inline const QRect CarreGemme(10, 10, 20, 20);  // Ico11 .. Ico19: opaque squares
inline const QRect CarreOmbre(6, 6, 28, 28);    // IcoSurvol
inline const QRect CarreHalo(4, 4, 32, 32);     // IcoSelection
inline const QRect CarreVerrou(13, 11, 14, 18); // Ico40 white, Ico70 black
inline const QRect BarreFlecheH(30, 16, 10, 8); // IcoJeuFacileH
inline const QRect BarreFlecheV(16, 30, 8, 10); // IcoJeuFacileV
inline const QRgb CouleurOmbre = qRgb(60, 60, 60);
inline const QRgb CouleurHalo = qRgb(250, 250, 200);
inline const QRgb CouleurFlecheH = qRgb(200, 0, 200);
inline const QRgb CouleurFlecheV = qRgb(0, 200, 200);
inline const QRgb CouleurCurseur = qRgb(255, 128, 0); // IcoCurseur, IcoRappel: the cell's edge
inline const QRgb CouleurRappel = qRgb(0, 128, 255);
QRgb CouleurGemme(int couleur); // 1 .. 9

// The test picture `nom` ("Ico11", "ImgFond2") at scale 1 or 2, as decoded
// premultiplied ARGB (for backgrounds: before JPEG coding).
QImage ImageTest(const QString& nom, int echelle);

// A picture source serving the test artwork; `remplacements` maps file names
// ("ImgFond2.jpg") to the bytes served instead (empty bytes: a missing file).
SourceImages SourceTest(std::vector<std::pair<QString, QByteArray>> remplacements = {});

// A game on the virtual clock whose board the test writes directly.
struct Partie {
    HoteVirtuel hote;
    Jeu jeu{hote, 1};
    Partie();
    // Every cell holds `code`.
    void Remplir(int32_t code);
};

// One layer of an expected cell: a test sprite at an offset in board pixels.
struct Couche {
    QString nom;
    QPoint decalage{};
};

// What a cell of board (colonne, ligne) should show, composed independently
// with QPainter from `fond` (the renderer's own background bitmap) and the
// test sprites, in device pixels without a device pixel ratio.
QImage CaseAttendue(const QImage& fond, int colonne, int ligne, int echelle,
                    const std::vector<Couche>& couches);

// The device pixels of cell (colonne, ligne) on `surface`, without the ratio.
QImage CaseDe(const QImage& surface, int colonne, int ligne);

// How many pixels differ by more than `tolerance` on some channel; -1 when the
// sizes differ.
int PixelsDifferents(const QImage& a, const QImage& b, int tolerance = 1);

// The colour of a board pixel of a cell (board pixels, whatever the scale).
QRgb PixelCase(const QImage& surface, int colonne, int ligne, int x, int y);

} // namespace kwintel::test
