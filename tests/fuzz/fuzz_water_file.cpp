// A water file of the console's layout (as `qelt-calc --water FILE` reads
// it) on random file text: its points, every record and those that a few -T
// and -P lists select, then water, an ion and a reaction of ions and a
// mineral computed on them and every row checked against the rows' rules
// (calc_support.hpp). Refusals are CalcError; anything else thrown is a
// finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/calc_support.hpp"

namespace qelt::fuzz {
namespace {

constexpr const char* kFile = "water.dat";

void run(const std::string& input) {
    const calc::ReadFile files = memory_files({{kFile, input}});
    calc::CalcRequest base;
    base.water = kFile;
    base.equations = {{"calcite + H+ = Ca+2 + HCO3-", ""}, {"H2O = H+ + OH-", ""}};
    calc::CalcRequest selected = base;
    selected.temperatures = calc::parse_temperatures("25,100,300");
    selected.pressures = calc::parse_pressures("psat");
    selected.temperatures_given = selected.pressures_given = true;
    calc::CalcRequest species = base;
    species.equations.clear();
    species.species = {"H2O", "Na+", "quartz"};
    for (const calc::CalcRequest* r : {&base, &selected, &species}) {
        try {
            check_rows(calc::prepare_calculation(*r, small_catalogue(), files));
        } catch (const calc::CalcError&) {
        }
    }
}

}  // namespace
}  // namespace qelt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qelt::fuzz::run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
