// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of drawing the board. A full repaint follows every move-list
// rebuild in easy mode, so it must stay close to the bare minimum: background,
// one tile and one gem per cell, copied to the screen.
#include "AccesInterne.h"
#include "HoteVirtuel.h"
#include "Jeu.h"
#include "Rendu.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace kwintel {
namespace {

using test::Modifier;

// Level 30 has a gem in each of its 247 cells, on plain and two-layer tiles;
// level 21 has 106 holes and 43 locked cells.
constexpr int NiveauPlein = 30;
constexpr int NiveauTrous = 21;
constexpr std::size_t TailleListe = 40;

// A game whose level has finished its first fill.
struct Partie {
    HoteVirtuel hote;
    Jeu jeu{hote, 1};
    explicit Partie(bool facile, int niveau = NiveauPlein) {
        jeu.Demarrer({.Facile = facile, .Niveau = niveau});
        hote.JusquAuRepos(jeu);
    }
};

// Exactly `taille` moves: the level's own, then made-up ones on the cells that
// have none, in the list's order. `decalage` picks another set of made-up ones.
std::vector<Coup> ListeDeCoups(const Jeu& jeu, std::size_t taille, int decalage = 0) {
    std::vector<Coup> liste(jeu.Etat().LstCoups.begin(),
                            jeu.Etat().LstCoups.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                              taille, jeu.Etat().LstCoups.size())));
    for (int k = decalage; liste.size() < taille; ++k) {
        const int c = 1 + (k * 7) % (NbColonnes - 1);
        const int l = 1 + (k * 5) % (NbLignes - 1);
        const Coup coup{c, l, k % 2 == 0 ? Coup::H : Coup::V, k % 4};
        if (std::find(liste.begin(), liste.end(), coup) == liste.end()) liste.push_back(coup);
    }
    std::sort(liste.begin(), liste.end(),
              [](const Coup& a, const Coup& b) { return CoupAvant(a, b); });
    return liste;
}

// The full board as a player sees it at rest in easy mode: the level's tiles,
// locks and holes, a hovered gem, a selected one and 40 arrows.
void PreparerComplet(Jeu& jeu) {
    Modifier(jeu).LstCoups = ListeDeCoups(jeu, TailleListe);
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) {
            if (!jeu.EstPiece(c, l)) continue;
            if (!jeu.Etat().Survol.EstDefini())
                Modifier(jeu).Survol = {c, l};
            else if (!jeu.Etat().Selection.EstDefini())
                Modifier(jeu).Selection = {c, l};
        }
}

// The same board bare: every cell keeps its tile (hole, plain, one or two
// layers) and its gem, without locks, marks, arrows or overlay.
void PreparerNu(Jeu& jeu) {
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            Modifier(jeu).Plateau[c][l] = jeu.Etat().Plateau[c][l].SansVerrou();
    Modifier(jeu).LstCoups.clear();
}

// Arguments of the two: scale, level.
void BM_RepeintNu(benchmark::State& etat) {
    Partie partie(false, static_cast<int>(etat.range(1)));
    PreparerNu(partie.jeu);
    Rendu rendu(static_cast<qreal>(etat.range(0)));
    rendu.DefinirJeuFacile(partie.hote.EstCoche(Commande::JeuFacile));
    for (auto _ : etat) {
        rendu.FormPaint(partie.jeu);
        benchmark::DoNotOptimize(rendu.Surface().constBits());
    }
}

void BM_RepeintComplet(benchmark::State& etat) {
    Partie partie(true, static_cast<int>(etat.range(1)));
    PreparerComplet(partie.jeu);
    Rendu rendu(static_cast<qreal>(etat.range(0)));
    rendu.DefinirJeuFacile(partie.hote.EstCoche(Commande::JeuFacile));
    for (auto _ : etat) {
        rendu.FormPaint(partie.jeu);
        benchmark::DoNotOptimize(rendu.Surface().constBits());
    }
}

// As after every move: the list is new each time the board is repainted.
void BM_RepeintCompletListeNeuve(benchmark::State& etat) {
    Partie partie(true);
    PreparerComplet(partie.jeu);
    const std::vector<Coup> listes[2] = {ListeDeCoups(partie.jeu, TailleListe, 0),
                                         ListeDeCoups(partie.jeu, TailleListe, 3)};
    Rendu rendu(static_cast<qreal>(etat.range(0)));
    rendu.DefinirJeuFacile(partie.hote.EstCoche(Commande::JeuFacile));
    int k = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        Modifier(partie.jeu).LstCoups = listes[k++ % 2];
        etat.ResumeTiming();
        rendu.FormPaint(partie.jeu);
        benchmark::DoNotOptimize(rendu.Surface().constBits());
    }
}

// One cell through the drawing side of Aff, the move list checked each time.
void BM_UneCase(benchmark::State& etat) {
    Partie partie(true);
    PreparerComplet(partie.jeu);
    Rendu rendu(static_cast<qreal>(etat.range(0)));
    rendu.DefinirJeuFacile(partie.hote.EstCoche(Commande::JeuFacile));
    for (auto _ : etat) {
        rendu.DessinerCase(partie.jeu, 7, 7);
        benchmark::DoNotOptimize(rendu.Surface().constBits());
    }
}

void ParEchelleEtNiveau(benchmark::internal::Benchmark* b) {
    for (int niveau : {NiveauPlein, NiveauTrous})
        for (int echelle : {1, 2}) b->Args({echelle, niveau});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_RepeintNu)->Apply(ParEchelleEtNiveau);
BENCHMARK(BM_RepeintComplet)->Apply(ParEchelleEtNiveau);
BENCHMARK(BM_RepeintCompletListeNeuve)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UneCase)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kwintel

int main(int argc, char** argv) {
    // The renderer uses QtGui images only, but Qt wants its application object
    // before any painting; no screen is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argcQt = 1;
    char nom[] = "kwintel_bench";
    char* argvQt[] = {nom, nullptr};
    QGuiApplication application(argcQt, argvQt);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
