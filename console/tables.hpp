// The ten shared tables through which every operation of QELT exchanges its
// data. They live for the whole run, start as all zeros, and are plain global
// data: each operation reads and writes them directly.
//
// Arrays are indexed from 1, as the data files and the dialogue count; a shape
// (a, b) has its first index varying fastest.
#pragma once

#include <cstdint>

#include "formats/file_limits.hpp"
#include "records/fixed_arrays.hpp"

namespace qelt {

// Entries of FileUnits, in order.
enum FileRole : int {
    kIonFile = 1,       // NION.DAT
    kMineralFile = 2,   // NMINERAL.DAT
    kDatabaseFile = 3,  // VORNADEX.DAT
    kResultsFile = 4,   // QELTOUT.DAT
    kKlogFile = 5,      // KLOG.DAT
    kKdiffFile = 6,     // KDIFF.DAT
    kConsole = 7,       // the console
};

// Fixed channels of the two files that only start-up reads.
constexpr int16_t kWaterChannel = 11;  // NWATER.DAT
constexpr int16_t kGasChannel = 12;    // NGAS.DAT

struct FileUnitsTable {
    Vec<int16_t, 8> unit;
};

struct PTGridTable {
    Mat<double, kMaxTemperatures, kMaxPressures> P;  // bar, at (it, ip)
    double Pr;                                       // reference pressure, 1 bar
    Vec<double, kMaxTemperatures> T;                 // K
    Vec<double, kMaxTemperatures> t_C;               // degrees C
    double Tr;                                       // reference temperature, 298.15 K
};

struct GridSelectionTable {
    int16_t NT;                                  // temperatures in NWATER.DAT
    int16_t NP;                                  // pressures in NWATER.DAT
    Vec<int16_t, kMaxPressures> pressures;       // selected pressure indexes, used ones first
    Vec<int16_t, kMaxTemperatures> temperatures; // selected temperature indexes
    int16_t NTS;                                 // number of selected temperatures
    int16_t NPS;                                 // number of selected pressures
    int16_t gas_count;                           // gases announced by NGAS.DAT
};

struct IonDataTable {
    Vec<double, kMaxIons> a1, a2, a3, a4, c1, c2;
    Vec<double, kMaxIons> ref4;   // fourth value of an entry's first line, used by nothing
    Vec<double, kMaxIons> Gref;   // cal/mol
    Vec<double, kMaxIons> Href;   // cal/mol
    Vec<double, kMaxIons> Sref;   // cal/(mol K)
    Vec<double, kMaxIons> ref5;   // fifth value of an entry's first line, used by nothing
    Vec<double, kMaxIons> omega;  // Born coefficient at Tr, Pr (cal/mol)
    Vec<double, kMaxIons> radius; // crystallographic radius (angstrom)
    Vec<int16_t, kMaxIons> Z;     // charge
};

struct GasDataTable {
    Vec<double, kMaxGases> Sref;  // cal/(mol K)
    Vec<double, kMaxGases> Gref;  // cal/mol
    Vec<double, kMaxGases> A;
    Vec<double, kMaxGases> B;     // b times 10**3, as stored in NGAS.DAT
    Vec<double, kMaxGases> C;     // c times 10**-5, as stored in NGAS.DAT
    Vec<double, kMaxGases> Href;  // cal/mol
};

struct SpeciesNamesTable {
    Vec<Name, kMaxGases> gas;                   // by gas index
    Vec<Name, kMaxGases> gas_second;            // second name field, used by nothing
    Vec<Name, kMaxIons> ion;                    // by species index
    Vec<Name, kMaxReactionMinerals> mineral;    // the current reaction's minerals, by position
};

struct WaterBornTable {
    using Grid = Mat<double, kMaxTemperatures, kMaxPressures>;
    Grid DIEL;    // dielectric constant
    Grid g;       // solvent function (angstrom)
    Grid Q;       // Born function Q (1/bar)
    Grid X;       // Born function X (1/K**2)
    Grid Y;       // Born function Y (1/K)
    Grid dgdT;    // dg/dT at constant P
    Grid dgdP;    // dg/dP at constant T
    Grid d2gdT2;  // d2g/dT2 at constant P
};

struct FreeEnergiesTable {
    Cube<double, kMaxIons, kMaxTemperatures, kMaxPressures> G_aq;             // (s, it, ip)
    Mat<double, kMaxGases, kMaxTemperatures> G_gas;                           // (g, it)
    Cube<double, kMaxReactionMinerals, kMaxTemperatures, kMaxPressures> G_min;  // (m, it, ip)
    Mat<double, kMaxTemperatures, kMaxPressures> G_w;                         // (it, ip)
    double water_Gref;                                                        // -56686 cal/mol
};

struct ReactionSpeciesTable {
    Vec<double, kMaxReactionAqueous> aq_activity;
    Vec<double, kMaxReactionMinerals> min_activity;
    Vec<double, kMaxReactionGases> gas_fraction;
    Vec<double, kMaxReactionAqueous> aq_coef;
    Vec<double, kMaxReactionGases> gas_coef;
    Vec<double, kMaxReactionMinerals> min_coef;
    double water_coef;
    double water_activity;
    int16_t NAQ;               // aqueous species, water counted
    int16_t NGAS;
    int16_t NMIN;
    int16_t water_index;       // 40, set at start
    Vec<int16_t, kMaxIons> aq_index;
    Vec<int16_t, kMaxGases> gas_index;
};

struct MineralRecordTable {
    double Gref;   // cal/mol
    double Href;   // cal/mol
    double Sref;   // cal/(mol K)
    double V1;     // cal/(mol bar)
    Mat<double, 3, 7> k;  // k(phase, slot): slot 1..7 of the heat-capacity function, unscaled
    double Ttr1;   // K, 0 = none
    double Htr1;   // cal/mol
    double V2;     // cal/(mol bar)
    double s1;     // bar/K
    double Ttr2;   // K, 0 = none
    double Htr2;   // cal/mol
    double V3;     // cal/(mol bar)
    double s2;     // bar/K
    double spare;  // tenth value of line 8, used by nothing
};

extern FileUnitsTable FileUnits;
extern PTGridTable PTGrid;
extern GridSelectionTable GridSelection;
extern IonDataTable IonData;
extern GasDataTable GasData;
extern SpeciesNamesTable SpeciesNames;
extern WaterBornTable WaterBorn;
extern FreeEnergiesTable FreeEnergies;
extern ReactionSpeciesTable ReactionSpecies;
extern MineralRecordTable MineralRecord;

// Puts every table back to all zeros, as at program start.
void reset_tables();

// The channel of a file role, from FileUnits.
inline int16_t unit_of(FileRole role) { return FileUnits.unit(role); }

}  // namespace qelt
