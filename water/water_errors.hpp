// The two ways qelt-water refuses a request.
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>

namespace qelt::water {

// The command line or the grid it describes is not usable: exit status 2.
struct ArgumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A state of the grid has no answer (the density solve fails): exit status 1.
struct ComputationError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A number in a message (not in a record), to at most digits significant digits.
inline std::string message_number(double value, int digits = 10) {
    std::ostringstream s;
    s.precision(digits);
    s << value;
    return s.str();
}

}  // namespace qelt::water
