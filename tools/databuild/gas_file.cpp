// NGAS.DAT from gases.csv, whose B and C columns are stored already scaled
// as the file keeps them. The file's layout is that of formats/gas_file,
// which writes it, each value in its closest form: a value keeps all its
// digits where the usual two decimals would not (steam's C*10**-5 = 0.013078).
#include "formats/file_limits.hpp"
#include "formats/gas_file.hpp"
#include "tools/databuild/build_errors.hpp"
#include "tools/databuild/data_files.hpp"

namespace qelt::databuild {

namespace {

const char kTitle[] = "Gases at 1 bar, Cp = A + B*T + C/T**2 (OBIGT); sources in data/sources/gases.csv";
const char kColumns[] = "name    formula         Gref      Href      Sref         A   B*10**3  C*10**-5";

}  // namespace

void write_gas_file(const SourceTables& tables, LineSink& sink, std::vector<std::string>& notes) {
    const CsvTable& gases = tables.gases;
    const int n = gases.rows();
    if (n > kMaxGases) throw BuildError(gases.name() + ": " + std::to_string(n) + " gases, NGAS.DAT holds 10");
    std::vector<formats::GasRecord> records;
    for (int r = 0; r < n; ++r) {
        formats::GasRecord g;
        g.name = Name::of(checked_name(gases, r, "name"));
        g.second = Name::of(checked_name(gases, r, "second_name"));
        g.Gref = gases.number(r, "G");
        g.Href = gases.number(r, "H");
        g.Sref = gases.number(r, "S");
        g.a = gases.number(r, "A");
        g.b = gases.number(r, "B_x1e3");
        g.c = gases.number(r, "C_x1em5");
        records.push_back(g);
    }
    formats::write_gas_file(sink, kTitle, kColumns, records, notes);
}

}  // namespace qelt::databuild
