// The database mode: recomputing the log K of gas, mineral and complex
// entries of VORNADEX.DAT with the program's own models.
#pragma once

#include <cstdint>

#include "console/tables.hpp"
#include "formats/database_entry.hpp"

namespace qelt {


enum class EntryKind : int16_t { Gases = 1, Minerals = 2, Complexes = 3 };

// What the mode keeps while it runs: read once from the header and the
// component section, and the selection handed to the recomputation.
struct DatabaseModeState {
    int16_t component_count;
    int16_t gas_count;      // gas entries of the database (not the gases of NGAS.DAT)
    int16_t mineral_count;
    int16_t record_limit;   // entries considered after the marker line
    bool counts_announced;  // the header gives both counts: that many entries follow the marker
    Vec<Name, kMaxComponents> components;
    bool write_files;       // KLOG.DAT and KDIFF.DAT asked for
    EntryKind kind;
    DatabaseEntry slots[kMaxSelected];  // the selected entries, in file order
    int16_t selected;
};
extern DatabaseModeState DatabaseMode;

// Runs the database mode until the user declines to go back to the selection.
void READER();

// Recomputes the selected entries (Gases in gas-table order, minerals and
// complexes in slot order), writes KLOG.DAT and KDIFF.DAT when asked.
void recompute_selection();

// "Okay.... the calculation is finished !" and the go-back question: true
// when the user wants to select again.
bool closing_dialogue();

// The number of log K columns that the recomputation fills: the first eight
// selected temperatures, at the last selected pressure; none when no pressure
// is selected. From GridSelection.
int16_t computed_log_k_columns();

// Clears the mode's state between runs.
void reset_database_mode();

}  // namespace qelt
