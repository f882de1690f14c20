// The ion file NION.DAT: the aqueous species with their revised-HKF data.
//
//   line 1      (I5)               the number of entries announced
//   lines 2-3   free text
//   per entry   (A8,I4,6E11.4)     name, Z, Gref, Href, Sref, two values used by nothing, a1
//               (7X,F5.3,6E11.4)   radius, a2, a3, a4, c1, c2, omega
//
// The values are stored unscaled, in calories, bar and angstrom. The file may
// hold fewer entries than it announces; a blank name also ends it. A field
// that does not hold a number is a RunError naming the file, line and columns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "physics/hkf.hpp"
#include "records/channels.hpp"
#include "records/fixed_arrays.hpp"

namespace qelt::formats {

// One entry, as stored.
struct IonRecord {
    Name name{};
    int16_t Z = 0;     // charge
    double Gref = 0;   // cal/mol
    double Href = 0;   // cal/mol
    double Sref = 0;   // cal/(mol K)
    double ref4 = 0;   // fourth value of the first line, used by nothing
    double ref5 = 0;   // fifth value of the first line, used by nothing
    double a1 = 0;     // cal/(mol bar)
    double radius = 0; // crystallographic radius, angstrom
    double a2 = 0;     // cal/mol
    double a3 = 0;     // cal K/(mol bar)
    double a4 = 0;     // cal K/mol
    double c1 = 0;     // cal/(mol K)
    double c2 = 0;     // cal K/mol
    double omega = 0;  // Born coefficient at Tr, Pr, cal/mol
};

// Line 1: the number of entries announced.
int16_t read_ion_count(LineSource& file);

// Lines 2 and 3, the titles; with entries announced, a file that ends inside
// them is an error.
void read_ion_titles(LineSource& file, int announced);

// Entry i (it names the entry in messages). False at the end of the file
// (the record untouched) or at a blank name (the record holds the first
// line); an entry whose second line is missing is an error.
bool read_ion_entry(LineSource& file, int i, IonRecord& r);

// The whole file, from its first line: the entries up to the count, the end
// of the file or a blank name.
std::vector<IonRecord> read_ion_file(LineSource& file);

// Writes the whole file: the count of entries, the two title lines as they
// are, and the entries, every number in its closest form and read back
// through its line's layout (formats/exact_record): a value that does not
// come back is an UnfaithfulRecord, except a radius rounded to the three
// decimals of its field, which is told in notes.
void write_ion_file(LineSink& file, const std::string& title, const std::string& columns,
                    const std::vector<IonRecord>& entries, std::vector<std::string>& notes);

// The parameters of the aqueous model.
physics::HkfParams to_hkf(const IonRecord& r);

}  // namespace qelt::formats
