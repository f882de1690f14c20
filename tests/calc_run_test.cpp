// qelt-calc as a whole: names resolved through the catalogue with the exact
// messages, the exit statuses, the CSV and JSON shapes, the status flags,
// --add, and --water FILE against the console's own log K on the shipped
// water file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "formats/catalogue_files.hpp"
#include "tests/calc_support.hpp"
#include "calculation/calc_errors.hpp"
#include "calculation/resolution.hpp"

namespace qelt::calc {
namespace {

using testing::calc_rows;
using testing::csv_records;
using testing::run_calc;

const formats::Catalogue& shipped() {
    static const formats::Catalogue c = formats::read_catalogue_folder(testing::source_path("data/catalogue"));
    return c;
}

TEST(CalcResolution, NamesAbbreviationsFormulasAndStates) {
    const struct {
        const char* text;
        ModelKind kind;
        const char* name;   // the catalogue row's name ("" for water)
        const char* state;
        const char* shown;
    } good[] = {
        {"calcite", ModelKind::Cgl, "calcite", "cr", "calcite"},
        {"Calcite", ModelKind::Cgl, "calcite", "cr", "calcite"},      // case does not matter for names
        {"Cal", ModelKind::Cgl, "calcite", "cr", "calcite"},          // abbreviation
        {"calcite(cr)", ModelKind::Cgl, "calcite", "cr", "calcite"},
        {"K-feldspar", ModelKind::Cgl, "K-feldspar", "cr", "K-feldspar"},
        {"acetic acid", ModelKind::Hkf, "acetic acid", "aq", "acetic acid"},
        {"Ca+2", ModelKind::Hkf, "Ca+2", "aq", "Ca+2"},
        {"SiO2(aq)", ModelKind::Hkf, "SiO2", "aq", "SiO2(aq)"},
        {"CO2(aq)", ModelKind::Hkf, "CO2", "aq", "CO2(aq)"},
        {"CO2(g)", ModelKind::Cgl, "carbon dioxide", "gas", "carbon dioxide"},
        {"CO2(gas)", ModelKind::Cgl, "carbon dioxide", "gas", "carbon dioxide"},
        {"H2(g)", ModelKind::Cgl, "hydrogen", "gas", "hydrogen"},
        {"H2O", ModelKind::Water, "", "", "H2O"},                     // the water model, not H2O(cr) or H2O(liq)
        {"water", ModelKind::Water, "", "", "H2O"},
        {"H2O(cr)", ModelKind::Cgl, "ice", "cr", "ice"},
        {"e-", ModelKind::Electron, "e-", "aq", "e-"},
        {"steam", ModelKind::WaterVapour, "steam", "gas", "steam"},   // the ideal gas of IAPWS-95
        {"H2O(g)", ModelKind::WaterVapour, "steam", "gas", "steam"},
        // Liquids by their state; a bare name shared with other states names those.
        {"benzene(liq)", ModelKind::Cgl, "benzene", "liq", "benzene(liq)"},
        {"acetic acid", ModelKind::Hkf, "acetic acid", "aq", "acetic acid"},  // as before the liquids
        {"acetic acid(liq)", ModelKind::Cgl, "acetic acid", "liq", "acetic acid(liq)"},
        {"H2O(liq)", ModelKind::Water, "", "", "H2O"},  // water keeps its model
    };
    for (const auto& g : good) {
        const ResolvedSpecies r = resolve_species(shipped(), g.text);
        EXPECT_EQ(r.kind, g.kind) << g.text;
        EXPECT_EQ(r.species ? r.species->name : std::string(), g.name) << g.text;
        EXPECT_EQ(r.species ? r.species->state : std::string(), g.state) << g.text;
        EXPECT_EQ(r.shown, g.shown) << g.text;
    }
    const struct {
        std::string text;
        const char* message;
    } bad[] = {
        {"CO2", "CO2 is CO2(aq) or CO2(g): add the state"},
        {"calcitee", "calcitee: did you mean calcite?"},
        {"CaCO3", "CaCO3 is CaCO3(aq), aragonite or calcite: write one of these"},
        {"quartz(aq)", "quartz(aq): no species in state aq; there is quartz(cr)"},
        {"co2(g)", "co2(g): did you mean CO2(g)?"},  // case matters for formulas
        // An equation written without its spaces gets the rule.
        {"2H2O", "2H2O: write \"2 H2O\": a coefficient and its species are separated by a space"},
        {"calcite+H+", "calcite+H+: write \"calcite + H+\": the terms of an equation are separated by \" + \", a "
                       "space on each side"},
        {std::string("Ca\0x", 4), "Ca\\0x: a name cannot hold a NUL byte"},
        {"unobtainium", "unobtainium: unknown species"},
    };
    for (const auto& b : bad) {
        try {
            resolve_species(shipped(), b.text);
            ADD_FAILURE() << b.text << " resolved";
        } catch (const CalcError& e) {
            EXPECT_EQ(exit_status(e.fault), kBadSpecies);
            EXPECT_EQ(std::string(e.what()), b.message);
        }
    }
    // The electron has the charge and no element; water has H2O.
    EXPECT_EQ(resolve_species(shipped(), "e-").composition.charge, -1);
    EXPECT_TRUE(resolve_species(shipped(), "e-").composition.elements.empty());
    EXPECT_EQ(resolve_species(shipped(), "H2O").composition.elements.size(), 2u);
}

// The hydrogen electrode: H+ + e- = 1/2 H2(g) has log K 0 and every Delta 0
// at every T and P, so that the pe of a half reaction is its own.
TEST(CalcRun, ElectronConvention) {
    for (const auto& r : calc_rows({"-T", "0:350:50", "-P", "psat,500,5kbar", "H+ + e- = 0.5 H2(g)"})) {
        if (r.text("status") == "no-psat") continue;
        EXPECT_EQ(r.number("logK"), 0) << r.text("T(C)");
        EXPECT_EQ(r.number("dH(J/mol)"), 0);
        EXPECT_EQ(r.number("dCp(J/(mol K))"), 0);
    }
    // Fe+3 + e- = Fe+2: log K 13.0 at 25 degC (the standard potential 0.771 V).
    const auto fe = calc_rows({"-T", "25", "Fe+3 + e- = Fe+2"});
    EXPECT_NEAR(fe[0].number("logK"), 0.771 / 0.05916, 0.05);
}

TEST(CalcRun, ExitStatusesAndMessages) {
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"-T", "25", "quartz = SiO2(aq)"}, 0, ""},
        // No row with a value: each cause said once, with what to do, and status 4.
        {{"-T", "400", "quartz = SiO2(aq)"}, 4,
         "qelt-calc: 400 C is above the critical temperature of water (373.95 C): psat has no value there; "
         "give a pressure with -P\nqelt-calc: no row of the request has a value\n"},
        {{"-T", "150,200", "-P", "1", "calcite + H+ = Ca+2 + HCO3-"}, 4,
         "qelt-calc: 150 C, 1 bar is steam: psat there is 4.76 bar; give -P psat or a pressure above it (2 rows "
         "left empty for this)\nqelt-calc: no row of the request has a value\n"},
        // Some rows with values: the empty ones are still explained, status 0.
        {{"-T", "25,150", "-P", "1", "calcite + H+ = Ca+2 + HCO3-"}, 0,
         "qelt-calc: 150 C, 1 bar is steam: psat there is 4.76 bar; give -P psat or a pressure above it\n"},
        {{"-T", "1:2", "a = b"}, 1, "qelt-calc: -T: \"1:2\": a range is FROM:TO:STEP\n"},
        {{"--format", "xml", "a = b"}, 1, "qelt-calc: --format: xml not in {table,csv,json}\n"},
        {{"--water", "/nonexistent/NWATER.DAT", "a = b"}, 1,
         "qelt-calc: --water /nonexistent/NWATER.DAT: cannot be opened\n"},
        {{"--add", "/nonexistent/mine.csv", "a = b"}, 1, "qelt-calc: --add /nonexistent/mine.csv: cannot be opened\n"},
        {{"--catalogue", "/nonexistent", "a = b"}, 1,
         "qelt-calc: the catalogue: /nonexistent/species.csv cannot be opened (see --catalogue)\n"},
        {{"CO2 + CO2 = CO2"}, 2, "qelt-calc: CO2 is CO2(aq) or CO2(g): add the state\n"},
        // A long unknown name is cut in the message.
        {{std::string(1000000, 'x') + " = H+"}, 2,
         "qelt-calc: " + std::string(80, 'x') + "... (1000000 characters): unknown species\n"},
        {{"calcitee + H+ = Ca+2 + HCO3-", "quartzz = SiO2(aq)"}, 2,
         "qelt-calc: calcitee: did you mean calcite?\nqelt-calc: quartzz: did you mean quartz?\n"},
        {{"calcite = Ca+2"}, 2,
         "qelt-calc: \"calcite = Ca+2\" is not balanced: the right side lacks 1 C, 3 O; charge: left 0, right +2 "
         "(--unbalanced computes it all the same)\n"},
        // The reaction named as it was typed.
        {{"2 H2O = 2 H2(aq) + O2(g) + e-"}, 2,
         "qelt-calc: \"2 H2O = 2 H2(aq) + O2(g) + e-\" is not balanced: charge: left 0, right -1 "
         "(--unbalanced computes it all the same)\n"},
        {{"--unbalanced", "-T", "25", "calcite = Ca+2"}, 0,
         "qelt-calc: warning: \"calcite = Ca+2\" is not balanced: the right side lacks 1 C, 3 O; charge: left 0, "
         "right +2 (computed all the same: --unbalanced)\n"},
        {{"-T", "25", "water = H+ + OH-", "--species", "calcite"}, 1,
         "qelt-calc: give equations, --file or --species, one of them\n"},
    };
    for (const auto& c : cases) {
        const testing::CalcRun r = run_calc(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << "\n" << r.err;
        EXPECT_EQ(r.err, c.err) << c.args.back();
    }
    // A file names its line.
    const testing::CalcRun f = run_calc({"--file", "r.txt"}, {{"r.txt", "# two\nquartz = SiO2(aq)\ncalcit = Ca+2\n"}});
    EXPECT_EQ(f.status, 2);
    EXPECT_EQ(f.err, "qelt-calc: r.txt line 3: calcit: did you mean calcite?\n");
    // The unbalanced reaction computed anyway carries the warning.
    const nlohmann::json j = nlohmann::json::parse(
        run_calc({"--unbalanced", "-T", "25", "--format", "json", "calcite = Ca+2"}).out);
    EXPECT_EQ(j["warnings"][0], "\"calcite = Ca+2\" is not balanced: the right side lacks 1 C, 3 O; charge: left 0, "
                                "right +2 (computed all the same: --unbalanced)");
}

// A model the program does not compute: its rows are listed, empty, and the
// run ends with status 2.
TEST(CalcRun, UnsupportedRowsListedEmpty) {
    const std::string mine =
        "name,abbrv,formula,state,ref1,ref2,date,model,E_units,G,H,S,Cp,V,a1.a,a2.b,a3.c,a4.d,c1.e,c2.f,"
        "omega.lambda,z.T\n"
        "berm,NA,CaSO4,cr,R1,NA,2024-01-01,HP11,J,-1321830,NA,106.7,NA,45.9,1,0,0,0,0,0,0,NA\n";
    const testing::CalcRun r =
        run_calc({"--add", "mine.csv", "--format", "csv", "-T", "25,50", "berm = Ca+2 + SO4-2"}, {{"mine.csv", mine}});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "qelt-calc: berm: model HP11 is not supported; its rows are left empty\n");
    const auto rows = csv_records(r.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("status"), "unsupported:berm");
    EXPECT_TRUE(std::isnan(rows[0].number("logK")));
}

// --add: a row of a user's OBIGT table replaces the catalogue's row of the
// same name and state, and a new row is added.
// The README's example of a user's table: the compilation's own rows of
// SiO2(aq) and anhydrite under other names give their log K exactly.
TEST(CalcRun, TheReadmesAddedSpeciesFile) {
    const std::string file = testing::source_path("docs/my-species.csv");
    const testing::CalcRun r = run_calc({"--add", file, "--format", "csv", "-T", "25,100,300", "quartz = my silica",
                                         "my anhydrite = Ca+2 + SO4-2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto mine = csv_records(r.out);
    const auto base = calc_rows({"-T", "25,100,300", "quartz = SiO2(aq)", "anhydrite = Ca+2 + SO4-2"});
    ASSERT_EQ(mine.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(mine[i].number("logK"), base[i].number("logK"), 1e-12) << i;
    // A typing error in H (-209075 for -209775): G, H and S disagree by 700
    // cal/mol more than the 8 of the row's own rounding.
    std::string typo = qelt::testing::read_text(file);
    typo.replace(typo.find("-209775"), 7, "-209075");
    const testing::CalcRun t = run_calc({"--add", "typo.csv", "-T", "25", "quartz = my silica"}, {{"typo.csv", typo}});
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.err, "qelt-calc: warning: typo.csv line 2: my silica (aq): its G, H and S disagree by -708 cal/mol "
                     "(G - (H - 298.15 (S - S_elements)), more than 100): check them\n");
}

// A gas is the ideal gas at 1 bar at every T and P: V 0, so dV of
// CO2(g) = CO2(aq) is V of CO2(aq); the JSON header says so.
TEST(CalcRun, TheGasStandardState) {
    const auto reaction = calc_rows({"-T", "25,200", "-P", "1000", "CO2(g) = CO2(aq)"});
    const auto aqueous = calc_rows({"-T", "25,200", "-P", "1000", "--species", "CO2(aq)"});
    const auto gas = calc_rows({"-T", "25,200", "-P", "1,1000", "--species", "CO2(g)"});
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(reaction[i].number("dV(cm3/mol)"), aqueous[i].number("V(cm3/mol)"));
    for (const auto& g : gas) EXPECT_EQ(g.number("V(cm3/mol)"), 0);
    EXPECT_EQ(gas[0].number("G(J/mol)"), gas[2].number("G(J/mol)"));  // 25 C at 1 bar and at 1 kbar
    const nlohmann::json j = nlohmann::json::parse(run_calc({"--format", "json", "-T", "25", "CO2(g) = CO2(aq)"}).out);
    EXPECT_EQ(j["gas_standard_state"], "the ideal gas at 1 bar at every T and P (V = 0)");
}

TEST(CalcRun, AddedSpecies) {
    const std::string mine =
        "name,abbrv,formula,state,ref1,ref2,date,model,E_units,G,H,S,Cp,V,a1.a,a2.b,a3.c,a4.d,c1.e,c2.f,"
        "omega.lambda,z.T\n"
        "anhydrite,Anh,CaSO4,cr,HDNB78,NA,1978-05-05,CGL,cal,-315825,-342760,25.5,NA,45.94,16.78,0.0236,0,0,0,0,0,1723\n"
        "mine,NA,CaSO4,cr,HDNB78,NA,1978-05-05,CGL,J,-1321830,NA,106.692,NA,45.94,70.20752,0.0987424,0,0,0,0,0,1723\n";
    const auto base = calc_rows({"-T", "25,100", "anhydrite = Ca+2 + SO4-2"});
    const testing::CalcRun r = run_calc({"--add", "mine.csv", "--format", "csv", "-T", "25,100",
                                         "anhydrite = Ca+2 + SO4-2", "mine = Ca+2 + SO4-2"},
                                        {{"mine.csv", mine}});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = csv_records(r.out);
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        const double T = rows[size_t(i)].number("T(C)") + 273.15;
        // G 100 cal higher: log K lower by 100 cal / (ln 10 R T).
        EXPECT_NEAR(base[size_t(i)].number("logK") - rows[size_t(i)].number("logK"),
                    -100 / (std::log(10.0) * 8.314462618 / 4.184 * T), 1e-9);
    }
    // The same mineral in joules (H computed from G and S): within the
    // rounding of its numbers.
    EXPECT_NEAR(rows[2].number("logK"), base[0].number("logK"), 1e-4);
    const nlohmann::json j = nlohmann::json::parse(run_calc({"--add", "mine.csv", "--format", "json", "-T", "25",
                                                             "anhydrite = Ca+2 + SO4-2"},
                                                            {{"mine.csv", mine}})
                                                       .out);
    EXPECT_NE(j["warnings"][0].get<std::string>().find("replaced by mine.csv line 2"), std::string::npos) << j.dump();
}

// A row whose formula is the name of another (SiO2(aq) renamed mineaq, formula
// SiO2): looking up the names stops; this looked itself up without end.
TEST(CalcRun, AnAddedRowNamedLikeAnothersFormula) {
    const std::string mineaq =
        "name,abbrv,formula,state,ref1,ref2,date,model,E_units,G,H,S,Cp,V,a1.a,a2.b,a3.c,a4.d,c1.e,c2.f,"
        "omega.lambda,z.T\n"
        "mineaq,NA,SiO2,aq,SHS89,NA,1989-01-01,HKF,cal,-199190,-209775,18,NA,16.1,1.9,1.7,20,-2.7,29.1,-51.2,0.1291,0\n";
    const auto base = calc_rows({"-T", "25,300", "quartz = SiO2(aq)"});
    for (const char* equation : {"quartz = SiO2(aq)", "quartz = mineaq"}) {
        const testing::CalcRun r =
            run_calc({"--add", "mine.csv", "--format", "csv", "-T", "25,300", equation}, {{"mine.csv", mineaq}});
        ASSERT_EQ(r.status, 0) << equation << ": " << r.err;
        const auto rows = csv_records(r.out);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].text("reaction"), equation);
        for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(rows[i].number("logK"), base[i].number("logK"), 0.05) << equation;
    }
}

// A row without the model's parameters for V or Cp keeps its tabulated V and
// Cp as constants, with a warning on standard error in every format:
// phenanthrene (no a1-a4, c1, c2, omega) and arsenolite (no Cp coefficients).
// G then follows G_r - S_r (T - Tr) + Cp ((T - Tr) - T ln(T/Tr)) + V (P - Pr).
TEST(CalcRun, TabulatedCpAndVHeldWhereParametersAreMissing) {
    struct Case {
        const char* name;
        double G, S, Cp, V;  // J/mol, J/(mol K), J/(mol K), cm3/mol, as tabulated
        const char* warning;
    } cases[] = {
        {"phenanthrene(aq)", 300730, 246.9, 447.3, 161.6,
         "qelt-calc: warning: phenanthrene(aq): no parameters for V and Cp: the tabulated value held constant at "
         "every T and P\n"},
        {"arsenolite", -576340, 107.38, 96.88, 0,
         "qelt-calc: warning: arsenolite: no parameters for Cp: the tabulated value held constant at every T and "
         "P\n"},
    };
    for (const Case& c : cases) {
        for (const char* format : {"csv", "table", "json"}) {
            const testing::CalcRun r =
                run_calc({"--format", format, "--species", c.name, "-T", "25,800", "-P", "1,5000"});
            EXPECT_NE(r.err.find(c.warning), std::string::npos) << format << ": " << r.err;
        }
        const auto rows = calc_rows({"--species", c.name, "-T", "25,800", "-P", "1,5000"});
        for (const auto& row : rows) {
            if (row.text("status") == "low-density") continue;
            const double T = row.number("T(C)") + 273.15, P = row.number("P(bar)");
            const double G = c.G - c.S * (T - 298.15) + c.Cp * ((T - 298.15) - T * std::log(T / 298.15)) +
                             c.V * (P - 1) / 10;
            // 2 J: the HKF volume term's cm3 bar per cal is 41.8393, not 41.84.
            EXPECT_NEAR(row.number("G(J/mol)"), G, 2.0) << c.name << " " << T << " K " << P << " bar";
            EXPECT_NEAR(row.number("Cp(J/(mol K))"), c.Cp, 0.01) << c.name;
            EXPECT_NEAR(row.number("V(cm3/mol)"), c.V, 0.001) << c.name;
        }
    }
}

// Omega has a pole where the effective radius r_e + |Z| g reaches zero: a
// row past it is left empty and flagged, and only there.
TEST(CalcRun, BornRadiusThroughZeroIsFlagged) {
    const std::string thin =
        "name,abbrv,formula,state,ref1,ref2,date,model,E_units,G,H,S,Cp,V,a1.a,a2.b,a3.c,a4.d,c1.e,c2.f,"
        "omega.lambda,z.T\n"
        "thinion+,,Na+,aq,user,NA,2026-01-01,HKF,cal,-62591,-57433,13.96,9.06,-1.11,1.839,-2.285,3.256,-2.726,"
        "18.18,-2.981,16,1\n";
    const testing::CalcRun r = run_calc({"--format", "csv", "--add", "thin.csv", "--species", "thinion+", "-T",
                                         "500,600", "-P", "1000"},
                                        {{"thin.csv", thin}});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto rows = csv_records(r.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("status"), "ok");
    EXPECT_EQ(rows[1].text("status"), "zero-born-radius:thinion+");
    EXPECT_EQ(rows[1].text("G(J/mol)"), "");
    EXPECT_EQ(r.err, "qelt-calc: thinion+: its effective Born radius reaches 0 by 600 C, 1000 bar, where its omega "
                     "has no value\n");
}

TEST(CalcRun, StatusFlags) {
    // 300 degC at 10 bar is steam; 400 degC has no saturation pressure;
    // 1100 degC is past the water equations; calcite past its Cp limit of 1200 K.
    const auto rows = calc_rows({"--mineral-data", "hkf78", "-T", "300,400,1100", "-P", "psat,10", "calcite + H+ = Ca+2 + HCO3-"});
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].text("status"), "ok");
    EXPECT_EQ(rows[1].text("status"), "no-psat");
    EXPECT_EQ(rows[1].text("P(bar)"), "");
    EXPECT_EQ(rows[3].text("status"), "vapour");
    EXPECT_TRUE(std::isnan(rows[3].number("logK")));
    EXPECT_FALSE(std::isnan(rows[3].number("rho(g/cm3)")));
    EXPECT_EQ(rows[5].text("status"), "outside-water-range;beyond-cp-limit:calcite;low-density");
    // A mineral alone needs no solvent: past its limit of stability it is
    // computed on, flagged; anhydrite's is 1723 K.
    const auto hot = calc_rows({"-T", "1500", "-P", "1", "--species", "anhydrite"});
    EXPECT_EQ(hot[0].text("status"), "beyond-stability:anhydrite");
    EXPECT_FALSE(std::isnan(hot[0].number("G(J/mol)")));
}

// Parameters out of all proportion, which a user's table may hold: values
// that overflow are no values, flagged, never an empty field under "ok".
TEST(CalcRun, ValuesThatOverflowAreEmptyAndFlagged) {
    const std::string big =
        "name,abbrv,formula,state,ref1,ref2,date,model,E_units,G,H,S,Cp,V,a1.a,a2.b,a3.c,a4.d,c1.e,c2.f,"
        "omega.lambda,z.T\n"
        // A Cp term of 1e308: the model's integrals overflow.
        "strontianite,,SrCO3,cr,user,NA,2026-01-01,CGL,J,-1140100,-1221100,97.2,81.4,39.01,85.4,52.3,-12.6,0,"
        "1e308,0,0,1197\n"
        // A finite G in cal that overflows in J, and a sum that overflows.
        "kryptonish,,Kr,gas,user,NA,2026-01-01,CGL,cal,-1e308,-1e308,39.19,4.968,0,4.968,0,0,0,0,0,0,0\n"
        "dikrypton,,Kr2,gas,user,NA,2026-01-01,CGL,cal,1e300,1e300,39.19,4.968,0,4.968,0,0,0,0,0,0,0\n"
        "tetrakrypton,,Kr4,gas,user,NA,2026-01-01,CGL,cal,-4e307,-4e307,39.19,4.968,0,4.968,0,0,0,0,0,0,0\n";
    const std::map<std::string, std::string> files = {{"big.csv", big}};
    struct Case {
        std::vector<std::string> args;
        std::string status;
    };
    const Case cases[] = {
        {{"--species", "strontianite"}, "not-finite:strontianite"},
        {{"strontianite = Sr+2 + CO3-2"}, "not-finite:strontianite"},
        {{"--species", "kryptonish"}, "not-finite"},
        {{"--species", "dikrypton"}, "ok"},
        {{"2 dikrypton = tetrakrypton"}, "ok"},
        {{"5 tetrakrypton = 10 dikrypton"}, "not-finite"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--format", "csv", "--add", "big.csv", "-T", "25,60", "-P", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const testing::CalcRun r = run_calc(args, files);
        ASSERT_EQ(r.status, c.status == "ok" ? 0 : 4) << c.args.back() << ": " << r.err;
        const auto rows = csv_records(r.out);
        ASSERT_EQ(rows.size(), 2u) << c.args.back();
        for (const auto& row : rows) {
            EXPECT_EQ(row.text("status"), c.status) << c.args.back();
            const bool reaction = c.args.front() != "--species";
            const double G = row.number(reaction ? "dG(J/mol)" : "G(J/mol)");
            EXPECT_EQ(std::isfinite(G), c.status == "ok") << c.args.back() << ": " << G;
        }
    }
}

// A water file's record below 228 K, where the aqueous model's T - Theta
// changes sign: the ion's values are undefined there, so its row is empty
// and says so, rather than a NaN G beside a number for Cp.
TEST(CalcRun, WaterFileRecordBelowTheAqueousModelsSingularity) {
    std::string water = qelt::testing::read_text(testing::source_path("tests/fixtures/basic/NWATER.DAT"));
    const std::string at_25 = "\n      1.  25.     -56687.";
    ASSERT_NE(water.find(at_25), std::string::npos);
    water.replace(water.find(at_25), at_25.size(), "\n      1. -60.     -56687.");
    const testing::CalcRun r = run_calc({"--format", "csv", "--water", "cold.dat", "--species", "Na+", "H2O"},
                                        {{"cold.dat", water}});
    ASSERT_EQ(r.status, 0) << r.err;
    int cold = 0;
    for (const auto& row : csv_records(r.out)) {
        if (row.text("T(C)") != "-60") continue;
        ++cold;
        if (row.text("species") == "H2O") {  // the file's G; the equations give nothing at -60 C
            EXPECT_EQ(row.text("status"), "outside-water-range");
            EXPECT_FALSE(std::isnan(row.number("G(J/mol)")));
            continue;
        }
        EXPECT_EQ(row.text("status"), "outside-water-range;not-finite:Na+");
        for (const char* c : {"G(J/mol)", "H(J/mol)", "S(J/(mol K))", "Cp(J/(mol K))", "V(cm3/mol)"})
            EXPECT_TRUE(std::isnan(row.number(c))) << c;
    }
    EXPECT_EQ(cold, 2);
}

TEST(CalcRun, CsvAndJsonShape) {
    const testing::CalcRun csv = run_calc({"--format", "csv", "quartz = SiO2(aq)", "H2O = H+ + OH-"});
    ASSERT_EQ(csv.status, 0);
    std::istringstream lines(csv.out);
    std::string head;
    std::getline(lines, head);
    EXPECT_EQ(head,
              "reaction,T(C),P(bar),rho(g/cm3),logK,dG(J/mol),dH(J/mol),dS(J/(mol K)),dCp(J/(mol K)),dV(cm3/mol),"
              "status");
    const auto rows = csv_records(csv.out);
    ASSERT_EQ(rows.size(), 16u);  // two reactions at the eight default points
    EXPECT_EQ(rows[0].text("reaction"), "quartz = SiO2(aq)");
    EXPECT_EQ(rows[8].text("reaction"), "H2O = H+ + OH-");
    // Full precision: the shortest text that reads back, never rounded to print.
    for (const auto& r : rows)
        for (const char* c : {"logK", "dG(J/mol)", "dV(cm3/mol)"}) {
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, "%.17g", r.number(c));
            EXPECT_EQ(std::stod(buffer), std::stod(r.text(c)));
        }

    const testing::CalcRun js = run_calc({"--mineral-data", "hkf78", "--format", "json", "-T", "25", "calcite + H+ = Ca+2 + HCO3-"});
    ASSERT_EQ(js.status, 0);
    const nlohmann::json j = nlohmann::json::parse(js.out);
    EXPECT_EQ(j["reactions"][0], "calcite + H+ = Ca+2 + HCO3-");
    ASSERT_EQ(j["species"].size(), 4u);
    EXPECT_EQ(j["species"][0]["name"], "calcite");
    EXPECT_EQ(j["species"][0]["state"], "cr");
    EXPECT_EQ(j["species"][0]["formula"], "CaCO3");
    EXPECT_EQ(j["species"][0]["model"], "CGL");
    EXPECT_EQ(j["species"][0]["references"][0], "HDNB78: Am. J. Sci. 278A, 1-229");
    EXPECT_TRUE(j["warnings"].empty());
    ASSERT_EQ(j["rows"].size(), 1u);
    EXPECT_EQ(j["rows"][0]["reaction"], "calcite + H+ = Ca+2 + HCO3-");
    EXPECT_EQ(j["rows"][0]["status"], "ok");
    EXPECT_NEAR(j["rows"][0]["logK"].get<double>(), 1.8486, 1e-4);
    // Calories in the headers with --units cal.
    const testing::CalcRun cal = run_calc({"--format", "csv", "--units", "cal", "--species", "H2O", "-T", "25"});
    EXPECT_EQ(cal.out.substr(0, cal.out.find('\n')),
              "species,T(C),P(bar),rho(g/cm3),G(cal/mol),H(cal/mol),S(cal/(mol K)),Cp(cal/(mol K)),V(cm3/mol),status");
    EXPECT_NEAR(csv_records(cal.out)[0].number("G(cal/mol)"), -56687.7, 1e-6);
}

// --water FILE on the shipped NWATER.DAT against the console's own log K of
// the same reactions on the same records (tests/golden/models_on_grid.txt,
// the console run on data/). They differ by the console's fixed Born
// reference values (eps 78.46 and Y -5.81e-5 where the file's 25 degC, 1 bar
// record has 78.2439 and -5.7956e-5), by its mineral and ion data files
// rounded to their fields, and by its kelvins (degC + 273.15 in single
// precision).
TEST(CalcRun, WaterFileAgainstTheConsole) {
    std::map<std::string, std::vector<double>> console;  // "quartz P1" -> log K at the file's temperatures
    std::ifstream golden(testing::source_path("tests/golden/models_on_grid.txt"));
    for (std::string line; std::getline(golden, line);) {
        std::istringstream in(line);
        std::string kind, name, p;
        in >> kind >> name >> p;
        if (kind != "logK") continue;
        std::vector<double>& v = console[name + " " + p];
        for (std::string x; in >> x;) v.push_back(std::strtod(x.c_str(), nullptr));
    }
    const struct {
        const char* entry;
        const char* reaction;
        double bound;
    } cases[] = {
        // Measured: 0.0146 (quartz at 5 kbar and 0 degC, the console's own
        // mineral data), 0.0081 and 0.0187 (Ca+2 and SO4-2, whose Born
        // reference terms alone make 0.0113 of it at 25 degC).
        {"quartz", "quartz = SiO2(aq)", 0.016},
        {"calcite", "calcite + H+ = Ca+2 + HCO3-", 0.009},
        {"anhydrit", "anhydrite = Ca+2 + SO4-2", 0.02},
    };
    for (const auto& c : cases) {
        const auto rows = calc_rows({"--mineral-data", "hkf78", "--water", testing::source_path("data/NWATER.DAT"), c.reaction});
        ASSERT_EQ(rows.size(), 80u);  // 16 temperatures x 5 pressures
        double largest = 0;
        for (size_t k = 0; k < rows.size(); ++k) {
            const std::vector<double>& v = console[std::string(c.entry) + " P" + std::to_string(k / 16 + 1)];
            ASSERT_EQ(v.size(), 16u);
            largest = std::max(largest, std::abs(rows[k].number("logK") - v[k % 16]));
        }
        EXPECT_LT(largest, c.bound) << c.reaction;
        std::printf("[ measured ] --water NWATER.DAT, %s: largest difference from the console %.4f\n", c.reaction,
                    largest);
    }
    // Every aqueous species of the console's NION.DAT: G as log units
    // (G / (ln 10 R T)) within 0.015 (measured 0.0135, CO3-2), and within
    // 0.004 (measured 0.0039, Ba+2) once the terms of the Born reference,
    // omega_r ((Y_file - Y_console)(T - Tr) - (1/eps_file - 1/eps_console)),
    // are taken out: what is left is the rounding of the data files.
    std::map<std::string, std::vector<double>> aq;  // "Ca+2 P1" -> G
    std::ifstream again(testing::source_path("tests/golden/models_on_grid.txt"));
    for (std::string line; std::getline(again, line);) {
        std::istringstream in(line);
        std::string kind, name, p;
        in >> kind >> name >> p;
        if (kind != "aq") continue;
        std::vector<double>& v = aq[name + " " + p];
        for (std::string x; in >> x;) v.push_back(std::strtod(x.c_str(), nullptr));
    }
    std::vector<std::string> names;
    for (const auto& [key, v] : aq)
        if (key.ends_with(" P1")) names.push_back(key.substr(0, key.size() - 3));
    ASSERT_EQ(names.size(), 31u);
    std::vector<std::string> args{"--water", testing::source_path("data/NWATER.DAT"), "--units", "cal", "--species"};
    args.insert(args.end(), names.begin(), names.end());
    const auto species = calc_rows(args);
    ASSERT_EQ(species.size(), 31 * 80u);
    const double file_eps = 78.24385513, file_Y = -5.79565e-5, console_eps = 78.46, console_Y = -5.81e-5;
    for (size_t i = 0; i < names.size(); ++i) {
        const ResolvedSpecies r = resolve_species(shipped(), names[i]);
        const double omega = r.species->hkf.omega.value_or(0);
        double raw = 0, rest = 0;
        for (size_t k = 0; k < 80; ++k) {
            const testing::CsvRecord& row = species[i * 80 + k];
            const double T = row.number("T(C)") + 273.15;
            const double unit = std::log(10.0) * 8.314462618 / 4.184 * T;
            const double d = row.number("G(cal/mol)") - aq[names[i] + " P" + std::to_string(k / 16 + 1)][k % 16];
            const double born = omega * ((file_Y - console_Y) * (T - 298.15) - (1 / file_eps - 1 / console_eps));
            raw = std::max(raw, std::abs(d) / unit);
            rest = std::max(rest, std::abs(d - born) / unit);
        }
        EXPECT_LT(raw, 0.015) << names[i];
        EXPECT_LT(rest, 0.004) << names[i];
    }
    // -T and -P select among the records; one the file does not have is an error.
    const auto some = calc_rows({"--water", testing::source_path("data/NWATER.DAT"), "-T", "25,300", "-P", "psat,5kbar",
                                 "quartz = SiO2(aq)"});
    ASSERT_EQ(some.size(), 4u);
    EXPECT_EQ(some[1].number("P(bar)"), 85.87905);
    EXPECT_EQ(some[2].number("P(bar)"), 5000);
    const testing::CalcRun missing =
        run_calc({"--water", testing::source_path("data/NWATER.DAT"), "-T", "37", "quartz = SiO2(aq)"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("-T 37 C: "), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("has no record at that temperature (0, 25, 50, 60"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace qelt::calc
