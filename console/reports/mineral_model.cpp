#include "console/reports/mineral_model.hpp"

#include "console/tables.hpp"
#include "formats/result_layouts.hpp"
#include "physics/mineral.hpp"
#include "records/records.hpp"

namespace qelt {

using namespace result_layouts::mineral_model;

namespace {

// The mineral now in MineralRecord: three phases, the transitions whose
// temperature is set.
physics::MineralParams mineral_params() {
    const MineralRecordTable& r = MineralRecord;
    physics::MineralParams m{r.Gref, r.Href, r.Sref, {}, {}};
    const double V[3] = {r.V1, r.V2, r.V3};
    const int transitions = r.Ttr1 == 0 ? 0 : r.Ttr2 == 0 ? 1 : 2;
    for (int phase = 1; phase <= transitions + 1; ++phase)
        m.phases.push_back({{{r.k(phase, 1), r.k(phase, 2), r.k(phase, 3), r.k(phase, 4), r.k(phase, 5),
                              r.k(phase, 6), r.k(phase, 7)}},
                            V[phase - 1]});
    if (transitions >= 1) m.transitions.push_back({r.Ttr1, r.Htr1, r.s1});
    if (transitions >= 2) m.transitions.push_back({r.Ttr2, r.Htr2, r.s2});
    return m;
}

}  // namespace

void SOLIDS(const int16_t& m) {
    const double Tr = PTGrid.Tr;
    const double Pr = PTGrid.Pr;
    const physics::MineralParams mineral = mineral_params();

    for (int k = 1; k <= GridSelection.NPS; ++k) {
        const int16_t ip = GridSelection.pressures(k);
        for (int j = 1; j <= GridSelection.NTS; ++j) {
            const int16_t it = GridSelection.temperatures(j);
            const double T = PTGrid.T(it);
            const double P = PTGrid.P(it, ip);
            const physics::MineralPoint point = physics::mineral_state(mineral, T, P, Tr, Pr);
            if (point.lines_crossed) {
                write_record(unit_of(kConsole), kCrossingWarning, {P, T});
                write_record(unit_of(kResultsFile), kCrossingWarning, {P, T});
            }
            FreeEnergies.G_min(m, it, ip) = point.state.G;
        }
    }
}

}  // namespace qelt
