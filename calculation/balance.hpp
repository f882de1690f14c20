// The balance of a reaction: every element and the charge, to 1e-6.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qelt::calc {

struct Composition {
    std::vector<std::pair<std::string, double>> elements;  // each element once, with its count
    double charge = 0;
};

struct BalanceTerm {
    double nu;  // < 0 on the left, > 0 on the right
    const Composition* composition;
};

inline constexpr double kBalanceTolerance = 1e-6;

// Empty when balanced; else what each side lacks, elements in their order of
// first appearance: "the left side lacks 2 H; charge: left +1, right +2".
std::string balance_problem(const std::vector<BalanceTerm>& terms);

}  // namespace qelt::calc
