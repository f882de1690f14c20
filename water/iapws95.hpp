// IAPWS-95, the Helmholtz energy of ordinary water substance (Wagner and
// Pruss 2002, J. Phys. Chem. Ref. Data 31, 387; IAPWS R6-95(2018)): the
// properties at a temperature and density, the density at a temperature and
// pressure, and the liquid-vapour saturation state.
#pragma once

#include <optional>

namespace qelt::water {

constexpr double kCriticalTemperature = 647.096;  // Tc, K
constexpr double kCriticalDensity = 322.0;        // rho_c, kg/m3
constexpr double kGasConstant = 461.51805;        // specific gas constant R, J/(kg K)

// The dimensionless Helmholtz energy phi = f/(RT) = phi0 + phir at reduced
// density delta = rho/rho_c and inverse reduced temperature tau = Tc/T, with
// its derivatives (d: by delta, t: by tau). The ideal-gas part's delta
// derivatives are 1/delta and -1/delta**2 and are not stored.
struct Helmholtz {
    double phi0, phi0_t, phi0_tt;
    double phir, phir_d, phir_dd, phir_t, phir_tt, phir_dt;
};
Helmholtz helmholtz(double delta, double tau);

// The fluid at temperature T (K) and density rho (kg/m3).
struct FluidState {
    double T, rho;
    double p;        // pressure, Pa
    double h;        // specific enthalpy, J/kg
    double s;        // specific entropy, J/(kg K)
    double cv;       // isochoric heat capacity, J/(kg K)
    double w;        // speed of sound, m/s
    double dp_drho;  // (dp/drho)_T, Pa m3/kg
    double dp_dT;    // (dp/dT)_rho, Pa/K
    double drho_dT;  // (drho/dT)_p, kg/(m3 K)
    double drho_dp;  // (drho/dp)_T, kg/(m3 Pa)
};
FluidState fluid_state(double T, double rho);

// Liquid and vapour in equilibrium at T < Tc: equal pressure and equal Gibbs
// energy (the Maxwell criterion), solved on the full equation of state.
struct Saturation {
    double p;           // Pa
    double rho_liquid;  // kg/m3
    double rho_vapour;  // kg/m3
};
std::optional<Saturation> saturation(double T);

// The density of the stable phase at T (K) and p (Pa): the liquid at or
// above the saturation pressure below Tc, the vapour below it, the single
// fluid phase from Tc on. Empty when no root is found.
std::optional<double> density(double T, double p);

// The density at T and p on the branch that holds guess, by Newton steps
// from it (a metastable liquid near the saturation curve included). Empty
// when the steps leave the branch or do not converge.
std::optional<double> density_near(double T, double p, double guess);

}  // namespace qelt::water
