#include "formats/entry_files.hpp"

#include <string>

#include "records/errors.hpp"

namespace qelt::formats {

void require_entries_after_titles(const LineSource& file, int announced, const char* entries) {
    if (announced > 0 && file.line_unended())
        throw RunError(file.name() + " ended inside line " + std::to_string(file.line_number()) + ": the " + entries +
                       " are missing");
}

}  // namespace qelt::formats
