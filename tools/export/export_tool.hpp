// The command line of qelt-export and the run that turns the result files of
// a qelt run into CSV files, SVG plots and an index.html.
#pragma once

#include <iosfwd>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/export/results_tables.hpp"

namespace qelt::exporter {

extern const char kUsage[];

struct ArgumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ExportOptions {
    std::string run = ".";        // the folder where qelt ran, or its results file
    std::string klog, kdiff;      // given explicitly; else beside the results file when present
    std::string output = "export";
    bool help = false;
};

// Reads the arguments (without the program name). Throws ArgumentError.
ExportOptions parse_arguments(std::span<const std::string> args);

// The files to write, by name, from the tables read.
std::map<std::string, std::string> export_files(const std::string& source, const ResultTables& results,
                                                const std::vector<DifferenceEntry>& differences);

// The plot of one reaction; its file name.
std::string plot_file_name(int reaction);

// One run: reads the files, writes the output folder. Messages go to err as
// "qelt-export: ...", the list of files written to out. Returns the exit
// status, as every companion program's: 0 done; 1 bad arguments, an input
// file missing or not what qelt writes, or a results file without a reaction
// table (nothing is written); 3 a file that cannot be written.
int run_export_tool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace qelt::exporter
