// One row of results and what comes before the rows: the reactions (or
// species) as resolved, their data's sources, the warnings and the water.
// Energies are held in cal; the writers and callers convert.
#pragma once

#include <string>
#include <vector>

#include "calculation/flags.hpp"

namespace qelt::calc {

// One reaction (or one species) at one point. Energies in cal; the writers
// convert. NaN: not computed there (the status says why).
struct ResultRow {
    int subject = 0;  // index of the reaction (or species) in ResultHeader::subjects
    double T_C = 0, P_bar = 0;
    double rho = 0;   // g/cm3
    double logK = 0, G = 0, H = 0, S = 0, Cp = 0, V = 0;  // a reaction's Delta values, or a species' own
    Flags flags;  // none: "ok"
};

struct SpeciesInfo {
    std::string name, state, formula, model;
    std::vector<std::string> references;  // key: citation
};

// What comes before the rows.
struct ResultHeader {
    bool species_mode = false;          // rows of species' standard properties, not reactions
    std::vector<std::string> subjects;  // the reactions as balanced, or the species, in order
    std::vector<SpeciesInfo> species;
    std::vector<std::string> warnings;
    std::string water;                  // the source of water's properties
    std::string models;                 // the model sets serving the catalogue's names
};

enum class Units { Joule, Calorie };

inline constexpr double kJoulesPerCalorie = 4.184;

}  // namespace qelt::calc
