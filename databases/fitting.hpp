// log K of every reaction of a database at every temperature of the range
// and at 25 C, through the calculator's engine (each species computed once a
// point, the water once a point), and the six-term fit of each over the range.
#pragma once

#include <string>
#include <vector>

#include "formats/fitted_database.hpp"
#include "calculation/calculation.hpp"
#include "calculation/water_grid.hpp"

namespace qelt::dbgen {

// The points: the range's, then 25 C at the same pressure where the range
// does not hold it.
struct Grid {
    std::vector<calc::GridPoint> points;
    calc::BornReference born{};
    size_t range_points = 0;  // the first ones
    size_t at_25 = 0;         // the index of 25 C
    double from_c = 0, to_c = 0;
};

struct ReactionValues {
    std::vector<double> T_K, log_k;  // over the range
    std::vector<formats::ReactionPoint> points;  // the same with Delta H and Delta V
    double log_k_25 = 0;
    double delta_h_25_kj = 0;  // kJ/mol
    // Empty when computed at every point; else why not, at the first point
    // it fails ("low-density at 300 C", "beyond-stability:anhydrite at 250 C").
    std::string problem;
    std::string note;  // a flag that does not stop it (beyond-cp-limit:...), at its first point
};

std::vector<ReactionValues> compute_reactions(const std::vector<calc::CalcSpecies>& species,
                                              const std::vector<calc::Subject>& subjects, const Grid& grid);

// The fit over the range of a reaction that makes net_water H2O (products
// minus reactants), with its residuals and its offset from log K at 25 C:
// the expression is the one PHREEQC is to read, with its own pressure
// correction added back, so the residuals are those of the log K PHREEQC
// computes from it.
formats::LogKFit fit_reaction(const ReactionValues& values, const Grid& grid, double net_water,
                              double* largest_at_c = nullptr);

}  // namespace qelt::dbgen
