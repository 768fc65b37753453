// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QImage>

#include <array>
#include <cstdint>

class QLabel;
class QScrollArea;

namespace kwintel {

// The cells the help dialog explains, in its order: a gem, one layer, two
// layers, a lock, two locks, a hole (each with a gem where it can hold one).
inline constexpr std::array<int32_t, 6> CodesLegende = {13, 23, 33, 43, 73, 0};

// Those cells as the board draws them, by the game's own renderer, for a
// screen of device pixel ratio `ratio` and a board at scale `echelle` (window
// pixels per board pixel): each picture is 40 x `echelle` window pixels wide,
// drawn from the art the board picks for it (@2x above 1 device pixel per
// board pixel), smoothed to the screen's pixels where they do not match.
std::array<QImage, CodesLegende.size()> DessinerLegende(qreal ratio, double echelle = 1.0);

// "How to play": what a level asks, what the cells mean (drawn as on the
// board), the mouse and keyboard controls and the function keys. Modal,
// closed by OK, Enter or Escape; its texts follow the language at each
// showing.
class DialogueAide : public QDialog {
public:
    explicit DialogueAide(QWidget* parent = nullptr);

    // Puts the texts and pictures of `langue` on the dialog, sized for the
    // screen it shows on; the legend's cells at the board's scale `echelle`,
    // as large as the board shows them, the dialog widening for them.
    void Preparer(int32_t langue, double echelle = 1.0);
    // Takes the height of its whole text, or of `disponible` (a screen's
    // free area, in its logical pixels) less a window frame when that is
    // shorter: the text then scrolls.
    void Ajuster(const QRect& disponible);

    static constexpr int LargeurAide = 560;
    QScrollArea* Defilement; // holds everything above the OK button

    // The legend's pictures, in the order of CodesLegende; for tests.
    std::array<QLabel*, CodesLegende.size()> Images{};

private:
    QLabel* but_;
    std::array<QLabel*, CodesLegende.size()> legendes_{};
    QLabel* commandes_;
};

} // namespace kwintel
