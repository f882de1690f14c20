// NMINERAL.DAT: the mineral file on random text, as the searches walk it:
// the header, then entry after entry (names read, entries passed over or read
// with README), each entry read checked and, when it can be computed, taken
// through the mineral model and the reaction table on the fixture's grid;
// then a whole session with this file in place of the basic fixture's.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/reports/mineral_reader.hpp"
#include "console/tables.hpp"
#include "records/errors.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace qelt::fuzz {
namespace {

void walk(const std::string& input, Choices& choose) {
    reset_tables();
    MemoryRun channels("");
    channels.bind_file("NMINERAL.DAT", input);
    load_fixture_grid();
    try {
        // Twice over, as a search that wraps around does.
        for (int pass = 0; pass < 2; ++pass) {
            rewind_mineral_file();
            skip_mineral_header();
            Name name;
            while (read_mineral_name(name)) {
                if (choose.below(4) == 0) {
                    if (!skip_mineral_entry()) break;
                    continue;
                }
                README(name);
                if (mineral_record_problem(name).empty()) compute_reaction({}, {}, true);
            }
        }
    } catch (const RunError&) {
    }
}

void run(const std::string& input) {
    Choices choose(input);
    walk(input, choose);
    run_fixture_session("NMINERAL.DAT", input, choose);
}

}  // namespace
}  // namespace qelt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qelt::fuzz::run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
