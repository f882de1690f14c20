#include "water/activity_parameters.hpp"

#include <cmath>
#include <utility>

namespace qelt::water {

namespace {

constexpr double kA = 1.82483e6;  // (g/cm3)**-0.5 K**1.5 kg**0.5 mol**-0.5
constexpr double kB = 50.2916;    // (g/cm3)**-0.5 K**0.5 kg**0.5 mol**-0.5 / angstrom

constexpr int kBdotPoints = 8;
constexpr double kBdotCelsius[kBdotPoints] = {0.01, 25, 60, 100, 150, 200, 250, 300};
constexpr double kBdot[kBdotPoints] = {0.0394, 0.0410, 0.0438, 0.0460, 0.0470, 0.0470, 0.0340, 0.0000};

}  // namespace

DebyeHuckel debye_huckel(double rho, double eps, double T) {
    const double root_rho = std::sqrt(rho);
    const double epsT = eps * T;
    return {kA * root_rho / (epsT * std::sqrt(epsT)), kB * root_rho / std::sqrt(epsT)};
}

DebyeHuckelSlopes debye_huckel_slopes(const WaterModel& model, double T, double P) {
    constexpr double kLn10 = 2.302585092994046;
    constexpr double kRcal = 1.98720425864083;      // cal/(mol K)
    constexpr double kRcm3 = 83.14462618;           // cm3 bar/(mol K)
    constexpr double kPerAngstromToPerCm = 1e8;
    const double hT = 0.01;                         // K
    const double hP = 1e-3 * (P > 1 ? P : 1);       // bar
    // A hair above P, so that on the saturation curve the point is the liquid.
    const double liquid_P = P + 1e-6 * (P > 1 ? P : 1);
    auto at = [&](double t, double p) {
        const WaterState w = model.at(t, p + (liquid_P - P));
        return std::make_pair(w.rho, debye_huckel(w.rho, w.solvent.eps, t));
    };
    const auto [rho, mid] = at(T, P);
    const auto [rho_up, up] = at(T + hT, P);
    const auto [rho_down, down] = at(T - hT, P);
    (void)rho_down;
    // On the saturation curve the point above is vapour: the backward difference.
    const bool central = rho_up > 0.5 * rho;
    const double dAdT = central ? (up.A - down.A) / (2 * hT) : (mid.A - down.A) / hT;
    const double dBdT = central ? (up.B - down.B) / (2 * hT) : (mid.B - down.B) / hT;
    const DebyeHuckel high = at(T, P + hP).second;
    const double dAdP = (high.A - mid.A) / hP, dBdP = (high.B - mid.B) / hP;
    return {2 * kLn10 * kRcal * T * T * dAdT / 1000, -2 * kLn10 * kRcm3 * T * dAdP,
            2 * kLn10 * kRcal * T * T * dBdT * kPerAngstromToPerCm * 1e-9,
            2 * kLn10 * kRcm3 * T * dBdP * kPerAngstromToPerCm * 1e-6};
}

double bdot_helgeson(double t_C) {
    if (std::isnan(t_C)) return t_C;
    if (t_C <= kBdotCelsius[0]) return kBdot[0];
    for (int i = 1; i < kBdotPoints; ++i)
        if (t_C <= kBdotCelsius[i]) {
            const double w = (t_C - kBdotCelsius[i - 1]) / (kBdotCelsius[i] - kBdotCelsius[i - 1]);
            return kBdot[i - 1] + w * (kBdot[i] - kBdot[i - 1]);
        }
    return kBdot[kBdotPoints - 1];
}

}  // namespace qelt::water
