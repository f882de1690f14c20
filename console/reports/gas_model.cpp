#include "console/reports/gas_model.hpp"

#include <cstdint>
#include <stdexcept>

#include "console/non_finite_note.hpp"
#include "console/tables.hpp"
#include "formats/gas_file.hpp"
#include "formats/result_layouts.hpp"
#include "physics/gas.hpp"
#include "records/records.hpp"

namespace qelt {

namespace {

// The gas in slot g of the gas table, in the units of the model.
physics::MaierKelleyGas gas_params(int g) {
    formats::GasRecord r;
    r.Gref = GasData.Gref(g);
    r.Href = GasData.Href(g);
    r.Sref = GasData.Sref(g);
    r.a = GasData.A(g);
    r.b = GasData.B(g);
    r.c = GasData.C(g);
    return formats::to_maier_kelley(r);
}

}  // namespace

using namespace result_layouts::gases;

void GASES() {
    const int16_t results = unit_of(kResultsFile);
    const int16_t n_gases = ReactionSpecies.NGAS;
    if (n_gases < 0 || n_gases > kMaxGases) throw std::logic_error("GASES: more gases than the gas index list holds");
    const double Tr = PTGrid.Tr;

    const NonFiniteNote note;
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
            FreeEnergies.G_gas(g, it) = physics::gas_state(gas_params(g), T, Tr).G;
            row[k] = FreeEnergies.G_gas(g, it);
        }
        write_record(results, kRow, std::span<const Out>(row, size_t(1 + n_gases)));
    }
    note.tell("QELTOUT.DAT: the gas table");
}

}  // namespace qelt
