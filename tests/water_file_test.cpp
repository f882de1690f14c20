// NWATER.DAT as qelt-water writes it: read back by QELT's own loader, laid
// out column by column, the shipped data/NWATER.DAT up to date, and the
// command line with its refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/startup.hpp"
#include "console/tables.hpp"
#include "records/channels.hpp"
#include "tests/test_support.hpp"
#include "tools/water/command_line.hpp"
#include "tools/water/water_file.hpp"
#include "water/saturation.hpp"
#include "water/water_properties.hpp"

namespace qelt::water {
namespace {

// Reads text as NWATER.DAT through QELT's start-up loader; returns what it
// said on the console.
std::string load_with_the_program(const std::string& text) {
    reset_tables();
    unbind_all_channels();
    MemorySource source("NWATER.DAT", text);
    std::string screen;
    {
        StringSink console(screen);
        bind_input(kWaterChannel, &source);
        bind_output(5, &console);
        FileUnits.unit(kConsole) = 5;
        load_water();
        unbind_all_channels();
    }
    return screen;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

WaterGrid small_grid() {
    WaterGrid grid;
    grid.temperatures = {25, 100, 150, 300, 350};
    grid.pressures = {{true, 0}, {false, 500}, {false, 1000}};
    grid.default_pressures = {2, 1};
    grid.default_temperatures = {5, 1, 3};
    return grid;
}

WaterPoint expected_point(const WaterGrid& grid, int t, int p) {
    double t_C = grid.temperatures[size_t(t - 1)];
    const PressureColumn& c = grid.pressures[size_t(p - 1)];
    double T = t_C + kCelsiusToKelvin;
    if (!c.saturation) return water_at(T, c.bar);
    return *psat_water(T);  // the console's psat rule (its own test: saturation_test.cpp)
}

// An E11.3 field written in its closest form keeps at least five
// significant digits (sign, point and a four-column exponent leave five of
// eleven): within half a unit of the fifth digit, at most 5e-5 of the value.
void expect_field(double read, double computed, const char* what) {
    if (computed == 0) {
        EXPECT_EQ(read, 0.0) << what;
        return;
    }
    EXPECT_NEAR(read / computed, 1.0, 5e-5) << what << ": read " << read << ", computed " << computed;
}

TEST(WaterFile, ReadBackByTheProgramsLoader) {
    WaterGrid grid = small_grid();
    WaterFile file = make_water_file(grid);
    EXPECT_TRUE(file.warnings.empty());
    std::string screen = load_with_the_program(file.text);
    EXPECT_NE(screen.find("The data for water has been read"), std::string::npos);
    ASSERT_EQ(GridSelection.NT, 5);
    ASSERT_EQ(GridSelection.NP, 3);
    for (int p = 1; p <= 3; ++p) {
        for (int t = 1; t <= 5; ++t) {
            SCOPED_TRACE(::testing::Message() << "temperature index " << t << ", pressure index " << p);
            WaterPoint w = expected_point(grid, t, p);
            EXPECT_EQ(PTGrid.t_C(t), grid.temperatures[size_t(t - 1)]);
            // The pressure field has eight columns: at least six digits.
            EXPECT_NEAR(PTGrid.P(t, p) / w.P, 1.0, 5e-6);
            // The free energy, 11 columns for some -60000 cal/mol: nine digits.
            EXPECT_NEAR(FreeEnergies.G_w(t, p) / w.G, 1.0, 5e-9);
            expect_field(WaterBorn.DIEL(t, p), w.eps, "DIEL");
            expect_field(WaterBorn.Q(t, p), w.Q, "Q");
            expect_field(WaterBorn.X(t, p), w.X, "X");
            expect_field(WaterBorn.Y(t, p), w.Y, "Y");
            expect_field(WaterBorn.g(t, p), w.g, "g");
            expect_field(WaterBorn.dgdT(t, p), w.dgdT, "dg/dT");
            expect_field(WaterBorn.dgdP(t, p), w.dgdP, "dg/dP");
            expect_field(WaterBorn.d2gdT2(t, p), w.d2gdT2, "d2g/dT2");
        }
    }
    // A psat column stands at 1 bar below 100 degC.
    EXPECT_EQ(PTGrid.P(1, 1), 1.0);
    EXPECT_EQ(std::string(DefaultGrid.pressures.view()), std::string("    2    1") + std::string(70, ' '));
    EXPECT_EQ(std::string(DefaultGrid.temperatures.view()), std::string("    5    1    3") + std::string(65, ' '));
}

TEST(WaterFile, LaidOutColumnByColumn) {
    WaterGrid grid = small_grid();
    std::vector<std::string> lines = lines_of(make_water_file(grid).text);
    // 2 titles, counts, 15 records, 2 default lines.
    ASSERT_EQ(lines.size(), 20u);
    for (int i = 0; i < 2; ++i) EXPECT_LE(lines[size_t(i)].size(), 80u) << lines[size_t(i)];
    EXPECT_NE(lines[0].find("IAPWS-95"), std::string::npos);
    EXPECT_NE(lines[0].find("Johnson & Norton 1991"), std::string::npos);
    EXPECT_NE(lines[0].find("Shock et al. 1992"), std::string::npos);
    EXPECT_NE(lines[1].find("81-91 hold dg/dT, 92-102 dg/dP"), std::string::npos);
    EXPECT_EQ(lines[2], "    5    3");
    for (size_t i = 3; i < 18; ++i) EXPECT_EQ(lines[i].size(), 113u) << lines[i];
    // 25 degC at psat, that is 1 bar, field by field (F8.3, F5.0, 1X, E11.4,
    // 8E11.3): P, t, G (the anchor, exact), DIEL, Q, X, Y, g, dg/dT, dg/dP,
    // d2g/dT2, each value with as many digits as its columns hold.
    const std::string& r = lines[3];
    EXPECT_EQ(r.substr(0, 8), "      1.");
    EXPECT_EQ(r.substr(8, 5), "  25.");
    EXPECT_EQ(r.substr(13, 1), " ");
    EXPECT_EQ(r.substr(14, 11), "   -56687.7");
    EXPECT_EQ(r.substr(25, 11), "78.24385513");
    EXPECT_EQ(r.substr(36, 11), "6.638389E-7");
    EXPECT_EQ(r.substr(47, 11), "-3.06057E-7");
    EXPECT_EQ(r.substr(58, 11), "-5.79565E-5");
    EXPECT_EQ(r.substr(69, 11), "-3.0739E-15");
    EXPECT_EQ(r.substr(80, 11), "-1.7335E-15");
    EXPECT_EQ(r.substr(91, 11), "2.74561E-16");
    EXPECT_EQ(r.substr(102, 11), "-8.9412E-16");
    // 350 degC at psat: the saturation pressure in the pressure field.
    EXPECT_EQ(lines[7].substr(0, 13), "165.2942 350.");
    EXPECT_EQ(lines[18], "    2    1");
    EXPECT_EQ(lines[19], "    5    1    3");
}

TEST(WaterFile, ShippedFileIsWhatTheToolWritesNow) {
    WaterFile file = make_water_file(shipped_water_grid());
    EXPECT_TRUE(file.warnings.empty());
    std::string shipped = qelt::testing::read_text(qelt::testing::source_dir() + "/data/NWATER.DAT");
    EXPECT_EQ(shipped, file.text) << "data/NWATER.DAT is out of date: rewrite it with qelt-water";
    load_with_the_program(shipped);
    EXPECT_EQ(GridSelection.NT, 16);
    EXPECT_EQ(GridSelection.NP, 5);
    // The default temperatures 0, 25, 60, 100, 150, 200, 250 and 300 degC.
    const double expected[8] = {0, 25, 60, 100, 150, 200, 250, 300};
    for (int i = 0; i < 8; ++i) {
        int16_t index = shipped_water_grid().default_temperatures[size_t(i)];
        EXPECT_EQ(PTGrid.t_C(index), expected[i]);
    }
}

// One run of the command line, with the files it writes kept in memory.
struct ToolRun {
    int status;
    std::string out, err;
    std::map<std::string, std::string> files;
};

ToolRun run(const std::vector<std::string>& args) {
    ToolRun r;
    std::ostringstream out, err;
    r.status = run_water_tool(args, out, err, [&r](const std::string& path, const std::string& text, std::string&) {
        r.files[path] = text;
        return true;
    });
    r.out = out.str();
    r.err = err.str();
    return r;
}

// "0,10,20,..." with n temperatures; "1,2,3,..." with n indexes.
std::string list(int n, int first, int step) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(first + step * i);
    return s;
}

struct BadArguments {
    std::vector<std::string> args;
    const char* message;
};

TEST(WaterCommandLine, RefusesBadArgumentsWithStatus1) {
    const BadArguments cases[] = {
        {{}, "--temperatures is required"},
        {{"--temperatures", "25"}, "--pressures is required"},
        {{"--temperatures", "25", "--pressures", "1", "--bogus", "x"}, "unknown option --bogus"},
        {{"--temperatures", "25", "--pressures", "1", "extra"}, "unexpected argument \"extra\""},
        {{"--temperatures"}, "--temperatures needs a value"},
        {{"--temperatures", "25", "--pressures", "1", "--temperatures", "30"}, "--temperatures is given twice"},
        {{"--temperatures", "25,,50", "--pressures", "1"}, "empty item"},
        {{"--temperatures", "abc", "--pressures", "1"}, "\"abc\" is not a number"},
        {{"--temperatures", list(25, 0, 10), "--pressures", "1"}, "give 1 to 24 temperatures, not 25"},
        {{"--temperatures", "25", "--pressures", "1,2,3,4,5,6"}, "give 1 to 5 pressures, not 6"},
        {{"--temperatures", "25,400", "--pressures", "500,psat"},
         "a psat column needs temperatures below the critical temperature"},
        {{"--temperatures", "25", "--pressures", "0"}, "pressure 0 bar is not positive"},
        {{"--temperatures", "-300", "--pressures", "1"}, "is not above absolute zero"},
        {{"--temperatures", "1e100", "--pressures", "1"}, "does not fit its 5 columns"},
        {{"--temperatures", "25", "--pressures", "1", "--default-pressures", "2"},
         "default pressures index 2 is outside 1 to 1"},
        {{"--temperatures", "25", "--pressures", "1", "--default-temperatures", "0"}, "is not an index"},
        {{"--temperatures", list(20, 0, 10), "--pressures", "1", "--default-temperatures", list(17, 1, 1)},
         "the default temperatures need 1 to 16 indexes, not 17"},
    };
    for (const BadArguments& c : cases) {
        ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.err.rfind("qelt-water: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos);
        EXPECT_TRUE(r.files.empty()) << c.message;
    }
}

TEST(WaterCommandLine, APointWithoutAnAnswerIsStatus1AndWritesNothing) {
    // -100 degC at 1 bar: no fluid root of the equation of state.
    ToolRun r = run({"--temperatures", "-100", "--pressures", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("qelt-water: no density of water found at T = 173.15 K"), std::string::npos) << r.err;
    EXPECT_TRUE(r.files.empty());
}

TEST(WaterCommandLine, WarnsButWritesOutsideTheModelsRange) {
    ToolRun r = run({"--temperatures", "25,500,1100", "--pressures", "500,6000"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: at 500 degC and 500 bar the density is 0.257"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("warning: temperature 1100 degC is outside 0-1000 degC"), std::string::npos);
    EXPECT_NE(r.err.find("warning: pressure 6000 bar is outside 1-5000 bar"), std::string::npos);
    ASSERT_EQ(r.files.count("NWATER.DAT"), 1u);
    EXPECT_EQ(lines_of(r.files["NWATER.DAT"]).size(), 2u + 1u + 6u + 2u);
}

TEST(WaterCommandLine, ValuesThatDoNotFitTheirFieldsAreComputedAsWritten) {
    ToolRun r = run({"--temperatures", "12.345", "--pressures", "1234.56789"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("temperature 12.345 degC is written, and computed, as 12.35 degC"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("pressure 1234.56789 bar is written, and computed, as 1234.568 bar"), std::string::npos);
    load_with_the_program(r.files["NWATER.DAT"]);
    WaterPoint w = water_at(12.35 + kCelsiusToKelvin, 1234.568);
    EXPECT_EQ(PTGrid.t_C(1), 12.35);
    EXPECT_EQ(PTGrid.P(1, 1), 1234.568);
    EXPECT_NEAR(FreeEnergies.G_w(1, 1) / w.G, 1.0, 5e-9);
}

TEST(WaterCommandLine, OutputFileAndDefaults) {
    ToolRun plain = run({"--temperatures", "0,25,50", "--pressures", "psat"});
    EXPECT_EQ(plain.status, 0);
    ASSERT_EQ(plain.files.count("NWATER.DAT"), 1u);
    std::vector<std::string> lines = lines_of(plain.files["NWATER.DAT"]);
    EXPECT_EQ(lines[lines.size() - 2], "    1");            // pressure column 1
    EXPECT_EQ(lines[lines.size() - 1], "    1    2    3");  // every temperature
    EXPECT_NE(plain.out.find("wrote NWATER.DAT"), std::string::npos);

    ToolRun named = run({"--output=out dir/my water.dat", "--temperatures=25", "--pressures=PSAT"});
    EXPECT_EQ(named.status, 0);
    ASSERT_EQ(named.files.size(), 1u);
    EXPECT_EQ(named.files.begin()->first, "out dir/my water.dat");
}

TEST(WaterCommandLine, Help) {
    ToolRun r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Usage: qelt-water --temperatures LIST --pressures LIST"), std::string::npos);
    EXPECT_TRUE(r.files.empty());
}

TEST(WaterCommandLine, FileThatCannotBeWrittenIsStatus3) {
    std::ostringstream out, err;
    const std::vector<std::string> args = {"--temperatures", "25", "--pressures", "1"};
    int status = run_water_tool(args, out, err, [](const std::string&, const std::string&, std::string& why) {
        why = "No space left on device";
        return false;
    });
    EXPECT_EQ(status, 3);
    EXPECT_EQ(err.str(), "qelt-water: cannot write NWATER.DAT: No space left on device\n");
}

TEST(WaterCommandLine, WritesExactlyTheGivenPathOnDisk) {
    std::string path = ::testing::TempDir() + "qelt_water_test_NWATER.DAT";
    std::remove(path.c_str());
    std::ostringstream out, err;
    const std::vector<std::string> args = {"--temperatures", "25,50", "--pressures", "psat", "--output", path};
    ASSERT_EQ(run_water_tool(args, out, err, write_whole_file), 0) << err.str();
    WaterGrid grid;
    grid.temperatures = {25, 50};
    grid.pressures = {{true, 0}};
    grid.default_pressures = {1};
    grid.default_temperatures = {1, 2};
    EXPECT_EQ(qelt::testing::read_text(path), make_water_file(grid).text);
    std::remove(path.c_str());
    std::string why;
    EXPECT_FALSE(write_whole_file(::testing::TempDir() + "no such folder/NWATER.DAT", "x\n", why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace qelt::water
