// The pflotran layout on random file text, read, written and read again
// (layout_round_trip.hpp).
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/pflotran_file.hpp"
#include "tests/fuzz/layout_round_trip.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace layout = qelt::formats::pflotran;
    qelt::fuzz::read_write_read(std::string(reinterpret_cast<const char*>(data), size), layout::read,
                                [](const layout::File& f) { return layout::write(f); });
    return 0;
}
