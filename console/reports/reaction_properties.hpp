// The reaction's properties: Delta G, log K and log(K/Q) on the grid, from the
// free energies the species models have stored.
#pragma once

#include "console/tables.hpp"

namespace qelt {

// Writes the mineral free-energy table (when the reaction has minerals), the
// stoichiometry block and one reaction table per selected pressure to the
// results file. LOGK(j) receives log K at the j-th selected temperature and
// the last selected pressure; elements past the selected temperatures are
// left as they were. An aqueous activity of exactly 0 is taken as 1, in the
// reaction table too.
void REAC(Vec<double, kMaxTemperatures>& LOGK);

}  // namespace qelt
