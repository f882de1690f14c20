// The two ways a run ends early.
#pragma once

#include <stdexcept>
#include <string>

namespace qelt {

// Unreadable data, a missing file, end of input, a result file or the screen
// that cannot be written: reported on standard error as "qelt: <message>" by
// the one place that ends the run (exit status 1), followed by the hint, when
// there is one, on a line of its own.
struct RunError : std::runtime_error {
    using std::runtime_error::runtime_error;
    RunError(const std::string& message, std::string advice) : std::runtime_error(message), hint(std::move(advice)) {}
    std::string hint;
};

// One of the program's own checks has written its message and ends the run.
struct RunStop {
    int status;
};

}  // namespace qelt
