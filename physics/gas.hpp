// Gases in their standard state, the ideal gas at 1 bar, with the heat
// capacity of Maier and Kelley (1932, J. Am. Chem. Soc. 54, 3243):
//   Cp = a + b T + c T^-2.
#pragma once

#include "physics/state.hpp"
#include "physics/units.hpp"

namespace qelt::physics {

struct MaierKelleyGas {
    double Gref;  // apparent Gibbs energy of formation at Tr, cal/mol
    double Href;  // enthalpy of formation at Tr, cal/mol
    double Sref;  // third-law entropy at Tr, cal/(mol K)
    double a;     // cal/(mol K)
    double b;     // cal/(mol K**2), unscaled
    double c;     // cal K/mol, unscaled
};

// The gas at T (K): G = (Tr - T) Sref + Gref, plus the heat-capacity share of
// [Tr, T] when T is not Tr; H = Href + integral of Cp dT, S = Sref + integral
// of Cp/T dT. The standard state does not depend on pressure, so V = 0.
StandardState gas_state(const MaierKelleyGas& g, double T, double Tr = kTr);

}  // namespace qelt::physics
