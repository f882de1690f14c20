// The two psat rules, each with its name, and nowhere else:
// - the console's water grid: 1 bar below 100 degC, the saturated liquid
//   from 100 degC to the critical point (its grid dialogue says "P = 1 bar
//   means H2O saturation pressure");
// - the companion programs: the larger of 1 bar and the saturation pressure,
//   the liquid at every temperature up to the critical point (water boils at
//   1 bar at 99.61 degC, so between there and 100 degC the two differ).
// Neither has a psat at or above the critical temperature.
#pragma once

#include <optional>

#include "water/iapws95.hpp"
#include "water/solvent.hpp"
#include "water/water_properties.hpp"

namespace qelt::water {

constexpr double kSaturationFloorT = 100 + kCelsiusToKelvin;  // K: below it a psat column stands at 1 bar
constexpr double kSaturationFloorBar = 1;                     // bar

// The water of the console's psat column at T (K): water_at(T, 1 bar) below
// 100 degC, saturated_liquid(T) from 100 degC up to the critical
// temperature; empty at and above the critical temperature and at or below
// 0 K. Throws ComputationError as those do.
std::optional<WaterPoint> psat_water(double T);

// Where the companions' psat lies at T (K): at 1 bar where the saturation
// pressure is below it, else on the saturation curve; nothing at or above
// the critical temperature (or at or below 0 K).
enum class PsatPoint { OneBar, Saturation, None };
PsatPoint psat_at_least_one_bar(double T);

}  // namespace qelt::water
