// SPDX-License-Identifier: GPL-3.0-or-later
// The level analyzer's speed: robot games a second on one core, and a small
// analysis on one and on two threads, whose real-time ratio shows how well the
// games spread over cores.
#include "Analyse.h"

#include <benchmark/benchmark.h>

using namespace kwintel;

namespace {

// Whole robot games of one level, each on a new seed, as the analyzer plays them.
void BM_PartieRobot(benchmark::State& state) {
    const int niveau = static_cast<int>(state.range(0));
    int indice = 0;
    int64_t coups = 0;
    for (auto _ : state) {
        const ResultatPartie r = JouerPartie(niveau, GrainePartie(1, niveau, indice++), 2000);
        coups += r.Coups;
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["coups/s"] =
        benchmark::Counter(static_cast<double>(coups), benchmark::Counter::kIsRate);
}
// A short level, a middling one and a long one.
BENCHMARK(BM_PartieRobot)->Arg(2)->Arg(12)->Arg(26)->Unit(benchmark::kMillisecond);

void BM_Analyse(benchmark::State& state) {
    OptionsAnalyse options;
    options.Niveaux = {2, 5, 9, 12, 14, 18};
    options.Parties = 10;
    options.Taches = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Analyser(options));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(options.Niveaux.size()) *
                            options.Parties);
}
BENCHMARK(BM_Analyse)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
