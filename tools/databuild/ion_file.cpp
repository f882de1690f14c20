// NION.DAT: the aqueous species, slot i = database component i (slot 2, whose
// component is water, holds OH- for the reaction mode).
//
//   line 1      (I5)               N
//   lines 2-3   free text
//   per entry   (A8,I4,6E11.4)     name, Z, Gref, Href, Sref, 0, 0, a1
//               (7X,F5.3,6E11.4)   radius, a2, a3, a4, c1, c2, omega
#include <cmath>

#include "formats/data_file_layouts.hpp"
#include "formats/file_limits.hpp"
#include "records/fixed_arrays.hpp"
#include "tools/databuild/build_errors.hpp"
#include "tools/databuild/data_files.hpp"
#include "tools/databuild/exact_record.hpp"

namespace qelt::databuild {

namespace {

const Layout& kCountLine = data_layouts::ion::kCount;
const Layout& kEntryLine1 = data_layouts::ion::kLine1;
const Layout& kEntryLine2 = data_layouts::ion::kLine2;
const Layout kTextLine("(A)");

// The slot that the database never uses as a species: its component is water.
constexpr int kWaterComponent = 2;

const char kTitle[] = "Aqueous species: revised-HKF data (OBIGT); sources in data/sources/aqueous.csv";
const char kColumns[] =
    "name  Z  Gref Href Sref 0 0 a1 / radius(A) a2 a3 a4 c1 c2 omega; cal, bar, unscaled";

// The radius of the Born coefficient: the crystallographic one of a
// monatomic ion, else the one back-calculated from omega (polyatomic ions, and
// H+, whose 2.142 A makes omega vanish with Z = +1); none for a neutral species.
double radius(const CsvTable& aq, int r, int Z) {
    if (Z == 0) return 0;
    if (!aq.cell(r, "radius_A").empty()) return aq.number(r, "radius_A");
    if (!aq.cell(r, "radius_from_omega_A").empty()) return aq.number(r, "radius_from_omega_A");
    throw BuildError(aq.where(r, "radius_from_omega_A") + ": a charged species needs a radius");
}

}  // namespace

void write_ion_file(const SourceTables& tables, LineSink& sink, std::vector<std::string>& notes) {
    const CsvTable& aq = tables.aqueous;
    const CsvTable& comp = tables.components;
    const int n = aq.rows();
    if (n > kMaxIons) throw BuildError(aq.name() + ": " + std::to_string(n) + " species, NION.DAT holds 40");
    if (n != comp.rows())
        throw BuildError(aq.name() + " has " + std::to_string(n) + " slots, " + comp.name() + " " +
                         std::to_string(comp.rows()) + " components: slot i must be component i");

    write_exact(sink, kCountLine, {n}, "NION.DAT line 1", notes);
    write_exact(sink, kTextLine, {kTitle}, "NION.DAT line 2", notes);
    write_exact(sink, kTextLine, {kColumns}, "NION.DAT line 3", notes);
    for (int r = 0; r < n; ++r) {
        const int slot = r + 1;
        if (aq.number(r, "slot") != slot)
            throw BuildError(aq.where(r, "slot") + ": slot " + std::to_string(slot) + " expected here");
        const std::string name = checked_name(aq, r, "name");
        if (slot != kWaterComponent && name != comp.cell(r, "name"))
            throw BuildError(aq.where(r, "name") + ": \"" + name + "\" stands in the slot of component " +
                             std::to_string(slot) + ", " + comp.cell(r, "name"));
        const double z = aq.number(r, "Z");
        if (z != std::trunc(z) || std::fabs(z) > 9) throw BuildError(aq.where(r, "Z") + ": not a charge");
        const int Z = int(z);
        const std::string what = "NION.DAT entry " + name;
        const Name species = Name::of(name);
        const Out line1[] = {species, Z,   aq.number(r, "G"), aq.number(r, "H"), aq.number(r, "S"),
                             0.0,     0.0, aq.number(r, "a1")};
        write_exact(sink, kEntryLine1, line1, what + ", line 1", notes);
        const Out line2[] = {radius(aq, r, Z),   aq.number(r, "a2"), aq.number(r, "a3"),   aq.number(r, "a4"),
                             aq.number(r, "c1"), aq.number(r, "c2"), aq.number(r, "omega")};
        // Five columns hold at most four digits of a radius.
        write_exact(sink, kEntryLine2, line2, what + ", line 2", notes, {0});
    }
}

}  // namespace qelt::databuild
