#include "water/iapws95_water_model.hpp"

#include "water/iapws95.hpp"
#include "water/reference_state.hpp"
#include "water/water_properties.hpp"

namespace qelt::water {

namespace {

constexpr double kMolarMass = 18.015268e-3;  // kg/mol
constexpr double kJoulesPerCalorie = 4.184;

// Molar enthalpy (cal/mol, the equation of state's zero) and Cp (cal/(mol K)).
struct Molar {
    double h, cp;
};
Molar molar(double T, double rho_kg) {
    const FluidState s = fluid_state(T, rho_kg);
    const double cp = s.cv + T * s.dp_dT * s.dp_dT / (rho_kg * rho_kg * s.dp_drho);
    return {s.h * kMolarMass / kJoulesPerCalorie, cp * kMolarMass / kJoulesPerCalorie};
}

WaterState state_of(const WaterPoint& w, double reference_h) {
    const Molar m = molar(w.T, w.rho * 1000);
    return {w.P, w.rho, w.G, kWaterHr + (m.h - reference_h), w.S, m.cp, w.V, solvent_props(w), {w.alpha, w.beta, w.dalphadT}};
}

}  // namespace

Iapws95Water::Iapws95Water() {
    const WaterPoint w = water_at(kTr, kPr);
    reference_h_ = molar(kTr, w.rho * 1000).h;
    reference_ = state_of(w, reference_h_);
}

WaterState Iapws95Water::at(double T, double P) const { return state_of(water_at(T, P), reference_h_); }

WaterState Iapws95Water::saturated_liquid(double T) const {
    return state_of(water::saturated_liquid(T), reference_h_);
}

}  // namespace qelt::water
