#include "formats/gas_file.hpp"

#include <span>

#include "formats/data_file_layouts.hpp"
#include "formats/entry_files.hpp"
#include "physics/units.hpp"
#include "records/records.hpp"

namespace qelt::formats {

namespace {

using data_layouts::gas::kCount;
using data_layouts::gas::kRecord;
const Layout kSkipTwo("(/)");

}  // namespace

int16_t read_gas_count(LineSource& file) {
    int16_t n = 0;
    require_record(file, kCount, {n}, "the number of gases (line 1)");
    return n;
}

void read_gas_titles(LineSource& file, int announced) {
    require_record(file, kSkipTwo, std::span<const In>(), "title lines 2 and 3");
    require_entries_after_titles(file, announced, "gas records");
}

bool read_gas_entry(LineSource& file, GasRecord& r) {
    return read_record(file, kRecord, {r.name, r.second, r.Gref, r.Href, r.Sref, r.a, r.b, r.c});
}

std::vector<GasRecord> read_gas_file(LineSource& file) {
    const int n = read_gas_count(file);
    read_gas_titles(file, n);
    std::vector<GasRecord> gases;
    for (int k = 1; k <= n; ++k) {
        GasRecord r;
        if (!read_gas_entry(file, r)) break;
        gases.push_back(r);
    }
    require_announced_entries(file, n, int(gases.size()), "gas records");
    return gases;
}

physics::MaierKelleyGas to_maier_kelley(const GasRecord& r) {
    return {r.Gref, r.Href, r.Sref, r.a, r.b * physics::kUnscaleGasB, r.c * physics::kUnscaleGasC};
}

}  // namespace qelt::formats
