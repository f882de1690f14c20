#include "console/reports/mineral_model.hpp"

#include "console/tables.hpp"
#include "formats/mineral_file.hpp"
#include "formats/result_layouts.hpp"
#include "physics/mineral.hpp"
#include "records/records.hpp"

namespace qelt {

using namespace result_layouts::mineral_model;

void SOLIDS(const int16_t& m) { SOLIDS(m, formats::to_mineral_params(MineralRecord)); }

void SOLIDS(const int16_t& m, const physics::MineralParams& mineral) {
    const double Tr = PTGrid.Tr;
    const double Pr = PTGrid.Pr;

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
