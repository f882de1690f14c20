// The gas model: apparent standard free energies of the reaction's gases at
// one bar, on the selected temperatures of the grid.
#pragma once

namespace qelt {

// For every gas of the reaction and every selected temperature index it:
//   G(T) = (Tr - T) Sref + Gref + [integral of Cp from Tr to T, minus T times
//          the integral of Cp/T], with Cp = A + B T + C T^-2,
// stored in FreeEnergies.G_gas(g, it) and written as a table to the results
// file. At T exactly Tr the heat-capacity share is left out.
void GASES();

}  // namespace qelt
