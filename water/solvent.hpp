// The state of the solvent that the aqueous species models need at one
// temperature and pressure: the dielectric constant, the Born functions and
// the solvent function g with its derivatives. It comes from a record of the
// water grid or from the water equations at any (T, P).
#pragma once

namespace qelt::water {

struct SolventProps {
    double eps;     // dielectric constant
    double Q;       // Born function Q = (dZ/dP) at constant T, Z = -1/eps, 1/bar
    double X;       // Born function X = (dY/dT) at constant P, 1/K**2
    double Y;       // Born function Y = (dZ/dT) at constant P, 1/K
    double g;       // solvent function, angstrom
    double dgdT;    // (dg/dT) at constant P, angstrom/K
    double dgdP;    // (dg/dP) at constant T, angstrom/bar
    double d2gdT2;  // (d2g/dT2) at constant P, angstrom/K**2
};

}  // namespace qelt::water
