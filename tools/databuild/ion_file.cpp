// NION.DAT from aqueous.csv: slot i holds database component i (slot 2, whose
// component is water, holds OH- for the reaction mode). The file's layout is
// that of formats/ion_file, which writes it.
#include <cmath>

#include "formats/file_limits.hpp"
#include "formats/ion_file.hpp"
#include "tools/databuild/build_errors.hpp"
#include "tools/databuild/data_files.hpp"

namespace qelt::databuild {

namespace {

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

    std::vector<formats::IonRecord> entries;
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
        formats::IonRecord e;
        e.name = Name::of(name);
        e.Z = int16_t(z);
        e.Gref = aq.number(r, "G");
        e.Href = aq.number(r, "H");
        e.Sref = aq.number(r, "S");
        e.a1 = aq.number(r, "a1");
        e.radius = radius(aq, r, e.Z);
        e.a2 = aq.number(r, "a2");
        e.a3 = aq.number(r, "a3");
        e.a4 = aq.number(r, "a4");
        e.c1 = aq.number(r, "c1");
        e.c2 = aq.number(r, "c2");
        e.omega = aq.number(r, "omega");
        entries.push_back(e);
    }
    formats::write_ion_file(sink, kTitle, kColumns, entries, notes);
}

}  // namespace qelt::databuild
