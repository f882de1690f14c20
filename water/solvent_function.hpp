// The solvent function g of the effective electrostatic radii of aqueous
// ions (Shock, Oelkers, Johnson, Sverjensky and Helgeson 1992, J. Chem. Soc.
// Faraday Trans. 88, 803-826), in angstrom, with its first derivatives taken
// through the density of water rho(T, P).
#pragma once

namespace qelt::water {

struct SolventFunction {
    double g;    // angstrom
    double g_T;  // (dg/dT) at constant P, angstrom/K
    double g_P;  // (dg/dP) at constant T, angstrom/bar
};

// True inside the region 155-355 degC, P <= 1000 bar, where the correction
// term f(T, P) applies.
bool in_correction_region(double t_C, double P);

// g at t_C (degC) and P (bar) for water of density rho (g/cm3) with the
// derivatives rho_T ((g/cm3)/K at constant P) and rho_P ((g/cm3)/bar at
// constant T). correction says whether f(T, P) enters: a caller that
// differences g near the edge of the region keeps the answer of the point
// it differences around. g and its derivatives are 0 where rho >= 1.
SolventFunction solvent_function(double t_C, double P, double rho, double rho_T, double rho_P, bool correction);

}  // namespace qelt::water
