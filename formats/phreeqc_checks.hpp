// The rules a PHREEQC database keeps for PHREEQC to use it, held over a
// database value:
// - every reaction balances in elements and in charge (within 1e-6), each
//   formula read as PHREEQC reads it (phreeqc_formula.hpp); an entry with
//   -no_check is not balanced;
// - every species in a reaction is defined in SOLUTION_SPECIES (a phase's
//   own formula, the first term on its left, excepted), and every phase has a
//   reaction;
// - every element of a formula has a master species row, every master
//   species is defined, and every element's own master species (the row
//   without a valence, "Fe" not "Fe(+3)") by its identity reaction (Fe+2 =
//   Fe+2);
// - no element, species or phase is defined twice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/phreeqc_database.hpp"

namespace qelt::formats::phreeqc {

// One message a fault, in the order of the database's entries ("llnl.dat line
// 712: 2 H2O = O2 + 4 H+ + 4 e-: the charge does not balance: 0 on the left,
// -1 on the right"); empty when the database keeps every rule. file names
// the database in the messages.
std::vector<std::string> check_database(const Database& database, std::string_view file);

}  // namespace qelt::formats::phreeqc
