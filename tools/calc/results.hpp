// The rows of a run and the three ways of writing them: an aligned table,
// CSV and JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qelt::calc {

// One reaction (or one species) at one point. Energies in cal; the writers
// convert. Empty values: not computed there (the status says why).
struct ResultRow {
    std::string reaction;  // as balanced, or the species' name and state
    double T_C = 0, P_bar = 0;
    std::optional<double> rho;  // g/cm3
    std::optional<double> logK, G, H, S, Cp, V;  // a reaction's Delta values, or a species' own
    std::string status = "ok";  // "ok" or flags joined by ';'
};

struct SpeciesInfo {
    std::string name, state, formula, model;
    std::vector<std::string> references;  // key: citation
};

struct Results {
    bool species_mode = false;     // rows of species' standard properties, not reactions
    std::vector<std::string> reactions;  // as balanced, in order
    std::vector<SpeciesInfo> species;
    std::vector<std::string> warnings;
    std::string water;             // the source of water's properties
    std::vector<ResultRow> rows;
};

enum class Units { Joule, Calorie };

// One header row and a row per result; numbers in their shortest exact form.
std::string write_csv(const Results& r, Units u);
// {"rows": [...], "species": [...], "warnings": [...]} with the same fields.
std::string write_json(const Results& r, Units u);
// The reactions and sources above aligned columns with their units.
std::string write_table(const Results& r, Units u);

}  // namespace qelt::calc
