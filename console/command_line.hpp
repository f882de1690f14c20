// The command line of qelt: none for the dialogue; --help (also -h and
// --version) for what the program is and the files it works with.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace qelt {

// What the program says for --help.
extern const char* const kHelpText;

// No arguments: nothing, and the dialogue runs. --help, -h or --version: the
// help text on out, status 0 (1 when out cannot be written). Anything else: a
// one-line message on err, status 1. Touches no file.
std::optional<int> answer_command_line(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qelt
