// The constants of the physics, in one place: the reference state, unit
// factors and the constants of the equations of state.
//
// Several factors enter the console's results with their single-precision
// values; those are written double(...f) and each is pinned to its exact
// double value by a static_assert, so that no edit changes a printed digit
// unnoticed. They stay distinct from their exact counterparts where both are
// in use (kCelsiusToKelvin and kCelsiusToKelvinGrid).
#pragma once

#include "water/reference_state.hpp"

namespace qelt::physics {

// The reference state of the standard properties (298.15 K, 1 bar).
using water::kPr;
using water::kTr;

// Temperatures.
inline constexpr double kCelsiusToKelvin = 273.15;  // K at 0 degC
// The grid's temperatures in K: degC + 273.15 with 273.15 as its single-precision value.
inline constexpr double kCelsiusToKelvinGrid = double(273.15f);
static_assert(kCelsiusToKelvinGrid == 273.1499938964844);

// The reaction sums: the gas constant in cal/(mol K) and ln 10, as their
// single-precision values.
inline constexpr double kGasConstantCal = double(1.98726f);
static_assert(kGasConstantCal == 1.9872599840164185);
inline constexpr double kLn10 = double(2.302585f);
static_assert(kLn10 == 2.3025848865509033);

// The gas constant for the calculators: 8.314462618 J/(mol K) (CODATA 2018) in
// calories of 4.184 J.
inline constexpr double kGasConstantCalExact = 8.314462618 / 4.184;

// Volumes: cm3/mol per cal/(mol bar) for the aqueous volumes, and cal/(mol bar)
// per cm3/mol for the mineral volumes, both as their single-precision values.
// (They are not each other's inverse: 41.8393 x 0.0239 = 0.99996.)
inline constexpr double kCm3PerCalBar = double(41.8393f);
static_assert(kCm3PerCalBar == 41.839298248291016);
inline constexpr double kCalBarPerCm3 = double(0.0239f);
static_assert(kCalBarPerCm3 == 0.023900000378489494);

// Calories per joule: one divided by 4.184, with 4.184 as its single-precision
// value (mineral entries given in joules).
inline constexpr double kCaloriesPerJoule = 1.0 / double(4.184f);
static_assert(kCaloriesPerJoule == 0.23900573526602817);

// One third as its single-precision value: each division by three of the
// heat-capacity integrals is a multiplication by this factor.
inline constexpr double kThird = double(1.0f / 3.0f);
static_assert(kThird == 0.3333333432674408);

// Scales of the stored heat-capacity coefficients. The gas file keeps b times
// 10**3 and c times 10**-5; the mineral file keeps k1, k2*10**3, k3*10**-5,
// k4*10**-2, k5*10**5, k6*10**-7 and k7*10**-4. These undo the scaling, slot
// by slot (k1 first); 0.001 and 0.00001 enter with their single-precision values.
inline constexpr double kUnscaleGasB = double(0.001f);
static_assert(kUnscaleGasB == 0.0010000000474974513);
inline constexpr double kUnscaleGasC = 100000;
inline constexpr double kUnscaleMineralCp[7] = {1, double(0.001f), 100000, 100, double(0.00001f), 10000000, 10000};
static_assert(kUnscaleMineralCp[1] == 0.0010000000474974513 && kUnscaleMineralCp[4] == 9.999999747378752e-06);

// Slope of a transition line without a measured one (bar/K): practically vertical.
inline constexpr double kVerticalSlope = 100000;

// The revised Helgeson-Kirkham-Flowers equations of state (Tanger and
// Helgeson 1988, Am. J. Sci. 288, 19-98; Shock et al. 1992, J. Chem. Soc.
// Faraday Trans. 88, 803-826).
inline constexpr double kTheta = 228;         // singular temperature of the heat-capacity terms, K
inline constexpr double kPsi = 2600;          // pressure constant of the volume terms, bar
inline constexpr double kEta = 166027;        // electrostatic constant, angstrom cal/mol
inline constexpr double kRadiusH = 3.082;     // effective radius of the hydrogen ion, angstrom
inline constexpr double kGammaCation = 0.94;  // radius increment per unit charge of a cation, angstrom
// The Born reference values of the console: the dielectric constant of water
// and the Born function Y (1/K) at Tr, Pr (Helgeson and Kirkham 1974).
inline constexpr double kEpsilonRefConsole = 78.46;
inline constexpr double kYRefConsole = -5.81e-5;

}  // namespace qelt::physics
