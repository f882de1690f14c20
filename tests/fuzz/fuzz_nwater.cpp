// NWATER.DAT: the water loader of start-up on random file text, the water
// echo, the grid dialogue reading the default grid lines, then a reaction of
// aqueous species, gases and a mineral of the basic fixture on the whole grid
// the file describes; then a whole session with this file in place of the
// basic fixture's.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/grid_dialogue.hpp"
#include "console/startup.hpp"
#include "console/tables.hpp"
#include "records/errors.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace qelt::fuzz {
namespace {

// The echo offered and taken (one pause per pressure), the default grid taken.
const char kAnswers[] = "y\n\n\n\n\n\ny\n";

void models(const std::string& input) {
    reset_tables();
    MemoryRun channels(kAnswers);
    channels.bind_file("NWATER.DAT", input);
    set_start_values();
    load_fixture_ions();
    load_fixture_gases();
    load_fixture_mineral("hematite");
    try {
        load_water();
        offer_water_echo();
        grid_dialogue();
    } catch (const RunError&) {
        return;
    } catch (const RunStop&) {
        return;
    }
    const int16_t species[] = {1, 2, 3, 5, 8, 11, 12, 13, 14, 40};
    const int16_t gases[] = {1, 4};
    compute_reaction(species, gases, true);
    select_whole_grid();
    compute_reaction(species, gases, true);
}

void run(const std::string& input) {
    models(input);
    Choices choose(input);
    run_fixture_session("NWATER.DAT", input, choose);
}

}  // namespace
}  // namespace qelt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qelt::fuzz::run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
