// One run of QELT, from opening the files to the end of the dialogue.
#pragma once

#include <iosfwd>

#include "records/channels.hpp"

namespace qelt {

// Runs QELT with its console on in/out and its files in fs. Errors are
// reported on err. Returns the exit status: 0 normal end, 1 error. Every
// result file holds everything written to it when this returns.
int run_qelt(std::istream& in, std::ostream& out, std::ostream& err, FileSystem& fs);

}  // namespace qelt
