// The parameters of the extended Debye-Hueckel (B-dot) activity model that a
// database carries with its log K: the Debye-Hueckel A and B of the water at
// each point, the B-dot of Helgeson (1969) and the Drummond (1981) CO2
// coefficients.
//
//   log gamma_i = -A z_i**2 sqrt(I) / (1 + a0_i B sqrt(I)) + Bdot I
#pragma once

#include "water/water_model.hpp"

namespace qelt::water {

struct DebyeHuckel {
    double A;  // kg**0.5 mol**-0.5 (log10 units)
    double B;  // kg**0.5 mol**-0.5 per angstrom
};

// A = 1.82483e6 rho**0.5 (eps T)**-1.5 and B = 50.2916 rho**0.5 (eps T)**-0.5,
// rho in g/cm3 and T in K: the parameters of Debye-Hueckel theory as
// Helgeson and Kirkham (1974) tabulate them, from the density and the
// dielectric constant of the water model at the point.
DebyeHuckel debye_huckel(double rho, double eps, double T);

// The temperature and pressure slopes of A and B as the LLNL data0 files
// give them with their enthalpy and volume grids (Helgeson, Kirkham and
// Flowers 1981): A_H = 2 ln10 R T^2 (dA/dT)_P, A_V = -2 ln10 R T (dA/dP)_T,
// B_H = 2 ln10 R T^2 (dB/dT)_P, B_V = 2 ln10 R T (dB/dP)_T, in the files'
// units: kcal kg^0.5 mol^-1.5; cm3 kg^0.5 mol^-1.5; cal kg^0.5 mol^-1.5 per
// cm, times 10^-9; cm2 kg^0.5 mol^-1.5, times 10^-6. The derivatives are
// differences of the model's water: backward in T where the forward point
// would be vapour (on the saturation curve), forward in P.
struct DebyeHuckelSlopes {
    double A_H, A_V, B_H, B_V;
};
DebyeHuckelSlopes debye_huckel_slopes(const WaterModel& model, double T, double P);

// B-dot of Helgeson (1969, as the LLNL data0 files tabulate it) at
// the saturation pressure: 0.0394, 0.0410, 0.0438, 0.0460, 0.0470, 0.0470,
// 0.0340 and 0.0000 at 0.01, 25, 60, 100, 150, 200, 250 and 300 degC, linear
// in T between them. It is held at its 0.01 degC value below that point and
// at its 300 degC value (0) above 300 degC, and it is taken at the same T
// whatever the pressure: the table has no pressure dependence. NaN for NaN.
double bdot_helgeson(double t_C);

// The rule above, as database headers state it.
inline constexpr const char* kBdotRule =
    "B-dot: Helgeson (1969) at psat, 0.01-300 C, linear in T between its points; "
    "held at its 300 C value (0) above 300 C and taken at the same T off psat";

// The Drummond (1981) polynomial for the activity coefficient of CO2(aq) in
// NaCl solutions, ln gamma = (c1 + c2 T + c3/T) I - (c4 + c5 T) I/(I + 1),
// T in K, as published (constants, no water dependence).
struct DrummondCo2 {
    double c1, c2, c3, c4, c5;
};
inline constexpr DrummondCo2 kDrummondCo2{-1.0312, 0.0012806, 255.9, 0.4445, -0.001606};

}  // namespace qelt::water
