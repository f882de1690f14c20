// The calculator's library called directly, as the Python module calls it:
// a request prepared from the catalogue loaded once (the species resolved,
// modelled and balanced, water at every point), then every row computed and
// kept. One reaction at 10,000 points and at one point; bench/python_bench.py
// times the same through the module. Below them, one species of each model
// at one point, the water there computed before: what a model costs a point.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calculation/calculation_request.hpp"
#include "calculation/water_grid.hpp"

namespace {

using namespace qelt::calc;
namespace formats = qelt::formats;

const LoadedCatalogue& catalogue() {
    static const LoadedCatalogue c =
        load_catalogue(std::string(QELT_SOURCE_DIR) + "/data/catalogue", {}, read_file_text);
    return c;
}

// quartz = SiO2(aq) at n temperatures from 0 to 1000 degC, at 1 kbar.
CalcRequest request(int n) {
    CalcRequest r;
    r.equations = {{"quartz = SiO2(aq)", ""}};
    for (int i = 0; i < n; ++i) {
        const double t = n == 1 ? 25 : 1000.0 * i / (n - 1);
        r.temperatures.push_back({t, t + 273.15});
    }
    r.pressures = {{false, 1000}};
    return r;
}

void run(benchmark::State& state, int n) {
    const CalcRequest r = request(n);
    const LoadedCatalogue& c = catalogue();
    for (auto _ : state) {
        const PreparedCalculation p = prepare_calculation(r, c, read_file_text);
        std::vector<ResultRow> rows;
        rows.reserve(p.points.size());
        compute_rows(p, [&](const ResultRow& row) { rows.push_back(row); });
        benchmark::DoNotOptimize(rows.data());
    }
}

void CalcLibrary10000Points(benchmark::State& state) { run(state, 10000); }
BENCHMARK(CalcLibrary10000Points)->Unit(benchmark::kMillisecond);

void CalcLibraryOnePoint(benchmark::State& state) { run(state, 1); }
BENCHMARK(CalcLibraryOnePoint)->Unit(benchmark::kMicrosecond);

// One species at 400 degC and 2 kbar, by the model its name has under sets.
void species_model(benchmark::State& state, const char* name, formats::ModelSets sets) {
    static std::map<std::pair<std::string, int>, LoadedCatalogue> loaded;
    const auto key = std::make_pair(std::string(name), int(sets.minerals) * 2 + int(sets.nonelectrolytes));
    auto it = loaded.find(key);
    if (it == loaded.end())
        it = loaded.emplace(key, load_catalogue(std::string(QELT_SOURCE_DIR) + "/data/catalogue", {}, read_file_text, sets))
                 .first;
    CalcRequest r;
    r.species = {name};
    r.temperatures = parse_temperatures("400");
    r.pressures = parse_pressures("2kbar");
    r.sets = sets;
    const PreparedCalculation p = prepare_calculation(r, it->second, read_file_text);
    const PointWater& w = *p.points[0].water;
    const SpeciesModel& m = p.species[0].model;
    for (auto _ : state) {
        SpeciesPoint x = species_at(m, 673.15, 2000, &w, p.born);
        benchmark::DoNotOptimize(x);
    }
}

constexpr formats::ModelSets kHkf78{formats::MineralData::Hkf78, formats::Nonelectrolytes::Hkf};
constexpr formats::ModelSets kBerman{formats::MineralData::Berman, formats::Nonelectrolytes::Hkf};
constexpr formats::ModelSets kAd{formats::MineralData::Berman, formats::Nonelectrolytes::Ad};

void SpeciesHkfCO2aq(benchmark::State& s) { species_model(s, "CO2(aq)", kHkf78); }
void SpeciesCglQuartz(benchmark::State& s) { species_model(s, "quartz", kHkf78); }
void SpeciesBermanQuartz(benchmark::State& s) { species_model(s, "quartz", kBerman); }
void SpeciesBermanKFeldspar(benchmark::State& s) { species_model(s, "K-feldspar", kBerman); }
void SpeciesAdCO2aq(benchmark::State& s) { species_model(s, "CO2(aq)", kAd); }
BENCHMARK(SpeciesHkfCO2aq)->Unit(benchmark::kNanosecond);
BENCHMARK(SpeciesCglQuartz)->Unit(benchmark::kNanosecond);
BENCHMARK(SpeciesBermanQuartz)->Unit(benchmark::kNanosecond);
BENCHMARK(SpeciesBermanKFeldspar)->Unit(benchmark::kNanosecond);
BENCHMARK(SpeciesAdCO2aq)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
