#include "calculation/calculation.hpp"

#include <cmath>
#include <limits>

#include "reaction/reaction_sum.hpp"

namespace qelt::calc {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void add_named_flag(std::string& flags, const char* f, const std::string& name) {
    const std::string flag = std::string(f) + ":" + name;
    for (size_t at = flags.find(flag); at != std::string::npos; at = flags.find(flag, at + 1)) {
        const size_t end = at + flag.size();
        if ((at == 0 || flags[at - 1] == ';') && (end == flags.size() || flags[end] == ';')) return;
    }
    if (!flags.empty()) flags += ';';
    flags += flag;
}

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
        for (const auto& [nu, i] : subject.terms) {
            const ModelKind kind = species[i].resolved.kind;
            needs_water = needs_water || kind == ModelKind::Water || kind == ModelKind::Hkf;
        }
        for (size_t p = 0; p < n_points; ++p) {
            const GridPoint& g = points[p];
            row.subject = int(k);
            row.T_C = g.T_C;
            row.P_bar = g.P;
            row.rho = g.water ? g.water->rho : kNaN;
            row.logK = row.G = row.H = row.S = row.Cp = row.V = kNaN;
            std::string& flags = row.status;
            flags.clear();
            bool complete = true;
            if (has_flag(g.flags, "no-psat")) {
                flags = "no-psat";
                complete = false;
            } else {
                if (needs_water && has_flag(g.flags, "outside-water-range")) flags = "outside-water-range";
                if (needs_water && has_flag(g.flags, "vapour")) add_flag(flags, "vapour");
                terms.clear();
                for (const auto& [nu, i] : subject.terms) {
                    const CalcSpecies& s = species[i];
                    if (!s.resolved.unsupported.empty()) {
                        add_named_flag(flags, "unsupported", s.resolved.shown);
                        complete = false;
                        continue;
                    }
                    const SpeciesPoint& sp = states[i * n_points + p];
                    if (sp.low_density && !has_flag(flags, "vapour")) add_flag(flags, "low-density");
                    if (sp.beyond_cp_limit) add_named_flag(flags, "beyond-cp-limit", s.resolved.shown);
                    if (sp.beyond_stability) add_named_flag(flags, "beyond-stability", s.resolved.shown);
                    if (sp.zero_radius) {
                        add_named_flag(flags, "zero-born-radius", s.resolved.shown);
                        complete = false;
                        continue;
                    }
                    if (sp.not_finite) {
                        add_named_flag(flags, "not-finite", s.resolved.shown);
                        complete = false;
                        continue;
                    }
                    if (!sp.computed) {
                        if (!sp.low_density) add_flag(flags, "outside-water-range");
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
                    flags += flags.empty() ? "not-finite" : ";not-finite";
                }
            }
            if (flags.empty()) flags = "ok";
            emit(row);
        }
    }
}

}  // namespace qelt::calc
