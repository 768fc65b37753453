// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Records.h"

#include <QLabel>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace kwintel {

// What the status line says: where the level stands, as the game's events
// last told it.
struct Progression {
    int32_t Niveau = 0;       // 0 before the first level has filled: nothing to say
    int Couches = 0;          // layers left to clear, a double layer counting two
    int Verrous = 0;          // locks left
    bool AvecVerrous = false; // the level has locks: their count shows, 0 included
    int Coups = 0;            // swaps available now
    bool CoupsConnus = true;  // false while the board refills: the count would be stale
    bool Gagne = false;       // the level is won; the next one has not filled yet
    bool Robot = false;       // the robot plays
    // The useful swap was asked for and none serves the goal; said until the
    // next news of the level.
    bool SansEchangeUtile = false;
    int32_t RecordCoups = 0; // the level's record, 0 for none
    int32_t RecordTempsMs = 0;
};

// The status line's text in `langue` (1 French, else English), e.g.
// "Level 7 of 31 · Layers to clear: 12 · Locks: 4 · Swaps available: 9".
QString TexteEtat(const Progression& progression, int32_t langue);

// The banner over the board while the next level gets ready, e.g.
// "Level 7 cleared".
QString TexteBandeau(int32_t niveau, int32_t langue);

// The banner of a level won by the player's own play: its swaps, saying
// when they beat the level's record, then on a second line the stars they
// earn and the play time, e.g. "Level 7 cleared in 23 swaps: a record!" over
// "★★☆  in 1:23". `lu`: as a screen reader says it, the stars in words
// ("2 stars").
QString TexteBandeauVictoire(const Victoire& victoire, int32_t langue, bool lu = false);

// The banner as a level starts: its number and goal, e.g. "Level 5 — clear
// the grey cells", and on a second line the rule of its own that a level
// adds (25, 28, 29); nothing more on the others.
QString TexteDepartNiveau(int32_t niveau, int32_t langue);

// The line under the board. Only shows text; what it says is set from
// outside, by whoever follows the game. A screen reader finds its text as
// its accessible description (its name is what it is), and the board's:
// `TexteChange` hears every new text.
class LigneEtat : public QLabel {
public:
    explicit LigneEtat(QWidget* parent = nullptr);
    void Afficher(const Progression& progression, int32_t langue);
    std::function<void(const QString& texte)> TexteChange;
    const Progression& Courante() const noexcept { return progression_; }
    // Whether the line adds that the level can no longer be won; it stays
    // through every update of the counts until it is taken back.
    void DefinirPerdu(bool perdu, int32_t langue);
    bool Perdu() const noexcept { return perdu_; }

private:
    Progression progression_;
    bool perdu_ = false;
};

// The banner: a band of text across the middle of the board, over the cells,
// letting the pointer through to the board. To a screen reader it is a
// notification, its text the description, announced each time it shows.
class Bandeau : public QLabel {
public:
    explicit Bandeau(QWidget* plateau);
    // Shows `texte` in the middle of the board; with `duree` (ms) above 0,
    // hides it again after that time unless it shows something else by then.
    // Lines apart by "\n": the first as the title, the others smaller.
    void Montrer(const QString& texte, int duree = 0, const QString& lu = {});
    // Says `texte` instead, where it stands and for the time it had left.
    // `lu`: what a screen reader says of it, when the text shown does not
    // read aloud (stars drawn as signs); the text itself otherwise.
    void Changer(const QString& texte, const QString& lu = {});
    // What it says, as given to Montrer or Changer.
    const QString& Texte() const noexcept { return texte_; }
    // The board's scale (window pixels per board pixel): the banner's type,
    // margins and corners grow with the board. What it shows is laid out
    // again, still centred.
    void DefinirEchelle(double echelle);

private:
    int APlat(int pixels) const;
    void Habiller();

    QTimer* minuterie_;
    QString texte_;
    double echelle_ = 1.0;
};

} // namespace kwintel
