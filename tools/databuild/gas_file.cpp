// NGAS.DAT: the gases at one bar, Cp = A + B T + C / T**2.
//
//   line 1      (I2)                 the gas count
//   lines 2-3   free text
//   per gas     (2A8,4X,6F10.2)      name, second name, Gref, Href, Sref, A, B*10**3, C*10**-5
//
// Written in the closest form, a value keeps all its digits where the usual
// two decimals would not (steam's C*10**-5 = 0.013078).
#include "formats/data_file_layouts.hpp"
#include "formats/file_limits.hpp"
#include "records/fixed_arrays.hpp"
#include "tools/databuild/build_errors.hpp"
#include "tools/databuild/data_files.hpp"
#include "tools/databuild/exact_record.hpp"

namespace qelt::databuild {

namespace {

const Layout& kCountLine = data_layouts::gas::kCount;
const Layout& kGasRecord = data_layouts::gas::kRecord;
const Layout kTextLine("(A)");

const char kTitle[] = "Gases at 1 bar, Cp = A + B*T + C/T**2 (OBIGT); sources in data/sources/gases.csv";
const char kColumns[] = "name    formula         Gref      Href      Sref         A   B*10**3  C*10**-5";

}  // namespace

void write_gas_file(const SourceTables& tables, LineSink& sink, std::vector<std::string>& notes) {
    const CsvTable& gases = tables.gases;
    const int n = gases.rows();
    if (n > kMaxGases) throw BuildError(gases.name() + ": " + std::to_string(n) + " gases, NGAS.DAT holds 10");
    write_exact(sink, kCountLine, {n}, "NGAS.DAT line 1", notes);
    write_exact(sink, kTextLine, {kTitle}, "NGAS.DAT line 2", notes);
    write_exact(sink, kTextLine, {kColumns}, "NGAS.DAT line 3", notes);
    for (int r = 0; r < n; ++r) {
        const std::string name = checked_name(gases, r, "name");
        const Name gas = Name::of(name);
        const Name second = Name::of(checked_name(gases, r, "second_name"));
        // The file's own columns: b and c are stored already scaled.
        const Out record[] = {gas,
                              second,
                              gases.number(r, "G"),
                              gases.number(r, "H"),
                              gases.number(r, "S"),
                              gases.number(r, "A"),
                              gases.number(r, "B_x1e3"),
                              gases.number(r, "C_x1em5")};
        write_exact(sink, kGasRecord, record, "NGAS.DAT gas " + name, notes);
    }
}

}  // namespace qelt::databuild
