// The mineral file NMINERAL.DAT (formats/mineral_file.hpp gives its layout):
// the scan over its entries and README, which reads one entry into
// MineralRecord and echoes it to the results file. All the operations here
// work on the mineral file's channel, unit_of(kMineralFile), from wherever it
// stands.
#pragma once

#include <string>

#include "console/tables.hpp"

namespace qelt {

// Back to the first line of the mineral file.
void rewind_mineral_file();

// Reads lines with (A8) up to and including the first one whose first 8
// columns are "********". A file without such a line is an input error
// (RunError naming the file).
void skip_mineral_header();

// Reads the next line with (2A8): the name of the entry that starts there
// (the second field is used by nothing). False at the end of the file.
bool read_mineral_name(Name& name);

// Passes over the 7 lines that follow a name line, in one read with
// (/,/,/,/,/,/). False when the file ends first.
bool skip_mineral_entry();

// Reads lines 2 to 8 of the entry whose name line has just been read (the
// name is used on the echo line only) into MineralRecord, as stored, leaving
// the file at the name line of the next entry, and echoes the entry, as read,
// to the results file. A file that ends inside the entry is an input error
// naming the file and line.
void README(const Name& name);

// Whether the mineral now in MineralRecord can be computed: "" when it can,
// else a message naming the mineral and the field at fault
// (formats::mineral_entry_problem).
std::string mineral_record_problem(const Name& name);

}  // namespace qelt
