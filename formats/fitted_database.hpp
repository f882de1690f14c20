// The reactions of a database with their log K and enthalpy of reaction at
// 25 C and the temperature function of log K fitted over a range with how
// well it holds (database.hpp holds them with the facts of the database);
// and the rows of a PHREEQC database that phreeqc_writer.hpp lays out: the
// header's lines, the master species rows, the species and the phases.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qelt::formats {

struct ReactionTerm {
    double coefficient = 1;
    std::string species;
};

// log K = A1 + A2 T + A3/T + A4 log10 T + A5/T^2 + A6 T^2 (T in K), fitted
// over from_c..to_c (C).
struct LogKFit {
    std::array<double, 6> a{};
    double from_c = 0, to_c = 0;
    double max_residual = 0, rms_residual = 0;  // |fitted - computed log K| over the points
    std::optional<double> offset_25;            // fitted minus computed log K at 25 C
};

// A reaction's computed values at one temperature of the range, at the
// database's pressure: what a format that lists values on a temperature
// grid writes (EQ3/6's data0, GWB's thermo files) in place of an expression.
struct ReactionPoint {
    double T_C = 0;
    double log_k = 0;
    double delta_h_kj = 0;  // kJ/mol
    double delta_v = 0;     // cm3/mol
};

struct FittedReaction {
    // A phase: its name. A species: the species, which is also the first term
    // on the right of its reaction.
    std::string name;
    // A species' formation reaction has the species first on the right; a
    // phase's dissolution reaction has the phase's formula first on the left.
    std::vector<ReactionTerm> left, right;
    std::optional<double> log_k;       // at 25 C
    std::optional<double> delta_h_kj;  // kJ/mol, at 25 C
    std::optional<LogKFit> fit;
    std::string references;                         // the data's references, as one text
    // The activity model's parameters of an aqueous species: the B-dot
    // equation's ion size (Angstrom; by_rule: from the rule by charge, no
    // source giving one), the Truesdell-Jones a (Angstrom) and b, and whether
    // the species takes the Drummond (1981) CO2 model (CO2, H2, O2 in water).
    std::optional<double> ion_size = {};
    bool ion_size_by_rule = false;
    std::optional<std::pair<double, double>> gamma = {};
    bool co2_model = false;
    std::optional<double> charge = {};  // an aqueous species' charge
    // The elements of the species or phase, as its formula gives them, and
    // the names it has in the catalogue and in the LLNL data0 file (empty
    // where the LLNL file has none).
    std::vector<std::pair<std::string, double>> elements = {};
    std::string catalogue_name = {}, llnl_name = {};
    std::string catalogue_key = {};  // as the calculator names the row: "calcite(cr)", "CO2(aq)"
    // A master species' own properties at each point of the range: Delta H
    // of formation (kJ/mol) and V (cm3/mol), log K unused; what a format
    // that lists its basis species' enthalpy and volume writes.
    std::vector<ReactionPoint> formation = {};
    bool gas = false;                           // a phase that is a gas
    std::optional<double> molar_volume = {};    // a phase's V at 25 C and 1 bar, cm3/mol (a gas's 0)
    std::vector<ReactionPoint> points = {};          // the computed values over the range
};

// A row of SOLUTION_MASTER_SPECIES.
struct MasterRow {
    std::string element;  // "Ca", "Fe(+3)"
    std::string species;  // "Ca+2", "Fe+3"
    double alkalinity = 0;
    std::string gfw_formula;  // the formula whose gram formula weight counts: "HCO3", "Ca"
    std::optional<double> element_gfw;  // g/mol, for an element's first row
};

struct FittedDatabase {
    std::vector<std::string> header;  // lines of text, without comment marks (a line end starts another)
    std::vector<std::string> aqueous_model;  // the lines of LLNL_AQUEOUS_MODEL_PARAMETERS; none: no block
    std::vector<MasterRow> masters;
    std::vector<FittedReaction> species;  // the master species' identity reactions among them
    std::vector<FittedReaction> phases;
};

}  // namespace qelt::formats
