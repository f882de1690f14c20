#include "formats/ion_file.hpp"

#include <string>

#include "formats/entry_files.hpp"
#include "formats/exact_record.hpp"
#include "records/records.hpp"

namespace qelt::formats {

namespace {

const Layout kCount("(I5)");
const Layout kLine1("(A8,I4,6E11.4)");
const Layout kLine2("(7X,F5.3,6E11.4)");
// A reader takes a title as its first 80 columns; a writer writes it whole.
const Layout kTitle("(A80)");
const Layout kTitleText("(A)");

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

void write_ion_file(LineSink& file, const std::string& title, const std::string& columns,
                    const std::vector<IonRecord>& entries, std::vector<std::string>& notes) {
    write_exact(file, kCount, {int(entries.size())}, "NION.DAT line 1", notes);
    write_exact(file, kTitleText, {title}, "NION.DAT line 2", notes);
    write_exact(file, kTitleText, {columns}, "NION.DAT line 3", notes);
    for (const IonRecord& r : entries) {
        const std::string what = "NION.DAT entry " + message_name(r.name) + ", line ";
        const Out line1[] = {r.name, int(r.Z), r.Gref, r.Href, r.Sref, r.ref4, r.ref5, r.a1};
        write_exact(file, kLine1, line1, what + "1", notes);
        const Out line2[] = {r.radius, r.a2, r.a3, r.a4, r.c1, r.c2, r.omega};
        // Five columns hold at most four digits of a radius.
        write_exact(file, kLine2, line2, what + "2", notes, {0});
    }
}

physics::HkfParams to_hkf(const IonRecord& r) {
    return {r.Gref, r.Href, r.Sref, r.a1, r.a2, r.a3, r.a4, r.c1, r.c2, r.omega, r.radius, r.Z};
}

}  // namespace qelt::formats
