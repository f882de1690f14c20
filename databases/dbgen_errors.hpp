// The ways qelt-dbgen refuses a request, each with its exit status.
#pragma once

#include <stdexcept>
#include <string>

namespace qelt::dbgen {

enum ExitStatus {
    kDone = 0,        // the database written
    kBadInput = 1,    // a bad command line, file or range
    kBadSpecies = 2,  // an unknown basis or listed species, two basis species of one element, an element
                      // of a listed species missing from the basis
    kNoOutput = 3,    // the database or the report could not be written
};

// A message for standard error (one line a fault, without the program's
// name) and the exit status it ends the run with.
struct DbgenError : std::runtime_error {
    DbgenError(ExitStatus s, const std::string& message) : std::runtime_error(message), status(s) {}
    ExitStatus status;
};

}  // namespace qelt::dbgen
