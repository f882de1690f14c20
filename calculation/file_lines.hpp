// The lines of a list file (equations for qelt-calc --file, names for
// qelt-dbgen --include): one item a line, "#" starts a comment, blanks, tabs
// and carriage returns at either end dropped, blank lines skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qelt::calc {

struct FileLine {
    int line;  // from 1
    std::string text;
};

std::vector<FileLine> lines_of_file(std::string_view text);

// The text without the blanks and tabs at either end.
std::string_view trimmed(std::string_view text);

}  // namespace qelt::calc
