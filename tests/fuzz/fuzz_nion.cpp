// NION.DAT: the ion loader of start-up on random file text, then the
// aqueous model, its echo and the reaction table for every species slot on
// the fixture's water grid; then a whole session with this file in place of
// the basic fixture's.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/startup.hpp"
#include "console/tables.hpp"
#include "records/errors.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace qelt::fuzz {
namespace {

void models(const std::string& input) {
    reset_tables();
    MemoryRun channels("");
    channels.bind_file("NION.DAT", input);
    load_fixture_grid();
    try {
        load_ions();
    } catch (const RunError&) {
        return;
    } catch (const RunStop&) {
        return;
    }
    // All forty slots, ten at a time, water last.
    for (int16_t first = 1; first <= kMaxIons; first = int16_t(first + 10)) {
        int16_t species[10];
        for (int k = 0; k < 10; ++k) species[k] = int16_t(first + k);
        compute_reaction(species, {}, false);
    }
}

void run(const std::string& input) {
    models(input);
    Choices choose(input);
    run_fixture_session("NION.DAT", input, choose);
}

}  // namespace
}  // namespace qelt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qelt::fuzz::run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
