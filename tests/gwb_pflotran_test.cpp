// qelt-dbgen --format gwb and --format pflotran: each format's reader reads
// its reference file in ../shared completely; QELT's files read back byte for
// byte, use only line shapes of the reference, balance every reaction in
// elements and charge, name only species they define, and hold qelt-calc's
// log K for the same reaction and point to the printed digits; and the
// refusals are one line each with nothing written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "databases/database_generation.hpp"
#include "formats/catalogue_files.hpp"
#include "formats/csv_text.hpp"
#include "formats/gwb_file.hpp"
#include "formats/gwb_writer.hpp"
#include "formats/llnl_entries.hpp"
#include "formats/pflotran_file.hpp"
#include "formats/pflotran_writer.hpp"
#include "tests/calc_support.hpp"
#include "tools/dbgen/dbgen_tool.hpp"

namespace qelt::formats {
namespace {

std::string shared(const std::string& path) { return qelt::testing::source_dir() + "/../shared/data-sources/" + path; }

const Catalogue& shipped() {
    static const Catalogue c = read_catalogue_folder(calc::testing::source_path("data/catalogue"), &kDefaultModelSets);
    return c;
}

const char* const kElements = "Ca,Mg,Na,K,Cl,S,C,Si,Al,Fe";

dbgen::DbgenResult database(dbgen::Format format, std::vector<double> T, std::optional<double> P = std::nullopt) {
    dbgen::DbgenRequest r;
    r.elements = kElements;
    r.format = format;
    r.temperatures = std::move(T);
    r.pressure_bar = P;
    return dbgen::generate_database(r, shipped(), calc::read_file_text);
}

const std::vector<double> kEight = {0, 25, 60, 100, 150, 200, 250, 300};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        while (!l.empty() && (l.back() == '\r' || l.back() == ' ')) l.pop_back();  // the reference's line ends
        out.push_back(l);
    }
    return out;
}

// The shape of a line of a GWB dataset; empty for a line of no known shape.
std::string gwb_shape(const std::string& l) {
    static const std::pair<const char*, std::regex> shapes[] = {
        {"blank", std::regex(R"(^\s*$)")},
        {"comment", std::regex(R"(^\*.*$)")},
        {"header", std::regex(R"(^(dataset of thermodynamic data for gwb programs|dataset format: \S+|activity model: \S+|fugacity model: \S+)$)")},
        {"values", std::regex(R"(^(\s+-?[0-9]*\.?[0-9]+(e-?[0-9]+)?){4}\s*$)")},
        {"count", std::regex(R"(^\s+[0-9]+ (elements|basis species|redox couples|aqueous species|free electron|minerals|gases|oxides)$)")},
        {"end", std::regex(R"(^-end-$)")},
        {"element", std::regex(R"(^\S.{15}\(\S+\s*\)\s+mole wt\.=\s+[0-9.]+ g$)")},
        {"charge", std::regex(R"(^\s+charge=\s*-?[0-9]+\s+ion size=\s*-?[0-9]*\.[0-9]+ A\s+mole wt\.=\s*[0-9.]+ g$)")},
        {"mineral", std::regex(R"(^\S.*\s+type=.*$)")},
        {"formula", std::regex(R"(^\s+formula=.*$)")},
        {"mole vol", std::regex(R"(^\s+mole vol\.=\s*-?[0-9.]+ cc\s+mole wt\.=\s*[0-9.]+ g$)")},
        {"mole wt", std::regex(R"(^\s+mole wt\.=\s*[0-9.]+ g$)")},
        {"elements in", std::regex(R"(^\s+[0-9]+ elements in species$)")},
        {"species in", std::regex(R"(^\s+[0-9]+ species in reaction$)")},
        {"pairs", std::regex(R"(^(\s+-?[0-9]*\.[0-9]+ \S+){1,3}\s*$)")},
        {"name", std::regex(R"(^\S+\s*$)")},
    };
    for (const auto& [name, re] : shapes)
        if (std::regex_match(l, re)) return name;
    return "";
}

// The shape of a line of a PFLOTRAN database: its tokens as Q (quoted) and N.
std::string pflotran_shape(const std::string& l) {
    std::string kinds;
    for (size_t i = 0; i < l.size();) {
        if (std::isspace(static_cast<unsigned char>(l[i]))) {
            ++i;
        } else if (l[i] == '\'') {
            const size_t end = l.find('\'', i + 1);
            kinds += l.substr(i, end - i + 1) == "'null'" ? "0" : "Q";
            i = end + 1;
        } else {
            while (i < l.size() && !std::isspace(static_cast<unsigned char>(l[i]))) ++i;
            kinds += 'N';
        }
    }
    static const std::pair<const char*, std::regex> shapes[] = {
        {"temperature points", std::regex("^QNN+$")},  {"primary", std::regex("^QNNN$")},
        {"secondary", std::regex("^QN(NQ)+N{8}NNNQ?$")}, {"gas or mineral", std::regex("^QNN(NQ)+N{8}(NN)?NQ?$")},
        {"null", std::regex("^0N+(QN+)?$")},
    };
    for (const auto& [name, re] : shapes)
        if (std::regex_match(kinds, re)) return name;
    return "";
}

// Every species' name in the file written for qelt-calc: its catalogue row.
std::map<std::string, std::string> calc_names(const Database& d, const llnl::Options& options) {
    std::vector<std::string> notes;
    const llnl::Entries entries = llnl::llnl_entries(d, options, notes);
    std::map<std::string, std::string> out = {{"H2O", "H2O"}, {"H+", "H+"}, {"O2(g)", "O2(g)"}, {"O2(aq)", "O2(aq)"}};
    for (const llnl::Entry& e : entries.entries)
        if (e.source && !e.source->catalogue_key.empty()) out.emplace(e.name, e.source->catalogue_key);
    return out;
}

// species = sum of terms, with log K on the grid: qelt-calc's to 4 decimals.
struct Reaction {
    std::string species;
    std::vector<std::pair<double, std::string>> terms;
    std::vector<double> log_k;
};

void expect_calc_log_k(const std::vector<Reaction>& reactions, const std::map<std::string, std::string>& names,
                       const std::vector<std::string>& points, size_t n) {
    std::string equations;
    std::vector<const Reaction*> used;
    for (const Reaction& r : reactions) {
        if (!names.count(r.species)) continue;
        std::string left = names.at(r.species), right;
        bool known = true;
        for (const auto& [c, name] : r.terms) {
            if (!names.count(name)) known = false;
            std::ostringstream t;
            t.precision(17);
            t << std::fabs(c) << " " << (names.count(name) ? names.at(name) : name);
            std::string& side = c < 0 ? left : right;
            side += (side.empty() ? "" : " + ") + t.str();
        }
        if (!known) continue;
        equations += left + " = " + right + "\n";
        used.push_back(&r);
    }
    ASSERT_GT(used.size(), 100u);
    std::vector<std::string> args{"--file", "reactions.txt", "--format", "csv"};
    args.insert(args.end(), points.begin(), points.end());
    const calc::testing::CalcRun calc = calc::testing::run_calc(args, {{"reactions.txt", equations}});
    ASSERT_EQ(calc.status, 0) << calc.err.substr(0, 2000);
    const std::vector<CsvRow> rows = parse_csv(calc.out, "qelt-calc");
    ASSERT_EQ(rows.size(), used.size() * n + 1);
    const std::vector<std::string>& head = rows[0].fields;
    const size_t k = size_t(std::find(head.begin(), head.end(), "logK") - head.begin());
    for (size_t b = 0; b < used.size(); ++b)
        for (size_t p = 0; p < n; ++p) {
            const std::string& value = rows[1 + b * n + p].fields.at(k);
            if (value.empty()) continue;
            EXPECT_NEAR(used[b]->log_k[p], std::stod(value), 5.1e-5 + 1e-9 * std::fabs(used[b]->log_k[p]))
                << used[b]->species << " at point " << p;
        }
}

// Every reaction balances in elements and charge, and names only species the file defines.
void expect_balanced(const std::vector<Reaction>& reactions, const std::map<std::string, std::vector<std::pair<std::string, double>>>& elements,
                     const std::map<std::string, double>& charges) {
    for (const Reaction& r : reactions) {
        std::map<std::string, double> sum;
        double z = 0;
        for (const auto& [c, name] : r.terms) {
            ASSERT_TRUE(elements.count(name)) << r.species << ": " << name << " is not defined";
            for (const auto& [e, count] : elements.at(name)) sum[e] += c * count;
            z += c * (charges.count(name) ? charges.at(name) : 0);
        }
        ASSERT_TRUE(elements.count(r.species)) << r.species;
        for (const auto& [e, count] : elements.at(r.species)) sum[e] -= count;
        for (const auto& [e, n] : sum) EXPECT_NEAR(n, 0, 1e-9) << r.species << ": " << e;
        EXPECT_NEAR(z - (charges.count(r.species) ? charges.at(r.species) : 0), 0, 1e-9) << r.species;
    }
}

TEST(GwbFile, TheReferenceDatasetReadsCompletely) {
    const std::string path = shared("gwb/thermo_24elements.tdat");
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not there";
    const std::string text = qelt::testing::read_text(path);
    const gwb::File f = gwb::read(text, "thermo_24elements.tdat");
    EXPECT_EQ(f.elements.size(), 24u);
    EXPECT_EQ(f.basis.size(), 25u);
    EXPECT_EQ(f.redox.size(), 20u);
    EXPECT_EQ(f.aqueous.size(), 274u);
    EXPECT_EQ(f.electron.size(), 1u);
    EXPECT_EQ(f.minerals.size(), 348u);
    EXPECT_EQ(f.gases.size(), 8u);
    EXPECT_EQ(f.oxides.size(), 21u);
    EXPECT_EQ(f.grids.size(), 13u);
    EXPECT_EQ(f.grid("debye huckel a (adh)")->at(1), .5092);
    EXPECT_EQ(f.basis[0].name, "H2O");
    EXPECT_EQ(f.electron[0].log_k[1], 20.7757);
    for (const std::vector<gwb::Species>* s : {&f.redox, &f.aqueous, &f.minerals, &f.gases})
        for (const gwb::Species& x : *s) EXPECT_EQ(x.log_k.size(), 8u) << x.name;
    // Written again in the writer's layout, it reads back as it was.
    const std::string again = gwb::write(f);
    EXPECT_EQ(gwb::write(gwb::read(again, "again")), again);
}

TEST(GwbFile, QeltsDatasetReadsBackUsesTheReferencesShapesBalancesAndHoldsQeltCalc) {
    const dbgen::DbgenResult r = database(dbgen::Format::Gwb, kEight);
    const std::string& text = r.database_text;
    const gwb::File f = gwb::read(text, "qelt.tdat");
    EXPECT_EQ(gwb::write(f), text);
    EXPECT_EQ(f.oxides.size(), 0u);
    ASSERT_EQ(f.basis[0].name, "H2O");
    std::set<std::string> basis;
    for (const gwb::Species& b : f.basis) basis.insert(b.name);
    for (const char* name : {"Ca++", "SO4--", "HCO3-", "O2(aq)", "SiO2(aq)", "H+"}) EXPECT_TRUE(basis.count(name)) << name;
    // Every line of a shape the reference has.
    const std::string ref = shared("gwb/thermo_24elements.tdat");
    std::set<std::string> shapes;
    if (std::filesystem::exists(ref))
        for (const std::string& l : lines_of(qelt::testing::read_text(ref))) shapes.insert(gwb_shape(l));
    for (const std::string& l : lines_of(text)) {
        const std::string s = gwb_shape(l);
        EXPECT_FALSE(s.empty()) << "a line of no shape: " << l;
        if (!shapes.empty()) {
            EXPECT_TRUE(shapes.count(s)) << "a shape the reference does not have: " << l;
        }
    }
    // Balance, from the basis species' elements and the entries' own.
    std::vector<std::string> notes;
    const llnl::Entries entries = llnl::llnl_entries(r.database, {"O2(aq)", {{"H2O(g)", "Steam"}}}, notes);
    std::map<std::string, std::vector<std::pair<std::string, double>>> elements;
    std::map<std::string, double> charges;
    for (const llnl::Entry& e : entries.entries) {
        elements[e.name] = e.elements;
        charges[e.name] = e.charge.value_or(0);
    }
    elements["O2(g)"] = {{"O", 2}};
    std::vector<Reaction> reactions;
    for (const std::vector<gwb::Species>* s : {&f.redox, &f.aqueous, &f.minerals, &f.gases})
        for (const gwb::Species& x : *s) {
            Reaction rx{x.name, {}, x.log_k};
            for (const gwb::Term& t : x.reaction) {
                rx.terms.emplace_back(t.coefficient, t.name);
                // Written from the basis species and the redox couples only.
                bool known = basis.count(t.name) > 0;
                for (const gwb::Species& c : f.redox) known = known || c.name == t.name;
                EXPECT_TRUE(known) << x.name << ": " << t.name;
            }
            reactions.push_back(std::move(rx));
        }
    expect_balanced(reactions, elements, charges);
    std::map<std::string, std::string> names = calc_names(r.database, {"O2(aq)", {{"H2O(g)", "Steam"}}});
    names["Steam"] = "steam(g)";
    expect_calc_log_k(reactions, names, {"-T", "0,25,60,100,150,200,250,300", "-P", "psat"}, 8);
}

TEST(PflotranFile, TheReferenceDatabaseReadsCompletely) {
    const std::string path = shared("pflotran/hanford.dat");
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not there";
    const pflotran::File f = pflotran::read(qelt::testing::read_text(path), "hanford.dat");
    EXPECT_EQ(f.temperatures, (std::vector<double>{0, 25, 60, 100, 150, 200, 250, 300}));
    EXPECT_EQ(f.primary.size(), 120u);
    EXPECT_EQ(f.secondary.size(), 1764u);
    EXPECT_EQ(f.gases.size(), 95u);
    EXPECT_EQ(f.minerals.size(), 1471u);
    EXPECT_EQ(f.surface.size(), 124u);
    // 'HS-' 3 -2.0000 'O2(g)' 1.0000 'H+' 1.0000 'SO4--' 146.7859 ...
    EXPECT_EQ(f.secondary[2].name, "HS-");
    EXPECT_EQ(f.secondary[2].log_k[0], 146.7859);
    const std::string again = pflotran::write(f);
    EXPECT_EQ(pflotran::write(pflotran::read(again, "again")), again);
}

TEST(PflotranFile, QeltsDatabaseReadsBackUsesTheReferencesShapesBalancesAndHoldsQeltCalc) {
    std::vector<double> T;
    for (int t = 0; t <= 600; t += 50) T.push_back(t);
    // Any number of temperature points, at a fixed pressure.
    for (const auto& [grid, P] : {std::make_pair(kEight, std::optional<double>()), std::make_pair(T, std::optional<double>(1000))}) {
        const dbgen::DbgenResult r = database(dbgen::Format::Pflotran, grid, P);
        const std::string& text = r.database_text;
        const pflotran::File f = pflotran::read(text, "qelt.dat");
        EXPECT_EQ(pflotran::write(f), text);
        EXPECT_EQ(f.temperatures, grid);
        if (P) {
            EXPECT_NE(text.find("# pressure: every log K is for 1000 bar"), std::string::npos);
        }
        EXPECT_NE(text.find("PFLOTRAN computes its own activity coefficients"), std::string::npos);
        const std::string ref = shared("pflotran/hanford.dat");
        std::set<std::string> shapes;
        if (std::filesystem::exists(ref))
            for (const std::string& l : lines_of(qelt::testing::read_text(ref))) shapes.insert(pflotran_shape(l));
        for (const std::string& l : lines_of(text)) {
            if (l.rfind("#", 0) == 0) continue;  // the header's comments
            const std::string s = grid.size() == 8 ? pflotran_shape(l) : "";
            if (grid.size() == 8) {
                EXPECT_FALSE(s.empty()) << "a line of no shape: " << l;
                if (!shapes.empty()) {
                    EXPECT_TRUE(shapes.count(s)) << "a shape the reference does not have: " << l;
                }
            }
        }
        std::vector<std::string> notes;
        const llnl::Entries entries = llnl::llnl_entries(r.database, {}, notes);
        std::map<std::string, std::vector<std::pair<std::string, double>>> elements;
        std::map<std::string, double> charges;
        for (const llnl::Entry& e : entries.entries) {
            elements[e.name] = e.elements;
            charges[e.name] = e.charge.value_or(0);
        }
        std::set<std::string> defined;
        for (const std::vector<pflotran::Entry>* b : {&f.primary, &f.secondary}) for (const pflotran::Entry& e : *b) defined.insert(e.name);
        std::vector<Reaction> reactions;
        for (const std::vector<pflotran::Entry>* b : {&f.secondary, &f.gases, &f.minerals})
            for (const pflotran::Entry& e : *b) {
                Reaction rx{e.name, {}, e.log_k};
                for (const pflotran::Term& t : e.reaction) {
                    rx.terms.emplace_back(t.coefficient, t.name);
                    EXPECT_TRUE(defined.count(t.name)) << e.name << ": " << t.name;
                }
                reactions.push_back(std::move(rx));
            }
        expect_balanced(reactions, elements, charges);
        std::ostringstream temps;
        for (size_t i = 0; i < grid.size(); ++i) temps << (i ? "," : "") << grid[i];
        expect_calc_log_k(reactions, calc_names(r.database, {}),
                          {"-T", temps.str(), "-P", P ? std::to_string(int(*P)) : std::string("psat")}, grid.size());
    }
}

TEST(GwbFile, RefusalsAreOneLineAndNothingWritten) {
    const std::string output = (std::filesystem::temp_directory_path() / "qelt_gwb_refused.tdat").string();
    std::filesystem::remove(output);
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"--format", "gwb", "--basis", "H2O,H+,Ca+2,HCO3-", "-T", "0:300", "--step", "50"}, 1,
         "a GWB dataset has exactly 8 temperatures; this grid has 7"},
        {{"--format", "gwb", "--basis", "H2O,H+,Fr+"}, 2, "--basis: Fr+ has no LLNL name"},
        {{"--format", "gwb", "--basis", "H2O,H+,Ca+2,HCO3-", "-T", "0:700", "--step", "100", "-P", "psat"}, 1,
         "psat ends at the critical point"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--output", output});
        std::ostringstream out, err;
        const int status = dbgen::run_dbgen_tool(args, out, err, calc::read_file_text,
                                                 calc::testing::source_path("data/catalogue"), "test");
        const std::string said = err.str();
        EXPECT_EQ(status, c.status) << said;
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

}  // namespace
}  // namespace qelt::formats
