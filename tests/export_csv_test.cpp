// qelt-export on real runs: the CSV files hold, row for row, the numbers of
// the tables of QELTOUT.DAT, KLOG.DAT and KDIFF.DAT. The tables are read
// here independently, by the columns their layouts give (written out below),
// and both sides are parsed and compared: texts equal, numbers equal.
//
// Runs: a fresh session on tests/fixtures/basic (a reaction with aqueous
// species, a gas and a mineral at two pressures, then the database mode over
// all minerals), and the expected files of every tests/sessions folder.
#include <gtest/gtest.h>

#include <cctype>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_support.hpp"
#include "tools/export/export_tool.hpp"
#include "tools/export/testing/external_programs.hpp"

namespace qelt::exporter {
namespace {

namespace fs = std::filesystem;
using qelt::testing::run_session;
using qelt::testing::source_dir;
using Rows = std::vector<std::vector<std::string>>;

// ---- the tables, by their columns ------------------------------------------

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Columns first..last (from 1) of a line, trimmed.
std::string cols(const std::string& line, size_t first, size_t last) {
    if (line.size() < first) return "";
    return trim(line.substr(first - 1, last - first + 1));
}

bool blank(const std::string& line) { return trim(line).empty(); }

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What the tables of a QELTOUT.DAT hold, as the CSV files should have it.
struct Expected {
    Rows reactions, species, gases, minerals;
    std::map<int, std::string> titles;
    // database entries in file order: reaction, name, t of the rows of its last table
    struct Entry {
        int reaction;
        std::string name;
        std::vector<std::string> t;
    };
    std::vector<Entry> entries;
};

Expected tables_by_columns(const std::string& qeltout) {
    const std::vector<std::string> L = lines_of(qeltout);
    Expected e;
    int marks = 0, reaction = 0, pressure = 0, mineral_table = 0;
    bool reaction_table_seen = false;
    std::string stoichiometry_last;
    std::string t, P;  // of the grid point line
    for (size_t i = 0; i < L.size(); ++i) {
        const std::string& line = L[i];
        if (line == "1" || trim(line) == "1") {
            // "1" alone: a reaction heading (two title lines and a rule of
            // plus signs follow), or a mark before a database entry.
            reaction = ++marks;
            pressure = mineral_table = 0;
            reaction_table_seen = false;
            if (i + 3 < L.size() && L[i + 3].rfind(" +++", 0) == 0) {
                std::string t1 = cols(L[i + 1], 3, 82), t2 = cols(L[i + 2], 3, 82);
                e.titles[reaction] = t2.empty() ? t1 : t1.empty() ? t2 : t1 + " / " + t2;
            } else {
                e.titles[reaction] = "";  // filled from the stoichiometry
                e.entries.push_back({reaction, "", {}});
            }
            continue;
        }
        if (line.rfind(" Species       Gref", 0) == 0 && reaction_table_seen) {
            reaction = 0;  // the database mode's properties of all components
            reaction_table_seen = false;
        }
        if (cols(line, 9, 14) == "Deg.C" && line.substr(8, 6) == " Deg.C" && cols(line, 28, 32) == "Bars") {
            t = cols(line, 3, 8);
            P = cols(line, 19, 27);
            for (++i; i < L.size() && !blank(L[i]) && L[i] != "1"; ++i) {
                const std::string& row = L[i];
                if (cols(row, 2, 9) == "H2O" && row.find("--") != std::string::npos)
                    e.species.push_back({std::to_string(reaction), "H2O", t, P, cols(row, 12, 23), "", "", "", ""});
                else
                    e.species.push_back({std::to_string(reaction), cols(row, 2, 9), t, P, cols(row, 12, 23),
                                         cols(row, 28, 39), cols(row, 44, 55), cols(row, 60, 71), cols(row, 78, 89)});
            }
            --i;
            continue;
        }
        if (line.rfind("   TEMP DEG.C", 0) == 0) {
            std::vector<std::string> names;
            for (size_t c = 19; c + 7 <= line.size(); c += 14) names.push_back(cols(line, c, c + 7));
            for (++i; i < L.size() && !blank(L[i]); ++i)
                for (size_t k = 0; k < names.size(); ++k)
                    e.gases.push_back(
                        {std::to_string(reaction), names[k], cols(L[i], 6, 11), cols(L[i], 17 + 14 * k, 28 + 14 * k)});
            continue;
        }
        if (line.rfind(" Apparent free energies of minerals", 0) == 0) {
            ++mineral_table;
            const std::string& head = L[i + 2];
            std::vector<std::string> names;
            for (size_t c = 20; c + 7 <= head.size(); c += 14)
                if (!cols(head, c, c + 7).empty()) names.push_back(cols(head, c, c + 7));
            for (i += 3; i < L.size() && !blank(L[i]); ++i)
                for (size_t k = 0; k < names.size(); ++k)
                    e.minerals.push_back({std::to_string(reaction), std::to_string(mineral_table), names[k],
                                          cols(L[i], 2, 6), cols(L[i], 8, 16), cols(L[i], 18 + 14 * k, 29 + 14 * k)});
            --i;
            continue;
        }
        if (line.rfind(" Reaction stochiometry:", 0) == 0) {
            for (i += 3; i + 1 < L.size() && !blank(L[i + 1]); ++i) stoichiometry_last = cols(L[i + 1], 12, 19);
            if (!e.entries.empty() && e.entries.back().reaction == reaction) {
                e.entries.back().name = stoichiometry_last;
                e.titles[reaction] = "Database entry " + stoichiometry_last;
            }
            continue;
        }
        if (line.rfind(" Deg.C    Bars     Delta G Reac", 0) == 0) {
            ++pressure;
            reaction_table_seen = true;
            std::vector<std::string> t_of_table;
            for (i += 2; i < L.size() && !blank(L[i]) && L[i] != "1"; ++i) {
                const std::string& row = L[i];
                e.reactions.push_back({std::to_string(reaction), e.titles[reaction], std::to_string(pressure),
                                       cols(row, 2, 6), cols(row, 9, 17), cols(row, 20, 31), cols(row, 34, 41),
                                       cols(row, 44, 55), cols(row, 58, 65)});
                t_of_table.push_back(cols(row, 2, 6));
            }
            if (!e.entries.empty() && e.entries.back().reaction == reaction) e.entries.back().t = t_of_table;
            --i;
        }
    }
    return e;
}

// ---- the CSV files ---------------------------------------------------------

Rows parse_csv(const std::string& text) {
    Rows rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, was_quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && field.empty() && !was_quoted) {
            quoted = was_quoted = true;
        } else if (c == ',' || c == '\n') {
            row.push_back(field);
            field.clear();
            was_quoted = false;
            if (c == '\n') {
                rows.push_back(row);
                row.clear();
            }
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted) << "a quoted field is not closed";
    EXPECT_TRUE(field.empty() && row.empty()) << "the last row has no line end";
    return rows;
}

// A three-digit exponent drops its E in the tables ("-0.56843+295"); the CSV
// files write it ("-0.56843E+295").
std::string with_exponent_letter(std::string text) {
    const size_t sign = text.find_first_of("+-", 1);
    if (sign != std::string::npos && std::isdigit(static_cast<unsigned char>(text[sign - 1])) &&
        text.find_first_not_of("0123456789.+-") == std::string::npos)
        text.insert(sign, 1, 'E');
    return text;
}

// Both sides parsed: the same text, and where it is a number the same number.
void expect_same_rows(const Rows& csv_body, const Rows& tables, const std::string& what) {
    ASSERT_EQ(csv_body.size(), tables.size()) << what << ": rows";
    for (size_t r = 0; r < tables.size(); ++r) {
        ASSERT_EQ(csv_body[r].size(), tables[r].size()) << what << " row " << r + 1;
        for (size_t c = 0; c < tables[r].size(); ++c) {
            const std::string table_text = with_exponent_letter(tables[r][c]);
            EXPECT_EQ(csv_body[r][c], table_text) << what << " row " << r + 1 << " column " << c + 1;
            char* end = nullptr;
            const double table_value = std::strtod(table_text.c_str(), &end);
            if (!table_text.empty() && *end == '\0') {
                EXPECT_EQ(std::stod(csv_body[r][c]), table_value) << what << " row " << r + 1 << " column " << c + 1;
            }
        }
    }
}

Rows body(const std::string& dir, const std::string& file, size_t columns) {
    Rows rows = parse_csv(testing::read_file(dir + "/" + file));
    EXPECT_FALSE(rows.empty()) << file << " has no header row";
    if (rows.empty()) return rows;
    EXPECT_EQ(rows[0].size(), columns) << file << " header";
    rows.erase(rows.begin());
    return rows;
}

// The stored log K of a database entry: line 2 of its entry after the marker
// line of VORNADEX.DAT, columns 9-16, 17-24, ... (8X,8F8.3).
std::string stored_in_database(const std::string& vornadex, const std::string& name, int column) {
    const std::vector<std::string> L = lines_of(vornadex);
    bool entries = false;
    for (size_t i = 0; i + 1 < L.size(); ++i) {
        if (L[i].rfind("C123 COE", 0) == 0) entries = true;
        if (entries && cols(L[i], 1, 8) == name) return cols(L[i + 1], 9 + 8 * size_t(column - 1), 16 + 8 * size_t(column - 1));
    }
    return "?";
}

// Exports the run in dir and compares every CSV file with the tables.
void check_export(const std::string& dir, const std::string& vornadex, const std::string& what,
                  const std::string& out) {
    SCOPED_TRACE(what);
    std::ostringstream screen, errors;
    const std::vector<std::string> args = {dir, "-o", out};
    ASSERT_EQ(run_export_tool(args, screen, errors), 0) << errors.str();

    const Expected e = tables_by_columns(testing::read_file(dir + "/QELTOUT.DAT"));
    ASSERT_FALSE(e.reactions.empty());
    expect_same_rows(body(out, "reactions.csv", 9), e.reactions, "reactions.csv");
    expect_same_rows(body(out, "species.csv", 9), e.species, "species.csv");
    expect_same_rows(body(out, "gases.csv", 4), e.gases, "gases.csv");
    expect_same_rows(body(out, "minerals.csv", 6), e.minerals, "minerals.csv");

    // kdiff.csv: new log K from KLOG.DAT line 2, the difference from the
    // KDIFF.DAT line (both A8,8F8.3), the stored one as VORNADEX.DAT has it,
    // and the temperature of the column from the entry's reaction table.
    const std::string kdiff_path = dir + "/KDIFF.DAT";
    const std::string kdiff_text = fs::exists(kdiff_path) ? testing::read_file(kdiff_path) : "";
    if (trim(kdiff_text).empty()) {
        EXPECT_FALSE(fs::exists(out + "/kdiff.csv"));
        return;
    }
    const std::vector<std::string> klog = lines_of(testing::read_file(dir + "/KLOG.DAT"));
    Rows expected;
    size_t klog_at = 0, entry_at = 0;
    for (const std::string& line : lines_of(kdiff_text)) {
        const std::string name = cols(line, 1, 8);
        // Its KLOG.DAT line 2: the line after the next line 1 that starts with the name.
        std::string line2;
        for (; klog_at + 1 < klog.size(); ++klog_at)
            if (cols(klog[klog_at], 1, 8) == name && cols(klog[klog_at + 1], 1, 8) == name) {
                line2 = klog[klog_at + 1];
                klog_at += 3;  // past line 3
                break;
            }
        // Its reaction: the next database entry of that name in QELTOUT.DAT.
        const Expected::Entry* reaction = nullptr;
        for (; !reaction && entry_at < e.entries.size(); ++entry_at)
            if (e.entries[entry_at].name == name && !e.entries[entry_at].t.empty()) reaction = &e.entries[entry_at];
        ASSERT_TRUE(reaction) << name << " has no reaction table";
        for (size_t c = 1; 8 + 8 * c <= line.size(); ++c) {
            const std::string t = c <= reaction->t.size() ? reaction->t[c - 1] : "";
            const std::string new_log_k = cols(line2, 1 + 8 * c, 8 + 8 * c), difference = cols(line, 1 + 8 * c, 8 + 8 * c);
            // Asterisks (a value too wide, or not a finite number) leave the stored one unknown.
            const bool known = new_log_k.find('*') == std::string::npos && difference.find('*') == std::string::npos;
            expected.push_back({name, std::to_string(c), t, known ? stored_in_database(vornadex, name, int(c)) : "",
                                new_log_k, difference});
        }
    }
    expect_same_rows(body(out, "kdiff.csv", 6), expected, "kdiff.csv");
}

TEST(ExportCsv, FreshSessionTablesAndCsvAgree) {
    const auto inputs = qelt::testing::fixture_files("basic");
    // A reaction with three aqueous species, CO2(g) and calcite on two
    // pressures and five temperatures; then the database mode over all
    // minerals, with the output files.
    const std::string answers =
        "n\nn\n1 2/\n1 2 3 4 5/\n\nn\n"
        "Calcite <dissolution> & \"CO2\", test\nCaCO3 + H+ = Ca+2 + HCO3-, with CO2(g)\n"
        "3 1 1\ny\n1 5 1  1 14 1  -1 1 1\ny\n-1 1 1\ny\ncalcite\n-1 1\nn\ny\n"
        "y\ny\ny\ny\n2\n3\nn\n";
    const auto r = run_session(inputs, answers);
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string dir = testing::fresh_folder("qelt-export-run");
    for (const char* f : {"QELTOUT.DAT", "KLOG.DAT", "KDIFF.DAT"}) testing::write_file(dir + "/" + f, r.file(f));
    const std::string out = testing::fresh_folder("qelt-export-csv");
    check_export(dir, inputs.at("VORNADEX.DAT"), "fresh session on the basic fixture", out);

    // The title with its comma, quotes and angle brackets reads back whole;
    // the database entries follow the reaction, the six minerals of the
    // fixture each with five temperatures.
    const Rows reactions = body(out, "reactions.csv", 9);
    ASSERT_EQ(reactions.size(), 2u * 5 + 6u * 2 * 5);
    EXPECT_EQ(reactions[0][1], "Calcite <dissolution> & \"CO2\", test / CaCO3 + H+ = Ca+2 + HCO3-, with CO2(g)");
    EXPECT_EQ(reactions.back()[1], "Database entry hematite");
    EXPECT_EQ(body(out, "kdiff.csv", 6).size(), 6u * 5);
}

// The shipped data in the database mode: all minerals of VORNADEX.DAT on the
// default grid, with the output files.
TEST(ExportCsv, ShippedDataDatabaseRunTablesAndCsvAgree) {
    const auto inputs = qelt::testing::fixture_files("data");
    const auto r = run_session(inputs, "n\ny\ny\ny\n2\n3\nn\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_FALSE(trim(r.file("KDIFF.DAT")).empty()) << "no mineral recomputed";
    const std::string dir = testing::fresh_folder("qelt-export-run");
    for (const char* f : {"QELTOUT.DAT", "KLOG.DAT", "KDIFF.DAT"}) testing::write_file(dir + "/" + f, r.file(f));
    check_export(dir, inputs.at("VORNADEX.DAT"), "all minerals of the shipped data", testing::fresh_folder("qelt-export-csv"));
}

TEST(ExportCsv, EverySessionsTablesAndCsvAgree) {
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(source_dir() + "/tests/sessions")) {
        const std::string dir = entry.path().string();
        if (!fs::exists(dir + "/QELTOUT.DAT")) continue;
        if (tables_by_columns(testing::read_file(dir + "/QELTOUT.DAT")).reactions.empty()) continue;
        // The session's own database, else its fixture's.
        const std::string vornadex = qelt::testing::session_inputs(dir).at("VORNADEX.DAT");
        check_export(dir, vornadex, entry.path().filename().string(), testing::fresh_folder("qelt-export-csv"));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace qelt::exporter
