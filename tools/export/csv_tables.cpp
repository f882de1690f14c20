#include "tools/export/csv_tables.hpp"

#include <initializer_list>

#include "formats/csv_text.hpp"
#include "records/fields.hpp"

namespace qelt::exporter {

namespace {

constexpr int kNumberColumns = 24;  // room for a derived number before it is trimmed

void add_row(std::string& csv, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view f : fields) {
        if (!first) csv += ',';
        csv += formats::csv_field(f);
        first = false;
    }
    csv += '\n';
}

// A number of the tables: its printed text; nothing when the table has none.
std::string_view text(const Value& v) { return v.text; }

std::string number(int n) { return std::to_string(n); }

}  // namespace


std::string reactions_csv(const ResultTables& results) {
    std::string csv;
    add_row(csv, {"reaction", "title", "pressure index", "t (degC)", "P (bar)", "Delta G act=1 (cal/mol)", "log K",
                  "Delta G (cal/mol)", "log(K/Q)"});
    for (const ReactionRow& row : results.reaction_rows) {
        const Reaction* r = results.find(row.reaction);
        add_row(csv, {number(row.reaction), r ? r->title() : "", number(row.pressure), text(row.t), text(row.P),
                      text(row.delta_G0), text(row.log_K), text(row.delta_G), text(row.log_K_over_Q)});
    }
    return csv;
}

std::string species_csv(const ResultTables& results) {
    std::string csv;
    add_row(csv, {"reaction", "species", "t (degC)", "P (bar)", "G (cal/mol)", "H (cal/mol)", "S (cal/(mol K))",
                  "Cp (cal/(mol K))", "V (cm3/mol)"});
    for (const SpeciesRow& s : results.species_rows)
        add_row(csv, {number(s.reaction), s.species, text(s.t), text(s.P), text(s.G), text(s.H), text(s.S), text(s.Cp),
                      text(s.V)});
    return csv;
}

std::string gases_csv(const ResultTables& results) {
    std::string csv;
    add_row(csv, {"reaction", "gas", "t (degC)", "G at 1 bar (cal/mol)"});
    for (const GasRow& g : results.gas_rows) add_row(csv, {number(g.reaction), g.gas, text(g.t), text(g.G)});
    return csv;
}

std::string minerals_csv(const ResultTables& results) {
    std::string csv;
    add_row(csv, {"reaction", "pressure index", "mineral", "t (degC)", "P (bar)", "G (cal/mol)"});
    for (const MineralRow& m : results.mineral_rows)
        add_row(csv, {number(m.reaction), number(m.pressure), m.mineral, text(m.t), text(m.P), text(m.G)});
    return csv;
}

std::string stored_log_k(const DifferenceColumn& column) {
    if (!column.new_log_k.known || !column.difference.known) return "";
    std::string field;
    put_fixed(field, kNumberColumns, column.new_log_k.decimals, column.new_log_k.number - column.difference.number);
    std::string s = field.substr(field.find_first_not_of(' '));
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);  // no "-0.000"
    return s;
}

std::string kdiff_csv(const std::vector<DifferenceEntry>& entries) {
    std::string csv;
    add_row(csv, {"entry", "column", "t (degC)", "stored log K (= new - difference)", "new log K",
                  "difference (new - stored)"});
    for (const DifferenceEntry& e : entries)
        for (const DifferenceColumn& c : e.columns)
            add_row(csv, {e.name, number(c.column), text(c.t), stored_log_k(c), text(c.new_log_k), text(c.difference)});
    return csv;
}

}  // namespace qelt::exporter
