// The water file NWATER.DAT: the water and its Born functions on a grid of
// temperatures and pressures, the file qelt-water writes and the console's
// start-up reads.
//
//   lines 1-2   (A80)                               free text
//   line 3      (2I5)                               NT, NP
//   NP x NT     (F8.3,F5.0,1X,E11.4,8(E11.3))       P, t, G, eps, Q, X, Y, g, dg/dT, dg/dP, d2g/dT2,
//                                                   the temperatures of a column running fastest
//   last two    (A80)                               the default pressure and temperature indexes
//
// The readers return the values as stored; a field that does not hold a
// number, a file that ends early or a value no model can use is a RunError
// naming the file, the line and the field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/channels.hpp"
#include "records/fixed_arrays.hpp"
#include "water/solvent.hpp"

namespace qelt::formats {

// One record: the water at one temperature and pressure.
struct WaterRecord {
    double P;       // bar
    double t_C;     // degC
    double G;       // apparent Gibbs energy of water, cal/mol
    double eps;     // dielectric constant
    double Q;       // Born function Q, 1/bar
    double X;       // Born function X, 1/K**2
    double Y;       // Born function Y, 1/K
    double g;       // solvent function, angstrom
    double dgdT;    // (dg/dT) at constant P, angstrom/K
    double dgdP;    // (dg/dP) at constant T, angstrom/bar
    double d2gdT2;  // (d2g/dT2) at constant P, angstrom/K**2
};

// The counts of line 3, as read.
struct WaterGridCounts {
    int16_t NT;  // temperatures
    int16_t NP;  // pressures
};

// The whole file. Indexes count from 1, as the file and the dialogue do.
struct WaterGrid {
    int NT = 0;
    int NP = 0;
    std::vector<double> t_C;           // degC by temperature index, from the records of the last column
    std::vector<double> T;             // K: t_C + double(273.15f), the kelvins of the console's grid
    std::vector<WaterRecord> records;  // NT x NP, the temperatures of a column running fastest
    Text<80> default_pressures;        // the default pressure-index line, as text
    Text<80> default_temperatures;     // the default temperature-index line, as text

    const WaterRecord& at(int t, int p) const { return records[size_t((p - 1) * NT + (t - 1))]; }
};

// Lines 1 to 3: the two title lines and the counts, which are not checked.
WaterGridCounts read_water_grid_counts(LineSource& file);

// One record, for temperature index t and pressure index p (they name it in
// messages). A dielectric constant that is not positive is an error.
void read_water_record(LineSource& file, int t, int p, WaterRecord& r);

// The rest of the file after read_water_grid_counts: the counts must be at
// least 1; then the NT x NP records and the two default-index lines.
WaterGrid read_water_grid_records(LineSource& file, WaterGridCounts counts);

// Writes the whole file: the two title lines as they are, the counts, the
// NT x NP records (the temperatures of a column running fastest), every
// number in its closest form, and the default pressure and temperature
// indexes as (10I5) and (24I5).
void write_water_grid(LineSink& file, const std::string& title1, const std::string& title2, int NT, int NP,
                      const std::vector<WaterRecord>& records, const std::vector<int16_t>& default_pressures,
                      const std::vector<int16_t>& default_temperatures);

// The whole file, from its first line, for any counts of at least 1.
WaterGrid read_water_grid(LineSource& file);

// The solvent state of a record.
water::SolventProps solvent_props(const WaterRecord& r);

}  // namespace qelt::formats
