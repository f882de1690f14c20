// qelt-water's refusal of its command line, or of the grid it describes.
#pragma once

#include <stdexcept>

namespace qelt::water {

// The command line or the grid is not usable: exit status 1, nothing written.
struct ArgumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace qelt::water
