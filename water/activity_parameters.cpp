#include "water/activity_parameters.hpp"

#include <cmath>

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
