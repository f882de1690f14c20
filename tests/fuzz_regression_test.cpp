// What the fuzzing harnesses of tests/fuzz found, each input reproduced as it
// was found (or cut down to what shows the fault).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "formats/csv_text.hpp"
#include "formats/pflotran_file.hpp"
#include "records/records.hpp"

namespace qelt {
namespace {

// fuzz_record_layout: "(10I5)" read from the kept line "    1" with more
// variables than one pass of the layout holds. The reversion starts a second
// line, which for a kept line is blank and has no characters at all; padding
// the first field of it copied from a null pointer (undefined behaviour, seen
// by UBSan).
TEST(FuzzRegression, KeptLineReadPastItsEndGivesBlanks) {
    int16_t v[12];
    for (int16_t& x : v) x = -1;
    read_stored_line("    1", Layout("(10I5)"),
                     {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]}, "the kept line");
    EXPECT_EQ(v[0], 1);
    for (int k = 1; k < 12; ++k) EXPECT_EQ(v[k], 0) << "value " << k + 1;

    // The same for a text field and a real field on the blank line.
    Text<4> name = Text<4>::of("xxxx");
    double real = -1;
    read_stored_line("", Layout("(A4,/,F6.2)"), {name, real}, "the kept line");
    EXPECT_EQ(std::string(name.view()), "    ");
    EXPECT_EQ(real, 0.0);
}

// fuzz_pflotran: a reaction whose count of species is 2.3e116 was turned into
// an int (undefined behaviour, seen by UBSan); a count of more pairs than the
// line holds, or of more temperature points than it lists, is now a fault.
TEST(FuzzRegression, PflotranCountsBeyondTheLineAreFaults) {
    for (const char* text : {"'temperature points' 1 25.\n'A' 3.0 1.0 1.0\n'null' 0 0 0\n"
                             "'AB' 233333333333333333333333333333333333333333333333333333333333333333333333333333333333333"
                             "33333333333333333333333333333333 1.0 'A' 0. 3.0 0.0 1.0\n",
                             "'temperature points' 1000000000 25.\n"}) {
        EXPECT_THROW(formats::pflotran::read(text, "fuzz"), formats::FormatError) << text;
    }
}

}  // namespace
}  // namespace qelt
