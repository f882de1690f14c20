// The mineral file NMINERAL.DAT: the scan over its entries and README, which
// reads one entry into MineralRecord, echoes it to the results file and turns
// it into the units and scales of the mineral model.
//
// The file is a header of free text ending with a line whose first 8 columns
// are "********", then entries of exactly 8 lines each: a name line (2A8) and
// seven data lines. All the operations here work on the mineral file's
// channel, unit_of(kMineralFile), from wherever it stands.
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
// name is used on the echo line only), leaving the file at the name line of
// the next entry. Fills every field of MineralRecord: energies in calories
// (converted when the flag in column 1 is J or j), the coefficients of the
// three phases unscaled, the phase volumes in cal/(mol bar), and the slopes
// of the transition lines (Clapeyron where a transition has a volume change
// and an enthalpy, else the measured slope, else 100000 bar/K). Echoes the
// entry, as read, to the results file. A file that ends inside the entry is
// an input error naming the file and line.
void README(const Name& name);

// Whether the mineral now in MineralRecord can be computed: "" when it can,
// else a message naming the mineral and the field at fault (a negative
// transition temperature, a second transition without a first, or a second
// transition temperature not above the first).
std::string mineral_record_problem(const Name& name);

}  // namespace qelt
