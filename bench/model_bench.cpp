// The models on the full 24 x 5 grid: AQUION with ten aqueous species, GASES
// with two and eight gases, SOLIDS with a mineral of three phases, REAC for a
// reaction of ten aqueous species, two gases and two minerals, and the four
// together as one reaction. The water grid and the mineral are set in the
// tables directly; the ions and gases are those of the basic test fixture.
// The results file is a sink that formats every line and then drops it (or,
// for the *_ToString cases, keeps it in a string).
//
// Below them, the pieces of the record layer the models spend their time in,
// and a whole run in memory (no process start, no disk) for comparison with
// bench/process_bench.sh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "console/program.hpp"
#include "console/reports/aqueous_model.hpp"
#include "console/reports/data_echo.hpp"
#include "console/reports/gas_model.hpp"
#include "console/reports/mineral_model.hpp"
#include "console/reports/reaction_properties.hpp"
#include "console/startup.hpp"
#include "console/tables.hpp"
#include "records/channels.hpp"
#include "records/fields.hpp"
#include "records/layout.hpp"
#include "records/records.hpp"

namespace qelt {
namespace {

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class DropSink : public LineSink {
protected:
    void drain(const std::string&) override {}
};

// The console and the results file of the benchmarks.
DropSink g_console;
DropSink g_results;
std::string g_results_text;
StringSink g_results_string(g_results_text);

void bind_results(LineSink& sink) {
    bind_output(6, &sink);
    FileUnits.unit(kResultsFile) = 6;
}

// A water grid of 24 temperatures (0 to 575 C) and 5 pressures, with smooth
// values of the right size; the values do not matter for the timing, only
// that they are ordinary finite numbers.
void set_full_grid() {
    GridSelection.NT = kMaxTemperatures;
    GridSelection.NP = kMaxPressures;
    const double pressures[kMaxPressures] = {1, 500, 1000, 2000, 5000};
    for (int it = 1; it <= kMaxTemperatures; ++it) {
        const double t = 25.0 * (it - 1);
        PTGrid.t_C(it) = t;
        PTGrid.T(it) = t + double(273.15f);
        for (int ip = 1; ip <= kMaxPressures; ++ip) {
            const double p = ip == 1 ? std::max(1.0, std::exp((t - 100) / 60.0)) : pressures[ip - 1];
            PTGrid.P(it, ip) = p;
            FreeEnergies.G_w(it, ip) = -56290 - 17 * t + 0.4 * p;
            WaterBorn.DIEL(it, ip) = 88 * std::exp(-0.0045 * t) * (1 + p / 40000);
            WaterBorn.Q(it, ip) = 5e-7 * (1 + t / 100);
            WaterBorn.X(it, ip) = -3e-7 * (1 + t / 150);
            WaterBorn.Y(it, ip) = -5.8e-5 * (1 + t / 200);
            WaterBorn.g(it, ip) = t > 100 ? -1e-6 * (t - 100) * (t - 100) : 0;
            WaterBorn.dgdT(it, ip) = t > 100 ? -2e-6 * (t - 100) : 0;
            WaterBorn.dgdP(it, ip) = t > 100 ? 1e-8 * (t - 100) : 0;
            WaterBorn.d2gdT2(it, ip) = t > 100 ? -2e-6 : 0;
        }
    }
    for (int ip = 1; ip <= kMaxPressures; ++ip) GridSelection.pressures(ip) = int16_t(ip);
    for (int it = 1; it <= kMaxTemperatures; ++it) GridSelection.temperatures(it) = int16_t(it);
    GridSelection.NPS = kMaxPressures;
    GridSelection.NTS = kMaxTemperatures;
}

// A mineral with two transitions, set field by field (unscaled coefficients,
// volumes in cal/(mol bar)).
void set_mineral() {
    MineralRecordTable& r = MineralRecord;
    r = {};
    r.Gref = -204646;
    r.Href = -217650;
    r.Sref = 9.88;
    r.V1 = 22.688 * double(0.0239f);
    for (int phase = 1; phase <= 3; ++phase) {
        r.k(phase, 1) = 11.22 + phase;
        r.k(phase, 2) = 8.2e-3;
        r.k(phase, 3) = -2.7e5;
    }
    r.Ttr1 = 848;
    r.Htr1 = 290;
    r.V2 = 23.06 * double(0.0239f);
    r.s1 = 38.5;
    r.Ttr2 = 1140;
    r.Htr2 = 340;
    r.V3 = 23.5 * double(0.0239f);
    r.s2 = 60;
}

// The tables of the benchmarks: the fixture's ions and gases, the full grid,
// the reaction of ten aqueous species (water last), two gases, two minerals.
void set_tables() {
    static bool done = false;
    if (done) return;
    done = true;
    reset_tables();
    unbind_all_channels();
    bind_output(5, &g_console);
    FileUnits.unit(kConsole) = 5;
    bind_results(g_results);
    const std::string fixture = std::string(QELT_SOURCE_DIR) + "/tests/fixtures/basic/";
    MemorySource ions("NION.DAT", read_text(fixture + "NION.DAT"));
    MemorySource gases("NGAS.DAT", read_text(fixture + "NGAS.DAT"));
    bind_input(10, &ions);
    bind_input(kGasChannel, &gases);
    FileUnits.unit(kIonFile) = 10;
    set_start_values();
    load_ions();
    load_gases();
    unbind_all_channels();
    bind_output(5, &g_console);
    bind_results(g_results);
    set_full_grid();
    set_mineral();

    ReactionSpeciesTable& r = ReactionSpecies;
    const int16_t species[kMaxReactionAqueous] = {1, 3, 4, 5, 6, 11, 12, 13, 14, 40};
    r.NAQ = kMaxReactionAqueous;
    for (int k = 1; k <= r.NAQ; ++k) {
        r.aq_index(k) = species[k - 1];
        r.aq_coef(k) = k % 2 ? 1.0 : -1.0;
        r.aq_activity(k) = 0.01 * k;
    }
    r.water_coef = -1;
    r.water_activity = 1;
    r.NGAS = 2;
    for (int g = 1; g <= kMaxReactionGases; ++g) {
        r.gas_index(g) = int16_t((g - 1) % 4 + 1);
        r.gas_coef(g) = 1;
        r.gas_fraction(g) = 0.1;
    }
    r.NMIN = 2;
    for (int m = 1; m <= r.NMIN; ++m) {
        r.min_coef(m) = -1;
        r.min_activity(m) = 1;
        SpeciesNames.mineral(m) = Name::of(m == 1 ? "quartz" : "cristoba");
    }
    SOLIDS(1);
    SOLIDS(2);
    AQUION();
    GASES();
}

void BM_AQUION(benchmark::State& state) {
    set_tables();
    for (auto _ : state) AQUION();
    state.SetItemsProcessed(state.iterations() * kMaxTemperatures * kMaxPressures * (kMaxReactionAqueous - 1));
}
BENCHMARK(BM_AQUION)->Unit(benchmark::kMicrosecond);

void BM_AQUION_ToString(benchmark::State& state) {
    set_tables();
    bind_results(g_results_string);
    for (auto _ : state) {
        AQUION();
        g_results_string.flush();
        g_results_text.clear();
    }
    bind_results(g_results);
}
BENCHMARK(BM_AQUION_ToString)->Unit(benchmark::kMicrosecond);

void BM_GASES(benchmark::State& state) {
    set_tables();
    const int16_t saved = ReactionSpecies.NGAS;
    ReactionSpecies.NGAS = int16_t(state.range(0));
    for (auto _ : state) GASES();
    ReactionSpecies.NGAS = saved;
}
BENCHMARK(BM_GASES)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_SOLIDS(benchmark::State& state) {
    set_tables();
    for (auto _ : state) SOLIDS(1);
}
BENCHMARK(BM_SOLIDS)->Unit(benchmark::kMicrosecond);

void BM_REAC(benchmark::State& state) {
    set_tables();
    Vec<double, kMaxTemperatures> log_k{};
    for (auto _ : state) {
        REAC(log_k);
        benchmark::DoNotOptimize(log_k);
    }
}
BENCHMARK(BM_REAC)->Unit(benchmark::kMicrosecond);

// One reaction as the dialogue computes it once its groups are confirmed.
void BM_WholeReaction(benchmark::State& state) {
    set_tables();
    Vec<double, kMaxTemperatures> log_k{};
    for (auto _ : state) {
        WRITIO();
        AQUION();
        WRITGA();
        GASES();
        SOLIDS(1);
        SOLIDS(2);
        REAC(log_k);
    }
}
BENCHMARK(BM_WholeReaction)->Unit(benchmark::kMicrosecond);

// The record layer.

const Layout kSpeciesLine("(1X,A8,2X,F12.0,4X,F12.0,4X,F12.2,4X,F12.3,6X,F12.3)");
const Layout kReactionRow("(1X,F5.0,2X,F9.4,2X,2(E12.5,2X,F8.3,2X))");
const Layout kWaterRecord("(F8.3,F5.0,1X,E11.4,8(E11.3))");

void BM_WriteSpeciesLine(benchmark::State& state) {
    DropSink sink;
    const Name name = Name::of("Ca+2");
    for (auto _ : state) write_record(sink, kSpeciesLine, {name, -132120.5, -129800.25, -13.5, 12.125, -18.0625});
}
BENCHMARK(BM_WriteSpeciesLine);

void BM_WriteReactionRow(benchmark::State& state) {
    DropSink sink;
    for (auto _ : state) write_record(sink, kReactionRow, {150.0, 4.7575, -12345.678, 3.25, -11000.5, 2.5});
}
BENCHMARK(BM_WriteReactionRow);

// What a layout would cost if it were parsed at each write.
void BM_ParseLayout(benchmark::State& state) {
    for (auto _ : state) {
        Layout layout("(1X,A8,2X,F12.0,4X,F12.0,4X,F12.2,4X,F12.3,6X,F12.3)");
        benchmark::DoNotOptimize(layout);
    }
}
BENCHMARK(BM_ParseLayout);

void BM_ReadWaterRecord(benchmark::State& state) {
    const std::string line =
        "  85.838 300.     -63050.      19.66  2.450E-05 -7.800E-06 -4.000E-04 -1.010E-01 -1.900E-03  6.100E-05 "
        "-2.900E-05";
    double v[11];
    for (auto _ : state) {
        read_stored_line(line, kWaterRecord, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]},
                         "bench");
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_ReadWaterRecord);

void BM_PutExponent(benchmark::State& state) {
    std::string line;
    for (auto _ : state) {
        line.clear();
        put_exponent(line, 12, 5, -12345.678);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_PutExponent);

void BM_PutFixed(benchmark::State& state) {
    std::string line;
    for (auto _ : state) {
        line.clear();
        put_fixed(line, 12, 3, -12345.678);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_PutFixed);

// The closest form, as KLOG.DAT is written.
void BM_PutClosest(benchmark::State& state) {
    std::string line;
    for (auto _ : state) {
        line.clear();
        put_closest(line, 8, 3, -3.0642);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_PutClosest);

// Whole runs in memory, on the files of data/: no process start and no disk,
// the rest as bench/process_bench.sh runs them.
std::map<std::string, std::string> data_files() {
    std::map<std::string, std::string> files;
    for (const char* f : {"NION.DAT", "NWATER.DAT", "NGAS.DAT", "NMINERAL.DAT", "VORNADEX.DAT"})
        files[f] = read_text(std::string(QELT_SOURCE_DIR) + "/data/" + f);
    return files;
}

// expected_status: 0, or 1 for a run that ends at the end of its answers.
void run_in_memory(benchmark::State& state, const std::string& answers, int expected_status = 0) {
    const auto files = data_files();
    for (auto _ : state) {
        MemoryFileSystem fs;
        fs.files = files;
        std::istringstream in(answers);
        std::ostringstream out, err;
        const int status = run_qelt(in, out, err, fs);
        if (status != expected_status) {
            state.SkipWithError(("the run ended with status " + std::to_string(status) + ": " + err.str()).c_str());
            break;
        }
    }
}

// Start-up: files read, the first question asked, then the end of input.
void BM_InMemory_StartUp(benchmark::State& state) { run_in_memory(state, "", 1); }
BENCHMARK(BM_InMemory_StartUp)->Unit(benchmark::kMicrosecond);

// The answers that choose the whole grid of data/NWATER.DAT.
std::string whole_grid_answers() {
    const std::string water = data_files().at("NWATER.DAT");
    MemorySource file("NWATER.DAT", water);
    std::string_view line;
    for (int k = 0; k < 3; ++k) file.next(line);
    int16_t nt = 0, np = 0;
    read_stored_line(line, Layout("(2I5)"), {nt, np}, "NWATER.DAT line 3");
    std::string answers = "n\n";
    for (int p = 1; p <= np; ++p) answers += std::to_string(p) + " ";
    answers += "/\n";
    for (int t = 1; t <= nt; ++t) answers += std::to_string(t) + " ";
    return answers + "/\ny\n";
}

// The database mode: all minerals, on the default grid and on the whole grid.
void BM_InMemory_DatabaseAllMinerals_DefaultGrid(benchmark::State& state) {
    run_in_memory(state, "n\ny\ny\ny\n2\n3\nn\n");
}
BENCHMARK(BM_InMemory_DatabaseAllMinerals_DefaultGrid)->Unit(benchmark::kMillisecond);

void BM_InMemory_DatabaseAllMinerals_WholeGrid(benchmark::State& state) {
    run_in_memory(state, "n\n" + whole_grid_answers() + "y\ny\n2\n3\nn\n");
}
BENCHMARK(BM_InMemory_DatabaseAllMinerals_WholeGrid)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qelt

BENCHMARK_MAIN();
