// The ways the database engine refuses a request, typed as the
// calculation's (calc::Fault); qelt-dbgen and the module map them to exit
// statuses and exceptions.
#pragma once

#include <stdexcept>
#include <string>

#include "calculation/calc_errors.hpp"

namespace qelt::dbgen {

using calc::exit_status;
using calc::Fault;

enum ExitStatus {
    kDone = 0,        // the database written
    kBadInput = 1,    // a bad command line, file or range
    kBadSpecies = 2,  // an unknown basis or listed species, two basis species of one element, an element
                      // of a listed species missing from the basis
    kNoOutput = 3,    // the database or the report could not be written
};

// A message for standard error (one line a fault, without the program's name).
struct DbgenError : std::runtime_error {
    DbgenError(Fault f, const std::string& message) : std::runtime_error(message), fault(f) {}
    Fault fault;
};

}  // namespace qelt::dbgen
