// The kernels alone, one species at one point: the aqueous species from a
// given solvent state, the gas, a mineral past its transition, and a reaction
// sum of six terms.
#include <benchmark/benchmark.h>

#include "physics/gas.hpp"
#include "physics/hkf.hpp"
#include "physics/mineral.hpp"
#include "reaction/reaction_sum.hpp"

namespace qelt::physics {
namespace {

// Na+ (Shock and Helgeson 1988) in water at 300 C and 500 bar (about the
// values of the water equations there).
void BM_HkfState_OneSpeciesOnePoint(benchmark::State& state) {
    const HkfParams sodium{-62591, -57433, 13.96, 0.1839, -228.5, 3.256, -27260, 18.18, -29810, 33060, 0.97, 1};
    const water::SolventProps w{23.0, 1.1e-5, -3.3e-6, -3.5e-4, -0.03, -4.0e-4, 2.0e-6, -5.0e-6};
    double T = 573.15, P = 500;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        benchmark::DoNotOptimize(P);
        StandardState s = hkf_state(sodium, T, P, w);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_HkfState_OneSpeciesOnePoint);

void BM_GasState_OnePoint(benchmark::State& state) {
    const MaierKelleyGas co2{-94254, -94051, 51.085, 10.57, 2.10e-3, -2.06e5};
    double T = 573.15;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        StandardState s = gas_state(co2, T);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_GasState_OnePoint);

// Quartz (Helgeson et al. 1978) in its beta phase, above the alpha-beta line in pressure.
void BM_MineralState_QuartzAboveItsLine(benchmark::State& state) {
    const MineralParams quartz{-204646,
                               -217650,
                               9.88,
                               {{{{11.22, 8.20e-3, -2.70e5, 0, 0, 0, 0}}, 22.688 * kCalBarPerCm3},
                                {{{14.41, 1.94e-3, 0, 0, 0, 0, 0}}, 23.06 * kCalBarPerCm3}},
                               {{848, 290, 38.46}}};
    double T = 900, P = 3000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        benchmark::DoNotOptimize(P);
        MineralPoint p = mineral_state(quartz, T, P);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_MineralState_QuartzAboveItsLine);

void BM_ReactionAt_SixTerms(benchmark::State& state) {
    const reaction::Term terms[] = {{1, -37595, 1e-3}, {-1, -56000, 1},     {2, -62591, 0.1},
                                    {-1, -94254, 0.5}, {1, -204646, 1}, {-2, -31379, 0.1}};
    double T = 573.15;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        reaction::Point p = reaction::reaction_at(terms, T);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_ReactionAt_SixTerms);

}  // namespace
}  // namespace qelt::physics
