// The echo tables: the reference data of the reaction's aqueous species and
// gases, written to the results file just before they are computed.
#pragma once

namespace qelt {

// Reference data of the reaction's aqueous species, from IonData, as stored;
// water is shown with its reference free energy.
void WRITIO();

// Reference data of the reaction's gases, from GasData, as stored (b and c
// still scaled as in NGAS.DAT).
void WRITGA();

}  // namespace qelt
