#include "formats/gas_file.hpp"

#include <span>

#include "formats/entry_files.hpp"
#include "formats/exact_record.hpp"
#include "physics/units.hpp"
#include "records/records.hpp"

namespace qelt::formats {

namespace {

const Layout kCount("(I2)");
const Layout kRecord("(2A8,4X,6F10.2)");
// A reader passes over the two title lines; a writer writes them whole.
const Layout kSkipTwo("(/)");
const Layout kTitleText("(A)");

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

void write_gas_file(LineSink& file, const std::string& title, const std::string& columns,
                    const std::vector<GasRecord>& gases, std::vector<std::string>& notes) {
    write_exact(file, kCount, {int(gases.size())}, "NGAS.DAT line 1", notes);
    write_exact(file, kTitleText, {title}, "NGAS.DAT line 2", notes);
    write_exact(file, kTitleText, {columns}, "NGAS.DAT line 3", notes);
    for (const GasRecord& r : gases)
        write_exact(file, kRecord, {r.name, r.second, r.Gref, r.Href, r.Sref, r.a, r.b, r.c},
                    "NGAS.DAT gas " + message_name(r.name), notes);
}

physics::MaierKelleyGas to_maier_kelley(const GasRecord& r) {
    return {r.Gref, r.Href, r.Sref, r.a, r.b * physics::kUnscaleGasB, r.c * physics::kUnscaleGasC};
}

}  // namespace qelt::formats
