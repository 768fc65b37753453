// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one way for tests and benchmarks to build a game state that no short
// play reaches (a crafted board, a phase in the middle of its run, a flag set
// by hand). Product code reads the state through Jeu::Etat() and changes it
// only through the operations of Jeu.

#include "Jeu.h"

namespace kwintel::test {

struct AccesInterne {
    static EtatJeu& Etat(Jeu& jeu) noexcept { return jeu; }
    static Hasard& Generateur(Jeu& jeu) noexcept { return jeu.generateur_; }
    struct Minuteries {
        Minuterie& TmrRotation;
        Minuterie& TmrSuppression;
        Minuterie& TmrDescente;
        Minuterie& TmrNiveau25;
    };
    static Minuteries Tmr(Jeu& jeu) noexcept {
        return {jeu.tmrRotation_, jeu.tmrSuppression_, jeu.tmrDescente_, jeu.tmrNiveau25_};
    }
    // The rules' own steps, for tests that run a phase tick by tick or ask
    // one rule directly.
    struct Etapes {
        Jeu& jeu;
        void TmrRotationTimer() { jeu.TmrRotationTimer(); }
        void TmrSuppressionTimer() { jeu.TmrSuppressionTimer(); }
        void TmrDescenteTimer() { jeu.TmrDescenteTimer(); }
        void TmrNiveau25Timer() { jeu.TmrNiveau25Timer(); }
        int32_t ValeurApresSuppression(int32_t code) {
            return jeu.ValeurApresSuppression(code).Code();
        }
        int TirerUneCouleurAuHasard() { return jeu.TirerUneCouleurAuHasard(); }
        bool EstDansUneLigne(int colonne, int ligne) const {
            return jeu.EstDansUneLigne(colonne, ligne);
        }
    };
};

// The state of `jeu`, writable.
inline EtatJeu& Modifier(Jeu& jeu) noexcept { return AccesInterne::Etat(jeu); }
// The game's four timers, to switch a phase on or off by hand.
inline AccesInterne::Minuteries Minuteries(Jeu& jeu) noexcept { return AccesInterne::Tmr(jeu); }
inline Hasard& Generateur(Jeu& jeu) noexcept { return AccesInterne::Generateur(jeu); }
// The rules' private steps of `jeu`.
inline AccesInterne::Etapes Interne(Jeu& jeu) noexcept { return {jeu}; }

} // namespace kwintel::test
