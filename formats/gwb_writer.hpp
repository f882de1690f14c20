// A database as a GWB thermo dataset (formats/gwb_file.hpp, format jan19):
// the LLNL layout's entries (formats/llnl_entries.hpp) with O2(aq) as the
// redox species of the basis, as GWB's LLNL datasets have it, on exactly 8
// temperatures. The basis species in H2O's place first, then by name; the
// other oxidation states as redox couples; each species and phase written
// from the basis species and redox couples with its 8 log K; the free
// electron from O2(g); the gases ideal (no critical data); no oxides.
#pragma once

#include <string>
#include <vector>

#include "formats/database.hpp"
#include "formats/gwb_file.hpp"

namespace qelt::formats::gwb {

File gwb_file(const formats::Database& database, std::vector<std::string>& notes);
std::string write_gwb_database(const formats::Database& database, std::vector<std::string>& notes);

// An element's name by its symbol ("Ca": "Calcium"); the symbol where it is not known.
std::string element_name(const std::string& symbol);

}  // namespace qelt::formats::gwb
