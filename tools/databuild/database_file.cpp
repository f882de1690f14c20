// VORNADEX.DAT: the header, a few free lines, the component section (the
// order of NION.DAT, from the "H+" line), a block of free text where the
// complexes would stand, the "C123 COE" marker, then the gas entries and the
// mineral entries in the entry layout that QELT reads and writes:
//
//   1  (A8,2X,F7.2,I2,1X,11(F6.3,I2),F6.3,I2)  name, lead value 0, pair count,
//      the pairs (coefficient, component index), tail value 0, extension flag 0
//   2  (A8,8F8.3,A8)    name, the eight stored log K, label
//   3  (A8,60X,F6.3)    name, side value 0
//
// The stored log K are the grid tabulated by data0.com.V8.R6 (label "data0")
// where the source has one, else the values of llnl's analytic fit (label
// "analytic"). A coefficient of magnitude 10 or more does not fit F6.3 with
// its decimal point and is written without it ("-96000" reads as -96.000).
#include <cmath>
#include <string_view>

#include "formats/database_entry.hpp"
#include "formats/file_limits.hpp"
#include "records/errors.hpp"
#include "tools/databuild/build_errors.hpp"
#include "tools/databuild/data_files.hpp"
#include "formats/exact_record.hpp"

namespace qelt::databuild {

namespace {

using formats::message_number;
using formats::write_exact;

const Layout kHeaderLine("(4I5)");
const Layout kTextLine("(A)");
const Layout kComponentLine("(A8,I4)");
const Layout kMarkerLine("(A8,2X,I3,' gases, then',I3,' minerals')");

// A calculation takes as many pairs as a reaction has aqueous species.
constexpr int kMaxReactionPairs = kMaxReactionAqueous;
// The F8.3 log K columns keep three decimals of the source's four: half a
// unit of the third decimal, and a little more for a tie such as -9.2165, whose
// double lies just beyond it.
constexpr double kLogKRounding = 0.0005 + 1e-12;

const char* const kFreeLines[] = {
    "QELT example database: gas and mineral reactions of llnl.dat (thermo.com.V8.R6.230)",
    "Sources and references: data/sources/reactions.csv and data/sources/README.md",
    "log K at 0.01, 25, 60, 100 C (1.013 bar) and 150, 200, 250, 300 C (psat), the eight",
    "default temperatures of the database mode. Label data0: the grid tabulated by",
    "data0.com.V8.R6; label analytic: llnl's analytic fit at 0, 25, 60, ... 300 C.",
    "Components, in the order of NION.DAT (component 2 is water):",
};
const char* const kComplexLines[] = {
    "No complexes here: the gas and mineral modes never read these lines.",
    "Each entry: 1 unit of the gas or mineral = sum of coefficient x component (index).",
};

const Name kMarker = Name::of("C123 COE");
const Name kHydrogenIon = Name::of("H+");

const char* const kGridColumns[kLogKColumns] = {"logk_grid_0",   "logk_grid_25",  "logk_grid_60",
                                                "logk_grid_100", "logk_grid_150", "logk_grid_200",
                                                "logk_grid_250", "logk_grid_300"};
const char* const kAnalyticColumns[kLogKColumns] = {"logK_0C",   "logK_25C",  "logK_60C",  "logK_100C",
                                                    "logK_150C", "logK_200C", "logK_250C", "logK_300C"};

// The entry of reaction row r: its pairs from "coefficient@component;...",
// its log K and label.
DatabaseEntry entry_of(const CsvTable& re, int r, int components) {
    DatabaseEntry e{};
    e.name = Name::of(checked_name(re, r, "name"));
    e.label = Name::of("");
    for (int i = 1; i <= kExtensionNames; ++i) e.extension(i) = Name::of("");
    const std::string& pairs = re.cell(r, "pairs");
    const std::string where = re.where(r, "pairs");
    size_t start = 0;
    int n = 0;
    while (start <= pairs.size()) {
        size_t end = pairs.find(';', start);
        if (end == std::string::npos) end = pairs.size();
        const std::string item = pairs.substr(start, end - start);
        const size_t at = item.find('@');
        if (at == std::string::npos) throw BuildError(where + ": \"" + item + "\" is not coefficient@component");
        if (++n > kMaxReactionPairs)
            throw BuildError(where + ": more than " + std::to_string(kMaxReactionPairs) + " pairs");
        const double coefficient = parse_decimal(item.substr(0, at), 0, where);
        const double component = parse_decimal(item.substr(at + 1), 0, where);
        if (component != std::trunc(component) || component < 1 || component > components)
            throw BuildError(where + ": component " + item.substr(at + 1) + " is not one of the " +
                             std::to_string(components) + " components");
        e.coefficient(n) = coefficient;
        e.component(n) = int16_t(component);
        start = end + 1;
    }
    if (re.number(r, "n_pairs") != n)
        throw BuildError(re.where(r, "n_pairs") + ": " + re.cell(r, "n_pairs") + " pairs announced, " +
                         std::to_string(n) + " given");
    e.pair_count = int16_t(n);
    const bool tabulated = !re.cell(r, "grid_source").empty();
    const char* const* columns = tabulated ? kGridColumns : kAnalyticColumns;
    for (int t = 1; t <= kLogKColumns; ++t) e.log_k(t) = re.number(r, columns[t - 1]);
    e.label = Name::of(tabulated ? "data0" : "analytic");
    return e;
}

// Writes the entry and reads it back as the database mode reads it: the
// name, the pairs and the label must come back exactly, the log K to their
// three decimals.
void write_checked_entry(LineSink& sink, const DatabaseEntry& e) {
    std::string text;
    {
        StringSink lines(text);
        Vec<double, kMaxTemperatures> log_k{};
        for (int t = 1; t <= kLogKColumns; ++t) log_k(t) = e.log_k(t);
        write_klog_entry(lines, e, log_k, kLogKColumns);
    }
    std::string name(e.name.view());
    name.erase(name.find_last_not_of(' ') + 1);
    const std::string what = "VORNADEX.DAT entry " + name;
    MemorySource source(what, text);
    DatabaseEntry back{};
    try {
        if (read_entry_first_line(source, back) != EntryStatus::Read || !read_entry_rest(source, back))
            throw BuildError(what + " does not read back");
    } catch (const RunError& error) {
        throw BuildError(error.what());
    }
    if (!(back.name == e.name && back.pair_count == e.pair_count && back.label == e.label))
        throw BuildError(what + ": its name, pair count or label do not read back as written");
    for (int k = 1; k <= e.pair_count; ++k)
        if (back.coefficient(k) != e.coefficient(k) || back.component(k) != e.component(k))
            throw BuildError(what + ": pair " + std::to_string(k) + ", coefficient " +
                             message_number(e.coefficient(k)) + " of component " + std::to_string(e.component(k)) +
                             ", reads back as " + message_number(back.coefficient(k)) + " of component " +
                             std::to_string(back.component(k)));
    for (int t = 1; t <= kLogKColumns; ++t)
        if (!(std::fabs(back.log_k(t) - e.log_k(t)) <= kLogKRounding))
            throw BuildError(what + ": log K " + message_number(e.log_k(t)) + " reads back as " +
                             message_number(back.log_k(t)));
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        sink.write(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
}

// The reaction rows of one kind, which must be the rows of its own table, in
// the same order: the database names each gas and mineral as the data files do.
std::vector<int> rows_of_kind(const CsvTable& re, const char* kind, const CsvTable& own, int first) {
    std::vector<int> rows;
    for (int r = first; r < re.rows() && re.cell(r, "kind") == kind; ++r) rows.push_back(r);
    if (int(rows.size()) != own.rows())
        throw BuildError(re.name() + ": " + std::to_string(rows.size()) + " " + kind + " rows from line " +
                         std::to_string(first + 2) + ", " + own.name() + " has " + std::to_string(own.rows()));
    for (size_t i = 0; i < rows.size(); ++i)
        if (re.cell(rows[i], "name") != own.cell(int(i), "name"))
            throw BuildError(re.where(rows[i], "name") + ": \"" + re.cell(rows[i], "name") + "\" where " +
                             own.name() + " has \"" + own.cell(int(i), "name") + "\"");
    return rows;
}

}  // namespace

void write_database_file(const SourceTables& tables, LineSink& sink, std::vector<std::string>& notes) {
    const CsvTable& comp = tables.components;
    const CsvTable& re = tables.reactions;
    const int components = comp.rows();
    if (components < 1 || components > kMaxComponents)
        throw BuildError(comp.name() + ": " + std::to_string(components) + " components, the database holds 1 to " +
                         std::to_string(kMaxComponents));
    const std::vector<int> gas_rows = rows_of_kind(re, "gas", tables.gases, 0);
    const std::vector<int> mineral_rows = rows_of_kind(re, "mineral", tables.minerals, int(gas_rows.size()));
    const int gases = int(gas_rows.size()), minerals = int(mineral_rows.size());
    if (gases + minerals != re.rows())
        throw BuildError(re.name() + ": the rows after the minerals are neither gas nor mineral rows");
    if (gases + minerals > kMaxSelected)
        throw BuildError(re.name() + ": more than " + std::to_string(kMaxSelected) + " gases and minerals");

    const int unused = 0;
    write_exact(sink, kHeaderLine, {components, unused, gases, minerals}, "VORNADEX.DAT header", notes);
    for (const char* line : kFreeLines) write_exact(sink, kTextLine, {line}, "VORNADEX.DAT free line", notes);
    for (int r = 0; r < components; ++r) {
        const Name name = Name::of(checked_name(comp, r, "name"));
        if (comp.number(r, "index") != r + 1)
            throw BuildError(comp.where(r, "index") + ": component " + std::to_string(r + 1) + " expected here");
        if ((r == 0) != (name == kHydrogenIon))
            throw BuildError(comp.where(r, "name") + ": H+ is component 1, and only component 1");
        write_exact(sink, kComponentLine, {name, r + 1}, "VORNADEX.DAT component", notes);
    }
    for (const char* line : kComplexLines) write_exact(sink, kTextLine, {line}, "VORNADEX.DAT complexes", notes);
    write_exact(sink, kMarkerLine, {kMarker, gases, minerals}, "VORNADEX.DAT marker line", notes);
    for (int r : gas_rows) write_checked_entry(sink, entry_of(re, r, components));
    for (int r : mineral_rows) write_checked_entry(sink, entry_of(re, r, components));
}

}  // namespace qelt::databuild
