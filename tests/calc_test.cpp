// qelt-calc without the catalogue: the temperature and pressure lists, the
// equation parser, the balance check, the result writers, the points of
// water and the exit statuses of the program run as a process.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "calculation/balance.hpp"
#include "calculation/calc_errors.hpp"
#include "tools/calc/calc_tool.hpp"
#include "tools/calc/command_line.hpp"
#include "calculation/equation.hpp"
#include "calculation/file_lines.hpp"
#include "calculation/point_list.hpp"
#include "tools/calc/results.hpp"
#include "calculation/water_grid.hpp"

namespace qelt::calc {
namespace {

std::string error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const CalcError& e) {
        EXPECT_EQ(e.fault, Fault::BadInput);
        return e.what();
    }
    return "(no error)";
}

TEST(CalcPoints, Temperatures) {
    const struct { const char* list; std::vector<double> kelvin; } good[] = {
        {"0,25,60", {273.15, 298.15, 333.15}},
        {"0:100:25", {273.15, 298.15, 323.15, 348.15, 373.15}},
        {"300K", {300}},
        {"300:400:50K,25", {300, 350, 400, 298.15}},
        {"100:0:-50", {373.15, 323.15, 273.15}},
        {"0:0.3:0.1", {273.15, 273.25, 273.35, 273.45}},  // TO reached in spite of rounding
        {" 25 , 50", {298.15, 323.15}},
    };
    for (const auto& g : good) {
        const auto t = parse_temperatures(g.list);
        ASSERT_EQ(t.size(), g.kelvin.size()) << g.list;
        for (size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i].kelvin, g.kelvin[i], 1e-9) << g.list;
    }
    // As written in degC, so that the rows say 25 and not 24.999999999999996.
    EXPECT_EQ(parse_temperatures("25")[0].celsius, 25);
    const struct { const char* list; const char* message; } bad[] = {
        {"", "-T: empty item in \"\""},
        {"25,,50", "-T: empty item in \"25,,50\""},
        {"abc", "-T: \"abc\": not a temperature"},
        {"25C", "-T: \"25C\": not a temperature"},
        {"0:100", "-T: \"0:100\": a range is FROM:TO:STEP"},
        {"0:100:0", "-T: \"0:100:0\": the step must be nonzero and lead from FROM to TO"},
        {"0:100:-5", "-T: \"0:100:-5\": the step must be nonzero and lead from FROM to TO"},
        {"0:x:5", "-T: \"0:x:5\": a range is FROM:TO:STEP, three numbers"},
        {"-300", "-T: \"-300\": at or below absolute zero"},
        {"0K", "-T: \"0K\": at or below absolute zero"},
        {"0:1000:0.001", "-T: \"0:1000:0.001\": more than 100000 points"},
        {"nan", "-T: \"nan\": not a temperature"},
    };
    for (const auto& b : bad) EXPECT_EQ(error_of([&] { parse_temperatures(b.list); }), b.message) << b.list;
}

TEST(CalcPoints, Pressures) {
    const auto p = parse_pressures("psat,500,2kbar,50MPa,1:3:1,10bar");
    ASSERT_EQ(p.size(), 8u);
    EXPECT_TRUE(p[0].psat);
    const double bars[] = {500, 2000, 500, 1, 2, 3, 10};
    for (size_t i = 1; i < p.size(); ++i) {
        EXPECT_FALSE(p[i].psat);
        EXPECT_EQ(p[i].bar, bars[i - 1]);
    }
    EXPECT_EQ(parse_pressures("1:2:0.5kbar")[2].bar, 2000);
    EXPECT_EQ(error_of([] { parse_pressures("0"); }), "-P: \"0\": a pressure must be above zero");
    EXPECT_EQ(error_of([] { parse_pressures("5 bars"); }),
              "-P: \"5 bars\": not a pressure (bar, psat, or with MPa or kbar)");
    EXPECT_EQ(error_of([] { parse_pressures("PSAT"); }),
              "-P: \"PSAT\": not a pressure (bar, psat, or with MPa or kbar)");
}

TEST(CalcEquation, GoodEquations) {
    const struct { const char* text; std::vector<EquationTerm> left, right; } good[] = {
        {"calcite + H+ = Ca+2 + HCO3-", {{1, "calcite"}, {1, "H+"}}, {{1, "Ca+2"}, {1, "HCO3-"}}},
        {"2 H2O = 2 H2(aq) + O2(aq)", {{2, "H2O"}}, {{2, "H2(aq)"}, {1, "O2(aq)"}}},
        {"H2(aq) + 0.5 O2(aq) = H2O", {{1, "H2(aq)"}, {0.5, "O2(aq)"}}, {{1, "H2O"}}},
        {"H2(aq) + 1/2 O2(aq)=H2O", {{1, "H2(aq)"}, {0.5, "O2(aq)"}}, {{1, "H2O"}}},
        {"acetic acid = acetate + H+", {{1, "acetic acid"}}, {{1, "acetate"}, {1, "H+"}}},
        {"K-feldspar + H+ = K+ + 3 SiO2(aq) + 1/2 kaolinite", {{1, "K-feldspar"}, {1, "H+"}},
         {{1, "K+"}, {3, "SiO2(aq)"}, {0.5, "kaolinite"}}},
        {"Fe+3 + e- = Fe+2", {{1, "Fe+3"}, {1, "e-"}}, {{1, "Fe+2"}}},
    };
    for (const auto& g : good) {
        const Equation e = parse_equation(g.text);
        auto same = [&](const std::vector<EquationTerm>& a, const std::vector<EquationTerm>& b) {
            ASSERT_EQ(a.size(), b.size()) << g.text;
            for (size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].coefficient, b[i].coefficient) << g.text;
                EXPECT_EQ(a[i].species, b[i].species) << g.text;
            }
        };
        same(e.left, g.left);
        same(e.right, g.right);
    }
}

TEST(CalcEquation, BadEquations) {
    const struct { const char* text; const char* message; } bad[] = {
        {"calcite", "equation \"calcite\": no \"=\" between the sides"},
        {"a = b = c", "equation \"a = b = c\": more than one \"=\""},
        {" = Ca+2", "equation \" = Ca+2\": nothing on the left side"},
        {"calcite = ", "equation \"calcite = \": nothing on the right side"},
        {"calcite +  + H+ = Ca+2", "equation \"calcite +  + H+ = Ca+2\": an empty term on the left side"},
        {"calcite = Ca+2 +", "equation \"calcite = Ca+2 +\": a stray \"+\" on the right side"},
        {"+ calcite = Ca+2", "equation \"+ calcite = Ca+2\": a stray \"+\" on the left side"},
        {"0 H2O = H2O", "equation \"0 H2O = H2O\": the coefficient of H2O must be above zero"},
        {"-1 H2O = H2O", "equation \"-1 H2O = H2O\": the coefficient of H2O must be above zero"},
        {"1e308 quartz = 1e308 SiO2(aq)",
         "equation \"1e308 quartz = 1e308 SiO2(aq)\": the coefficient of quartz is 1e308: at most 1000000"},
        {"1/1e-300 H2O = H2O", "equation \"1/1e-300 H2O = H2O\": the coefficient of H2O is 1/1e-300: at most 1000000"},
    };
    for (const auto& b : bad) EXPECT_EQ(error_of([&] { parse_equation(b.text); }), b.message) << b.text;
}

TEST(CalcBalance, MessagesSayWhatIsMissing) {
    const Composition calcite{{{"Ca", 1}, {"C", 1}, {"O", 3}}, 0}, h{{{"H", 1}}, 1}, ca{{{"Ca", 1}}, 2},
        hco3{{{"H", 1}, {"C", 1}, {"O", 3}}, -1}, water{{{"H", 2}, {"O", 1}}, 0}, o2{{{"O", 2}}, 0},
        h2{{{"H", 2}}, 0};
    EXPECT_EQ(balance_problem({{-1, &calcite}, {-1, &h}, {1, &ca}, {1, &hco3}}), "");
    EXPECT_EQ(balance_problem({{-1, &calcite}, {1, &ca}}),
              "the right side lacks 1 C, 3 O; charge: left 0, right +2");
    EXPECT_EQ(balance_problem({{-1, &calcite}, {-2, &h}, {1, &ca}, {1, &hco3}}),
              "the right side lacks 1 H; charge: left +2, right +1");
    EXPECT_EQ(balance_problem({{-1, &water}, {1, &h2}, {1, &o2}}), "the left side lacks 1 O");
    // Fractions within the tolerance: 1/3 three times is one.
    EXPECT_EQ(balance_problem({{-1.0 / 3, &o2}, {-1.0 / 3, &o2}, {-1.0 / 3, &o2}, {-2, &h2}, {2, &water}}), "");
    EXPECT_EQ(balance_problem({{-0.5, &o2}, {-1, &h2}, {1, &water}}), "");
}

ResultHeader one_reaction() {
    ResultHeader h;
    h.subjects = {"calcite + H+ = Ca+2 + HCO3-"};
    h.water = "IAPWS-95";
    h.species = {{"calcite", "cr", "CaCO3", "CGL", {"HDNB78: Helgeson et al. 1978"}}};
    h.warnings = {"a warning"};
    return h;
}

std::vector<ResultRow> two_rows() {
    ResultRow a{0, 25, 1, 0.99704, 1.8, -10000, -5000, 0.1, 1.0 / 3, -2.5, {}};
    ResultRow b{0, 400, NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN, {}};
    b.flags.add(Flag::NoPsat);
    return {a, b};
}

TEST(CalcResults, CsvHeaderAndExactNumbers) {
    const ResultHeader h = one_reaction();
    EXPECT_EQ(write_results(h, two_rows(), Format::Csv, Units::Joule),
              "reaction,T(C),P(bar),rho(g/cm3),logK,dG(J/mol),dH(J/mol),dS(J/(mol K)),dCp(J/(mol K)),"
              "dV(cm3/mol),status\n"
              "calcite + H+ = Ca+2 + HCO3-,25,1,0.99704,1.8,-41840,-20920,0.41840000000000005,1.3946666666666667,-2.5,ok\n"
              "calcite + H+ = Ca+2 + HCO3-,400,,,,,,,,,no-psat\n");
    const std::string cal = write_results(h, two_rows(), Format::Csv, Units::Calorie);
    EXPECT_EQ(cal.substr(0, cal.find('\n')),
              "reaction,T(C),P(bar),rho(g/cm3),logK,dG(cal/mol),dH(cal/mol),dS(cal/(mol K)),dCp(cal/(mol K)),"
              "dV(cm3/mol),status");
    EXPECT_NE(cal.find(",-10000,-5000,0.1,0.3333333333333333,-2.5,ok"), std::string::npos);
    // Every number reads back to the same double.
    EXPECT_EQ(std::stod("0.3333333333333333"), 1.0 / 3);
    EXPECT_EQ(std::stod("0.41840000000000005"), 0.1 * 4.184);
    EXPECT_EQ(std::stod("1.3946666666666667"), 1.0 / 3 * 4.184);
    ResultHeader s = h;
    s.species_mode = true;
    EXPECT_EQ(write_results(s, two_rows(), Format::Csv, Units::Joule).substr(0, 60),
              "species,T(C),P(bar),rho(g/cm3),G(J/mol),H(J/mol),S(J/(mol K)");
    // A name with a comma is quoted.
    s.subjects[0] = "1,2-x";
    EXPECT_NE(write_results(s, two_rows(), Format::Csv, Units::Joule).find("\n\"1,2-x\",25,"), std::string::npos);
}

TEST(CalcResults, JsonShape) {
    const nlohmann::json j = nlohmann::json::parse(write_results(one_reaction(), two_rows(), Format::Json, Units::Joule));
    ASSERT_EQ(j["rows"].size(), 2u);
    const auto& row = j["rows"][0];
    EXPECT_EQ(row["reaction"], "calcite + H+ = Ca+2 + HCO3-");
    EXPECT_EQ(row["T(C)"], 25);
    EXPECT_EQ(row["dG(J/mol)"], -41840);
    EXPECT_EQ(row["dCp(J/(mol K))"].get<double>(), 4.184 / 3);
    EXPECT_EQ(row["status"], "ok");
    EXPECT_TRUE(j["rows"][1]["logK"].is_null());
    EXPECT_TRUE(j["rows"][1]["P(bar)"].is_null());
    EXPECT_EQ(j["species"][0]["formula"], "CaCO3");
    EXPECT_EQ(j["species"][0]["references"][0], "HDNB78: Helgeson et al. 1978");
    EXPECT_EQ(j["warnings"][0], "a warning");
    EXPECT_EQ(j["reactions"][0], "calcite + H+ = Ca+2 + HCO3-");
    // No rows is an empty array.
    EXPECT_EQ(nlohmann::json::parse(write_results(one_reaction(), {}, Format::Json, Units::Joule))["rows"].size(), 0u);
}

TEST(CalcResults, TableNamesUnitsAndSources) {
    const std::string t = write_results(one_reaction(), two_rows(), Format::Table, Units::Joule);
    EXPECT_NE(t.find("\nReaction 1: calcite + H+ = Ca+2 + HCO3-\n"), std::string::npos) << t;
    EXPECT_NE(t.find("  calcite (cr) CaCO3, CGL; HDNB78: Helgeson et al. 1978\n"), std::string::npos);
    EXPECT_NE(t.find("Warning: a warning\n"), std::string::npos);
    EXPECT_NE(t.find("\n  T(C)  P(bar)  rho(g/cm3)    logK  dG(J/mol)  dH(J/mol)  dS(J/(mol K))  dCp(J/(mol K))  "
                     "dV(cm3/mol)  status\n"
                     " 25.00    1.00      0.9970  1.8000   -41840.0   -20920.0          0.418           1.395       "
                     "-2.500  ok\n"
                     "400.00       -           -       -          -          -              -               -            "
                     "-  no-psat\n"),
              std::string::npos)
        << t;
}

// The default points on the saturation curve: 1 bar below 100 degC, then
// the saturation pressure (IAPWS-95: 1.01418 bar at 100 degC, 85.8 bar at
// 300 degC; Wagner and Pruss 2002, table 13.1), none above the critical point.
TEST(CalcWater, SaturationRule) {
    const auto grid = water_grid(parse_temperatures("0,25,99,100,300,380"), parse_pressures("psat"));
    ASSERT_EQ(grid.size(), 6u);
    EXPECT_EQ(grid[0].P, 1);
    EXPECT_EQ(grid[2].P, 1);
    EXPECT_NEAR(grid[3].P, 1.01418, 1e-5);
    EXPECT_NEAR(grid[4].P, 85.8781, 1e-3);
    EXPECT_EQ(grid[4].flags.text(), "ok");
    EXPECT_TRUE(std::isnan(grid[5].P));
    EXPECT_FALSE(grid[5].water);
    EXPECT_EQ(grid[5].flags.text(), "no-psat");
    // 25 degC, 1 bar: G and S where the equations start, H of the same source.
    ASSERT_TRUE(grid[1].water);
    EXPECT_NEAR(grid[1].water->G, -56687.7, 1e-6);
    EXPECT_NEAR(grid[1].water->H, -68316.76, 1e-6);
    EXPECT_NEAR(grid[1].water->Cp, 75.3 / 4.184, 0.01);  // 75.3 J/(mol K)
    // Steam at 300 degC and 10 bar; 1100 degC is past the equations' range
    // (and too thin for the aqueous model, but not steam: supercritical).
    const auto steam = water_grid(parse_temperatures("300,1100"), parse_pressures("10"));
    EXPECT_EQ(steam[0].flags.text(), "vapour");
    EXPECT_EQ(steam[1].flags.text(), "outside-water-range;low-density");
    // psat is the larger of 1 bar and the saturation pressure: water boils
    // at 1 bar at 99.61 degC, so from there to 100 degC psat is the
    // saturation pressure, liquid, never steam at 1 bar. The saturation
    // pressures of the IAPWS-IF97 saturation equation (Wagner et al. 2000,
    // J. Eng. Gas Turbines Power 122, 150-182, eq. 30): 1.003370 bar at 99.7
    // degC, 1.010566 bar at 99.9 degC.
    const auto boiling = water_grid(parse_temperatures("99.5,99.7,99.9"), parse_pressures("psat"));
    EXPECT_EQ(boiling[0].P, 1);
    EXPECT_NEAR(boiling[1].P, 1.003370, 2e-5);
    EXPECT_NEAR(boiling[2].P, 1.010566, 2e-5);
    for (const GridPoint& g : boiling) {
        EXPECT_EQ(g.flags.text(), "ok") << g.T_C;
        EXPECT_GT(g.water->rho, 0.95) << g.T_C;
    }
}

TEST(CalcCommandLine, Options) {
    auto parse = [](std::vector<std::string> a) { return parse_arguments(a); };
    const CalcOptions d = parse({"a = b"});
    EXPECT_EQ(d.request.temperatures.size(), 8u);
    EXPECT_EQ(d.request.pressures.size(), 1u);
    EXPECT_TRUE(d.request.pressures[0].psat);
    EXPECT_FALSE(d.request.temperatures_given);
    const CalcOptions o = parse({"-T", "25", "-P", "1kbar", "--format", "csv", "--units", "cal", "--unbalanced",
                                 "a = b", "c = d"});
    EXPECT_EQ(o.equations, (std::vector<std::string>{"a = b", "c = d"}));
    EXPECT_EQ(o.format, Format::Csv);
    EXPECT_EQ(o.units, Units::Calorie);
    EXPECT_TRUE(o.request.unbalanced && o.request.temperatures_given && o.request.pressures_given);
    EXPECT_EQ(o.request.pressures[0].bar, 1000);
    EXPECT_EQ(parse({"--species", "calcite", "quartz"}).request.species, (std::vector<std::string>{"calcite", "quartz"}));
    EXPECT_EQ(error_of([&] { parse({}); }), "no equation, --file or --species given (see --help)");
    EXPECT_EQ(error_of([&] { parse({"--file", "x", "a = b"}); }), "give equations, --file or --species, one of them");
    EXPECT_EQ(error_of([&] { parse({"--format", "xml", "a = b"}); }), "--format: xml not in {table,csv,json}");
    EXPECT_EQ(error_of([&] { parse({"-T", "x", "a = b"}); }), "-T: \"x\": not a temperature");
    EXPECT_TRUE(parse({"--help"}).help);
    // -T and -P given again join their lists; an equation after one stays an equation.
    const CalcOptions r = parse({"-T", "25", "-T", "50:60:10", "-P", "1", "a = b", "-P", "psat"});
    ASSERT_EQ(r.request.temperatures.size(), 3u);
    EXPECT_EQ(r.request.temperatures[2].celsius, 60);
    ASSERT_EQ(r.request.pressures.size(), 2u);
    EXPECT_TRUE(r.request.pressures[1].psat);
    EXPECT_EQ(r.equations, (std::vector<std::string>{"a = b"}));
}

TEST(CalcFile, EquationsOneALine) {
    const auto e = lines_of_file("# reactions\ncalcite = Ca+2 + CO3-2  # the first\n\n  quartz = SiO2(aq)\r\n");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[0].text, "calcite = Ca+2 + CO3-2");
    EXPECT_EQ(e[1].line, 4);
    EXPECT_EQ(e[1].text, "quartz = SiO2(aq)");
    std::ostringstream out, err;
    const std::vector<std::string> args{"--file", "r.txt"};
    const int status = run_calc_tool(
        args, out, err,
        [](const std::string&, std::string&) { return std::optional<std::string>("a = b\nc d\n"); }, "");
    EXPECT_EQ(status, kBadInput);
    EXPECT_EQ(err.str(), "qelt-calc: r.txt line 2: equation \"c d\": no \"=\" between the sides\n");
}

#ifdef QELT_CALC_PROGRAM
// The program itself: its exit status and one line on standard error.
struct ProgramRun {
    int status;
    std::string out;
};
ProgramRun run(const std::string& args) {
    const std::string command = std::string(QELT_CALC_PROGRAM) + " " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    const int s = pclose(p);
    return {WIFEXITED(s) ? WEXITSTATUS(s) : -1, out};
}

TEST(CalcProgram, ExitStatuses) {
    const ProgramRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"-T", "-P", "--format", "--units", "--water", "--file", "--species", "--add",
                               "--unbalanced"})
        EXPECT_NE(help.out.find(std::string("  qelt-calc ") + option), std::string::npos) << option;
    const ProgramRun bad_t = run("-T 1:2 \"a = b\"");
    EXPECT_EQ(bad_t.status, 1);
    EXPECT_EQ(bad_t.out, "qelt-calc: -T: \"1:2\": a range is FROM:TO:STEP\n");
    const ProgramRun no_file = run("--file /nonexistent/reactions.txt");
    EXPECT_EQ(no_file.status, 1);
    EXPECT_EQ(no_file.out, "qelt-calc: --file /nonexistent/reactions.txt: cannot be opened\n");
    EXPECT_EQ(run("--bogus \"a = b\"").status, 1);
}
#endif

}  // namespace
}  // namespace qelt::calc
