// SPDX-License-Identifier: GPL-3.0-or-later
// The rules' hot paths: the move finder on a full board, one descent tick, and
// a whole turn with a long cascade on the virtual clock.
#include "AccesInterne.h"
#include "Assistant.h"
#include "HoteVirtuel.h"
#include "Jeu.h"
#include "Souris.h"

#include <benchmark/benchmark.h>

using namespace kwintel;
using namespace kwintel::test;

namespace {

// Plays the start of `niveau` to rest on the virtual clock.
void Demarrer(HoteVirtuel& hote, Jeu& jeu, int niveau) {
    jeu.Demarrer({.Niveau = niveau});
    hote.JusquAuRepos(jeu);
}

void BM_CalculerLstCoups(benchmark::State& state) {
    HoteVirtuel hote;
    Jeu jeu(hote, 1);
    Demarrer(hote, jeu, 28); // the whole board full of plain and layered gems
    for (auto _ : state) {
        jeu.CalculerLstCoups();
        benchmark::DoNotOptimize(jeu.Etat().LstCoups.data());
    }
    state.counters["coups"] = static_cast<double>(jeu.Etat().LstCoups.size());
}
BENCHMARK(BM_CalculerLstCoups);

void BM_ChoisirCoupRobot(benchmark::State& state) {
    HoteVirtuel hote;
    Jeu jeu(hote, 1);
    Demarrer(hote, jeu, 28);
    for (auto _ : state) benchmark::DoNotOptimize(Assistant::ChoisirCoupRobot(jeu));
    state.counters["coups"] = static_cast<double>(jeu.Etat().LstCoups.size());
}
BENCHMARK(BM_ChoisirCoupRobot);

void BM_TicDescente(benchmark::State& state) {
    HoteVirtuel hote;
    Jeu jeu(hote, 1);
    Demarrer(hote, jeu, 28);
    // Empty the bottom row: the next tick moves every gem of the board down
    // by one and refills the top row.
    for (int c = 1; c <= NbColonnes; ++c)
        jeu.Aff(c, NbLignes, jeu.Etat().Plateau[c][NbLignes].AvecCouleur(0), false);
    const TPlateau depart = jeu.Etat().Plateau;
    Minuteries(jeu).TmrDescente.SetEnabled(true);
    for (auto _ : state) {
        Modifier(jeu).Plateau = depart;
        Interne(jeu).TmrDescenteTimer();
        benchmark::DoNotOptimize(jeu.Etat().Des_CptPiecesDesc);
    }
    state.counters["mouvements"] = jeu.Etat().Des_CptPiecesDesc;
}
BENCHMARK(BM_TicDescente);

void BM_TourEnCascade(benchmark::State& state) {
    // Seed 7 on level 1: swapping (10, 5) with (10, 6) runs ten removal cycles.
    HoteVirtuel hoteDepart;
    Jeu depart(hoteDepart, 7);
    Demarrer(hoteDepart, depart, 1);
    int combo = 0;
    for (auto _ : state) {
        HoteVirtuel hote;
        Jeu jeu(hote, 7);
        Modifier(jeu) = depart.Etat();
        Generateur(jeu) = Generateur(depart);
        Souris souris(jeu);
        souris.PbxJeuMouseDown(XDeColonne(10), YDeLigne(5));
        souris.PbxJeuMouseDown(XDeColonne(10), YDeLigne(6));
        hote.JusquAuRepos(jeu);
        combo = jeu.Etat().Combo;
    }
    state.counters["cycles"] = combo;
}
BENCHMARK(BM_TourEnCascade);

} // namespace
