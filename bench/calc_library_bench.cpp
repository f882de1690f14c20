// The calculator's library called directly, as the Python module calls it:
// a request prepared from the catalogue loaded once (the species resolved,
// modelled and balanced, water at every point), then every row computed and
// kept. One reaction at 10,000 points and at one point; bench/python_bench.py
// times the same through the module.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calculation/calculation_request.hpp"

namespace {

using namespace qelt::calc;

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

}  // namespace

BENCHMARK_MAIN();
