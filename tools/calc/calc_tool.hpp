// One run of qelt-calc: the command line, the equations, the points, the
// results on out and the messages on err, one line each.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calculation/calculation_request.hpp"

namespace qelt::calc {


// Returns the exit status (see calc_errors.hpp). The catalogue is read from
// default_catalogue unless --catalogue names another folder.
int run_calc_tool(std::span<const std::string> args, std::ostream& out, std::ostream& err, const ReadFile& read_file,
                  const std::string& default_catalogue);

}  // namespace qelt::calc
