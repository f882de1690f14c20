// The water equations' failure, and the form of numbers in its messages.
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>

namespace qelt::water {

// A state has no answer (the density solve fails).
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
