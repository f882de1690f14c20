// qelt-dbgen --format data0: EQ3/6 data0 files from a real basis at psat,
// 1 kbar and 5 kbar. Each file reads back byte for byte by column; every
// reaction balances in elements and charge and names only species the file
// defines; the strict basis follows the elements; every log K, enthalpy and
// volume is qelt-calc's for the same reaction and point to the printed
// digits; A, B and B-dot are the water model's.
#include "formats/data0_writer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "databases/database_generation.hpp"
#include "formats/catalogue_files.hpp"
#include "formats/csv_text.hpp"
#include "tests/calc_support.hpp"
#include "water/activity_parameters.hpp"
#include "water/iapws95_water_model.hpp"

namespace qelt::formats::data0 {
namespace {

const formats::Catalogue& shipped() {
    static const formats::Catalogue c =
        formats::read_catalogue_folder(calc::testing::source_path("data/catalogue"), &formats::kDefaultModelSets);
    return c;
}

struct Written {
    dbgen::DbgenResult result;
    std::string text;
    File file;
};

Written data0_of(const std::string& elements, std::vector<double> temperatures, std::optional<double> P) {
    dbgen::DbgenRequest r;
    r.elements = elements;
    r.format = dbgen::Format::Data0;
    r.temperatures = std::move(temperatures);
    r.pressure_bar = P;
    Written w;
    w.result = dbgen::generate_database(r, shipped(), calc::read_file_text);
    w.text = w.result.database_text;
    w.file = read(w.text, "qelt.d0");
    return w;
}

const char* const kElements = "Ca,Mg,Na,K,Cl,S,C,Si,Al,Fe";

// Every species of the file by name, with its section.
std::map<std::string, const Species*> defined(const File& f) {
    std::map<std::string, const Species*> out;
    for (const std::vector<Species>* s : {&f.basis, &f.auxiliary, &f.aqueous, &f.solids, &f.gases})
        for (const Species& x : *s) out[x.name] = &x;
    return out;
}

void expect_sound(const Written& w) {
    const File& f = w.file;
    // Byte for byte, every line within EQPT's 80 columns, every value in its field.
    std::vector<std::string> notes;
    EXPECT_EQ(write(f, notes), w.text);
    for (const std::string& warning : w.result.warnings) {
        EXPECT_EQ(warning.find("80 columns"), std::string::npos) << warning;
        EXPECT_EQ(warning.find("f10.4"), std::string::npos) << warning;
    }
    // The strict basis follows the elements: H2O at O's place (first), H+ at
    // H's, each element's species holding it; O2(g) last.
    ASSERT_EQ(f.basis.size(), f.elements.size() + 1);
    EXPECT_EQ(f.elements[0].first, "O");
    EXPECT_EQ(f.basis[0].name, "H2O");
    EXPECT_EQ(f.basis.back().name, "O2(g)");
    for (size_t i = 1; i < f.elements.size(); ++i) {
        bool holds = false;
        for (const Term& e : f.basis[i].elements) holds = holds || e.name == f.elements[i].first;
        EXPECT_TRUE(holds) << f.basis[i].name << " at the place of " << f.elements[i].first;
    }
    // Every reaction balances and names only species the file defines.
    const auto species = defined(f);
    for (const std::vector<Species>* section : {&f.auxiliary, &f.aqueous, &f.solids, &f.gases})
        for (const Species& s : *section) {
            std::map<std::string, double> balance;
            double charge = 0;
            for (const Term& t : s.reaction) {
                const auto it = species.find(t.name);
                ASSERT_NE(it, species.end()) << s.name << ": " << t.name << " is not defined";
                for (const Term& e : it->second->elements) balance[e.name] += t.coefficient * e.coefficient;
                charge += t.coefficient * it->second->charge.value_or(0);
            }
            for (const auto& [element, n] : balance) EXPECT_NEAR(n, 0, 1e-9) << s.name << ": " << element;
            EXPECT_NEAR(charge, 0, 1e-9) << s.name;
            EXPECT_EQ(s.log_k.size(), size_t(f.grid_points()));
            EXPECT_LE(s.name.size(), 24u);
            EXPECT_EQ(s.name.find(' '), std::string::npos);
        }
    // A, B and B-dot: the water model's at each grid point, to the printed digits.
    const water::Iapws95Water model;
    const Grid* T = f.grid({"temperature grid"});
    const Grid* P = f.grid({"pressure grid"});
    const Grid* A = f.grid({"debye-huckel a_gamma"});
    const Grid* B = f.grid({"debye-huckel b_gamma"});
    const Grid* bdot = f.grid({"b-dot"});
    ASSERT_TRUE(T && P && A && B && bdot);
    for (size_t i = 0; i < T->values.size(); ++i) {
        const double K = T->values[i] + 273.15;
        const water::WaterState s = T->values[i] < 99.6 || w.result.database.facts.pressure_bar
                                        ? model.at(K, w.result.database.facts.debye_huckel[i].P)
                                        : model.saturated_liquid(K);
        const water::DebyeHuckel dh = water::debye_huckel(s.rho, s.solvent.eps, K);
        EXPECT_NEAR(A->values[i], dh.A, 5.1e-5) << T->values[i];
        EXPECT_NEAR(B->values[i], dh.B, 5.1e-5) << T->values[i];
        EXPECT_NEAR(bdot->values[i], water::bdot_helgeson(T->values[i]), 5.1e-5) << T->values[i];
        EXPECT_NEAR(P->values[i], w.result.database.facts.debye_huckel[i].P, 5.1e-5);
    }
}

// The file's reactions written for qelt-calc: each data0 name as the
// catalogue names it.
void expect_qelt_calc_values(const Written& w, const std::vector<std::string>& points, size_t n_points) {
    const File& f = w.file;
    std::map<std::string, std::string> calc_name = {{"H2O", "H2O"}, {"H+", "H+"}, {"O2(g)", "O2(g)"}};
    std::set<std::string> ambiguous;
    for (const std::vector<FittedReaction>* list : {&w.result.database.species, &w.result.database.phases})
        for (const FittedReaction& r : *list) {
            if (r.catalogue_name.empty()) continue;
            const std::string written = !r.llnl_name.empty() ? r.llnl_name : r.catalogue_name;
            const std::string& name = r.catalogue_key;
            std::string data0 = written;
            for (char& c : data0)
                if (c == ' ') c = '_';
            data0 = data0.substr(0, 24);
            // Two entries of one name (FeO, aqueous and solid): the writer
            // tells them apart by a suffix, this test by neither.
            if (!calc_name.emplace(data0, name).second) ambiguous.insert(data0);
        }
    for (const std::string& a : ambiguous) calc_name.erase(a);
    std::vector<const Species*> blocks;
    std::string equations;
    for (const std::vector<Species>* section : {&f.auxiliary, &f.aqueous, &f.solids, &f.gases})
        for (const Species& s : *section) {
            if (!calc_name.count(s.name)) continue;
            std::string left, right;
            bool known = true;
            for (const Term& t : s.reaction) {
                if (!calc_name.count(t.name)) known = false;
                std::ostringstream term;
                term.precision(17);
                term << std::fabs(t.coefficient) << " " << (calc_name.count(t.name) ? calc_name.at(t.name) : t.name);
                std::string& side = t.coefficient < 0 ? left : right;
                side += (side.empty() ? "" : " + ") + term.str();
            }
            if (!known) continue;
            equations += left + " = " + right + "\n";
            blocks.push_back(&s);
        }
    ASSERT_GT(blocks.size(), 100u);
    std::vector<std::string> args{"--file", "reactions.txt", "--format", "csv", "--units", "cal"};
    args.insert(args.end(), points.begin(), points.end());
    const calc::testing::CalcRun calc = calc::testing::run_calc(args, {{"reactions.txt", equations}});
    ASSERT_EQ(calc.status, 0) << calc.err.substr(0, 2000);
    const std::vector<formats::CsvRow> rows = formats::parse_csv(calc.out, "qelt-calc");
    ASSERT_EQ(rows.size(), blocks.size() * n_points + 1);
    const std::vector<std::string>& head = rows[0].fields;
    auto column = [&](const char* name) { return size_t(std::find(head.begin(), head.end(), name) - head.begin()); };
    const size_t k = column("logK"), h = column("dH(cal/mol)"), v = column("dV(cm3/mol)");
    ASSERT_LT(std::max({k, h, v}), head.size());
    for (size_t b = 0; b < blocks.size(); ++b)
        for (size_t p = 0; p < n_points; ++p) {
            const std::vector<std::string>& row = rows[1 + b * n_points + p].fields;
            if (row[k].empty()) continue;
            const Species& s = *blocks[b];
            // Four decimals printed: half a unit of the last, and the
            // rounding of the sums that replace e- by O2(g).
            EXPECT_NEAR(s.log_k[p], std::stod(row[k]), 5.1e-5 + 1e-9 * std::fabs(s.log_k[p])) << s.name << " " << p;
            EXPECT_NEAR(s.enthalpy[p], std::stod(row[h]) / 1000, 5.1e-5 + 1e-9 * std::fabs(s.enthalpy[p])) << s.name;
            EXPECT_NEAR(s.volume[p], std::stod(row[v]), 5.1e-5 + 1e-9 * std::fabs(s.volume[p])) << s.name;
        }
}

TEST(Data0Writer, ClassicGridAtPsat) {
    const Written w = data0_of(kElements, {0.01, 25, 60, 100, 150, 200, 250, 300}, std::nullopt);
    EXPECT_EQ(w.file.points_per_range, (std::vector<int>{4, 5}));
    EXPECT_TRUE(w.file.enthalpy && w.file.volume);
    expect_sound(w);
    expect_qelt_calc_values(w, {"-T", "0.01,25,60,100,150,200,250,300", "-P", "psat"}, 8);
    // Named as data0.com.V8.R6 names them.
    const auto species = defined(w.file);
    for (const char* name : {"Ca++", "SO4--", "HCO3-", "CO2(aq)", "Calcite", "Gypsum", "Quartz", "H2O(g)", "CO2(g)"})
        EXPECT_TRUE(species.count(name)) << name;
    // Calcite's dissociation: -1 Calcite, -1 H+, +1 Ca++, +1 HCO3-.
    const Species& calcite = *species.at("Calcite");
    EXPECT_EQ(calcite.reaction.size(), 4u);
    EXPECT_EQ(calcite.V0PrTr, 36.9);  // Berman's, 3.69 J/bar
    // Fe+++ as the LLNL files write it: with O2(g), not e-.
    const Species& ferric = *species.at("Fe+++");
    bool o2 = false;
    for (const Term& t : ferric.reaction) o2 = o2 || (t.name == "O2(g)" && t.coefficient == 0.25);
    EXPECT_TRUE(o2);
    EXPECT_NEAR(ferric.log_k[1], -7.7654, 0.005);  // data0.com.V8.R6's -7.7654 at 25 C
    // The strict basis species' own enthalpy and volume: at 25 C the
    // tabulated Delta H of Ca+2, -129.800 kcal/mol (Shock and Helgeson 1988),
    // and liquid water's -68.317 kcal/mol and 18.069 cm3/mol; V of Ca+2
    // -18.44 cm3/mol from its HKF parameters.
    const Species& calcium = *species.at("Ca++");
    EXPECT_NEAR(calcium.enthalpy[1], -129.800, 5.1e-5);
    EXPECT_NEAR(calcium.volume[1], -18.44, 0.01);
    const Species& water = *species.at("H2O");
    EXPECT_NEAR(water.enthalpy[1], -68.3168, 5.1e-5);
    EXPECT_NEAR(water.volume[1], 18.0686, 5.1e-5);
}

TEST(Data0Writer, OneKilobarTo600CAndFiveKilobarsTo1000C) {
    std::vector<double> T1, T5;
    for (int t = 0; t <= 600; t += 25) T1.push_back(t);
    for (int t = 0; t <= 1000; t += 50) T5.push_back(t);
    const Written k1 = data0_of(kElements, T1, 1000);
    EXPECT_EQ(k1.file.points_per_range, (std::vector<int>(6, 5)));
    expect_sound(k1);
    expect_qelt_calc_values(k1, {"-T", "0:600:25", "-P", "1000"}, T1.size());
    const Written k5 = data0_of(kElements, T5, 5000);
    expect_sound(k5);
    expect_qelt_calc_values(k5, {"-T", "0:1000:50", "-P", "5000"}, T5.size());
}

TEST(Data0Writer, GridRanges) {
    EXPECT_EQ(grid_ranges(8), (std::vector<int>{4, 5}));
    EXPECT_EQ(grid_ranges(2), (std::vector<int>{2}));
    EXPECT_EQ(grid_ranges(5), (std::vector<int>{5}));
    EXPECT_EQ(grid_ranges(6), (std::vector<int>{3, 4}));
    EXPECT_EQ(grid_ranges(61), (std::vector<int>(15, 5)));
}

}  // namespace
}  // namespace qelt::formats::data0
