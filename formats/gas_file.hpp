// The gas file NGAS.DAT: the gases with their Maier-Kelley heat capacities.
//
//   line 1      (I2)                 the number of gases announced
//   lines 2-3   free text
//   per gas     (2A8,4X,6F10.2)      name, a second name used by nothing, Gref, Href, Sref, a, b*10**3, c*10**-5
//
// The values are stored as read: b still multiplied by 10**3 and c by
// 10**-5. The file may hold fewer gases than it announces. A field that does
// not hold a number is a RunError naming the file, line and columns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "physics/gas.hpp"
#include "records/channels.hpp"
#include "records/fixed_arrays.hpp"

namespace qelt::formats {

// One gas, as stored.
struct GasRecord {
    Name name{};
    Name second{};    // used by nothing
    double Gref = 0;  // cal/mol
    double Href = 0;  // cal/mol
    double Sref = 0;  // cal/(mol K)
    double a = 0;     // cal/(mol K)
    double b = 0;     // b times 10**3
    double c = 0;     // c times 10**-5
};

// Line 1: the number of gases announced.
int16_t read_gas_count(LineSource& file);

// Lines 2 and 3, the titles; with gases announced, a file that ends inside
// them is an error.
void read_gas_titles(LineSource& file, int announced);

// The next gas. False at the end of the file.
bool read_gas_entry(LineSource& file, GasRecord& r);

// The whole file, from its first line: the gases up to the count or the end
// of the file.
std::vector<GasRecord> read_gas_file(LineSource& file);

// Writes the whole file: the count, the two title lines as they are, and the
// gases, every number in its closest form and read back through the record's
// layout (formats/exact_record): one that does not come back is an
// UnfaithfulRecord.
void write_gas_file(LineSink& file, const std::string& title, const std::string& columns,
                    const std::vector<GasRecord>& gases, std::vector<std::string>& notes);

// The parameters of the gas model, b and c unscaled.
physics::MaierKelleyGas to_maier_kelley(const GasRecord& r);

}  // namespace qelt::formats
