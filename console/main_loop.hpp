// The main loop: grid, mode question, reaction after reaction, end.
#pragma once

namespace qelt {

// Runs the grid dialogue and then the loop of reactions until the user ends it.
void main_loop();

// Clears the driver's own state between runs (the tables are reset apart).
void reset_driver_state();

}  // namespace qelt
