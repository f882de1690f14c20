// Shared helpers of the test suite: running whole sessions in memory.
#pragma once

#include <map>
#include <string>

#include "records/channels.hpp"

namespace qelt::testing {

// The folder of the source tree (for fixtures).
std::string source_dir();
std::string read_text(const std::string& path);
// The five input files of a fixture folder (tests/fixtures/<name>), or those
// of data/ for "data".
std::map<std::string, std::string> fixture_files(const std::string& name);

// The input files of a session folder: those of the fixture named in its file
// "fixture" (basic when there is none), replaced by any input file of the
// folder itself, without those marked absent by a file "<name>.absent".
std::map<std::string, std::string> session_inputs(const std::string& dir);

struct SessionResult {
    int status = 0;
    std::string screen;
    std::string errors;
    std::map<std::string, std::string> files;
    const std::string& file(const std::string& name) const;
};

// Runs QELT on the given input files with answers as its standard input.
SessionResult run_session(const std::map<std::string, std::string>& inputs, const std::string& answers);

}  // namespace qelt::testing
