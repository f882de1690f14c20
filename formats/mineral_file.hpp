// The mineral file NMINERAL.DAT: a header of free text ending with a line
// whose first 8 columns are "********", then entries of exactly 8 lines:
//
//   1  (2A8)                 name; a second name used by nothing
//   2  (A1,2F15.0,2F15.5)    J or j for joules, else calories; Gref, Href, Sref, Vref (cm3/mol)
//   3  (6F12.4)              phase 1: k1 .. k6
//   4  (4F12.4)              phase 1: k7; Ttr1 (K, 0 = none), Htr1, dV1 (cm3/mol)
//   5  (6F12.4)              s1 (bar/K, 0 = none); phase 2: k1 .. k5
//   6  (4F12.4)              phase 2: k6, k7; Ttr2 (K, 0 = none), Htr2
//   7  (6F12.4)              dV2 (cm3/mol), s2; phase 3: k1 .. k4
//   8  (4F12.4)              phase 3: k5, k6, k7; a spare value used by nothing
//
// Cp = k1 + k2 T + k3 T**-2 + k4 T**-0.5 + k5 T**2 + k6 T**-3 + k7 T**-1, the
// file keeping k1, k2*10**3, k3*10**-5, k4*10**-2, k5*10**5, k6*10**-7 and
// k7*10**-4. A field that does not hold a number and an entry cut short are
// RunErrors naming the file, the line and the field.
#pragma once

#include <string>
#include <vector>

#include "physics/mineral.hpp"
#include "records/channels.hpp"
#include "records/fixed_arrays.hpp"

namespace qelt::formats {

// One entry, lines 2 to 8 as stored: joules where the flag says so, the
// coefficients scaled, volumes in cm3/mol.
struct MineralEntry {
    char flag = ' ';
    double Gref = 0;     // cal/mol or J/mol
    double Href = 0;     // cal/mol or J/mol
    double Sref = 0;     // cal/(mol K) or J/(mol K)
    double Vref = 0;     // cm3/mol
    double k[3][7] = {};  // k[phase][slot], phase 0 first, scaled as stored
    double Ttr1 = 0;     // K, 0 = none
    double Htr1 = 0;     // cal/mol or J/mol
    double dV1 = 0;      // cm3/mol
    double s1 = 0;       // bar/K, 0 = none given
    double Ttr2 = 0;     // K, 0 = none
    double Htr2 = 0;     // cal/mol or J/mol
    double dV2 = 0;      // cm3/mol
    double s2 = 0;       // bar/K, 0 = none given
    double spare = 0;    // used by nothing
};

// An entry as the writer takes it: the name line and lines 2 to 8.
struct NamedMineralEntry {
    Name name{};
    Name second{};  // the formula where it fits, else blank
    MineralEntry entry;
};

// Writes the whole file: the header lines as they are and the "********"
// line that ends the header, then the entries, every number in its closest
// form and read back through its line's layout (formats/exact_record): one
// that does not come back is an UnfaithfulRecord.
void write_mineral_file(LineSink& file, const std::vector<std::string>& header,
                        const std::vector<NamedMineralEntry>& minerals, std::vector<std::string>& notes);

// Reads lines up to and including the first one whose first 8 columns are
// "********"; a file without one is an error.
void skip_mineral_header(LineSource& file);

// The next name line: the name of the entry that starts there. False at the
// end of the file.
bool read_mineral_name(LineSource& file, Name& name);

// Passes over the 7 lines that follow a name line. False when the file ends
// first.
bool skip_mineral_entry(LineSource& file);

// Lines 2 to 8 of the entry whose name line has just been read (name names it
// in messages), leaving the file at the name line of the next entry. A file
// that ends inside the entry is an error naming the line of the entry.
void read_mineral_entry(LineSource& file, const Name& name, MineralEntry& e);

// The entry in the units of the mineral model, in this order: energies,
// entropy, transition enthalpies and coefficients from joules (flag J or j);
// a transition without a slope gets 100000 bar/K; the coefficients
// unscaled; the phase volumes summed in cm3/mol, then in cal/(mol bar); the
// Clapeyron slope where a transition has a volume change and an enthalpy.
// The phases and transitions are those up to the first transition
// temperature of 0.
physics::MineralParams to_mineral_params(const MineralEntry& e);

// Whether the entry can be computed: "" when it can, else a message naming
// the mineral and the field at fault (a negative transition temperature, a
// second transition without a first, or a second transition temperature not
// above the first).
std::string mineral_entry_problem(const MineralEntry& e, const Name& name);

}  // namespace qelt::formats
