// The heat-capacity integral shared by the gas and the mineral models.
//
// The heat capacity of a phase, in cal/(mol K), is the seven-term function
//   Cp(T) = k1 + k2 T + k3 T^-2 + k4 T^-1/2 + k5 T^2 + k6 T^-3 + k7 T^-1.
#pragma once

namespace qelt {

// The share of the interval [Ta, Tb] in the apparent free energy at Tx:
//   result = dH - Tx dS,  dH = integral of Cp dT,  dS = integral of Cp/T dT,
// both from Ta to Tb (cal/mol). The coefficients come in reverse order, k7
// first; only result is assigned. Temperatures in K, all of them above 0.
void GT(const double& k7, const double& k6, const double& k5, const double& k4, const double& k3,
        const double& k2, const double& k1, const double& Tb, const double& Ta, const double& Tx,
        double& result);

// The volume share of a phase over a pressure interval: result = (p1 - p2) v,
// in cal/mol with pressures in bar and v in cal/(mol bar).
void GP(const double& p1, const double& p2, const double& v, double& result);

}  // namespace qelt
