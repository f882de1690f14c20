// One entry of the VORNADEX.DAT database: the slot that holds it, reading it
// from the database (gas and mineral entries, complex entries) and writing it,
// with its new log K values, to KLOG.DAT and its differences to KDIFF.DAT.
//
// A gas or mineral entry has three lines, and a fourth when its extension flag
// is 6:
//   1  (A8,2X,F7.2,I2,1X,11(F6.3,I2),F6.3,I2)  name, lead value, pair count n,
//      the n pairs (coefficient, component index), then the tail value and the
//      extension flag directly behind the last pair
//   2  (8X,8F8.3,A8)    the eight stored log K, label
//   3  (68X,F6.3)       side value
//   4  (10A8)           ten extension names, only when the flag is 6
// A complex entry has the first line (A8,A8,I1,A8,6(F6.3,I2),F5.3,I2) and lines
// 2 and 3 as above; it never has a fourth line.
#pragma once

#include <cstdint>

#include "formats/file_limits.hpp"
#include "records/channels.hpp"
#include "records/fixed_arrays.hpp"

namespace qelt {

constexpr int kMaxEntryPairs = 11;      // component pairs on line 1 of a gas or mineral entry
constexpr int kMaxComplexPairs = 6;     // pair places on the first line of a complex entry
constexpr int kLogKColumns = 8;         // log K columns of line 2
constexpr int kExtensionNames = 10;     // names of line 4
constexpr int16_t kExtensionFollows = 6;  // extension flag that announces line 4

// One slot of the selected-entry table.
struct DatabaseEntry {
    Name name;                                      // columns 1-8
    double lead;                                    // carried unchanged
    int16_t pair_count;                             // n; complex: species count minus one
    Vec<double, kMaxEntryPairs> coefficient;        // of pair k
    Vec<int16_t, kMaxEntryPairs> component;         // component index of pair k
    double tail;                                    // carried unchanged
    int16_t extension_flag;                         // 6: line 4 follows
    Vec<double, kLogKColumns> log_k;                // stored log K, column t
    Name label;                                     // line 2, columns 73-80
    double side;                                    // line 3, columns 69-74
    Vec<Name, kExtensionNames> extension;           // line 4, held for every slot

    // A complex entry keeps the other fields of its first line so that they
    // are written back in the same columns. Its pairs are the six places of
    // columns 26-73; all six are kept (those past the pair count too), in
    // coefficient(1..6) and component(1..6).
    bool is_complex;
    Name complex_text_1;     // columns 9-16
    int16_t species_count;   // column 17
    Name complex_text_2;     // columns 18-25
    double complex_value;    // columns 74-78, F5.3
    int16_t complex_number;  // columns 79-80, I2
};

enum class EntryStatus : uint8_t {
    Read,           // the first line is in the entry
    EndOfFile,      // the database ended before the first line: the scan is over
    EndOfBlock,     // complex entry with species count 0: the block of complexes is over
    BadPairCount,   // pair count outside what the line holds (0..11 pairs, complex 0..6):
                    // name and pair_count are as read, no pair was stored; pass over the
                    // rest of the entry with skip_entry_rest
};

// Reads line 1 of a gas or mineral entry into entry, clearing the rest of it.
// With a pair count outside 0..11 the extension flag is still taken from the
// columns behind the stated pairs (behind none for a negative count), so that
// skip_entry_rest passes over the right number of lines.
EntryStatus read_entry_first_line(LineSource& database, DatabaseEntry& entry);

// Reads the first line of a complex entry into entry, clearing the rest of it.
// A species count of 0 gives EndOfBlock and reads nothing past column 17; one
// above 7 (more pairs than the line has places) gives BadPairCount.
EntryStatus read_complex_first_line(LineSource& database, DatabaseEntry& entry);

// Reads line 2, line 3 and, when the extension flag is 6, line 4 into entry.
// False when the database ends after a blank line standing where a first
// line would (the scan is over). The end before line 2 of any other entry,
// before line 3 or line 4, is an input error (RunError naming the file and
// line): the file was cut short.
bool read_entry_rest(LineSource& database, DatabaseEntry& entry);

// Passes over the same lines as read_entry_rest, storing nothing; the same
// return value and errors.
bool skip_entry_rest(LineSource& database, const DatabaseEntry& entry);


// Writes the entry to KLOG.DAT: line 1 as read (a complex entry in the complex
// layout), line 2 with new_log_k(t) in the columns t = 1..computed and the
// stored log K in the others, line 3 and, for a gas or mineral with flag 6,
// line 4. A number too wide for its field with a decimal point is written with
// implied decimals (-10.000 in F6.3 as "-10000"), so the entry reads back the
// same. new_log_k(t) is the log K at the t-th selected temperature.
void write_klog_entry(LineSink& klog, const DatabaseEntry& entry, const Vec<double, kMaxTemperatures>& new_log_k,
                      int16_t computed);

// Writes the entry's KDIFF.DAT line: the name, then new_log_k(t) - log_k(t) for
// t = 1..computed; the line ends after the last computed column.
void write_kdiff_line(LineSink& kdiff, const DatabaseEntry& entry, const Vec<double, kMaxTemperatures>& new_log_k,
                      int16_t computed);

}  // namespace qelt
