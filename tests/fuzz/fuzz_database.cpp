// VORNADEX.DAT: database entries read from random text, line by line as the
// scans read them (gas and mineral entries, then complex entries), each
// written back to KLOG.DAT and KDIFF.DAT; then a whole session with this
// database in place of the basic fixture's.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/tables.hpp"
#include "formats/database_entry.hpp"
#include "records/errors.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace qelt::fuzz {
namespace {


// New log K values that test the written forms: ordinary, too wide for F8.3
// with a point, and too wide even without it.
double new_log_k(int t, int variant) {
    switch (variant) {
        case 0: return -2.5 + 0.125 * t;
        case 1: return -10000.0 * t;
        default: return 1e12 * t;
    }
}

// Reads entries until the database ends, as gas and mineral entries or as
// complex entries, writing each one read.
void scan(const std::string& text, bool complexes, Choices& choose) {
    MemorySource database("VORNADEX.DAT", text);
    NullSink klog, kdiff;
    try {
        for (;;) {
            DatabaseEntry entry;
            EntryStatus status =
                complexes ? read_complex_first_line(database, entry) : read_entry_first_line(database, entry);
            if (status == EntryStatus::EndOfFile) return;
            if (status == EntryStatus::EndOfBlock) continue;
            if (status == EntryStatus::BadPairCount || choose.below(3) == 0) {
                if (!skip_entry_rest(database, entry)) return;
                continue;
            }
            if (!read_entry_rest(database, entry)) return;
            Vec<double, kMaxTemperatures> log_k;
            const int variant = choose.below(3);
            for (int t = 1; t <= kMaxTemperatures; ++t) log_k(t) = new_log_k(t, variant);
            const int16_t computed = int16_t(choose.below(kLogKColumns + 1));
            write_klog_entry(klog, entry, log_k, computed);
            write_kdiff_line(kdiff, entry, log_k, computed);
        }
    } catch (const RunError&) {
    }
}

void run(const std::string& input) {
    Choices choose(input);
    scan(input, false, choose);
    scan(input, true, choose);

    run_fixture_session("VORNADEX.DAT", input, choose);
}

}  // namespace
}  // namespace qelt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qelt::fuzz::run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
