// The rows of a run: every reaction (or species) at every point, each
// species computed once per point and shared by every reaction there, and
// every property summed over the reaction's coefficients.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calculation/resolution.hpp"
#include "calculation/result_row.hpp"
#include "calculation/species_model.hpp"
#include "calculation/water_grid.hpp"

namespace qelt::calc {

struct CalcSpecies {
    ResolvedSpecies resolved;
    SpeciesModel model;  // unused when resolved.unsupported is not empty
};

// A reaction as sums over species: (nu, index into the species), nu < 0 on
// the left; or one species with nu 1 in species mode.
struct Subject {
    std::vector<std::pair<double, size_t>> terms;
};

// Calls emit for every row, subjects outer, points inner. In species mode
// the rows hold the species' own G, H, S, Cp, V and no log K.
void compute_rows(const std::vector<CalcSpecies>& species, const std::vector<Subject>& subjects,
                  bool species_mode, const std::vector<GridPoint>& points, const BornReference& born,
                  const std::function<void(const ResultRow&)>& emit);

}  // namespace qelt::calc
