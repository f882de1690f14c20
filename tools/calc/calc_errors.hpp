// The ways qelt-calc refuses a request, each with its exit status.
#pragma once

#include <stdexcept>
#include <string>

namespace qelt::calc {

enum ExitStatus {
    kDone = 0,           // every row computed (flags allowed)
    kBadInput = 1,       // a bad command line or file
    kBadSpecies = 2,     // an unknown, ambiguous or unsupported species
    kUnbalanced = 3,     // an unbalanced reaction
};

// A message for standard error (one line, without the program's name) and
// the exit status it ends the run with.
struct CalcError : std::runtime_error {
    CalcError(ExitStatus s, const std::string& message) : std::runtime_error(message), status(s) {}
    ExitStatus status;
};

}  // namespace qelt::calc
