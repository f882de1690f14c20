// The command line of qelt-calc.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "calculation/calculation_request.hpp"
#include "tools/calc/results.hpp"

namespace qelt::calc {

struct CalcOptions {
    // The request of the command line: --species, -T, -P, --water, --add,
    // --catalogue (empty: the default folder), --unbalanced; its equations
    // are those below with those of --file.
    CalcRequest request;
    std::vector<std::string> equations;  // from the command line
    std::string file;                    // --file: one equation a line
    Format format = Format::Table;
    Units units = Units::Joule;
    bool help = false;
    std::string help_text;
};

// Reads the arguments (without the program's name). Throws CalcError (bad
// input) with one line naming the option.
CalcOptions parse_arguments(std::span<const std::string> args);

}  // namespace qelt::calc
