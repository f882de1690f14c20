// One run of qelt-diagram: the command line, the diagram, its files, and the
// messages on err, one line each.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "calculation/calculation_request.hpp"

namespace qelt::diagram {

// Returns the exit status of the companion programs (0 done, 1 bad input,
// 2 bad species, 3 an output not written). The catalogue is read from
// default_catalogue unless --catalogue names another folder.
int run_diagram_tool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                     const calc::ReadFile& read_file, const std::string& default_catalogue);

}  // namespace qelt::diagram
