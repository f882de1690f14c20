// NGAS.DAT: the gas loader of start-up on random file text, then the gas
// model, its echo and the reaction table for every gas slot on the fixture's
// water grid; then a whole session with this file in place of the basic
// fixture's.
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
    channels.bind_file("NGAS.DAT", input);
    load_fixture_grid();
    try {
        load_gases();
    } catch (const RunError&) {
        return;
    } catch (const RunStop&) {
        return;
    }
    // A reaction holds eight gases: slots 1 to 8, then 3 to 10.
    const int16_t first[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const int16_t last[] = {3, 4, 5, 6, 7, 8, 9, 10};
    const int16_t water[] = {40};
    compute_reaction(water, first, false);
    compute_reaction({}, last, false);
}

void run(const std::string& input) {
    models(input);
    Choices choose(input);
    run_fixture_session("NGAS.DAT", input, choose);
}

}  // namespace
}  // namespace qelt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qelt::fuzz::run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
