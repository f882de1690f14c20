#include "tools/calc/results.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "tools/calc/number_text.hpp"

namespace qelt::calc {

namespace {

constexpr double kJoulesPerCalorie = 4.184;

struct Column {
    std::string name;
    std::optional<double> ResultRow::*value;  // nullptr: T or P
    bool energy;                              // converted to joules
    const char* table_form;                   // printf form of the table
};

// The value columns after T(C), P(bar).
std::vector<Column> value_columns(const Results& r, Units u) {
    const std::string e = u == Units::Calorie ? "cal" : "J";
    const std::string d = r.species_mode ? "" : "d";
    std::vector<Column> c{{"rho(g/cm3)", &ResultRow::rho, false, "%.4f"}};
    if (!r.species_mode) c.push_back({"logK", &ResultRow::logK, false, "%.4f"});
    c.push_back({d + "G(" + e + "/mol)", &ResultRow::G, true, "%.1f"});
    c.push_back({d + "H(" + e + "/mol)", &ResultRow::H, true, "%.1f"});
    c.push_back({d + "S(" + e + "/(mol K))", &ResultRow::S, true, "%.3f"});
    c.push_back({d + "Cp(" + e + "/(mol K))", &ResultRow::Cp, true, "%.3f"});
    c.push_back({d + "V(cm3/mol)", &ResultRow::V, false, "%.3f"});
    return c;
}

std::optional<double> value_in(const ResultRow& row, const Column& c, Units u) {
    std::optional<double> v = row.*c.value;
    if (v && c.energy && u == Units::Joule) *v *= kJoulesPerCalorie;
    return v;
}

std::string csv_field(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char ch : s) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return q + "\"";
}

std::string fixed(const char* form, double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, form, v);
    return buffer;
}

}  // namespace

std::string write_csv(const Results& r, Units u) {
    const std::vector<Column> cols = value_columns(r, u);
    std::string out = r.species_mode ? "species" : "reaction";
    out += ",T(C),P(bar)";
    for (const Column& c : cols) (out += ',') += c.name;
    out += ",status\n";
    for (const ResultRow& row : r.rows) {
        out += csv_field(row.reaction);
        (out += ',') += shortest(row.T_C);
        (out += ',') += std::isfinite(row.P_bar) ? shortest(row.P_bar) : std::string();
        for (const Column& c : cols) {
            const auto v = value_in(row, c, u);
            out += ',';
            if (v) out += shortest(*v);
        }
        (out += ',') += csv_field(row.status);
        out += '\n';
    }
    return out;
}

std::string write_json(const Results& r, Units u) {
    using nlohmann::ordered_json;
    const std::vector<Column> cols = value_columns(r, u);
    ordered_json rows = ordered_json::array();
    for (const ResultRow& row : r.rows) {
        ordered_json j;
        j[r.species_mode ? "species" : "reaction"] = row.reaction;
        j["T(C)"] = row.T_C;
        j["P(bar)"] = std::isfinite(row.P_bar) ? ordered_json(row.P_bar) : ordered_json(nullptr);
        for (const Column& c : cols) {
            const auto v = value_in(row, c, u);
            j[c.name] = v ? ordered_json(*v) : ordered_json(nullptr);
        }
        j["status"] = row.status;
        rows.push_back(std::move(j));
    }
    ordered_json species = ordered_json::array();
    for (const SpeciesInfo& s : r.species)
        species.push_back({{"name", s.name}, {"state", s.state}, {"formula", s.formula}, {"model", s.model},
                           {"references", s.references}});
    ordered_json doc;
    if (!r.species_mode) doc["reactions"] = r.reactions;
    doc["water"] = r.water;
    doc["species"] = std::move(species);
    doc["warnings"] = r.warnings;
    doc["rows"] = std::move(rows);
    return doc.dump(1) + "\n";
}

std::string write_table(const Results& r, Units u) {
    const std::vector<Column> cols = value_columns(r, u);
    std::string out;
    for (size_t i = 0; i < r.reactions.size(); ++i)
        out += "Reaction " + std::to_string(i + 1) + ": " + r.reactions[i] + "\n";
    out += "Water: " + r.water + "\n";
    for (const SpeciesInfo& s : r.species) {
        out += "  " + s.name + " (" + s.state + ") " + s.formula + ", " + s.model;
        for (const std::string& ref : s.references) out += "; " + ref;
        out += "\n";
    }
    for (const std::string& w : r.warnings) out += "Warning: " + w + "\n";
    // Cells first, then every column as wide as its widest cell.
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> head{r.species_mode ? "species" : "reaction", "T(C)", "P(bar)"};
    for (const Column& c : cols) head.push_back(c.name);
    head.push_back("status");
    const bool one = r.species_mode ? r.species.size() == 1 : r.reactions.size() == 1;
    if (one) head.erase(head.begin());
    cells.push_back(head);
    for (const ResultRow& row : r.rows) {
        std::vector<std::string> line;
        if (!one) line.push_back(r.species_mode ? row.reaction : row.reaction);
        line.push_back(fixed("%.2f", row.T_C));
        line.push_back(std::isfinite(row.P_bar) ? fixed("%.2f", row.P_bar) : std::string("-"));
        for (const Column& c : cols) {
            const auto v = value_in(row, c, u);
            line.push_back(v ? fixed(c.table_form, *v) : std::string("-"));
        }
        line.push_back(row.status);
        cells.push_back(std::move(line));
    }
    std::vector<size_t> width(head.size(), 0);
    for (const auto& line : cells)
        for (size_t i = 0; i < line.size(); ++i) width[i] = std::max(width[i], line[i].size());
    out += "\n";
    for (const auto& line : cells) {
        std::string text;
        for (size_t i = 0; i < line.size(); ++i) {
            const bool left = i + 1 == line.size() || (!one && i == 0);
            const std::string pad(width[i] - line[i].size(), ' ');
            text += (i ? "  " : "") + (left ? line[i] + (i + 1 == line.size() ? "" : pad) : pad + line[i]);
        }
        out += text + "\n";
    }
    return out;
}

}  // namespace qelt::calc
