// A database as EQ3/6's data0 file (formats/data0_file.hpp), with the LLNL
// files' conventions: the strict basis is H2O, H+ and one species per element
// in the order of the elements (O first, then the others alphabetically),
// and O2(g) as the redox species in place of e-; the other oxidation states
// are auxiliary basis species; each species and phase has its dissociation
// reaction (the species itself first, with -1) and its log K, enthalpy
// (kcal/mol) and volume (cm3/mol) of reaction on the database's temperatures,
// at its pressure; the strict basis species have their own enthalpy of
// formation and volume. Species are named as data0.com.V8.R6 names them
// where the catalogue knows that name, else by the catalogue's name (blanks
// as '_', 24 characters at most).
#pragma once

#include <string>
#include <vector>

#include "formats/data0_file.hpp"
#include "formats/database.hpp"

namespace qelt::formats::data0 {

// The temperature ranges of a grid of n points (n >= 2): ranges of at most 5
// points that share their end points, the shorter ones first ({4, 5} for 8).
std::vector<int> grid_ranges(int n);

File data0_file(const formats::Database& database, std::vector<std::string>& notes);
std::string write_data0_database(const formats::Database& database, std::vector<std::string>& notes);

}  // namespace qelt::formats::data0
