// The properties of water at one point of the grid, as QELT reads them: the
// apparent Gibbs energy, the dielectric constant, the Born functions and the
// solvent function g with its derivatives.
#pragma once

#include "water/solvent.hpp"

namespace qelt::water {

constexpr double kCelsiusToKelvin = 273.15;  // K at 0 degC

struct WaterPoint {
    double T;       // K
    double P;       // bar
    double rho;     // density, g/cm3
    double G;       // apparent Gibbs energy, cal/mol
    double S;       // third-law entropy, cal/(mol K)
    double V;       // molar volume, cm3/mol
    double eps;     // dielectric constant
    double Q;       // (dZ/dP) at constant T, Z = -1/eps, 1/bar
    double Y;       // (dZ/dT) at constant P, 1/K
    double X;       // (dY/dT) at constant P, 1/K**2
    double g;       // solvent function, angstrom
    double dgdT;    // angstrom/K
    double dgdP;    // angstrom/bar
    double d2gdT2;  // angstrom/K**2
    double alpha;     // -(d ln rho/dT) at constant P, 1/K
    double beta;      // (d ln rho/dP) at constant T, 1/bar
    double dalphadT;  // (d alpha/dT) at constant P, 1/K**2
};

// Water in its stable phase at T (K) and P (bar). Throws ComputationError
// when no density is found.
WaterPoint water_at(double T, double P);

// The saturated liquid at T (K), below the critical temperature, at its
// saturation pressure. Throws ComputationError when the phase equilibrium is
// not found.
WaterPoint saturated_liquid(double T);

// The same for a liquid of known density rho (kg/m3) at T and P.
WaterPoint water_point(double T, double P, double rho);

// The solvent state of the aqueous species models at that point.
inline SolventProps solvent_props(const WaterPoint& w) {
    return {w.eps, w.Q, w.X, w.Y, w.g, w.dgdT, w.dgdP, w.d2gdT2};
}

// Steam as an ideal gas at T (K) and 1 bar, from the ideal-gas part of
// IAPWS-95 alone, on the anchors of the liquid's apparent properties
// (reference_state.hpp): G and H in cal/mol, S and Cp in cal/(mol K).
struct IdealGasWater {
    double G, H, S, Cp;
};
IdealGasWater ideal_gas_water(double T);

// The solvent state in the stable phase at T (K) and P (bar), as water_at.
SolventProps solvent_at(double T, double P);

// The solvent state of this water model at 25 degC and 1 bar, where the
// Born reference values of the aqueous species models are taken.
const SolventProps& reference_solvent();

}  // namespace qelt::water
