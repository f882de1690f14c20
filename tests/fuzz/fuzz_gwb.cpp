// The gwb layout on random file text: read, and where it reads, written
// and read again. A file that does not read is a FormatError naming it;
// nothing else may be thrown, and nothing may crash or touch memory it does
// not own (the harness runs under AddressSanitizer and UBSan). The byte-for-
// byte round trip of the files QELT writes is the unit tests' to hold:
// random text that reads is not always text the writer can give back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/csv_text.hpp"
#include "formats/gwb_file.hpp"

namespace qelt::fuzz {
namespace {

namespace layout = formats::gwb;

void run(const std::string& input) {
    try {
        const layout::File f = layout::read(input, "fuzz");
        const std::string written = layout::write(f);
        layout::read(written, "fuzz written");
    } catch (const formats::FormatError&) {
    }
}

}  // namespace
}  // namespace qelt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qelt::fuzz::run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
