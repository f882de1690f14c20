// Chemical formulas as the species tables write them, parsed into element
// counts and charge: element symbols (an upper-case letter and its lower-case
// ones), counts (whole or fractional: Fe0.947O), groups in ( ) or [ ] with a
// count after them, a charge at the end (Ca+2, HCO3-, Al(OH)4-, +.5), and
// adducts joined by '*', ':' or a '.' before a letter, each with a count in
// front (CaSO4*2H2O, MgSO4.H2O, C6H9N3O2:HCl). The symbol Z counts charge
// ((Z-1) is the electron), and a signed count after a symbol is taken as it
// stands. "e-" is the electron.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qelt::formats {

struct Formula {
    // Each element once, in the order of first appearance, with its total count
    // (never Z: that goes to charge). Counts that sum to zero are dropped.
    std::vector<std::pair<std::string, double>> elements;
    double charge = 0;

    double count(std::string_view element) const;  // 0 when absent
};

// The formula, or a message saying what is wrong and where ("Ca(OH: a ( is not
// closed"); ok() tells which.
struct FormulaResult {
    Formula formula;
    std::string error;
    bool ok() const { return error.empty(); }
};

FormulaResult parse_formula(std::string_view text);

}  // namespace qelt::formats
