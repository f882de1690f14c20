// The formats a database is written in, and the one place one is chosen: a
// new format is its writer in formats/ and one case here.
#pragma once

#include <string>

#include "formats/database.hpp"

namespace qelt::dbgen {

enum class Format { Phreeqc };

// The database's text in the format.
std::string write(const formats::Database& database, Format format);

}  // namespace qelt::dbgen
