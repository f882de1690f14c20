#include "reaction/reaction_properties.hpp"

#include <cmath>

#include "driver/records.hpp"
#include "driver/tables.hpp"
#include "physics/units.hpp"
#include "reaction/result_layouts.hpp"

namespace qelt {

namespace {

constexpr double kR = physics::kGasConstantCal;
using physics::kLn10;

}  // namespace

// Shared with the readers of the result files (reaction/result_layouts.hpp).
namespace result_layouts::reaction {

const Layout kBlankLines("(/)");
const Layout kMineralHead(
    "(1X,'Apparent free energies of minerals at given P and T:',/,1X,50('-'),/,1X,'Deg.C',4X,'Bars',5X,A8,"
    "7(6X,A8))");
const Layout kMineralRow("(1X,F5.0,1X,F9.4,1X,8(F12.0,2X))");
const Layout kStoichiometryHead("(/,1X,'Reaction stochiometry:',/,1X,21('-'),/,20X,'(ACT.)')");
const Layout kWaterLine("(1X,F7.3,' : H2O       ',F4.2)");
const Layout kSpeciesLine("(1X,F7.3,1X,': ',A8,2X,F4.2)");
const Layout kReactionHead(
    "(/,1X,'Deg.C',4X,'Bars',5X,'Delta G Reac',3X,'Log K',4X,'Delta G Reac',3X,'Log Q',/,1X,'-----',2X,"
    "'---------',2X,'---ACT = 1--',2X,'--------',2X,'------------',2X,'--------')");
const Layout kReactionRow("(1X,F5.0,2X,F9.4,2X,2(E12.5,2X,F8.3,2X))");
// A row whose activities have no logarithm: Delta G and log(K/Q) do not exist.
const Layout kReactionRowNoActivity("(1X,F5.0,2X,F9.4,2X,E12.5,2X,F8.3,2X,A)");

}  // namespace result_layouts::reaction
using namespace result_layouts::reaction;

namespace {

void write_mineral_table(int16_t out) {
    const int n = ReactionSpecies.NMIN;
    write_record(out, kBlankLines, {});
    for (int k = 1; k <= GridSelection.NPS; ++k) {
        const int ip = GridSelection.pressures(k);
        write_record(out, kBlankLines, {});
        Out names[kMaxReactionMinerals] = {0, 0, 0, 0, 0, 0, 0, 0};
        for (int m = 1; m <= n; ++m) names[m - 1] = Out(SpeciesNames.mineral(m));
        write_record(out, kMineralHead, std::span<const Out>(names, size_t(n)));
        for (int j = 1; j <= GridSelection.NTS; ++j) {
            const int it = GridSelection.temperatures(j);
            Out row[2 + kMaxReactionMinerals] = {PTGrid.t_C(it), PTGrid.P(it, ip), 0, 0, 0, 0, 0, 0, 0, 0};
            for (int m = 1; m <= n; ++m) row[1 + m] = Out(FreeEnergies.G_min(m, it, ip));
            write_record(out, kMineralRow, std::span<const Out>(row, size_t(2 + n)));
        }
    }
}

void write_stoichiometry(int16_t out) {
    const ReactionSpeciesTable& r = ReactionSpecies;
    write_record(out, kStoichiometryHead, {});
    for (int i = 1; i <= r.NAQ; ++i) {
        const int s = r.aq_index(i);
        if (s == r.water_index)
            write_record(out, kWaterLine, {r.water_coef, r.water_activity});
        else
            write_record(out, kSpeciesLine, {r.aq_coef(i), SpeciesNames.ion(s), r.aq_activity(i)});
    }
    for (int k = 1; k <= r.NGAS; ++k)
        write_record(out, kSpeciesLine, {r.gas_coef(k), SpeciesNames.gas(r.gas_index(k)), r.gas_fraction(k)});
    for (int m = 1; m <= r.NMIN; ++m)
        write_record(out, kSpeciesLine, {r.min_coef(m), SpeciesNames.mineral(m), r.min_activity(m)});
}

}  // namespace

void REAC(Vec<double, kMaxTemperatures>& LOGK) {
    const int16_t out = unit_of(kResultsFile);
    ReactionSpeciesTable& r = ReactionSpecies;
    if (r.NMIN > 0) write_mineral_table(out);
    write_stoichiometry(out);

    for (int k = 1; k <= GridSelection.NPS; ++k) {
        const int ip = GridSelection.pressures(k);
        write_record(out, kReactionHead, {});
        for (int j = 1; j <= GridSelection.NTS; ++j) {
            const int it = GridSelection.temperatures(j);
            const double T = PTGrid.T(it);
            double dG0 = 0;
            double sigma = 0;
            // The activities must be positive for their logarithms to exist.
            bool activities_positive = true;
            auto activity_term = [&](double activity, double nu) {
                if (activity <= 0) {
                    activities_positive = false;
                    return;
                }
                sigma += kR * T * std::log(activity) * nu;
            };
            for (int i = 1; i <= r.NAQ; ++i) {
                if (r.aq_activity(i) == 0) r.aq_activity(i) = 1;
                const int s = r.aq_index(i);
                if (s == r.water_index) {
                    dG0 += r.water_coef * FreeEnergies.G_w(it, ip);
                    activity_term(r.water_activity, r.water_coef);
                } else {
                    dG0 += r.aq_coef(i) * FreeEnergies.G_aq(s, it, ip);
                    activity_term(r.aq_activity(i), r.aq_coef(i));
                }
            }
            for (int g = 1; g <= r.NGAS; ++g) {
                activity_term(r.gas_fraction(g), r.gas_coef(g));
                dG0 += r.gas_coef(g) * FreeEnergies.G_gas(r.gas_index(g), it);
            }
            for (int m = 1; m <= r.NMIN; ++m) {
                dG0 += r.min_coef(m) * FreeEnergies.G_min(m, it, ip);
                activity_term(r.min_activity(m), r.min_coef(m));
            }
            const double logK = -dG0 / (kLn10 * kR * T);
            LOGK(j) = logK;
            if (!activities_positive) {
                write_record(out, kReactionRowNoActivity,
                             {PTGrid.t_C(it), PTGrid.P(it, ip), dG0, logK, "an activity is not positive"});
                continue;
            }
            const double dG = dG0 + sigma;
            const double logKQ = -dG / (kLn10 * kR * T);
            write_record(out, kReactionRow, {PTGrid.t_C(it), PTGrid.P(it, ip), dG0, logK, dG, logKQ});
        }
    }
}

}  // namespace qelt
