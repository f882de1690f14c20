// Aqueous non-electrolytes of Akinfiev and Diamond (2003, Geochim.
// Cosmochim. Acta 67, 613-629): the standard chemical potential of the
// dissolved gas (1 molal, ideal) from that of its ideal gas at 1 bar, the
// fugacity f_w and density rho_w of pure water at T and P, and three
// parameters of the species,
//   G_aq = G_gas - R T ln N_w + (1 - xi) R T ln f_w + R T xi ln(R T rho_w / M_w)
//          + R T rho_w (a + b (1000/T)^0.5),
// N_w = 1000/M_w the moles of water in a kilogram, f_w in bar and R T rho_w
// / M_w in bar (R = 83.14462618 cm3 bar/(mol K)). It holds from low to high
// density, near the critical point of water included, where the revised HKF
// equations fail. S, H, Cp and V are its derivatives, from the water's own
// (its thermal expansion, compressibility and the derivative of the first).
#pragma once

#include "physics/state.hpp"

namespace qelt::physics {

struct AdParams {
    double xi = 0;  // dimensionless
    double a = 0;   // cm3/g
    double b = 0;   // cm3 K^0.5 / g
};

// Pure water at the point, in the apparent convention of the gas (cal, cm3).
struct AdWater {
    double rho;      // g/cm3
    double alpha;    // -(d ln rho/dT) at constant P, 1/K
    double beta;     // (d ln rho/dP) at constant T, 1/bar
    double dalphadT; // (d alpha/dT) at constant P, 1/K2
    StandardState liquid;  // water at T and P
    StandardState ideal;   // water as the ideal gas at T and 1 bar (its V unused)
};

// The molar mass of water (g/mol) the model's density term takes.
inline constexpr double kAdWaterMolarMass = 18.015268;

// gas: the species' ideal gas at T and 1 bar (its V unused).
StandardState ad_state(const AdParams& p, const StandardState& gas, const AdWater& w, double T);

}  // namespace qelt::physics
