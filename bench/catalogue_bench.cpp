// The species catalogue of data/catalogue/: read once from its three files
// (about 3,000 species), read from texts already in memory, one lookup, and
// a user's file of 80,000 or 800,000 rows added to it (the catalogue's own
// rows under new names, over and over: every formula shared by many rows).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "formats/catalogue_files.hpp"

namespace {

const std::string kFolder = std::string(QELT_SOURCE_DIR) + "/data/catalogue";

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void CatalogueReadFolder(benchmark::State& state) {
    for (auto _ : state) {
        qelt::formats::Catalogue c = qelt::formats::read_catalogue_folder(kFolder);
        benchmark::DoNotOptimize(c.species().data());
    }
}
BENCHMARK(CatalogueReadFolder)->Unit(benchmark::kMillisecond);

void CatalogueReadTexts(benchmark::State& state) {
    const std::string species = read_text(kFolder + "/species.csv");
    const std::string references = read_text(kFolder + "/references.csv");
    const std::string elements = read_text(kFolder + "/elements.csv");
    for (auto _ : state) {
        qelt::formats::Catalogue c = qelt::formats::read_catalogue(species, references, elements, "");
        benchmark::DoNotOptimize(c.species().data());
    }
}
BENCHMARK(CatalogueReadTexts)->Unit(benchmark::kMillisecond);

void CatalogueFind(benchmark::State& state) {
    const qelt::formats::Catalogue c = qelt::formats::read_catalogue_folder(kFolder);
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.find("calcite").species);
        benchmark::DoNotOptimize(c.find("HCO3-").species);
    }
}
BENCHMARK(CatalogueFind);

// The catalogue's rows renamed name_1, name_2, ... up to so many rows.
std::string added_rows(const std::string& species, size_t rows) {
    const size_t first_end = species.find('\n');
    std::string out = species.substr(0, first_end + 1);
    std::vector<std::string_view> lines;
    for (size_t at = first_end + 1; at < species.size();) {
        const size_t end = species.find('\n', at);
        const size_t stop = end == std::string::npos ? species.size() : end;
        if (stop > at) lines.emplace_back(species.data() + at, stop - at);
        at = stop + 1;
    }
    for (size_t k = 0; k < rows; ++k) {
        const std::string_view line = lines[k % lines.size()];
        const size_t comma = line.find(',');
        out.append(line.substr(0, comma)).append("_").append(std::to_string(k / lines.size() + 1));
        out.append(line.substr(comma)).append("\n");
    }
    return out;
}

void CatalogueAddRows(benchmark::State& state) {
    const std::string species = read_text(kFolder + "/species.csv");
    const std::string references = read_text(kFolder + "/references.csv");
    const std::string elements = read_text(kFolder + "/elements.csv");
    const std::string added = added_rows(species, size_t(state.range(0)));
    for (auto _ : state) {
        qelt::formats::Catalogue c = qelt::formats::read_catalogue(species, references, elements, "");
        qelt::formats::add_species_file(c, added, "added.csv");
        benchmark::DoNotOptimize(c.species().data());
        state.PauseTiming();  // freeing it is not part of the load
        c = qelt::formats::Catalogue();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(CatalogueAddRows)->Arg(80000)->Arg(800000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
