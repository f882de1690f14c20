#include "formats/phreeqc_pressure.hpp"

#include <algorithm>
#include <cmath>

namespace qelt::formats {

namespace {

// PHREEQC's constants: the gas constant (kJ/(mol K)), the atmosphere (Pa)
// and the molar mass of water it divides by the density (g/mol).
constexpr double kGasConstantKJ = 0.0083147;
constexpr double kPascalPerAtm = 101325;
constexpr double kWaterMolarMass = 18.016;

// The Antoine equation of water's vapour pressure, ln(P/atm) = A - B/(T - C)
// (Reid, Prausnitz and Poling, The Properties of Gases and Liquids, 4th ed.,
// 1987: ln(P/mmHg) = 18.3036 - 3816.44/(T - 46.13); A in atm as PHREEQC writes it).
constexpr double kAntoineA = 11.6702, kAntoineB = 3816.44, kAntoineC = 46.13;

// PHREEQC takes its water at no more than 350 C: above, both the
// saturation pressure and the density are those of 350 C.
constexpr double kWaterTopK = 350 + 273.15;

// The density of the saturated liquid, kg/m3 (Wagner and Pruss 2002, eq. 2.6).
double saturated_liquid_density(double T_K) {
    constexpr double kTc = 647.096, kRhoC = 322;
    constexpr double b[6] = {1.99274064, 1.09965342, -0.510839303, -1.75493479, -45.5170352, -6.7469445e5};
    constexpr double e[6] = {1.0 / 3, 2.0 / 3, 5.0 / 3, 16.0 / 3, 43.0 / 3, 110.0 / 3};
    const double theta = 1 - std::min(T_K, kWaterTopK) / kTc;
    double sum = 1;
    for (int i = 0; i < 6; ++i) sum += b[i] * std::pow(theta, e[i]);
    return kRhoC * sum;
}

}  // namespace

double phreeqc_default_pressure_atm(double T_K) {
    const double T = std::min(T_K, kWaterTopK);
    return std::max(1.0, std::exp(kAntoineA - kAntoineB / (T - kAntoineC)));
}

double phreeqc_pressure_shift(double T_K, double net_water) {
    const double over = (phreeqc_default_pressure_atm(T_K) - 1) * kPascalPerAtm;
    if (!(over > 0) || net_water == 0) return 0;
    const double dV = net_water * kWaterMolarMass / (saturated_liquid_density(T_K) / 1000);  // cm3/mol
    return dV * 1e-9 * over / (std::log(10.0) * kGasConstantKJ * T_K);
}

}  // namespace qelt::formats
