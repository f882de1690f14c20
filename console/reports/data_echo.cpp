#include "console/reports/data_echo.hpp"

#include <cstdint>

#include "console/tables.hpp"
#include "formats/result_layouts.hpp"
#include "records/records.hpp"

namespace qelt {

using namespace result_layouts::data_echo;

void WRITIO() {
    const int16_t results = unit_of(kResultsFile);
    write_record(results, kIonHead, {});
    write_record(results, kIonRule, {});
    for (int k = 1; k <= ReactionSpecies.NAQ; ++k) {
        const int16_t s = ReactionSpecies.aq_index(k);
        if (s == ReactionSpecies.water_index) {
            write_record(results, kWaterLine, {FreeEnergies.water_Gref});
            continue;
        }
        write_record(results, kIonLines,
                     {SpeciesNames.ion(s), IonData.Gref(s), IonData.Href(s), IonData.Sref(s), IonData.a1(s),
                      IonData.a2(s), IonData.a3(s), IonData.a4(s), IonData.c1(s), IonData.c2(s), IonData.omega(s),
                      IonData.radius(s)});
    }
}

void WRITGA() {
    const int16_t results = unit_of(kResultsFile);
    write_record(results, kGasHead, {});
    write_record(results, kGasRule, {});
    for (int k = 1; k <= ReactionSpecies.NGAS; ++k) {
        const int16_t g = ReactionSpecies.gas_index(k);
        write_record(results, kGasLine,
                     {SpeciesNames.gas(g), GasData.Gref(g), GasData.Href(g), GasData.Sref(g), GasData.A(g),
                      GasData.B(g), GasData.C(g)});
    }
}

}  // namespace qelt
