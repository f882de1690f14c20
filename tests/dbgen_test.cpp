// qelt-dbgen held to PHREEQC's own databases and to qelt-calc: every
// database it writes reads completely with the reader of PHREEQC's format,
// keeps PHREEQC's rules (balance, definitions, master species), uses only the
// keywords and options PHREEQC's phreeqc.dat and llnl.dat use, and writes
// back unchanged; every written expression gives qelt-calc's log K of the
// same reaction within the residual the report gives; the refusals of bad
// input; and the comparison with llnl.dat's log K where the two share a
// reaction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>

#include "formats/catalogue_files.hpp"
#include "formats/phreeqc_checks.hpp"
#include "formats/phreeqc_database.hpp"
#include "formats/phreeqc_pressure.hpp"
#include "formats/phreeqc_formula.hpp"
#include "reaction/log_k_fit.hpp"
#include "tests/calc_support.hpp"
#include "tools/dbgen/dbgen_tool.hpp"
#include "databases/database_generation.hpp"
#include "databases/selection.hpp"
#include "water/activity_parameters.hpp"
#include "water/iapws95_water_model.hpp"

namespace qelt::dbgen {
namespace {

namespace fs = std::filesystem;
namespace ph = formats::phreeqc;
using calc::testing::source_path;

const char kRealBasis[] = "H2O,H+,e-,Ca+2,Mg+2,Na+,K+,Cl-,SO4-2,HCO3-,SiO2(aq),Al+3,Fe+2";
const char kOrganicBasis[] = "H2O,H+,e-,Ca+2,Na+,Cl-,SO4-2,HCO3-,Fe+2";

struct DbgenRun {
    int status;
    std::string out, err;
    std::string report;  // the --report file's text, when asked for
};

// A scratch folder of this test process.
fs::path scratch() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("qelt_dbgen_test_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

std::string read_whole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Files named in files are read from memory first. With report, --report
// writes to a scratch file that is read back.
DbgenRun run_dbgen(std::vector<std::string> args, const std::map<std::string, std::string>& files = {},
              bool report = false) {
    const fs::path report_path = scratch() / "report.csv";
    fs::remove(report_path);
    if (report) {
        args.push_back("--report");
        args.push_back(report_path.string());
    }
    std::ostringstream out, err;
    auto read_file = [&](const std::string& path, std::string& why) -> std::optional<std::string> {
        if (auto it = files.find(path); it != files.end()) return it->second;
        return calc::read_file_text(path, why);
    };
    const int status = run_dbgen_tool(args, out, err, read_file, source_path("data/catalogue"), "test");
    return {status, out.str(), err.str(), report ? read_whole(report_path) : std::string()};
}

const DbgenRun& real_run() {
    static const DbgenRun r = run_dbgen({"--basis", kRealBasis}, {}, true);
    return r;
}
const DbgenRun& organic_run() {
    static const DbgenRun r = run_dbgen({"--basis", kOrganicBasis, "--organics"}, {}, true);
    return r;
}

std::string shared_file(const std::string& name) { return source_path("../shared/data-sources/phreeqc/" + name); }

// The options and keywords PHREEQC's own files use.
struct Usage {
    std::set<ph::OptionKind> species_options, phase_options;
    std::set<std::string> keywords;
};
std::optional<Usage> phreeqc_usage() {
    Usage u;
    for (const char* name : {"phreeqc.dat", "llnl.dat"}) {
        if (!fs::exists(shared_file(name))) return std::nullopt;
        const ph::ReadResult r = ph::read_database(read_whole(shared_file(name)), name);
        for (const ph::Block& b : r.database.blocks) u.keywords.insert(b.keyword);
        for (const ph::Entry* e : r.database.species())
            for (const ph::EntryLine& l : e->lines)
                if (const auto* o = std::get_if<ph::Option>(&l)) u.species_options.insert(o->kind);
        for (const ph::Entry* e : r.database.phases())
            for (const ph::EntryLine& l : e->lines)
                if (const auto* o = std::get_if<ph::Option>(&l)) u.phase_options.insert(o->kind);
    }
    return u;
}

TEST(Dbgen, DatabasesReadCompletelyKeepPhreeqcsRulesAndWriteBackUnchanged) {
    const std::optional<Usage> usage = phreeqc_usage();
    // A basis of carbon alone: the Alkalinity row without calcium.
    static const DbgenRun carbon = run_dbgen({"--basis", "H2O,H+,HCO3-", "-T", "25:100"});
    for (const DbgenRun* run : {&real_run(), &organic_run(), &carbon}) {
        ASSERT_EQ(run->status, 0) << run->err;
        const ph::ReadResult r = ph::read_database(run->out, "qelt.dat");
        EXPECT_TRUE(r.ok()) << r.errors.front();
        for (const std::string& fault : ph::check_database(r.database, "qelt.dat")) ADD_FAILURE() << fault;
        EXPECT_EQ(ph::write_database(r.database), run->out);  // write, read, write
        EXPECT_GT(r.database.species().size(), run == &carbon ? 5u : 50u);
        EXPECT_GT(r.database.phases().size(), run == &carbon ? 1u : 20u);
        if (!usage) continue;
        for (const ph::Block& b : r.database.blocks) EXPECT_TRUE(usage->keywords.count(b.keyword)) << b.keyword;
        for (const auto* entries : {&usage->species_options, &usage->phase_options}) {
            const bool phases = entries == &usage->phase_options;
            for (const ph::Entry* e : phases ? r.database.phases() : r.database.species())
                for (const ph::EntryLine& l : e->lines)
                    if (const auto* o = std::get_if<ph::Option>(&l)) {
                        EXPECT_TRUE(entries->count(o->kind))
                            << ph::option_spelling(o->kind) << " is not used so by PHREEQC's files";
                    }
        }
    }
    if (!usage) GTEST_SKIP() << "PHREEQC's phreeqc.dat and llnl.dat are not at " << shared_file("");
}

// The master species and a few reactions as PHREEQC's own files write them.
TEST(Dbgen, MasterSpeciesAndReactionsOfBothBases) {
    const ph::Database real = ph::read_database(real_run().out, "real").database;
    const ph::Database organic = ph::read_database(organic_run().out, "organic").database;
    // Nitrogen as NH4+, and carbon without calcium or e-: PHREEQC refused
    // a database whose alkalinity weight needed Ca, or had no C(+4) row.
    const DbgenRun nitrogen_run = run_dbgen({"--basis", "H2O,H+,e-,Na+,Cl-,HCO3-,NH4+"});
    ASSERT_EQ(nitrogen_run.status, 0) << nitrogen_run.err;
    const ph::Database nitrogen = ph::read_database(nitrogen_run.out, "nitrogen").database;
    const DbgenRun plain_run = run_dbgen({"--basis", "H2O,H+,Na+,Cl-,HCO3-"});
    ASSERT_EQ(plain_run.status, 0) << plain_run.err;
    const ph::Database plain = ph::read_database(plain_run.out, "plain").database;
    auto master = [](const ph::Database& db, const std::string& element) -> const ph::MasterSpecies* {
        for (const ph::MasterSpecies* m : db.master_species())
            if (m->element == element) return m;
        return nullptr;
    };
    auto entry = [](std::vector<const ph::Entry*> entries, const std::string& name, bool phase) -> const ph::Entry* {
        for (const ph::Entry* e : entries)
            if ((phase ? e->name : e->species()) == name) return e;
        return nullptr;
    };
    const struct {
        const ph::Database* db;
        const char* element;
        const char* species;
        double alkalinity;
        const char* gfw_formula;
    } masters[] = {
        {&real, "E", "e-", 1, "0"},  // as in PHREEQC's own files          {&real, "H", "H+", -1, "H"},        {&real, "H(0)", "H2", 0, "H"},
        {&real, "O", "H2O", 0, "O"},         {&real, "O(0)", "O2", 0, "O"},      {&real, "C", "HCO3-", 1, "HCO3"},
        {&real, "C(+4)", "HCO3-", 1, "HCO3"}, {&real, "Alkalinity", "HCO3-", 1, "50.05"},
        {&real, "Ca", "Ca+2", 0, "Ca"},      {&real, "Si", "SiO2", 0, "SiO2"},   {&real, "S", "SO4-2", 0, "SO4"},
        {&real, "S(-2)", "HS-", 1, "S"},     {&real, "Fe(+2)", "Fe+2", 0, "Fe"}, {&real, "Fe(+3)", "Fe+3", -2, "Fe"},
        {&organic, "C(-4)", "CH4", 0, "C"},  {&organic, "Fe(+3)", "Fe+3", -2, "Fe"},
        // N in mg/L is N, not NH4; N2 and CH4 apart from redox, each its own element.
        {&nitrogen, "N", "NH4+", 0, "N"},    {&nitrogen, "N(-3)", "NH4+", 0, "N"}, {&nitrogen, "Ntg", "Ntg", 0, "Ntg"},
        {&nitrogen, "Mtg", "Mtg", 0, "Mtg"}, {&real, "Mtg", "Mtg", 0, "Mtg"},
        {&plain, "Alkalinity", "HCO3-", 1, "50.05"}, {&plain, "C(+4)", "HCO3-", 1, "HCO3"},
    };
    for (const auto& m : masters) {
        const ph::MasterSpecies* row = master(*m.db, m.element);
        ASSERT_TRUE(row) << m.element;
        EXPECT_EQ(row->species, m.species) << m.element;
        EXPECT_EQ(row->alkalinity, m.alkalinity) << m.element;
        EXPECT_EQ(row->gfw_formula, m.gfw_formula) << m.element;
    }
    EXPECT_NEAR(*master(real, "Ca")->element_gfw, 40.08, 0.01);
    EXPECT_NEAR(*master(nitrogen, "Ntg")->element_gfw, 28.0134, 1e-4);  // N2
    EXPECT_NEAR(*master(nitrogen, "Mtg")->element_gfw, 16.043, 1e-3);   // CH4
    EXPECT_EQ(master(plain, "Ntg"), nullptr);  // no e-: no redox to keep them from
    EXPECT_EQ(master(plain, "Mtg"), nullptr);
    // The header: what PHREEQC does with the pressure (with the B-dot
    // model's parameters, nothing), and the pe range at the top of the
    // range (-log K/4 of 2 H2O = O2(g) + 4 H+ + 4 e- at 300 C, 35.608/4).
    EXPECT_NE(real_run().out.find("# PHREEQC's own pressure correction: with LLNL_AQUEOUS_MODEL_PARAMETERS PHREEQC "
                                  "corrects no log K"),
              std::string::npos);
    EXPECT_NE(real_run().out.find("# pe: water is stable (O2 and H2 at no more than 1 atm) between pe = -pH and pe = "
                                  "8.9 - pH at 300 C (at its neutral pH, 5.65, pe -5.65 to 3.25)"),
              std::string::npos);
    EXPECT_NE(nitrogen_run.out.find("# Ntg and Mtg: dissolved N2 and CH4"), std::string::npos);
    EXPECT_EQ(plain_run.out.find("# Ntg and Mtg"), std::string::npos);

    const struct {
        const ph::Database* db;
        const char* name;
        bool phase;
        const char* reaction;
    } reactions[] = {
        {&real, "Fe+3", false, "Fe+2 = Fe+3 + e-"},
        {&real, "HS-", false, "SO4-2 + 9 H+ + 8 e- = HS- + 4 H2O"},
        {&real, "H2", false, "2 H+ + 2 e- = H2"},
        {&real, "O2", false, "2 H2O = O2 + 4 H+ + 4 e-"},
        {&real, "OH-", false, "H2O = OH- + H+"},
        {&real, "CaHCO3+", false, "Ca+2 + HCO3- = CaHCO3+"},
        {&real, "FeCl+2", false, "Fe+3 + Cl- = FeCl+2"},  // from the master species of Fe(+3)
        {&real, "calcite", true, "CaCO3 + H+ = Ca+2 + HCO3-"},
        {&real, "gypsum", true, "CaSO4:2H2O = Ca+2 + SO4-2 + 2 H2O"},
        {&real, "CO2(g)", true, "CO2 + H2O = HCO3- + H+"},
        {&real, "H2(g)", true, "H2 = H2"},
        {&real, "hematite", true, "Fe2O3 + 6 H+ = 2 Fe+3 + 3 H2O"},
        {&real, "magnetite", true, "Fe3O4 + 8 H+ + 2 e- = 3 Fe+2 + 4 H2O"},  // no whole state: from Fe+2 and e-
        {&organic, "CH4", false, "HCO3- + 9 H+ + 8 e- = CH4 + 3 H2O"},
        {&organic, "CH4(g)", true, "CH4 = CH4"},
        {&nitrogen, "Ntg", false, "Ntg = Ntg"},
        {&nitrogen, "Ntg(g)", true, "Ntg = Ntg"},
        {&nitrogen, "Mtg(g)", true, "Mtg = Mtg"},
    };
    for (const auto& r : reactions) {
        const ph::Entry* e = entry(r.phase ? r.db->phases() : r.db->species(), r.name, r.phase);
        ASSERT_TRUE(e) << r.name;
        EXPECT_EQ(ph::reaction_text(e->reaction), r.reaction) << r.name;
    }
    // Acetate is written from the master species of C(0), whatever it is.
    const ph::Entry* acetate = entry(organic.species(), "CH3COO-", false);
    ASSERT_TRUE(acetate);
    EXPECT_EQ(acetate->reaction.left.size(), 1u) << ph::reaction_text(acetate->reaction);
    EXPECT_FALSE(entry(real.species(), "CH4", false)) << "CH4 is organic: only with --organics";

    // The electron: 2 H+ + 2 e- = H2 less H2(g) = H2 is 2 H+ + 2 e- = H2(g),
    // of log K 0 at every temperature.
    // Ntg(g) dissolves as N2(g) does: the same log K as N2(g) = N2.
    const ph::Entry* ntg = entry(nitrogen.phases(), "Ntg(g)", true);
    const ph::Entry* n2g = entry(nitrogen.phases(), "N2(g)", true);
    ASSERT_TRUE(ntg && n2g);
    EXPECT_EQ(*ntg->log_k(), *n2g->log_k());
    EXPECT_EQ(*ntg->analytic(), *n2g->analytic());
    const ph::Entry* h2 = entry(real.species(), "H2", false);
    const ph::Entry* h2g = entry(real.phases(), "H2(g)", true);
    EXPECT_NEAR(*h2->log_k() - *h2g->log_k(), 0, 1e-9);
    for (double T = 273.15; T <= 573.15; T += 50)
        EXPECT_NEAR(reaction::analytic_log_k(*h2->analytic(), T) - reaction::analytic_log_k(*h2g->analytic(), T), 0, 0.01)
            << T;
}

const formats::Catalogue& shipped() {
    static const formats::Catalogue c = formats::read_catalogue_folder(source_path("data/catalogue"), &formats::kDefaultModelSets);
    return c;
}

struct ReportLine {
    std::string kind, catalogue_name;
    double largest;
    double fit_minus_log_k_25;
};

// The report by name.
std::map<std::string, ReportLine> report_of(const DbgenRun& run) {
    std::map<std::string, ReportLine> out;
    const std::vector<formats::CsvRow> rows = formats::parse_csv(run.report, "report.csv");
    EXPECT_GT(rows.size(), 1u);
    EXPECT_EQ(rows.at(0).fields.at(0), "name");
    for (size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string>& f = rows[i].fields;
        if (f.size() < 10) continue;
        out[(f.at(1) == "phase" ? "phase " : "") + f.at(0)] = {f.at(1), f.at(2), std::stod(f.at(6)), std::stod(f.at(9))};
    }
    return out;
}

// Every written expression at every 5 C of 0-300 C against qelt-calc's log K
// of the same reaction, within the largest residual of the report, and
// log_k against qelt-calc at 25 C.
void expect_calc_log_k(const DbgenRun& run, const char* basis, const std::vector<std::string>& calc_points = {},
                       size_t n_points = 61) {
    ASSERT_EQ(run.status, 0) << run.err;
    const ph::Database db = ph::read_database(run.out, "qelt.dat").database;
    const std::map<std::string, ReportLine> report = report_of(run);
    bool llnl_model = false;
    for (const ph::Block& b : db.blocks) llnl_model = llnl_model || b.keyword == "LLNL_AQUEOUS_MODEL_PARAMETERS";
    // The calculator's name of each written aqueous species.
    std::map<std::string, std::string> calc_name{{"H2O", "H2O"}, {"H+", "H+"}, {"e-", "e-"}};
    for (const NamedItem& item : names_of_list(basis, "--basis")) {
        const formats::Lookup found = shipped().find(item.name);
        if (found.found()) calc_name[phreeqc_formula_text(found.species->formula)] = item.name;
    }
    for (const auto& [name, line] : report)
        if (line.kind != "phase") calc_name[name] = line.catalogue_name;
    calc_name["Ntg"] = "N2(aq)";  // the decoupled elements are those species
    calc_name["Mtg"] = "CH4(aq)";

    std::vector<const ph::Entry*> entries;
    std::string equations;
    for (const bool phases : {false, true})
        for (const ph::Entry* e : phases ? db.phases() : db.species()) {
            if (!phases && e->is_identity()) continue;  // a gas is written "CO2 = CO2"
            const std::string name = (phases ? "phase " + e->name : e->species());
            ASSERT_TRUE(report.count(name)) << name << " is not in the report";
            std::string eq;
            for (const auto* side : {&e->reaction.left, &e->reaction.right}) {
                if (side == &e->reaction.right) eq += " = ";
                for (size_t j = 0; j < side->size(); ++j) {
                    const ph::Term& t = (*side)[j];
                    const bool target = phases ? side == &e->reaction.left && j == 0 : side == &e->reaction.right && j == 0;
                    std::ostringstream c;
                    c << std::setprecision(17) << t.coefficient;
                    eq += (j ? " + " : "") + c.str() + " " +
                          (target ? report.at(name).catalogue_name : calc_name.at(t.species));
                }
            }
            equations += eq + "\n";
            entries.push_back(e);
        }
    std::vector<std::string> args{"--file", "reactions.txt", "--format", "csv"};
    const std::vector<std::string> points =
        calc_points.empty() ? std::vector<std::string>{"-T", "0:300:5", "-P", "psat"} : calc_points;
    args.insert(args.end(), points.begin(), points.end());
    const calc::testing::CalcRun calc = calc::testing::run_calc(args, {{"reactions.txt", equations}});
    ASSERT_EQ(calc.status, 0) << calc.err;
    // Names with commas ("albite,high") are quoted: read as CSV.
    const std::vector<formats::CsvRow> rows = formats::parse_csv(calc.out, "qelt-calc");
    ASSERT_EQ(rows.size(), entries.size() * n_points + 1);
    const std::vector<std::string>& head = rows[0].fields;
    const size_t t_column = size_t(std::find(head.begin(), head.end(), "T(C)") - head.begin());
    const size_t k_column = size_t(std::find(head.begin(), head.end(), "logK") - head.begin());
    const size_t h_column = size_t(std::find(head.begin(), head.end(), "dH(J/mol)") - head.begin());
    ASSERT_LT(k_column, head.size());
    ASSERT_LT(h_column, head.size());
    for (size_t k = 0; k < entries.size(); ++k) {
        const ph::Entry& e = *entries[k];
        const std::string name = e.name.empty() ? e.species() : "phase " + e.name;
        const double largest = report.at(name).largest;
        const std::array<double, 6> a = *e.analytic();
        // The log K PHREEQC computes from the expression: less its correction
        // for the pressure it takes, which the expression carries. PHREEQC
        // makes none with the LLNL model parameters (B-dot), and counts no
        // H2O of a phase's own formula.
        double net_water = 0;
        if (!llnl_model) {
            for (const ph::Term& t : e.reaction.right) net_water += t.species == "H2O" ? t.coefficient : 0;
            for (size_t j = e.name.empty() ? 0 : 1; j < e.reaction.left.size(); ++j)
                if (e.reaction.left[j].species == "H2O") net_water -= e.reaction.left[j].coefficient;
        }
        double worst = 0;
        for (size_t p = 0; p < n_points; ++p) {
            const std::vector<std::string>& row = rows[1 + k * n_points + p].fields;
            const double T_C = std::stod(row.at(t_column)), log_k = std::stod(row.at(k_column));
            const double read = reaction::analytic_log_k(a, T_C + 273.15) -
                                formats::phreeqc_pressure_shift(T_C + 273.15, net_water);
            worst = std::max(worst, std::abs(read - log_k));
            if (T_C == 25) {
                EXPECT_NEAR(*e.log_k(), log_k, 1e-10 * std::max(1.0, std::abs(log_k))) << name;
                // -delta_h in kJ/mol, the calculator's in J/mol.
                const double dH = std::stod(row.at(h_column)) / 1000;
                ASSERT_TRUE(e.delta_h_kj()) << name;
                EXPECT_NEAR(*e.delta_h_kj(), dH, 1e-9 * std::max(1.0, std::abs(dH))) << name;
                // The report's offset: the expression at 25 C less log_k, sign and all.
                EXPECT_NEAR(report.at(name).fit_minus_log_k_25, reaction::analytic_log_k(a, 298.15) - *e.log_k(), 1e-9)
                    << name;
            }
        }
        EXPECT_LE(worst, largest * (1 + 1e-9) + 1e-12) << name << ": " << ph::reaction_text(e.reaction);
        EXPECT_GT(worst, largest * 0.999) << name << ": the report's largest residual is not reached";
    }
}

TEST(Dbgen, ExpressionsGiveTheCalculatorsLogKWithinTheReportedResidual) {
    expect_calc_log_k(real_run(), kRealBasis);
    expect_calc_log_k(organic_run(), kOrganicBasis);
    // At 500 bar, and with the console's water file (its records every 25 C).
    const char* basis = "H2O,H+,e-,Ca+2,Na+,Cl-,SO4-2,HCO3-,SiO2(aq)";
    expect_calc_log_k(run_dbgen({"--basis", basis, "-P", "500", "-T", "0:350", "--step", "10"}, {}, true), basis,
                      {"-T", "0:350:10", "-P", "500"}, 36);
    // Without the LLNL model parameters PHREEQC corrects every log K for its
    // own pressure, and every expression carries that correction.
    expect_calc_log_k(
        run_dbgen({"--basis", basis, "--activity", "davies", "-P", "500", "-T", "0:350", "--step", "10"}, {}, true),
        basis, {"-T", "0:350:10", "-P", "500"}, 36);
    const std::string water = source_path("data/NWATER.DAT");
    expect_calc_log_k(run_dbgen({"--basis", basis, "--water", water, "-T", "0:300", "--step", "25"}, {}, true), basis,
                      {"--water", water, "-T", "0:300:25", "-P", "psat"}, 13);
}

// The database holds the computed values at every temperature of the range,
// for the formats that list them on a grid: qelt-calc's, to the last bit.
TEST(Dbgen, TheDatabaseHoldsTheComputedPoints) {
    DbgenRequest r;
    r.basis = "H2O,H+,Ca+2,HCO3-";
    r.T_from = 0;
    r.T_to = 100;
    r.T_step = 10;
    const DbgenResult result = generate_database(r, shipped(), calc::read_file_text);
    const formats::FittedReaction* calcite = nullptr;
    for (const formats::FittedReaction& p : result.database.phases)
        if (p.name == "calcite") calcite = &p;
    ASSERT_TRUE(calcite);
    const auto rows = calc::testing::calc_rows({"-T", "0:100:10", "calcite + H+ = Ca+2 + HCO3-"});
    ASSERT_EQ(calcite->points.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(calcite->points[i].T_C, rows[i].number("T(C)"));
        EXPECT_EQ(calcite->points[i].log_k, rows[i].number("logK"));
        EXPECT_NEAR(calcite->points[i].delta_h_kj, rows[i].number("dH(J/mol)") / 1000, 1e-12);
        EXPECT_EQ(calcite->points[i].delta_v, rows[i].number("dV(cm3/mol)"));
    }
}

TEST(Dbgen, BadInputIsOneLineANameAndNothingWritten) {
    const std::string output = (scratch() / "refused.dat").string();
    const std::map<std::string, std::string> files{{"inc.txt", "# minerals\ncalcite\npyrite\n"},
                                                   {"unknown.txt", "calcite\nnotamineral\n"}};
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;  // in the one line on standard error
    } cases[] = {
        {{"--basis", "H2O,H+,Ca+2,Xyz+"}, kBadSpecies, "--basis: Xyz+"},
        {{"--basis", "H2O,H+,Fe+2,Fe+3"}, kBadSpecies, "--basis: Fe+2 and Fe+3 are both species of Fe"},
        {{"--basis", "H2O,H+,Ca+2,calcite"}, kBadSpecies, "--basis: calcite is calcite(cr), not an aqueous species"},
        {{"--basis", "H2O,Ca+2,HCO3-"}, kBadInput, "--basis: H+ is missing"},  // a command line short of H+
        {{"--basis", ","}, kBadInput, "--basis: no basis given (see --help)"},
        {{"--basis", "H2O,H+,Ca+2,HCO3-", "--include", "inc.txt"}, kBadSpecies,
         "--include inc.txt line 3: pyrite holds Fe, an element not in --basis"},
        {{"--basis", "H2O,H+,Ca+2,HCO3-", "--exclude", "unknown.txt"}, kBadSpecies,
         "--exclude unknown.txt line 2: notamineral"},
        {{"--basis", "H2O,H+,Ca+2,HCO3-", "--minerals", "calcite,anhydrite"}, kBadSpecies,
         "--minerals: anhydrite holds S, an element not in --basis"},
        {{"--basis", "H2O,H+,Ca+2,HCO3-", "--gases", "calcite"}, kBadSpecies, "--gases: calcite is calcite(cr), not a gas"},
        {{"--basis", "H2O,H+,Ca+2,HCO3-", "--include", "missing.txt"}, kBadInput, "--include missing.txt: cannot be opened"},
        {{"--basis", "H2O,H+,Ca+2,HCO3-", "-T", "0:400"}, kBadInput, "psat ends at the critical point"},
        {{"--basis", "H2O,H+,Ca+2,HCO3-", "-T", "0:20", "--step", "5"}, kBadInput, "at least 6 temperatures"},
        {{"--basis", "H2O,H+,Ca+2,HCO3-", "-T", "300:0"}, kBadInput, "FROM must be below TO"},
        {{"--basis", "H2O,H+,Ca+2,HCO3-", "--step", "1e-9"}, kBadInput, "more than 10000 temperatures"},
        {{"--basis", "H2O,H+,Ca+2,HCO3-", "-P", "psat,500"}, kBadInput, "-P psat,500: one pressure"},
        {{"--basis", "H2O,H+,Ca+2,HCO3-", "--format", "other"}, kBadInput, "--format"},
        {{"--basis", "H2O,H+,Ca+2,HCO3-", "--water", "missing.dat"}, kBadInput, "--water missing.dat: cannot be opened"},
        // Water boils at 264 C at 50 bar: too thin for the aqueous model above.
        {{"--basis", "H2O,H+,Ca+2,HCO3-", "-P", "50"}, kBadInput,
         "the basis species H+, Ca+2, HCO3- cannot be computed at 265 C (vapour): narrow -T or change -P"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--output");
        args.push_back(output);
        fs::remove(output);
        const DbgenRun r = run_dbgen(args, files);
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        EXPECT_EQ(r.status, c.status) << shown << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << r.err;
        EXPECT_EQ(r.err.rfind("qelt-dbgen: ", 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(fs::exists(output)) << shown;
    }
    // Two faults of the basis: a line each.
    const DbgenRun two = run_dbgen({"--basis", "H2O,H+,Fe+2,Fe+3,Xyz+", "--output", output});
    EXPECT_EQ(std::count(two.err.begin(), two.err.end(), '\n'), 2) << two.err;
}

// Without e- only the basis species' oxidation states; --include and
// --minerals narrow the database to what is named and the master species it needs.
TEST(Dbgen, SelectionNarrowsAndRedoxNeedsTheElectron) {
    const DbgenRun plain = run_dbgen({"--basis", "H2O,H+,Fe+2,SO4-2,Cl-"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const ph::Database db = ph::read_database(plain.out, "plain").database;
    std::set<std::string> species, phases;
    for (const ph::Entry* e : db.species()) species.insert(e->species());
    for (const ph::Entry* e : db.phases()) phases.insert(e->name);
    EXPECT_TRUE(species.count("FeCl+") && species.count("FeSO4") && species.count("H2") && species.count("O2"));
    EXPECT_FALSE(species.count("Fe+3") || species.count("HS-") || species.count("FeCl+2"));
    EXPECT_FALSE(phases.count("pyrite") || phases.count("hematite"));
    EXPECT_TRUE(phases.count("melanterite"));
    for (const std::string& fault : ph::check_database(db, "plain")) ADD_FAILURE() << fault;

    // Past a phase's upper limit of stability within the range: left out and listed.
    const DbgenRun hot = run_dbgen({"--basis", "H2O,H+,e-,SO4-2", "-P", "1000", "-T", "0:600", "--step", "10"});
    ASSERT_EQ(hot.status, 0) << hot.err;
    EXPECT_NE(hot.out.find("#   sulfur(cr): cannot be computed over the range: beyond-stability:sulfur at 450 C"),
              std::string::npos);
    EXPECT_EQ(hot.out.find("\nsulfur\n"), std::string::npos);
    for (const std::string& fault : ph::check_database(ph::read_database(hot.out, "hot").database, "hot"))
        ADD_FAILURE() << fault;

    const DbgenRun narrow = run_dbgen({"--basis", "H2O,H+,e-,Fe+2,Cl-,HCO3-", "--include", "inc.txt", "--gases", "none"},
                                 {{"inc.txt", "FeCl+2\nhematite\nFe(Ac)+\n"}});
    ASSERT_EQ(narrow.status, 0) << narrow.err;
    EXPECT_NE(narrow.out.find("#   Fe(Ac)+(aq): organic (--organics includes the organic species)"), std::string::npos);
    const ph::Database n = ph::read_database(narrow.out, "narrow").database;
    std::vector<std::string> names;
    for (const ph::Entry* e : n.species()) names.push_back(e->species());
    for (const ph::Entry* e : n.phases()) names.push_back(e->name);
    const std::vector<std::string> expected{"H2O", "H+", "e-", "Fe+2", "Cl-", "HCO3-", "H2", "O2", "Fe+3", "FeCl+2",
                                            "hematite"};
    EXPECT_EQ(names, expected);
    for (const std::string& fault : ph::check_database(n, "narrow")) ADD_FAILURE() << fault;
}

TEST(Dbgen, OrganicSpeciesByTheirCarbon) {
    const struct {
        const char* formula;
        bool organic;
    } cases[] = {
        {"HCO3-", false}, {"CO3-2", false}, {"CaMg(CO3)2", false}, {"Mg2(OH)2(CO3)*3H2O", false}, {"CO2", false},
        {"CO", false},    {"SCN-", false},  {"CN-", false},         {"C", false},                  {"Ca+2", false},
        {"CaCl+", false}, {"Cu(CO3)2-2", false}, {"MgCaC2O6", false}, {"Ca4Al6Si6O27C", false},
        {"CH4", true},    {"HCO2-", true},  {"CH3COO-", true},      {"FeCH3COO+", true},           {"C2H3O2-", true},
        {"CF4", true},    {"CaC2O4", true}, {"C2O4-2", true}, {"C6H12O6", true},
    };
    for (const auto& c : cases) EXPECT_EQ(is_organic(c.formula), c.organic) << c.formula;
}

// llnl.dat's log K (from its own -analytic) beside QELT's for every reaction
// both databases write the same way, printed as the table of README.md.
TEST(Dbgen, LlnlComparisonTable) {
    if (!fs::exists(shared_file("llnl.dat"))) GTEST_SKIP() << "llnl.dat is not at " << shared_file("llnl.dat");
    const ph::Database llnl = ph::read_database(read_whole(shared_file("llnl.dat")), "llnl.dat").database;
    const ph::Database qelt = ph::read_database(real_run().out, "qelt.dat").database;
    // A reaction as species keys and net coefficients; a phase by its name in lower case.
    auto key = [](const ph::Entry& e, bool phase) {
        std::map<std::string, double> net;
        for (size_t j = phase ? 1 : 0; j < e.reaction.left.size(); ++j)
            net[ph::species_key(e.reaction.left[j].species)] -= e.reaction.left[j].coefficient;
        for (const ph::Term& t : e.reaction.right) net[ph::species_key(t.species)] += t.coefficient;
        std::string name = phase ? e.name : ph::species_key(e.species());
        if (phase) std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        std::ostringstream s;
        s << name << ":";
        for (const auto& [sp, nu] : net) s << " " << nu << " " << sp;
        return s.str();
    };
    const double temperatures[] = {0, 25, 60, 100, 150, 200, 250, 300};
    std::ostringstream table;
    table << "| reaction (QELT / llnl.dat) |";
    for (double t : temperatures) table << " " << t << " °C |";
    table << " largest difference |\n|---|";
    for (size_t i = 0; i <= std::size(temperatures); ++i) table << "---:|";
    table << "\n";
    int shared = 0;
    for (const bool phase : {false, true}) {
        std::map<std::string, const ph::Entry*> theirs;
        for (const ph::Entry* e : phase ? llnl.phases() : llnl.species())
            if (e->analytic()) theirs[key(*e, phase)] = e;
        for (const ph::Entry* e : phase ? qelt.phases() : qelt.species()) {
            if (e->is_identity()) continue;
            const auto it = theirs.find(key(*e, phase));
            if (it == theirs.end()) continue;
            ++shared;
            table << "| " << (phase ? e->name + ": " : std::string()) << ph::reaction_text(e->reaction) << " |";
            double largest = 0, at = 0;
            // Each as PHREEQC computes it: QELT's expression less PHREEQC's
            // own pressure correction, which it carries (llnl.dat's is not
            // corrected: its LLNL_AQUEOUS_MODEL_PARAMETERS turn that off).
            double net_water = 0;
            for (const ph::Term& t : e->reaction.right) net_water += t.species == "H2O" ? t.coefficient : 0;
            for (const ph::Term& t : e->reaction.left) net_water -= t.species == "H2O" ? t.coefficient : 0;
            for (double t : temperatures) {
                const double a = reaction::analytic_log_k(*e->analytic(), t + 273.15) -
                                 formats::phreeqc_pressure_shift(t + 273.15, net_water);
                const double b = reaction::analytic_log_k(*it->second->analytic(), t + 273.15);
                EXPECT_TRUE(std::isfinite(a) && std::isfinite(b)) << e->name << e->species();
                table << std::fixed << std::setprecision(2) << " " << a << " / " << b << " |";
                if (std::abs(a - b) > std::abs(largest)) {
                    largest = a - b;
                    at = t;
                }
            }
            table << std::showpos << " " << largest << std::noshowpos << std::setprecision(0) << " at " << at
                  << " °C |\n";
        }
    }
    EXPECT_GE(shared, 20) << table.str();
    std::cout << shared << " reactions shared with llnl.dat\n" << table.str();
}

#ifdef QELT_DBGEN_PROGRAM
// The program itself: the database and the report in their files, the
// version in the header, the exit statuses.
int run_program(const std::string& args, std::string& err) {
    const std::string command = std::string(QELT_DBGEN_PROGRAM) + " " + args + " 2>&1 >/dev/null";
    FILE* p = popen(command.c_str(), "r");
    err.clear();
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) err.append(buffer, n);
    const int s = pclose(p);
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}

TEST(DbgenProgram, WritesItsFilesAndRefuses) {
    const fs::path db = scratch() / "program.dat", report = scratch() / "program.csv";
    fs::remove(db);
    fs::remove(report);
    std::string err;
    EXPECT_EQ(run_program("--basis 'H2O,H+,Ca+2,HCO3-' -T 0:100 --step 10 --report " + report.string() + " -o " +
                              db.string(),
                          err),
              0)
        << err;
    const std::string text = read_whole(db);
    EXPECT_EQ(text.rfind("# PHREEQC database written by qelt-dbgen (QELT commit ", 0), 0u) << text.substr(0, 200);
    EXPECT_NE(text.find("# command: qelt-dbgen --basis H2O,H+,Ca+2,HCO3- -T 0:100 --step 10"), std::string::npos);
    EXPECT_NE(text.find("log K fitted over 0-100 C"), std::string::npos);
    EXPECT_EQ(read_whole(report).rfind("name,kind,catalogue_name,reaction,", 0), 0u);
    fs::remove(db);
    EXPECT_EQ(run_program("--basis 'H2O,H+,Ca+2,CaOH+' -o " + db.string(), err), 2);
    EXPECT_EQ(err, "qelt-dbgen: --basis: Ca+2 and CaOH+ are both species of Ca: give one species per element\n");
    EXPECT_FALSE(fs::exists(db));
    EXPECT_EQ(run_program("--bogus", err), 1);
    EXPECT_EQ(run_program("--help", err), 0);
}
#endif

// The three activity models: B-dot (the default) with the LLNL model
// parameters of this water and -llnl_gamma per species, Truesdell-Jones with
// -gamma a b where published, Davies with nothing; --gamma is
// truesdell-jones, and a name that is none of them is refused.
TEST(Dbgen, ActivityModels) {
    const char* basis = "H2O,H+,Ca+2,Na+,Cl-,HCO3-";
    const DbgenRun bdot = run_dbgen({"--basis", basis, "-T", "0:100", "--step", "20"});
    ASSERT_EQ(bdot.status, 0) << bdot.err;
    const ph::Database db = ph::read_database(bdot.out, "bdot.dat").database;
    const ph::Block* model = nullptr;
    for (const ph::Block& b : db.blocks)
        if (b.keyword == "LLNL_AQUEOUS_MODEL_PARAMETERS") model = &b;
    ASSERT_TRUE(model);
    // -temperatures 0 20 ... 100, with 25 for log_k; -dh_a and -dh_b those of the water model.
    ASSERT_GE(model->raw.size(), 8u);
    EXPECT_EQ(model->raw[0], "-temperatures");
    EXPECT_EQ(model->raw[1], "         0 20 40 60 80 100");
    const water::Iapws95Water w;
    const water::WaterState at20 = w.at(293.15, 1);
    const water::DebyeHuckel dh = water::debye_huckel(at20.rho, at20.solvent.eps, 293.15);
    std::istringstream a_line(model->raw[4]);
    double a0C, a20C;
    a_line >> a0C >> a20C;
    EXPECT_EQ(model->raw[3], "-dh_a");
    EXPECT_EQ(a20C, dh.A);
    EXPECT_NEAR(a20C, 0.5073, 0.0001);
    auto option_of = [](const ph::Database& d, const std::string& species, ph::OptionKind kind) -> const ph::Option* {
        for (const ph::Entry* e : d.species())
            if (e->species() == species) return e->find(kind);
        return nullptr;
    };
    // Ca+2 6.0 and Cl- 3.0 of data0.com.V8.R6; CO2 the Drummond model.
    ASSERT_TRUE(option_of(db, "Ca+2", ph::OptionKind::LlnlGamma));
    EXPECT_EQ(option_of(db, "Ca+2", ph::OptionKind::LlnlGamma)->values, std::vector<double>{6});
    EXPECT_EQ(option_of(db, "Cl-", ph::OptionKind::LlnlGamma)->values, std::vector<double>{3});
    EXPECT_TRUE(option_of(db, "CO2", ph::OptionKind::Co2LlnlGamma));
    EXPECT_FALSE(option_of(db, "Ca+2", ph::OptionKind::Gamma));
    EXPECT_NE(bdot.out.find("# activity coefficients: B-dot"), std::string::npos);

    const DbgenRun tj = run_dbgen({"--basis", basis, "-T", "0:100", "--step", "20", "--activity", "truesdell-jones"});
    const DbgenRun alias = run_dbgen({"--basis", basis, "-T", "0:100", "--step", "20", "--gamma"});
    ASSERT_EQ(tj.status, 0) << tj.err;
    const ph::Database tj_db = ph::read_database(tj.out, "tj.dat").database;
    // Na+: -gamma 4.08 0.082 of phreeqc.dat.
    ASSERT_TRUE(option_of(tj_db, "Na+", ph::OptionKind::Gamma));
    EXPECT_EQ(option_of(tj_db, "Na+", ph::OptionKind::Gamma)->values, (std::vector<double>{4.08, 0.082}));
    EXPECT_FALSE(option_of(tj_db, "Na+", ph::OptionKind::LlnlGamma));
    // The same database but for the command line in its header.
    EXPECT_EQ(tj.out.substr(tj.out.find("\n# catalogue")), alias.out.substr(alias.out.find("\n# catalogue")));

    const DbgenRun davies = run_dbgen({"--basis", basis, "-T", "0:100", "--step", "20", "--activity", "davies"});
    ASSERT_EQ(davies.status, 0) << davies.err;
    EXPECT_EQ(davies.out.find("llnl_gamma"), std::string::npos);
    EXPECT_EQ(davies.out.find("\t-gamma"), std::string::npos);
    EXPECT_NE(davies.out.find("activity coefficients: PHREEQC's default (Davies)"), std::string::npos);
    EXPECT_EQ(davies.out.find("LLNL_AQUEOUS_MODEL_PARAMETERS"), std::string::npos);

    const DbgenRun bad = run_dbgen({"--basis", basis, "--activity", "pitzer"});
    EXPECT_EQ(bad.status, kBadInput);
    EXPECT_NE(bad.err.find("--activity pitzer: bdot, truesdell-jones or davies"), std::string::npos) << bad.err;
    const DbgenRun both = run_dbgen({"--basis", basis, "--activity", "davies", "--gamma"});
    EXPECT_EQ(both.status, kBadInput);
}

}  // namespace
}  // namespace qelt::dbgen
