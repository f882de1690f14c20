// The aqueous species model: apparent standard partial molal properties of
// the reaction's aqueous species by the revised Helgeson-Kirkham-Flowers
// equations of state, with the Born coefficient of charged species taken at
// each grid point from the solvent function g of water.
#pragma once

#include <cstdint>

namespace qelt {

// For every aqueous species of the reaction and every selected grid point:
// the apparent free energy (stored in FreeEnergies.G_aq by species index),
// enthalpy, third-law entropy, heat capacity and volume, written as a table
// to the results file. Water is echoed from the water table, not modelled.
void AQUION();

// The Born coefficient omega (cal/mol) of a species of charge Z (not 0) and
// crystallographic radius rx (angstrom) at the solvent function g (angstrom),
// with its first and second derivatives with respect to g.
void WCALC(const int16_t& Z, const double& rx, const double& g, double& omega_gg, double& omega_g, double& omega);

}  // namespace qelt
