// qelt-dbgen's command line.
#pragma once

#include <span>
#include <string>

#include "databases/database_generation.hpp"

namespace qelt::dbgen {

struct DbgenOptions {
    DbgenRequest request;
    std::string output;  // empty or "-": standard output
    std::string report;  // the fit report's CSV file; empty: none
    std::string catalogue;  // empty: the shipped catalogue
    bool help = false;
    std::string help_text;
};

// Throws DbgenError (bad input) naming the option.
DbgenOptions parse_dbgen_arguments(std::span<const std::string> args);

// Whether two paths name one file (existing or not), as --output and --report
// must not.
bool same_file(const std::string& a, const std::string& b);

}  // namespace qelt::dbgen
