#include "formats/entry_files.hpp"

#include <string>

#include "records/errors.hpp"

namespace qelt::formats {

void require_entries_after_titles(const LineSource& file, int announced, const char* entries) {
    if (announced > 0 && file.line_unended())
        throw RunError(file.name() + " ended inside line " + std::to_string(file.line_number()) + ": the " + entries +
                       " are missing");
}

void require_announced_entries(const LineSource& file, int announced, int read, const char* entries) {
    if (read < announced && file.line_unended())
        throw RunError(file.name() + " line " + std::to_string(file.line_number()) + ": the file ends without a line " +
                       "end after " + std::to_string(read) + " of the " + std::to_string(announced) + " " + entries +
                       " announced on line 1: it was cut short");
}

}  // namespace qelt::formats
