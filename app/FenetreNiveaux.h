// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Niveaux.h"
#include "Records.h"

#include <QAbstractButton>
#include <QDialog>
#include <QImage>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace kwintel {

// One level in the levels window: its board as the level lays it out,
// drawn by the game's renderer, its number, and the player's record with its
// stars. A level not reached yet is shown dimmed, locked, and cannot be
// chosen (the button is disabled).
class CaseNiveau : public QAbstractButton {
public:
    CaseNiveau(int32_t niveau, QWidget* parent);

    int32_t Niveau() const noexcept { return niveau_; }
    void DefinirApercu(const QImage& apercu);
    // What the level shows: its title, its record line, its stars (0: none),
    // whether it is the level in play.
    void Decrire(const QString& titre, const QString& detail, int etoiles, bool enCours);
    const QString& Detail() const noexcept { return detail_; }
    int NombreEtoiles() const noexcept { return etoiles_; }

    // Arrow keys, Home, End and Enter go to the window, which knows the grid.
    std::function<void(int touche)> Naviguer;

    QSize sizeHint() const override;
    static constexpr int LargeurApercu = 152; // a fifth of the board
    static constexpr int HauteurApercu = 104;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    int32_t niveau_;
    QImage apercu_;
    QString titre_;
    QString detail_;
    int etoiles_ = 0;
    bool enCours_ = false;
};

// "Levels…": the 31 levels as a grid of small boards, each reached level
// with its record and stars, the others locked. Choosing a reached level
// (a click, or the arrow keys and Enter) closes the window with that level
// as NiveauChoisi(); Escape or Close closes it with none. The window only
// shows and chooses: whoever opened it starts the level.
class FenetreNiveaux : public QDialog {
public:
    explicit FenetreNiveaux(QWidget* parent = nullptr);

    // Sets what the window says before it shows: the records, the levels
    // reached (1 .. `atteint`), the level in play (`courant`, framed and
    // focused), the language.
    void Preparer(const Records& records, int32_t atteint, int32_t courant, int32_t langue);

    // The level chosen when the window closed, 0 for none.
    int32_t NiveauChoisi() const noexcept { return choisi_; }

    CaseNiveau* Case(int32_t niveau) const;

    // How many levels a row shows.
    static constexpr int Colonnes = 4;

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    void Choisir(int32_t niveau);
    void Naviguer(int32_t depuis, int touche);
    // The boards' pictures, drawn once per window at the screen's pixel ratio.
    void DessinerApercus();

    std::array<CaseNiveau*, NbNiveaux> cases_{};
    QScrollArea* defilement_;
    QPushButton* fermer_;
    int32_t choisi_ = 0;
    int32_t courant_ = 1;
    qreal ratioApercus_ = 0;
};

} // namespace kwintel
