// The example data of QELT built from the cited source tables of
// data/sources/: the ion file NION.DAT, the gas file NGAS.DAT, the mineral file
// NMINERAL.DAT and the database VORNADEX.DAT, each written through QELT's own
// record layer in the layouts that QELT reads.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "records/channels.hpp"
#include "tools/databuild/csv_table.hpp"

namespace qelt::databuild {

// The source tables, one CSV file each (data/sources/README.md gives their
// columns).
struct SourceTables {
    CsvTable components;  // components.csv: the database components, in order
    CsvTable aqueous;     // aqueous.csv: revised-HKF data, one row per ion-file slot
    CsvTable gases;       // gases.csv
    CsvTable minerals;    // minerals.csv
    CsvTable reactions;   // reactions.csv: the gas and mineral reactions of the database
};

extern const char* const kSourceFiles[5];  // components.csv ... reactions.csv, in SourceTables order
extern const char* const kDataFiles[4];    // NION.DAT, NGAS.DAT, NMINERAL.DAT, VORNADEX.DAT

// Parses the five CSV texts, keyed by file name. A missing file or an
// unreadable table is a BuildError.
SourceTables parse_source_tables(const std::map<std::string, std::string>& texts);

// Each writer checks what it writes: every number reads back, through the
// layout of its line, as the value of the table (the few that a field cannot
// hold whole are told in notes), and every name fits its 8 columns. A table
// that breaks a rule of the file is a BuildError naming the file, line and
// column.
void write_ion_file(const SourceTables& tables, LineSink& sink, std::vector<std::string>& notes);
void write_gas_file(const SourceTables& tables, LineSink& sink, std::vector<std::string>& notes);
void write_mineral_file(const SourceTables& tables, LineSink& sink, std::vector<std::string>& notes);
void write_database_file(const SourceTables& tables, LineSink& sink, std::vector<std::string>& notes);

// The four data files, keyed by the names of kDataFiles.
std::map<std::string, std::string> build_data_files(const SourceTables& tables, std::vector<std::string>& notes);

// Shared by the writers: a name of at most 8 characters, as the files hold
// names; a longer one is a BuildError naming the cell.
std::string checked_name(const CsvTable& table, int r, const char* column);

}  // namespace qelt::databuild
