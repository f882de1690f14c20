// Numbers read and written exactly: read with std::from_chars, written in
// the shortest form that reads back to the same double.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qelt::calc {

// The whole of text as a finite number, or nothing.
std::optional<double> read_number(std::string_view text);

// The shortest decimal form that reads back exactly ("25", "0.1", "1e-07").
std::string shortest(double value);

}  // namespace qelt::calc
