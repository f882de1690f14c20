// Reactions written as equations: "calcite + H+ = Ca+2 + HCO3-". Terms are
// separated by " + " (spaces on both sides, so that Ca+2 and H+ keep their
// signs), "=" stands between the sides, and a term may start with a
// coefficient and a space: "2 H2O", "0.5 O2(aq)", "1/2 O2(aq)".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qelt::calc {

struct EquationTerm {
    double coefficient;   // > 0, as written
    std::string species;  // name, abbreviation or formula with its state suffix, as written
};

struct Equation {
    std::vector<EquationTerm> left, right;
};

// Throws CalcError (bad input) with a message that quotes the equation.
Equation parse_equation(std::string_view text);

}  // namespace qelt::calc
