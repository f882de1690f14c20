#include "console/reports/mineral_reader.hpp"

#include <cstdint>

#include "formats/mineral_file.hpp"
#include "formats/result_layouts.hpp"
#include "records/records.hpp"

namespace qelt {

using namespace result_layouts::mineral_echo;

namespace {

LineSource& mineral_file() { return input_channel(unit_of(kMineralFile)); }

// The echo of one transition: its line and the coefficients of the phase above
// it, as stored.
void write_transition(int16_t unit, double Ttr, double Htr, double s, double dV, const double (&k)[7]) {
    write_record(unit, kTransitionLine, {Ttr, Htr, s, dV, k[0], k[1], k[2], k[3], k[4], k[5], k[6]});
}

}  // namespace

void rewind_mineral_file() { mineral_file().rewind(); }

void skip_mineral_header() { formats::skip_mineral_header(mineral_file()); }

bool read_mineral_name(Name& name) { return formats::read_mineral_name(mineral_file(), name); }

bool skip_mineral_entry() { return formats::skip_mineral_entry(mineral_file()); }

void README(const Name& name) {
    MineralRecordTable& r = MineralRecord;
    formats::read_mineral_entry(mineral_file(), name, r);

    // The echo, with the values as read.
    const int16_t results = unit_of(kResultsFile);
    write_record(results, kDataLine, {name, r.Gref, r.Href, r.Sref, r.Vref});
    if (r.Ttr1 != 0) {
        write_record(results, kTransitionHead, {});
        write_transition(results, r.Ttr1, r.Htr1, r.s1, r.dV1, r.k[1]);
        if (r.Ttr2 != 0) write_transition(results, r.Ttr2, r.Htr2, r.s2, r.dV2, r.k[2]);
    }
}

std::string mineral_record_problem(const Name& name) { return formats::mineral_entry_problem(MineralRecord, name); }

}  // namespace qelt
