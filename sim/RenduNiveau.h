// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace kwintel {

// What `kwintel-sim render` draws: a level's board once its first fill is
// over, as the window would show it.
struct OptionsRendu {
    int Niveau = 1;      // 1 .. 31
    std::string Fichier; // the PNG to write
    uint32_t Graine = 1; // the game's generator seed
    int Echelle = 1;     // 1, or 2 for the @2x artwork at twice the pixels
    bool Facile = false; // easy-mode arrows
    bool Debug = false;  // debug overlay
};

// Plays the level's start on the virtual clock until the game is idle, paints
// the whole board and writes it as a PNG, which replaces the file whole or
// not at all (FichierAtomique). Returns 0, or 1 when the picture
// cannot be written (the reason goes to `erreurs`). Needs a QGuiApplication
// for the debug overlay's font; RendreNiveauCommande makes one.
int RendreNiveau(const OptionsRendu& options, std::ostream& erreurs);

// The command line after "render": LEVEL FILE.png [--seed S] [--scale 2]
// [--easy] [--debug]. Creates the QGuiApplication (on Qt's offscreen platform
// unless QT_QPA_PLATFORM says otherwise) and runs RendreNiveau. Returns the
// exit status: 2 for a command line it cannot read.
int RendreNiveauCommande(int argc, char** argv, std::ostream& erreurs);

} // namespace kwintel
