// The command line of qelt-calc.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "calculation/point_list.hpp"
#include "tools/calc/results.hpp"

namespace qelt::calc {

struct CalcOptions {
    std::vector<std::string> equations;  // from the command line
    std::string file;                    // --file: one equation a line
    std::vector<std::string> species;    // --species
    std::vector<Temperature> temperatures;
    std::vector<Pressure> pressures;
    bool temperatures_given = false, pressures_given = false;
    Format format = Format::Table;
    Units units = Units::Joule;
    std::string water = "iapws95";       // or a water file
    std::string catalogue;               // --catalogue DIR; empty: the default folder
    std::vector<std::string> add;        // --add FILE ...
    bool unbalanced = false;
    bool help = false;
    std::string help_text;
};

// Reads the arguments (without the program's name). Throws CalcError (bad
// input) with one line naming the option.
CalcOptions parse_arguments(std::span<const std::string> args);

}  // namespace qelt::calc
