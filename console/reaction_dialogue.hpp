// The reaction entry dialogue: title, counts, and the aqueous, gas and
// mineral groups of one reaction, each computed as soon as it is confirmed,
// then the reaction's tables.
#pragma once

namespace qelt {

void reaction_dialogue();

// The gas and the mineral group (between the aqueous group and the reaction
// tables); each is skipped when its count is 0.
void gas_entry();
void mineral_entry();

}  // namespace qelt
