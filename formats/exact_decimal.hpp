// Numbers of the species tables read and written so that nothing is rounded
// more than once: a decimal text times a power of ten, or divided by 4.184
// (joules to thermochemical calories), becomes the double nearest the exact
// result; a double is written as the shortest text that reads back as it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qelt::formats {

// The double nearest (text x 10**power), rounded once from the decimal text:
// "1.839" with power -1 gives the double nearest 0.1839, not 1.839 * 0.1.
// The text is [sign] digits [. digits] [e|E [sign] digits], or [sign] . digits;
// anything else (blanks included), or a value beyond the doubles, gives nothing.
std::optional<double> exact_decimal(std::string_view text, int power = 0);

// The double nearest (text x 10**power / 4.184), the exact quotient rounded
// once: a value in joules as calories (1 cal = 4.184 J exactly).
std::optional<double> exact_decimal_joules_as_calories(std::string_view text, int power = 0);

// The shortest text that reads back (by exact_decimal or strtod) as exactly v:
// "-217650", "0.1839", "-2.726e-05", "1e+20". Finite values only.
std::string shortest_text(double v);

// v in fixed notation with the fewest decimals, from min_decimals up to
// max_decimals, that read back within 1e-9 of v (relative, absolute below
// 1): a coefficient of 0.0265 with min_decimals 3 is "0.0265", not "0.026".
std::string fixed_text(double v, int min_decimals, int max_decimals);

}  // namespace qelt::formats
