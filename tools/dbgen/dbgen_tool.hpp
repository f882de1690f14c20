// One run of qelt-dbgen: the command line, the database and the report
// written to their files (or the database to out), the messages on err, one
// line each. Nothing is written when the run fails.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "databases/database_generation.hpp"

namespace qelt::dbgen {

// Returns the exit status (dbgen_errors.hpp). The catalogue is read from
// default_catalogue unless --catalogue names another folder; version is
// QELT's, for the header.
int run_dbgen_tool(std::span<const std::string> args, std::ostream& out, std::ostream& err, const ReadFile& read_file,
                   const std::string& default_catalogue, const std::string& version);

}  // namespace qelt::dbgen
