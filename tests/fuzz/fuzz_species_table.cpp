// A user's species table (OBIGT's CSV format or the catalogue's species.csv,
// as `qelt-calc --add FILE` reads it) on random file text: read, added to a
// small catalogue cut from the shipped one, then every species it added
// resolved and computed, alone and in a reaction with water, at a few points
// of the water equations (one beyond the critical point, one above
// 1000 degC). Refusals are FormatError and CalcError; anything else thrown,
// and any row that breaks the rows' rules (calc_support.hpp), is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/catalogue_files.hpp"
#include "formats/csv_text.hpp"
#include "formats/species_table.hpp"
#include "tests/fuzz/calc_support.hpp"

namespace qelt::fuzz {
namespace {

constexpr const char* kFile = "user.csv";
constexpr size_t kMostSpecies = 12;

const calc::CalcRequest& points() {
    static const calc::CalcRequest request = [] {
        calc::CalcRequest r;
        r.temperatures = calc::parse_temperatures("0,25,150,400,1100");
        r.pressures = calc::parse_pressures("psat,500");
        return r;
    }();
    return request;
}

void compute(const calc::LoadedCatalogue& loaded, const std::string& name) {
    const calc::ReadFile no_files = memory_files({});
    calc::CalcRequest alone = points();
    alone.species = {name};
    calc::CalcRequest reaction = points();
    reaction.equations = {{name + " + H2O = " + name + " + H2O", ""}};
    for (const calc::CalcRequest* r : {&alone, &reaction}) {
        try {
            check_rows(calc::prepare_calculation(*r, loaded, no_files));
        } catch (const calc::CalcError&) {
        }
    }
}

void run(const std::string& input) {
    std::vector<formats::Species> rows;
    try {
        rows = formats::read_any_species_table(input, kFile);
    } catch (const formats::FormatError&) {
        return;
    }
    calc::LoadedCatalogue loaded = small_catalogue();
    try {
        loaded.notes = formats::add_species_file(loaded.catalogue, input, kFile);
    } catch (const formats::FormatError&) {
        return;
    }
    for (size_t i = 0; i < rows.size() && i < kMostSpecies; ++i) {
        const formats::Species& s = rows[i];
        compute(loaded, s.name + "(" + formats::state_suffix(s) + ")");
        if (!s.abbrv.empty()) compute(loaded, s.abbrv);
    }
}

}  // namespace
}  // namespace qelt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qelt::fuzz::run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
