// The dielectric constant of water of Johnson and Norton (1991), Am. J. Sci.
// 291, 541-648, as a function of temperature and density.
#pragma once

namespace qelt::water {

// The range of temperature and pressure over which the equation was fitted.
constexpr double kDielectricMinCelsius = 0;     // degC
constexpr double kDielectricMaxCelsius = 1000;  // degC
constexpr double kDielectricMinBar = 1;         // bar
constexpr double kDielectricMaxBar = 5000;      // bar

struct Dielectric {
    double eps;      // dielectric constant
    double eps_T;    // (d eps/dT) at constant density, 1/K
    double eps_rho;  // (d eps/d rho) at constant temperature, per g/cm3
};

// At temperature T (K) and density rho (g/cm3).
Dielectric johnson_norton(double T, double rho);

}  // namespace qelt::water
