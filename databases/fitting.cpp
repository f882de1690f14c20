#include "databases/fitting.hpp"

#include <cmath>

#include "formats/exact_decimal.hpp"
#include "formats/phreeqc_pressure.hpp"
#include "reaction/log_k_fit.hpp"
#include "calculation/result_row.hpp"

namespace qelt::dbgen {

std::vector<ReactionValues> compute_reactions(const std::vector<calc::CalcSpecies>& species,
                                              const std::vector<calc::Subject>& subjects, const Grid& grid) {
    std::vector<ReactionValues> out(subjects.size());
    std::vector<size_t> seen(subjects.size(), 0);  // rows come subject by subject, points in order
    calc::compute_rows(species, subjects, false, grid.points, grid.born, [&](const calc::ResultRow& row) {
        const size_t k = size_t(row.subject);
        const size_t p = seen[k]++;
        ReactionValues& v = out[k];
        const bool in_range = p < grid.range_points;
        if (!in_range && p != grid.at_25) return;
        // Past a heat-capacity equation's limit, log K stands as computed.
        const bool ok = std::isfinite(row.logK) && row.flags.only(calc::Flag::BeyondCpLimit);
        const std::string at = " at " + formats::shortest_text(row.T_C) + " C";
        if (!ok && v.problem.empty()) v.problem = (row.flags.empty() ? std::string("not computed") : row.flags.text()) + at;
        if (ok && !row.flags.empty() && v.note.empty()) v.note = row.flags.text() + at;
        if (in_range) {
            v.T_K.push_back(grid.points[p].T);
            v.log_k.push_back(row.logK);
            v.points.push_back({row.T_C, row.logK, row.H * calc::kJoulesPerCalorie / 1000, row.V});
        }
        if (p == grid.at_25) {
            v.log_k_25 = row.logK;
            v.delta_h_25_kj = row.H * calc::kJoulesPerCalorie / 1000;
        }
    });
    return out;
}

formats::LogKFit fit_reaction(const ReactionValues& v, const Grid& grid, double net_water, double* largest_at_c) {
    formats::LogKFit fit;
    fit.from_c = grid.from_c;
    fit.to_c = grid.to_c;
    // The expression PHREEQC is to read: the log K with PHREEQC's own
    // pressure correction added back (none below about 100 C).
    std::vector<double> target = v.log_k;
    for (size_t i = 0; i < target.size(); ++i) target[i] += formats::phreeqc_pressure_shift(v.T_K[i], net_water);
    const std::optional<reaction::AnalyticFit> f = reaction::fit_analytic(v.T_K, target);
    if (!f) return fit;
    fit.a = f->a;
    fit.max_residual = f->max_residual;
    fit.rms_residual = f->rms_residual;
    fit.offset_25 = reaction::analytic_log_k(f->a, 298.15) - v.log_k_25;
    if (largest_at_c) *largest_at_c = f->max_residual_T - 273.15;
    return fit;
}

}  // namespace qelt::dbgen
