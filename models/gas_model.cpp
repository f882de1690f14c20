#include "models/gas_model.hpp"

#include <cstdint>
#include <stdexcept>

#include "driver/records.hpp"
#include "driver/tables.hpp"
#include "physics/gas.hpp"
#include "physics/units.hpp"
#include "reaction/result_layouts.hpp"

namespace qelt {

namespace {

// NGAS.DAT keeps b times 10**3 and c times 10**-5.
constexpr double kUnscaleB = physics::kUnscaleGasB;
constexpr double kUnscaleC = physics::kUnscaleGasC;

}  // namespace

// Shared with the readers of the result files (reaction/result_layouts.hpp).
namespace result_layouts::gases {

const Layout kTitle("(/,/,/,5X,'Free energies for gases are calculated at ',' one bar (standard state).')");
const Layout kHeadTitle("(5X,'Apparent free energies of gases at given T:')");
const Layout kHeadRule("(5X,42('-'))");
// Eight names a line; further names continue on the next line as 6X,A8.
const Layout kHeadNames("(3X,'TEMP DEG.C',5X,A8,7(6X,A8))");
// Eight values a line; further values continue on the next line as F12.0,2X.
const Layout kRow("(5X,F6.2,5X,8(F12.0,2X))");

}  // namespace result_layouts::gases
using namespace result_layouts::gases;

void GASES() {
    const int16_t results = unit_of(kResultsFile);
    const int16_t n_gases = ReactionSpecies.NGAS;
    if (n_gases < 0 || n_gases > kMaxGases) throw std::logic_error("GASES: more gases than the gas index list holds");
    const double Tr = PTGrid.Tr;

    write_record(results, kTitle, {});
    write_record(results, kHeadTitle, {});
    write_record(results, kHeadRule, {});

    // The gas index list holds at most kMaxGases entries: so do the lines.
    Out names[kMaxGases] = {"", "", "", "", "", "", "", "", "", ""};
    for (int k = 1; k <= n_gases; ++k) names[k - 1] = SpeciesNames.gas(ReactionSpecies.gas_index(k));
    write_record(results, kHeadNames, std::span<const Out>(names, size_t(n_gases)));

    for (int j = 1; j <= GridSelection.NTS; ++j) {
        const int16_t it = GridSelection.temperatures(j);
        const double T = PTGrid.T(it);
        Out row[1 + kMaxGases] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        row[0] = PTGrid.t_C(it);
        for (int k = 1; k <= n_gases; ++k) {
            const int16_t g = ReactionSpecies.gas_index(k);
            const physics::MaierKelleyGas gas{GasData.Gref(g), GasData.Href(g), GasData.Sref(g), GasData.A(g),
                                              GasData.B(g) * kUnscaleB, GasData.C(g) * kUnscaleC};
            FreeEnergies.G_gas(g, it) = physics::gas_state(gas, T, Tr).G;
            row[k] = FreeEnergies.G_gas(g, it);
        }
        write_record(results, kRow, std::span<const Out>(row, size_t(1 + n_gases)));
    }
}

}  // namespace qelt
