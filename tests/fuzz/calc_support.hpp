// What the calculator's harnesses share: the shipped catalogue loaded once,
// a small catalogue cut from it, a reader of files that hands out texts held
// in memory, and the checks every row of a run must pass.
#pragma once

#include <map>
#include <string>

#include "calculation/calculation_request.hpp"

namespace qelt::fuzz {

// data/catalogue of the source tree, read at the first call.
const calc::LoadedCatalogue& shipped_catalogue();

// A few dozen species of the shipped catalogue (water's ions, carbonate,
// silica, a few minerals and gases, the electron's hydrogen) with its
// elements and references: small enough to copy for every input.
const calc::LoadedCatalogue& small_catalogue();

// A ReadFile over texts by path; any other path "cannot be opened".
calc::ReadFile memory_files(const std::map<std::string, std::string>& files);

// Computes every row of c and checks each: a row whose values are there has
// finite G (and, for a reaction, log K = -G / (R T ln 10), R of the reaction
// sums) and carries no flag that empties a row (no-psat, unsupported:*,
// low-density); a row whose values are NaN carries one of those or
// outside-water-range, and every value of it is NaN. A row that fails
// aborts with the row and the reason.
void check_rows(const calc::PreparedCalculation& c);

}  // namespace qelt::fuzz
