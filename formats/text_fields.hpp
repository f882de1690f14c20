// The fields of a line of the LLNL-layout text files (EQ3/6's data0 files,
// GWB's datasets): the line without its blanks at either end, its words
// between blanks, and a word as a number.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qelt::formats::text {

// The lines of a text, without their line ends (an LF, and a CR before it);
// a text that ends in a line end has no empty last line.
std::vector<std::string_view> lines(std::string_view text);

// Without the blanks, tabs and CRs at either end.
std::string trim(std::string_view s);

// The words between runs of white space.
std::vector<std::string> tokens(std::string_view s);

// The finite number the whole text (blanks at either end aside) writes, in
// any form strtod reads ("12", "-0.5", "1.5e+3"); nothing for anything else.
std::optional<double> number(std::string_view text);

}  // namespace qelt::formats::text
