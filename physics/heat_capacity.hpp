// The seven-term heat capacity shared by the gases and the minerals, and its
// integrals. In cal/(mol K) with T in K:
//   Cp(T) = k1 + k2 T + k3 T^-2 + k4 T^-1/2 + k5 T^2 + k6 T^-3 + k7 T^-1.
// The Maier-Kelley form (Maier and Kelley 1932, J. Am. Chem. Soc. 54, 3243)
// is k1..k3 alone.
#pragma once

namespace qelt::physics {

struct CpCoefficients {
    double k[7];  // k1..k7 (k[0] = k1), unscaled
};

// The integrals of Cp over [Ta, Tb]: dH = integral of Cp dT (cal/mol) and
// dS = integral of Cp/T dT (cal/(mol K)). Ta and Tb above 0 K, in any order.
struct CpIntegral {
    double dH;
    double dS;
};
CpIntegral cp_integral(const CpCoefficients& c, double Ta, double Tb);

// The share of an interval in the apparent Gibbs energy at Tx: dH - Tx dS (cal/mol).
double gibbs_share(const CpIntegral& i, double Tx);

// Cp(T), cal/(mol K).
double heat_capacity(const CpCoefficients& c, double T);

// The volume share over a pressure interval: (p1 - p2) v, in cal/mol with the
// pressures in bar and v in cal/(mol bar).
double volume_share(double p1, double p2, double v);

}  // namespace qelt::physics
