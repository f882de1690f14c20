#include "formats/ion_file.hpp"

#include <string>

#include "formats/entry_files.hpp"
#include "formats/data_file_layouts.hpp"
#include "records/records.hpp"

namespace qelt::formats {

namespace {

using data_layouts::ion::kCount;
using data_layouts::ion::kLine1;
using data_layouts::ion::kLine2;
const Layout kTitle("(A80)");

}  // namespace

int16_t read_ion_count(LineSource& file) {
    int16_t n = 0;
    require_record(file, kCount, {n}, "the number of ion entries (line 1)");
    return n;
}

void read_ion_titles(LineSource& file, int announced) {
    Text<80> skipped;
    require_record(file, kTitle, {skipped}, "title line 2");
    require_record(file, kTitle, {skipped}, "title line 3");
    require_entries_after_titles(file, announced, "ion entries");
}

bool read_ion_entry(LineSource& file, int i, IonRecord& r) {
    if (!read_record(file, kLine1, {r.name, r.Z, r.Gref, r.Href, r.Sref, r.ref4, r.ref5, r.a1})) return false;
    if (r.name.is_blank()) return false;
    require_record(file, kLine2, {r.radius, r.a2, r.a3, r.a4, r.c1, r.c2, r.omega},
                   "the second line of ion entry " + std::to_string(i));
    return true;
}

std::vector<IonRecord> read_ion_file(LineSource& file) {
    const int n = read_ion_count(file);
    read_ion_titles(file, n);
    std::vector<IonRecord> entries;
    for (int i = 1; i <= n; ++i) {
        IonRecord r;
        if (!read_ion_entry(file, i, r)) break;
        entries.push_back(r);
    }
    require_announced_entries(file, n, int(entries.size()), "ion entries");
    return entries;
}

physics::HkfParams to_hkf(const IonRecord& r) {
    return {r.Gref, r.Href, r.Sref, r.a1, r.a2, r.a3, r.a4, r.c1, r.c2, r.omega, r.radius, r.Z};
}

}  // namespace qelt::formats
