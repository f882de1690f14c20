// The ways qelt-calc refuses a request, each with its exit status.
#pragma once

#include <stdexcept>
#include <string>

namespace qelt::calc {

// The same in every companion program.
enum ExitStatus {
    kDone = 0,        // every row computed (flags allowed)
    kBadInput = 1,    // a bad command line, file or range
    kBadSpecies = 2,  // an unknown, ambiguous or unsupported species, or an unbalanced reaction
    kNoOutput = 3,    // an output that could not be written
    kNoValue = 4,     // no row of the request has a value
};

// What a refusal is about, for callers that tell the kinds apart (the
// Python module's exception classes).
enum class Fault { BadInput, BadSpecies, Unbalanced };

// A message for standard error (one line, without the program's name) and
// the exit status it ends the run with.
struct CalcError : std::runtime_error {
    CalcError(ExitStatus s, const std::string& message, Fault f)
        : std::runtime_error(message), status(s), fault(f) {}
    CalcError(ExitStatus s, const std::string& message)
        : CalcError(s, message, s == kBadSpecies ? Fault::BadSpecies : Fault::BadInput) {}
    ExitStatus status;
    Fault fault;
};

}  // namespace qelt::calc
