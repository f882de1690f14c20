#include "console/reports/reaction_properties.hpp"

#include <span>

#include "console/non_finite_note.hpp"
#include "console/tables.hpp"
#include "formats/result_layouts.hpp"
#include "reaction/reaction_sum.hpp"
#include "records/records.hpp"

namespace qelt {

using namespace result_layouts::reaction;

namespace {

void write_mineral_table(int16_t out) {
    const int n = ReactionSpecies.NMIN;
    const NonFiniteNote note;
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
    note.tell("QELTOUT.DAT: the mineral table");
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
    const NonFiniteNote note;
    write_stoichiometry(out);

    for (int k = 1; k <= GridSelection.NPS; ++k) {
        const int ip = GridSelection.pressures(k);
        write_record(out, kReactionHead, {});
        for (int j = 1; j <= GridSelection.NTS; ++j) {
            const int it = GridSelection.temperatures(j);
            const double T = PTGrid.T(it);
            // Aqueous species in entry order with water in its place, then gases, then minerals.
            reaction::Term terms[kMaxReactionAqueous + kMaxReactionGases + kMaxReactionMinerals];
            int n = 0;
            for (int i = 1; i <= r.NAQ; ++i) {
                if (r.aq_activity(i) == 0) r.aq_activity(i) = 1;
                const int s = r.aq_index(i);
                if (s == r.water_index)
                    terms[n++] = {r.water_coef, FreeEnergies.G_w(it, ip), r.water_activity};
                else
                    terms[n++] = {r.aq_coef(i), FreeEnergies.G_aq(s, it, ip), r.aq_activity(i)};
            }
            for (int g = 1; g <= r.NGAS; ++g)
                terms[n++] = {r.gas_coef(g), FreeEnergies.G_gas(r.gas_index(g), it), r.gas_fraction(g)};
            for (int m = 1; m <= r.NMIN; ++m)
                terms[n++] = {r.min_coef(m), FreeEnergies.G_min(m, it, ip), r.min_activity(m)};
            const reaction::Point point = reaction::reaction_at(std::span<const reaction::Term>(terms, size_t(n)), T);
            const double dG0 = point.dG0;
            const double logK = point.logK;
            LOGK(j) = logK;
            if (!point.activities_positive) {
                write_record(out, kReactionRowNoActivity,
                             {PTGrid.t_C(it), PTGrid.P(it, ip), dG0, logK, "an activity is not positive"});
                continue;
            }
            write_record(out, kReactionRow, {PTGrid.t_C(it), PTGrid.P(it, ip), dG0, logK, point.dG, point.logKQ});
        }
    }
    note.tell("QELTOUT.DAT: the reaction table");
}

}  // namespace qelt
