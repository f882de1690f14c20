// Reading QELTOUT.DAT: every line is recognised as part of a record that qelt
// writes there, by the layouts that wrote it (formats/result_layouts.hpp);
// the reaction tables, the aqueous property tables and the gas and mineral
// free-energy tables are kept.
#pragma once

#include "tools/export/results_tables.hpp"
#include "tools/export/text_file.hpp"

namespace qelt::exporter {

// Throws RunError "<file> line <n>: ..." for a line that qelt does not write
// where it stands, or a number field that does not hold a number.
ResultTables read_results_file(const TextFile& file);

}  // namespace qelt::exporter
