#include "calculation/calculation.hpp"

#include <cmath>
#include <limits>

#include "reaction/reaction_sum.hpp"

namespace qelt::calc {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

void compute_rows(const std::vector<CalcSpecies>& species, const std::vector<Subject>& subjects,
                  bool species_mode, const std::vector<GridPoint>& points, const BornReference& born,
                  const std::function<void(const ResultRow&)>& emit) {
    // Which species the subjects use, then each of those at each point.
    std::vector<bool> used(species.size(), false);
    for (const Subject& s : subjects)
        for (const auto& [nu, i] : s.terms) used[i] = true;
    const size_t n_points = points.size();
    std::vector<SpeciesPoint> states(species.size() * n_points);
    for (size_t p = 0; p < n_points; ++p) {
        const GridPoint& g = points[p];
        if (!std::isfinite(g.P)) continue;
        const PointWater* w = g.water ? &*g.water : nullptr;
        for (size_t i = 0; i < species.size(); ++i)
            if (used[i] && species[i].resolved.unsupported.empty())
                states[i * n_points + p] = species_at(species[i].model, g.T, g.P, w, born);
    }

    std::vector<std::pair<double, physics::StandardState>> terms;
    ResultRow row;
    for (size_t k = 0; k < subjects.size(); ++k) {
        const Subject& subject = subjects[k];
        bool needs_water = false;
        for (const auto& [nu, i] : subject.terms) needs_water = needs_water || needs_solvent(species[i].model);
        for (size_t p = 0; p < n_points; ++p) {
            const GridPoint& g = points[p];
            row.subject = int(k);
            row.T_C = g.T_C;
            row.P_bar = g.P;
            row.rho = g.water ? g.water->rho : kNaN;
            row.logK = row.G = row.H = row.S = row.Cp = row.V = kNaN;
            Flags& flags = row.flags;
            flags.clear();
            bool complete = true;
            if (g.flags.has(Flag::NoPsat)) {
                flags.add(Flag::NoPsat);
                complete = false;
            } else {
                if (needs_water && g.flags.has(Flag::OutsideWaterRange)) flags.add(Flag::OutsideWaterRange);
                if (needs_water && g.flags.has(Flag::Vapour)) flags.add(Flag::Vapour);
                terms.clear();
                for (const auto& [nu, i] : subject.terms) {
                    const CalcSpecies& s = species[i];
                    if (!s.resolved.unsupported.empty()) {
                        flags.add(Flag::Unsupported, s.resolved.shown);
                        complete = false;
                        continue;
                    }
                    const SpeciesPoint& sp = states[i * n_points + p];
                    if (sp.low_density && !flags.has(Flag::Vapour)) flags.add(Flag::LowDensity);
                    if (sp.beyond_cp_limit) flags.add(Flag::BeyondCpLimit, s.resolved.shown);
                    if (sp.beyond_stability) flags.add(Flag::BeyondStability, s.resolved.shown);
                    if (sp.zero_radius) {
                        flags.add(Flag::ZeroBornRadius, s.resolved.shown);
                        complete = false;
                        continue;
                    }
                    if (sp.not_finite) {
                        flags.add(Flag::NotFinite, s.resolved.shown);
                        complete = false;
                        continue;
                    }
                    if (!sp.computed) {
                        if (!sp.low_density) flags.add(Flag::OutsideWaterRange);
                        complete = false;
                        continue;
                    }
                    terms.push_back({nu, sp.state});
                }
            }
            if (complete) {
                if (species_mode) {
                    const physics::StandardState& s = terms.front().second;
                    row.G = s.G;
                    row.H = s.H;
                    row.S = s.S;
                    row.Cp = s.Cp;
                    row.V = s.V;
                } else {
                    const reaction::Properties r = reaction::reaction_properties(terms, g.T);
                    row.logK = r.logK;
                    row.G = r.dG;
                    row.H = r.dH;
                    row.S = r.dS;
                    row.Cp = r.dCp;
                    row.V = r.dV;
                }
                // Finite terms whose sum overflows, or values that overflow
                // in joules: no values either (H, S, Cp and V of a water
                // file's point may be NaN: not given).
                const auto overflows = [](double cal) { return std::isinf(cal * kJoulesPerCalorie); };
                if (!std::isfinite(row.G * kJoulesPerCalorie) || overflows(row.H) || overflows(row.S) ||
                    overflows(row.Cp) || std::isinf(row.V) || std::isinf(row.logK)) {
                    row.logK = row.G = row.H = row.S = row.Cp = row.V = kNaN;
                    flags.add(Flag::NotFinite);
                }
            }
            emit(row);
        }
    }
}

}  // namespace qelt::calc
