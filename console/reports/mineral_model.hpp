// The mineral model: apparent standard free energy of one mineral with up to
// three phases (two transitions) on the selected points of the grid.
#pragma once

#include <cstdint>

namespace qelt {

// Computes the mineral now in MineralRecord at every selected grid point and
// stores it in FreeEnergies.G_min(m, it, ip), m being its position in the
// reaction:
//   G(P, T) = Gref - Sref (T - Tr) + the heat-capacity shares of the phases
//             passed through from Tr to T + Htr (1 - T/Ttr) per transition
//             passed + the volume integral from Pr to P along the phases
//             stable at T.
// Where the two transition lines have crossed, a warning line goes to the
// console and then to the results file.
void SOLIDS(const int16_t& m);

}  // namespace qelt
