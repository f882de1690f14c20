#include "calculation/water_grid.hpp"

#include <cmath>
#include <algorithm>
#include <limits>

#include "formats/water_grid.hpp"
#include "records/channels.hpp"
#include "records/errors.hpp"
#include "water/reference_state.hpp"
#include "water/saturation.hpp"
#include "calculation/water_models.hpp"
#include "calculation/calc_errors.hpp"
#include "calculation/number_text.hpp"
#include "calculation/result_row.hpp"
#include "water/iapws95.hpp"
#include "water/water_errors.hpp"
#include "water/water_properties.hpp"

namespace qelt::calc {

namespace {

constexpr double kBoiling = 373.15;  // K: a water file's saturation column starts here

}  // namespace

PointWater water_state(const water::WaterModel& model, double T, std::optional<double> P, double* P_out) {
    const water::WaterState w = P ? model.at(T, *P) : model.saturated_liquid(T);
    if (P_out) *P_out = w.P;
    return {w.rho, w.G, w.H, w.S, w.Cp, w.V, w.solvent, w.expansivity};
}

BornReference born_reference(const water::WaterModel& model) {
    const water::WaterState w = model.reference();
    return BornReference{{w.solvent.eps, w.solvent.Y}, w.solvent.g, w.solvent.Q, w.solvent.X};
}

const water::WaterModel& equations_water() { return *water_model(kDefaultWaterModel); }

PointWater water_state(double T, std::optional<double> P, double* P_out) {
    return water_state(equations_water(), T, P, P_out);
}

BornReference equations_born_reference() { return born_reference(equations_water()); }

GridPoint water_point(const Temperature& t, const Pressure& p) { return water_point(equations_water(), t, p); }

std::vector<GridPoint> water_grid(const std::vector<Temperature>& temperatures,
                                  const std::vector<Pressure>& pressures) {
    return water_grid(equations_water(), temperatures, pressures);
}

GridPoint water_point(const water::WaterModel& model, const Temperature& t, const Pressure& p) {
    GridPoint g{t.celsius, t.kelvin, p.bar, std::nullopt, {}};
    std::optional<double> P = p.bar;
    if (p.psat) {
        // psat is the larger of 1 bar and the saturation pressure.
        switch (water::psat_at_least_one_bar(t.kelvin)) {
        case water::PsatPoint::OneBar:
            P = 1;
            break;
        case water::PsatPoint::Saturation:
            P.reset();
            break;
        case water::PsatPoint::None:
            g.P = std::numeric_limits<double>::quiet_NaN();
            g.flags.add(Flag::NoPsat);
            return g;
        }
    }
    const water::WaterRange range = model.range();
    if (t.kelvin < range.T_min || t.kelvin > range.T_max || (P && *P > range.P_max)) g.flags.add(Flag::OutsideWaterRange);
    try {
        g.water = water_state(model, t.kelvin, P, &g.P);
        if (P && t.kelvin < water::kCriticalTemperature) {
            const std::optional<water::Saturation> sat = water::saturation(t.kelvin);
            if (sat && *P * 1e5 < sat->p) g.flags.add(Flag::Vapour);
        }
        if (g.water->rho < kLowestSolventDensity && !g.flags.has(Flag::Vapour)) g.flags.add(Flag::LowDensity);
    } catch (const water::ComputationError&) {
        g.flags.add(Flag::OutsideWaterRange);
        if (!P) g.P = std::numeric_limits<double>::quiet_NaN();
    }
    return g;
}

std::vector<GridPoint> water_grid(const water::WaterModel& model, const std::vector<Temperature>& temperatures,
                                  const std::vector<Pressure>& pressures) {
    std::vector<GridPoint> grid;
    grid.reserve(temperatures.size() * pressures.size());
    for (const Pressure& p : pressures)
        for (const Temperature& t : temperatures) grid.push_back(water_point(model, t, p));
    return grid;
}

namespace {

bool near(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b)); }

std::string listed(const std::vector<double>& values, const char* unit) {
    std::string out;
    for (double v : values) {
        if (!out.empty()) out += ", ";
        out += shortest(v);
    }
    return out + " " + unit;
}

}  // namespace

std::vector<GridPoint> file_grid(const std::string& text, const std::string& file,
                                 const std::vector<Temperature>* temperatures,
                                 const std::vector<Pressure>* pressures, BornReference& born,
                                 bool& born_from_file) {
    formats::WaterGrid grid;
    try {
        MemorySource source(file, text);
        grid = formats::read_water_grid(source);
    } catch (const RunError& e) {
        throw CalcError(Fault::BadInput, std::string("--water ") + e.what());
    }
    // A column whose pressure changes with temperature is the saturation column.
    std::vector<bool> saturation(size_t(grid.NP) + 1, false);
    for (int p = 1; p <= grid.NP; ++p)
        for (int t = 2; t <= grid.NT; ++t)
            if (grid.at(t, p).P != grid.at(1, p).P) saturation[size_t(p)] = true;

    born_from_file = false;
    for (const formats::WaterRecord& r : grid.records) {
        if (r.t_C == 25 && r.P == 1) {
            born = {{r.eps, r.Y}, r.g, r.Q, r.X};
            born_from_file = true;
            break;
        }
    }
    auto t_selected = [&](double t_C) {
        if (!temperatures) return true;
        for (const Temperature& t : *temperatures)
            if (near(t.celsius, t_C)) return true;
        return false;
    };
    auto p_selected = [&](int p, double P) {
        if (!pressures) return true;
        for (const Pressure& q : *pressures)
            if (q.psat ? saturation[size_t(p)] : !saturation[size_t(p)] && near(q.bar, P)) return true;
        return false;
    };
    // Every value asked for must select at least one record.
    if (temperatures) {
        std::vector<double> there;
        for (int t = 1; t <= grid.NT; ++t) there.push_back(grid.at(t, 1).t_C);
        for (const Temperature& t : *temperatures) {
            bool found = false;
            for (const formats::WaterRecord& r : grid.records) found = found || near(t.celsius, r.t_C);
            if (!found)
                throw CalcError(Fault::BadInput, "-T " + shortest(t.celsius) + " C: " + file +
                                               " has no record at that temperature (" + listed(there, "C") + ")");
        }
    }
    if (pressures) {
        std::vector<double> there;
        for (int p = 1; p <= grid.NP; ++p)
            if (!saturation[size_t(p)]) there.push_back(grid.at(1, p).P);
        for (const Pressure& q : *pressures) {
            bool found = false;
            for (int p = 1; p <= grid.NP && !found; ++p)
                found = q.psat ? bool(saturation[size_t(p)]) : !saturation[size_t(p)] && near(q.bar, grid.at(1, p).P);
            if (!found)
                throw CalcError(Fault::BadInput, std::string("-P ") + (q.psat ? "psat" : shortest(q.bar) + " bar") + ": " +
                                               file + " has no column at that pressure (" +
                                               (there.empty() ? std::string("none but psat") : listed(there, "bar")) +
                                               ")");
        }
    }
    std::vector<GridPoint> points;
    for (int p = 1; p <= grid.NP; ++p) {
        for (int t = 1; t <= grid.NT; ++t) {
            const formats::WaterRecord& r = grid.at(t, p);
            if (!t_selected(r.t_C) || !p_selected(p, r.P)) continue;
            GridPoint g{r.t_C, r.t_C + water::kCelsiusToKelvin, r.P, std::nullopt, {}};
            PointWater w{NAN, r.G, NAN, NAN, NAN, NAN, formats::solvent_props(r), {NAN, NAN, NAN}};
            try {
                // A saturation column's pressures are rounded to their field,
                // which may fall on the vapour side: there the liquid is the
                // saturated liquid.
                const bool liquid = saturation[size_t(p)] && g.T >= kBoiling && g.T < water::kCriticalTemperature;
                const PointWater e = liquid ? water_state(g.T, std::nullopt) : water_state(g.T, r.P);
                w.rho = e.rho;
                w.H = e.H;
                w.S = e.S;
                w.Cp = e.Cp;
                w.V = e.V;
                w.expansivity = e.expansivity;
                if (e.rho < kLowestSolventDensity) g.flags.add(Flag::LowDensity);
            } catch (const water::ComputationError&) {
                g.flags.add(Flag::OutsideWaterRange);
            }
            g.water = w;
            points.push_back(std::move(g));
        }
    }
    return points;
}

}  // namespace qelt::calc
