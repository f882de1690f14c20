// A database as PFLOTRAN's (formats/pflotran_file.hpp): the LLNL layout's
// entries (formats/llnl_entries.hpp) with O2(g) as the redox species, as
// PFLOTRAN's LLNL-derived files have it, on the database's temperatures: the
// strict basis as primary species, the other aqueous species as secondary
// species, the gases and the minerals, each with its dissociation reaction
// from primary and secondary species, its log K at every temperature point
// and its a0, charge, weight or molar volume.
#pragma once

#include <string>
#include <vector>

#include "formats/database.hpp"
#include "formats/pflotran_file.hpp"

namespace qelt::formats::pflotran {

File pflotran_file(const formats::Database& database, std::vector<std::string>& notes);
std::string write_pflotran_database(const formats::Database& database, std::vector<std::string>& notes);

}  // namespace qelt::formats::pflotran
