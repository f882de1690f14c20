// What the harnesses of the LLNL-layout files (data0, GWB, PFLOTRAN) do on
// random file text: read it, and where it reads, write it and read that
// again. A file that does not read is a FormatError naming it; nothing else
// may be thrown, and nothing may crash or touch memory it does not own (the
// harnesses run under AddressSanitizer and UBSan). The byte-for-byte round
// trip of the files QELT writes is the unit tests' to hold: random text that
// reads is not always text the writer can give back.
#pragma once

#include <string>

#include "formats/csv_text.hpp"

namespace qelt::fuzz {

// read(text, file name) gives a File; write(File) gives its text.
template <class Read, class Write>
void read_write_read(const std::string& input, Read read, Write write) {
    try {
        const auto file = read(input, "fuzz");
        read(write(file), "fuzz written");
    } catch (const formats::FormatError&) {
    }
}

}  // namespace qelt::fuzz
