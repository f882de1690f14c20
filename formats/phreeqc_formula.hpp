// Chemical formulas as PHREEQC reads them, into element counts and charge.
// An element is an upper-case letter and the lower-case letters and
// underscores after it (Ca, Hfo_w, O_phthalate, Acetate), or a name in
// brackets ([13C]); a count (whole or decimal: Ca0.165, O7.5, UC1.94) follows
// an element or a group in parentheses; parts joined by ':' are a hydrate,
// each after the first with a count in front (CaSO4:2H2O, UOFOH:.5H2O); the
// charge ends the formula: a sign with a count (+2, -0.01), or signs alone
// (+, -, ++, --). "e-" is the electron: charge -1 and no element.
#pragma once

#include <string>
#include <string_view>

#include "formats/formula.hpp"

namespace qelt::formats::phreeqc {

// The elements in the order of first appearance, each once with its total
// (totals of zero dropped), and the charge; or a message naming the formula
// and the fault ("Ca(OH: a ( is not closed").
FormulaResult parse_formula(std::string_view text);

// The name under which PHREEQC knows a species: its formula with the charge
// written one way, "+" or "-" for one, "+2" or "-2" for more ("Cu+1" and "Cu+"
// are one species, as are "SO4--" and "SO4-2"). A name whose charge does not
// read is given back as it is.
std::string species_key(std::string_view name);

}  // namespace qelt::formats::phreeqc
