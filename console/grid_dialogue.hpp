// The pressure-temperature grid dialogue: the default selection from the last
// two lines of NWATER.DAT, or indexes chosen from the two numbered lists.
#pragma once

namespace qelt {

// Shows the default selection and offers it; on refusal lets the user choose
// and confirm. Leaves the selection in GridSelection.
void grid_dialogue();

// All NP pressures and all NT temperatures, in file order.
void select_whole_grid();

}  // namespace qelt
