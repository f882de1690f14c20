// The ways qelt-databuild refuses a request.
#pragma once

#include <stdexcept>

namespace qelt::databuild {

// The command line is not usable: exit status 1.
struct ArgumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A source table that cannot be read or turned into the data files (a missing
// column, a cell that is not a number, a value that does not fit its field):
// exit status 1. The message names the file, the line and the column.
struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file that cannot be written (the old one, if any, left as it was): exit
// status 3.
struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace qelt::databuild
