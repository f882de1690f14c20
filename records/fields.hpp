// One field of a record: numbers and texts to and from their columns.
#pragma once

#include <string>
#include <string_view>

namespace qelt {

// Output. Each appends exactly w columns to line; a value that does not fit,
// or is not a finite number, fills them with asterisks.
void put_integer(std::string& line, int w, long value);                // Iw
void put_fixed(std::string& line, int w, int d, double value);         // Fw.d
void put_exponent(std::string& line, int w, int d, double value);      // Ew.d
void put_text(std::string& line, int w, std::string_view text);        // Aw: cut, or right-justified

// Fw.d written without its decimal point, with the last d digits implied
// (-10.000 in F6.3 as "-10000"), when the usual form does not fit; asterisks
// only when neither does.
void put_fixed_or_implied(std::string& line, int w, int d, double value);

// The text of at most w columns that get_real(text, d) reads back closest to
// value: the fewest digits that give the value back exactly, else as many as
// fit. Fixed form first, then exponent form, then implied decimals. For data
// files written to be read again, where the usual form would lose digits.
void put_closest(std::string& line, int w, int d, double value);

// Input. Blanks are ignored and an all-blank field is zero; false when the
// field does not hold a number of the kind asked for.
bool get_integer(std::string_view field, long& value);
// A real in an Fw.d or Ew.d field: a field without a decimal point has its last
// d digits read as decimals; an exponent may follow as E, D, or a bare sign.
bool get_real(std::string_view field, int d, double& value);

}  // namespace qelt
