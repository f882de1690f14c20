// The catalogue's activity-model data and LLNL names, from three published
// files read where they are (never copied):
//
//   data0.com.V8.R6   EQ3/6's LLNL set: the ion sizes of its "bdot parameters"
//                     block, and the names of its species
//   llnl.dat          PHREEQC's copy of the same set: -llnl_gamma per species
//   phreeqc.dat       the WATEQ4F set: -gamma a b (Truesdell-Jones)
//
// A catalogue species takes a value of the species of the same formula (the
// same elements and charge) and state; a solid also by its name where two
// solids share a formula. Each value names the file it comes from.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "formats/catalogue.hpp"

namespace qelt::databuild {

inline constexpr const char* kData0File = "eq36/data0.com.V8.R6";
inline constexpr const char* kLlnlFile = "phreeqc/llnl.dat";
inline constexpr const char* kPhreeqcFile = "phreeqc/phreeqc.dat";

struct ActivityBuild {
    std::map<std::string, std::string> files;  // activity.csv and llnl_names.csv
    std::vector<std::string> notes;            // the counts, and the species that get none
};

// Throws BuildError for a file that does not read.
ActivityBuild build_activity(const formats::Catalogue& catalogue, std::string_view data0_text,
                             std::string_view llnl_text, std::string_view phreeqc_text);

}  // namespace qelt::databuild
