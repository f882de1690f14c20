// Water at every point of a run, computed once per point and shared by every
// species there: the -T list at each pressure of the -P list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/calc/point_list.hpp"
#include "water/water_properties.hpp"

namespace qelt::calc {

struct WaterState {
    water::WaterPoint w;  // T, P, rho, G, S, V and the Born functions
    double H;             // apparent enthalpy, cal/mol
    double Cp;            // cal/(mol K)
};

struct GridPoint {
    double T_C, T;  // degC, K
    double P;       // bar; NaN where psat has no value (above the critical temperature)
    std::optional<WaterState> water;  // empty where the equations give no answer or psat has none
    std::string flags;                // "no-psat", "outside-water-range", "low-density" joined by ';'
};

// Water below this density is not a solvent for the aqueous model (g/cm3).
inline constexpr double kLowestSolventDensity = 0.35;

// Pressure outer, temperature inner.
std::vector<GridPoint> water_grid(const std::vector<Temperature>& temperatures,
                                  const std::vector<Pressure>& pressures);

// Water at one (T, P): T in K, P in bar, or the saturated liquid (psat).
// Throws water::ComputationError where no density is found.
WaterState water_state(double T, std::optional<double> P);

}  // namespace qelt::calc
