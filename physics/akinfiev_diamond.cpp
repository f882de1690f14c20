#include "physics/akinfiev_diamond.hpp"

#include <cmath>

#include "physics/units.hpp"

namespace qelt::physics {

namespace {

constexpr double kR = kGasConstantCalExact;              // cal/(mol K)
constexpr double kRVolume = 83.14462618;                 // cm3 bar/(mol K)
constexpr double kCm3BarPerCal = 41.84;                  // 1 cal = 41.84 cm3 bar
constexpr double kWaterMoles = 1000 / kAdWaterMolarMass;  // N_w, mol/kg

}  // namespace

StandardState ad_state(const AdParams& p, const StandardState& gas, const AdWater& w, double T) {
    const double rho = w.rho, al = w.alpha, be = w.beta;
    // The density's derivatives: rho_T = -rho alpha, rho_TT = rho (alpha^2 - alpha').
    const double rho_T = -rho * al;
    const double rho_TT = rho * (al * al - w.dalphadT);
    const double rho_P = rho * be;
    // A(T) = a + b (1000/T)^0.5 and its derivatives.
    const double s = std::sqrt(1000 / T);
    const double A = p.a + p.b * s;
    const double A1 = -p.b * s / (2 * T);
    const double A2 = 3 * p.b * s / (4 * T * T);
    const double L = std::log(kRVolume * T * rho / kAdWaterMolarMass);
    const double x = p.xi, y = 1 - p.xi;

    StandardState out;
    // The gas, -R T ln N_w (its S is R ln N_w, its H 0) and the fugacity of water.
    out.G = gas.G - kR * T * std::log(kWaterMoles) + y * (w.liquid.G - w.ideal.G);
    out.S = gas.S + kR * std::log(kWaterMoles) + y * (w.liquid.S - w.ideal.S);
    out.H = gas.H + y * (w.liquid.H - w.ideal.H);
    out.Cp = gas.Cp + y * (w.liquid.Cp - w.ideal.Cp);
    out.V = y * w.liquid.V;
    // R T xi L, dL/dT = 1/T - alpha, dL/dP = beta.
    {
        const double G = kR * x * T * L;
        const double S = -kR * x * (L + 1 - T * al);
        out.G += G;
        out.S += S;
        out.H += G + T * S;
        out.Cp += -kR * x * (1 - 2 * T * al - T * T * w.dalphadT);
        out.V += kR * x * T * be * kCm3BarPerCal;
    }
    // R T rho A: F = T rho A.
    {
        const double F = T * rho * A;
        const double F1 = rho * A + T * rho_T * A + T * rho * A1;
        const double F2 = 2 * rho_T * A + 2 * rho * A1 + T * rho_TT * A + 2 * T * rho_T * A1 + T * rho * A2;
        const double G = kR * F, S = -kR * F1;
        out.G += G;
        out.S += S;
        out.H += G + T * S;
        out.Cp += -kR * T * F2;
        out.V += kR * T * rho_P * A * kCm3BarPerCal;
    }
    return out;
}

}  // namespace qelt::physics
