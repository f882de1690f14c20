// The species catalogue of data/catalogue/: read once from its three files
// (about 3,000 species), read from texts already in memory, and one lookup.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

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

}  // namespace

BENCHMARK_MAIN();
