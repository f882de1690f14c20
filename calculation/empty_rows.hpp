// Why rows are left without values, said once for each cause with the first
// point it struck and what to do about it ("150 C, 1 bar is steam: psat
// there is 4.76 bar; ..."), so that a request whose rows are empty never ends
// without a word.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "calculation/result_row.hpp"

namespace qelt::calc {

class EmptyRows {
public:
    // Every row of the run, in order.
    void observe(const ResultRow& row);
    bool any_value() const { return any_value_; }
    // One line for each cause, in the order first met; unsupported species
    // are left out (the preparation says those already).
    std::vector<std::string> messages() const;

private:
    struct Cause {
        std::string message;  // of the first row
        size_t rows = 0;
    };
    bool any_value_ = false;
    std::vector<std::string> order_;
    std::map<std::string, Cause> causes_;
};

}  // namespace qelt::calc
