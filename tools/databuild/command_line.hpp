// The command line of qelt-databuild: the sources folder and the output
// folder, then the run that reads the one and writes the other.
#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>

namespace qelt::databuild {

extern const char kUsage[];

struct ToolOptions {
    std::string sources;  // folder of the CSV tables (with catalogue: of the OBIGT tables)
    std::string output;   // folder the data files (with catalogue: the catalogue files) are written to
    bool catalogue = false;
    bool activity = false;  // the catalogue's activity-model data and LLNL names
    bool help = false;
};

// Reads the arguments (without the program name). Throws ArgumentError.
ToolOptions parse_arguments(std::span<const std::string> args);

// Reading a whole file and writing one, at exactly path; on failure false,
// with the reason in why.
using ReadFile = std::function<bool(const std::string& path, std::string& text, std::string& why)>;
using WriteFile = std::function<bool(const std::string& path, const std::string& text, std::string& why)>;

// One run: parses the arguments, reads the five tables, builds the four files
// and writes them (with --catalogue: reads the OBIGT tables and writes the
// three catalogue files). Says on out which files it wrote and which values a field
// could not hold whole; errors go to err as "qelt-databuild: ...". Returns the
// exit status: 0 done, 1 a table that cannot be read or built (nothing is
// written) or a file that cannot be written, 2 bad arguments.
int run_databuild_tool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                       const ReadFile& read_file, const WriteFile& write_file);

}  // namespace qelt::databuild
