// The formats a database is written in, and the one place one is chosen: a
// new format is its writer in formats/ and one case here.
#pragma once

#include <string>
#include <vector>

#include "formats/database.hpp"

namespace qelt::dbgen {

enum class Format { Phreeqc, Data0, Gwb, Pflotran };

// The database's text in the format; what a format cannot hold as it is
// given is told in notes.
std::string write(const formats::Database& database, Format format, std::vector<std::string>& notes);

}  // namespace qelt::dbgen
