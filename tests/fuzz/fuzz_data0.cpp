// The data0 layout on random file text, read, written and read again
// (layout_round_trip.hpp).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/data0_file.hpp"
#include "tests/fuzz/layout_round_trip.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace layout = qelt::formats::data0;
    qelt::fuzz::read_write_read(std::string(reinterpret_cast<const char*>(data), size), layout::read,
                                [](const layout::File& f) {
                                    std::vector<std::string> notes;
                                    return layout::write(f, notes);
                                });
    return 0;
}
