// Start-up: the file set, the start values of the shared tables, and the ion,
// water and gas data files loaded for the whole run.
#pragma once

#include <memory>

#include "console/tables.hpp"
#include "records/channels.hpp"

namespace qelt {

// The open files of a run, bound to their channels for as long as it lasts.
struct FileSet {
    std::unique_ptr<LineSource> inputs[5];  // NION, NWATER, NGAS, NMINERAL, VORNADEX
    std::unique_ptr<LineSink> outputs[3];   // QELTOUT, KLOG, KDIFF
};

// The last two lines of NWATER.DAT, kept for the grid dialogue.
struct DefaultGridLines {
    Text<80> pressures;
    Text<80> temperatures;
};
extern DefaultGridLines DefaultGrid;

// How many gas records NGAS.DAT actually held (its first line may announce more).
extern int16_t GasesLoaded;

// How many ion entries NION.DAT actually held: slots 1 to IonsLoaded of the ion
// table are filled (the file may hold fewer than its first line says, or a
// blank name may end it).
extern int16_t IonsLoaded;

// True when species index s names data: a filled slot of the ion table, or
// the water index.
bool species_has_data(int16_t s);

// The eight file names, padded to 12 characters, in the order they are opened.
extern const FileName kFileNames[8];

// Opens the eight files in order, binds their channels and fills FileUnits.
void open_file_set(FileSystem& fs, FileSet& files);

// The channel of each file role, in FileUnits.
void set_file_units();

// Sets the start values, loads NION.DAT, NWATER.DAT and NGAS.DAT and offers
// the water echo.
void start_up();

// The single steps, in the order start_up runs them.
void set_start_values();
void load_ions();
void load_water();
void offer_water_echo();
void load_gases();

}  // namespace qelt
