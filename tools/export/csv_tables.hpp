// The CSV files: one header row with the units, then one row per value, each
// number the text printed in the table it comes from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/export/results_tables.hpp"

namespace qelt::exporter {

std::string reactions_csv(const ResultTables& results);
std::string species_csv(const ResultTables& results);
std::string gases_csv(const ResultTables& results);
std::string minerals_csv(const ResultTables& results);
std::string kdiff_csv(const std::vector<DifferenceEntry>& entries);

// The stored log K of a column, new minus difference, with the decimals of
// the new value; empty when either is unknown.
std::string stored_log_k(const DifferenceColumn& column);

}  // namespace qelt::exporter
