// The catalogue's activity-model data and LLNL names, two CSV tables written
// by qelt-databuild --activity from the LLNL and WATEQ4F sets:
//
//   activity.csv     name, state, formula, a0(A), a0_source, tj_a(A), tj_b, tj_source:
//                    one row per aqueous species; a0 the ion size of the B-dot
//                    equation, tj_a and tj_b the Truesdell-Jones parameters,
//                    each empty where no source gives it
//   llnl_names.csv   name, state, llnl_name, section: the name a species has in
//                    the LLNL data0 file (data0.com.V8.R6), and its section there
//
// Rows are keyed by name and state, as in species.csv.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qelt::formats {

inline constexpr const char* kCatalogueActivityFile = "activity.csv";
inline constexpr const char* kCatalogueLlnlNamesFile = "llnl_names.csv";

struct ActivityRow {
    std::string name, state, formula;
    std::optional<double> a0;  // angstrom
    std::string a0_source;     // the file it comes from
    std::optional<double> tj_a, tj_b;  // angstrom, kg/mol
    std::string tj_source;
};

struct LlnlNameRow {
    std::string name, state;
    std::string llnl_name;
    std::string section;  // basis, auxiliary, aqueous, solid, liquid, gas
};

// Throw FormatError naming the file, line and column.
std::vector<ActivityRow> read_activity_table(std::string_view text, const std::string& file);
std::vector<LlnlNameRow> read_llnl_names_table(std::string_view text, const std::string& file);
std::string write_activity_table(const std::vector<ActivityRow>& rows);
std::string write_llnl_names_table(const std::vector<LlnlNameRow>& rows);

}  // namespace qelt::formats
