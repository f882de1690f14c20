// A database for a speciation code from a basis: every species, mineral and
// gas of the catalogue made of the basis elements, each reaction written
// from the master species, its log K computed by QELT's models at the
// pressure asked for and fitted over the temperature range, with a report of
// how well each fit holds. The command line and the Python module both call
// generate_database; only the writer of the chosen format (one file each,
// formats/phreeqc_writer.hpp for PHREEQC) knows the layout.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/catalogue.hpp"
#include "formats/model_sets.hpp"
#include "databases/database_writer.hpp"
#include "formats/database.hpp"
#include "databases/dbgen_errors.hpp"
#include "records/read_file.hpp"

namespace qelt::dbgen {

// Files are read through the one seam of records/.
using qelt::ReadFile;

struct DbgenRequest {
    std::string basis;  // "H2O,H+,e-,Ca+2,..."
    // In place of the basis: elements, each with the basis species
    // data0.com.V8.R6 gives it (the catalogue's llnl_names.csv), and e-.
    std::string elements;
    bool organics = false;
    std::string include_file, exclude_file;  // empty: none
    std::string minerals = "all", gases = "all";  // none, all, or a list of names
    double T_from = 0, T_to = 300, T_step = 5;    // degC
    // The temperatures themselves (degC, rising), in place of the range:
    // a format's own grid (the classic 8 points of data0). Empty: the range.
    std::vector<double> temperatures;
    std::optional<double> pressure_bar;           // nothing: psat
    std::string water = "iapws95";                // or a water file
    formats::ModelSets sets;                      // the catalogue's model sets, as the catalogue was read
    // The activity model the database carries: B-dot (-llnl_gamma and the
    // LLNL model parameters), Truesdell-Jones (-gamma a b) or Davies (none).
    formats::ActivityModel activity = formats::ActivityModel::Bdot;
    Format format = Format::Phreeqc;
    // For the header: the command line as given, the program's version and
    // the catalogue's folder.
    std::string command_line, version, catalogue_dir;
};

// How well one reaction's fit holds.
struct ReportRow {
    std::string name;  // the species or phase
    std::string kind;  // "master", "species", "phase"
    std::string catalogue_name;  // the catalogue's row, as the calculator names it: "calcite(cr)", "CO2(aq)"
    std::string reaction;
    double log_k_25 = 0, delta_h_25_kj = 0;
    double largest = 0, largest_at_c = 0, rms = 0;  // |fit - computed log K| over the range
    double offset_25 = 0;                          // fit - computed log K at 25 C
};

// The largest residual above which a fit is warned about.
inline constexpr double kFitWarning = 0.02;

struct DbgenResult {
    std::string database_text;
    formats::Database database;
    std::vector<ReportRow> report;
    std::vector<std::string> warnings;  // one line each
    std::vector<std::string> left_out;  // "name: why", one line each
};

// Throws DbgenError for a request that cannot be met (one line a fault).
DbgenResult generate_database(const DbgenRequest& request, const formats::Catalogue& catalogue,
                              const ReadFile& read_file);

// The report as CSV: name, kind, catalogue_name, reaction, log_k_25C, delta_h_25C(kJ/mol),
// largest_residual, largest_at(C), rms_residual, fit_minus_log_k_25C, warning.
std::string report_csv(const std::vector<ReportRow>& rows);

}  // namespace qelt::dbgen
