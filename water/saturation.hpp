// The water of a psat column of the water grid: 1 bar below 100 degC (where
// the saturation pressure is below 1 bar and the liquid at 1 bar is stable),
// the saturated liquid from 100 degC to the critical point, none above it.
#pragma once

#include <optional>

#include "water/iapws95.hpp"
#include "water/solvent.hpp"
#include "water/water_properties.hpp"

namespace qelt::water {

constexpr double kSaturationFloorT = 100 + kCelsiusToKelvin;  // K: below it a psat column stands at 1 bar
constexpr double kSaturationFloorBar = 1;                     // bar

// The water of a psat column at T (K): water_at(T, 1 bar) below 100 degC,
// saturated_liquid(T) from 100 degC up to the critical temperature; empty at
// and above the critical temperature and at or below 0 K. Throws
// ComputationError as those do.
std::optional<WaterPoint> psat_water(double T);

// Its solvent state.
std::optional<SolventProps> psat_solvent(double T);

}  // namespace qelt::water
