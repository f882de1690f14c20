#include "tools/calc/water_grid.hpp"

#include <cmath>
#include <limits>

#include "water/iapws95.hpp"
#include "water/water_errors.hpp"

namespace qelt::calc {

namespace {

constexpr double kTr = 298.15;            // K
constexpr double kBoiling = 373.15;       // K: psat is 1 bar below it
constexpr double kCritical = 647.096;     // K (IAPWS-95)
constexpr double kMolarMass = 18.015268e-3;   // kg/mol
constexpr double kJoulesPerCalorie = 4.184;
// Apparent enthalpy of liquid water at Tr, 1 bar (Helgeson and Kirkham 1974,
// with the G and S the water equations start from), cal/mol.
constexpr double kWaterHr = -68316.76;
// The range the equations of the solvent are fitted over (Johnson and
// Norton 1991; Shock et al. 1992): 0 to 1000 degC, up to 5 kbar.
constexpr double kLowestT = 273.15, kHighestT = 1273.15, kHighestP = 5000;

// Molar enthalpy (cal/mol, the equation of state's zero) and Cp (cal/(mol K)).
struct Molar { double h, cp; };
Molar molar(double T, double rho_kg) {
    const water::FluidState s = water::fluid_state(T, rho_kg);
    const double cp = s.cv + T * s.dp_dT * s.dp_dT / (rho_kg * rho_kg * s.dp_drho);
    return {s.h * kMolarMass / kJoulesPerCalorie, cp * kMolarMass / kJoulesPerCalorie};
}

double reference_enthalpy() {
    static const double h = molar(kTr, water::water_at(kTr, 1).rho * 1000).h;
    return h;
}

void add_flag(std::string& flags, const char* f) {
    if (!flags.empty()) flags += ';';
    flags += f;
}

}  // namespace

WaterState water_state(double T, std::optional<double> P) {
    const water::WaterPoint w = P ? water::water_at(T, *P) : water::saturated_liquid(T);
    const Molar m = molar(T, w.rho * 1000);
    return {w, kWaterHr + (m.h - reference_enthalpy()), m.cp};
}

std::vector<GridPoint> water_grid(const std::vector<Temperature>& temperatures,
                                  const std::vector<Pressure>& pressures) {
    std::vector<GridPoint> grid;
    for (const Pressure& p : pressures) {
        for (const Temperature& t : temperatures) {
            GridPoint g{t.celsius, t.kelvin, p.bar, std::nullopt, ""};
            std::optional<double> P = p.bar;
            if (p.psat) {
                if (t.kelvin < kBoiling) {
                    P = 1;
                } else if (t.kelvin < kCritical) {
                    P.reset();
                } else {
                    g.P = std::numeric_limits<double>::quiet_NaN();
                    add_flag(g.flags, "no-psat");
                    grid.push_back(g);
                    continue;
                }
            }
            if (t.kelvin < kLowestT || t.kelvin > kHighestT || (P && *P > kHighestP))
                add_flag(g.flags, "outside-water-range");
            try {
                g.water = water_state(t.kelvin, P);
                g.P = g.water->w.P;
                if (g.water->w.rho < kLowestSolventDensity) add_flag(g.flags, "low-density");
            } catch (const water::ComputationError&) {
                if (g.flags.find("outside-water-range") == std::string::npos) add_flag(g.flags, "outside-water-range");
            }
            grid.push_back(g);
        }
    }
    return grid;
}

}  // namespace qelt::calc
