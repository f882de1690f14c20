#include "formats/activity_table.hpp"

#include "formats/csv_text.hpp"
#include "formats/exact_decimal.hpp"

namespace qelt::formats {

namespace {

const std::vector<std::string> kActivityColumns = {"name",      "state",    "formula", "a0(A)",
                                                   "a0_source", "tj_a(A)",  "tj_b",    "tj_source"};
const std::vector<std::string> kNamesColumns = {"name", "state", "llnl_name", "section"};

std::optional<double> optional_number(const CsvTable& t, const CsvRow& row, const std::string& column) {
    const std::string& cell = t.cell(row, t.column(column));
    if (cell.empty()) return std::nullopt;
    const std::optional<double> v = exact_decimal(cell);
    if (!v) throw FormatError(t.where(row, column) + ": \"" + cell + "\" is not a number");
    return v;
}

std::string text_of(const std::optional<double>& v) { return v ? shortest_text(*v) : std::string(); }

}  // namespace

std::vector<ActivityRow> read_activity_table(std::string_view text, const std::string& file) {
    CsvTable t(text, file, kActivityColumns, kActivityColumns);
    std::vector<ActivityRow> rows;
    for (const CsvRow* r : t.rows()) {
        ActivityRow a;
        a.name = t.cell(*r, t.column("name"));
        a.state = t.cell(*r, t.column("state"));
        a.formula = t.cell(*r, t.column("formula"));
        a.a0 = optional_number(t, *r, "a0(A)");
        a.a0_source = t.cell(*r, t.column("a0_source"));
        a.tj_a = optional_number(t, *r, "tj_a(A)");
        a.tj_b = optional_number(t, *r, "tj_b");
        a.tj_source = t.cell(*r, t.column("tj_source"));
        if (a.name.empty()) throw FormatError(t.where(*r, "name") + ": the name is empty");
        if (a.tj_a.has_value() != a.tj_b.has_value())
            throw FormatError(t.where(*r, "tj_b") + ": Truesdell-Jones a and b come together");
        rows.push_back(std::move(a));
    }
    return rows;
}

std::vector<LlnlNameRow> read_llnl_names_table(std::string_view text, const std::string& file) {
    CsvTable t(text, file, kNamesColumns, kNamesColumns);
    std::vector<LlnlNameRow> rows;
    for (const CsvRow* r : t.rows()) {
        LlnlNameRow n{t.cell(*r, t.column("name")), t.cell(*r, t.column("state")), t.cell(*r, t.column("llnl_name")),
                      t.cell(*r, t.column("section"))};
        if (n.name.empty() || n.llnl_name.empty())
            throw FormatError(t.where(*r, n.name.empty() ? "name" : "llnl_name") + ": empty");
        rows.push_back(std::move(n));
    }
    return rows;
}

std::string write_activity_table(const std::vector<ActivityRow>& rows) {
    std::string out = csv_line(kActivityColumns);
    for (const ActivityRow& a : rows)
        out += csv_line({a.name, a.state, a.formula, text_of(a.a0), a.a0_source, text_of(a.tj_a), text_of(a.tj_b),
                         a.tj_source});
    return out;
}

std::string write_llnl_names_table(const std::vector<LlnlNameRow>& rows) {
    std::string out = csv_line(kNamesColumns);
    for (const LlnlNameRow& n : rows) out += csv_line({n.name, n.state, n.llnl_name, n.section});
    return out;
}

}  // namespace qelt::formats
