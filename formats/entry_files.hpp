// What the ion file and the gas file share: a count on line 1, two title
// lines, then the entries.
#pragma once

#include "records/channels.hpp"

namespace qelt::formats {

// The title lines are the last before the entries: when the file ends inside
// them (its last line has no line end) while entries are announced, it was
// cut short before any entry, a RunError "<file> ended inside line <n>: the
// <entries> are missing".
void require_entries_after_titles(const LineSource& file, int announced, const char* entries);

// A file may hold fewer entries than it announces, but not when it ends
// without a line end before them: it was cut short there, a RunError "<file>
// line <n>: the file ends without a line end after <read> of the <announced>
// <entries> announced on line 1: it was cut short".
void require_announced_entries(const LineSource& file, int announced, int read, const char* entries);

}  // namespace qelt::formats
