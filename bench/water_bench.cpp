// The water equations at one point: the stable phase at one (T, P) (a
// liquid, a supercritical fluid, a steam), the saturated liquid, and one
// aqueous species with its solvent computed on the fly.
#include <benchmark/benchmark.h>

#include "physics/hkf.hpp"
#include "water/saturation.hpp"
#include "water/water_properties.hpp"

namespace qelt::water {
namespace {

// T in K, P in bar.
void BM_WaterAt(benchmark::State& state, double T, double P) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        benchmark::DoNotOptimize(P);
        WaterPoint w = water_at(T, P);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK_CAPTURE(BM_WaterAt, Liquid_25C_1bar, 298.15, 1.0);
BENCHMARK_CAPTURE(BM_WaterAt, Liquid_300C_500bar, 573.15, 500.0);
BENCHMARK_CAPTURE(BM_WaterAt, Supercritical_500C_1kbar, 773.15, 1000.0);
BENCHMARK_CAPTURE(BM_WaterAt, Steam_200C_1bar, 473.15, 1.0);

void BM_SaturatedLiquid(benchmark::State& state, double T) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        WaterPoint w = saturated_liquid(T);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK_CAPTURE(BM_SaturatedLiquid, 100C, 373.15);
BENCHMARK_CAPTURE(BM_SaturatedLiquid, 300C, 573.15);
BENCHMARK_CAPTURE(BM_SaturatedLiquid, 370C, 643.15);

// Na+ (Shock and Helgeson 1988) at 300 C and 500 bar, the solvent computed
// there, with the Born reference values of the same water model.
void BM_HkfState_SolventOnTheFly(benchmark::State& state) {
    const physics::HkfParams sodium{-62591, -57433, 13.96, 0.1839, -228.5, 3.256, -27260, 18.18, -29810, 33060, 0.97, 1};
    const physics::HkfReference own = physics::reference_of(reference_solvent());
    double T = 573.15, P = 500;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        benchmark::DoNotOptimize(P);
        physics::StandardState s = physics::hkf_state(sodium, T, P, solvent_at(T, P), own);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_HkfState_SolventOnTheFly);

}  // namespace
}  // namespace qelt::water
