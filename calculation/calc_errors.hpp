// The ways the engines refuse a request, typed; the programs and the module
// map them to exit statuses and exceptions.
#pragma once

#include <stdexcept>
#include <string>

namespace qelt::calc {

// The exit statuses, the same in every companion program.
enum ExitStatus {
    kDone = 0,        // every row computed (flags allowed)
    kBadInput = 1,    // a bad command line, file or range
    kBadSpecies = 2,  // an unknown, ambiguous or unsupported species, or an unbalanced reaction
    kNoOutput = 3,    // an output that could not be written
    kNoValue = 4,     // no row of the request has a value
};

// What a refusal is about.
enum class Fault {
    BadInput,    // a bad command line, file or range
    BadSpecies,  // an unknown, ambiguous or unsupported species
    Unbalanced,  // an unbalanced reaction
};

// The exit status a program ends with for a fault.
constexpr ExitStatus exit_status(Fault f) { return f == Fault::BadInput ? kBadInput : kBadSpecies; }

// A message for standard error (one line a fault, without the program's name).
struct CalcError : std::runtime_error {
    CalcError(Fault f, const std::string& message) : std::runtime_error(message), fault(f) {}
    Fault fault;
};

}  // namespace qelt::calc
