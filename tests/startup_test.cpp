// Start-up: the file set, the three data files loaded at start and their limits.
#include <gtest/gtest.h>

#include <string>

#include "console/tables.hpp"
#include "tests/test_support.hpp"

namespace qelt::testing {
namespace {

std::string ion_entry(const std::string& name) {
    char text[200];
    std::snprintf(text, sizeof text, "%-8s%4d%11.1f%11.1f%11.2f%11.1f%11.1f%11.4f\n%7s%5.2f%11.1f%11.3f%11.1f%11.2f%11.1f%11.1f\n",
                  name.c_str(), 1, -62591.0, -57433.0, 13.96, 0.0, 0.0, 0.1839, "", 0.97, -228.5, 3.256, -27260.0,
                  18.18, -29810.0, 33060.0);
    return text;
}

std::string ion_file(int announced, int entries) {
    std::string text = std::to_string(announced);
    text = std::string(5 - text.size(), ' ') + text + "\ntitle\ncolumns\n";
    for (int i = 1; i <= entries; ++i) text += ion_entry("ION" + std::to_string(i));
    return text;
}

// The answers of a run that stops after start-up: no echo, then end of input.
const char* kNoEcho = "n\n";

TEST(StartUp, IonLimitIsFortyEntries) {
    auto inputs = fixture_files("basic");
    inputs["NION.DAT"] = ion_file(40, 40);
    SessionResult ok = run_session(inputs, kNoEcho);
    EXPECT_NE(ok.screen.find("The data for the gases has been read..."), std::string::npos);
    EXPECT_EQ(SpeciesNames.ion(40), Name::of("ION40"));

    inputs["NION.DAT"] = ion_file(41, 41);
    SessionResult refused = run_session(inputs, kNoEcho);
    EXPECT_EQ(refused.screen, " The number of ions selected in NION.DAT     must be <= 40\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.errors.empty());
}

TEST(StartUp, ShortOrBlankIonListsEndQuietly) {
    auto inputs = fixture_files("basic");
    inputs["NION.DAT"] = ion_file(5, 3);  // ends before the fifth entry
    run_session(inputs, kNoEcho);
    EXPECT_EQ(SpeciesNames.ion(3), Name::of("ION3"));
    EXPECT_EQ(SpeciesNames.ion(4), Name{});

    // A blank name ends the list; that entry's first-line values stay in its slot.
    inputs["NION.DAT"] = ion_file(6, 2) + "           2     -1000.\n" + ion_entry("LATER");
    SessionResult r = run_session(inputs, kNoEcho);
    EXPECT_NE(r.screen.find("The data for the ions has been read..."), std::string::npos);
    EXPECT_TRUE(SpeciesNames.ion(3).is_blank());
    EXPECT_EQ(IonData.Z(3), 2);
    EXPECT_EQ(IonData.Gref(3), -1000.0);
    EXPECT_EQ(SpeciesNames.ion(4), Name{});
}

std::string water_file(int nt, int np) {
    std::string text = "title 1\ntitle 2\n";
    char counts[16];
    std::snprintf(counts, sizeof counts, "%5d%5d\n", nt, np);
    text += counts;
    for (int p = 1; p <= np; ++p)
        for (int t = 1; t <= nt; ++t) {
            char record[160];
            std::snprintf(record, sizeof record, "%8.3f%5d %11.4E%11.3E%11.3E%11.3E%11.3E%11.3E%11.3E%11.3E%11.3E\n",
                          p * 100.0, t * 10 + p, -56000.0 - t, 78.0, 5.9e-7, -3.1e-7, -5.8e-5, -0.01 * t, -1e-4,
                          1e-6, -1e-6);
            text += record;
        }
    return text + "    1\n    1    2\n";
}

TEST(StartUp, WaterGridLimits) {
    auto inputs = fixture_files("basic");
    inputs["NWATER.DAT"] = water_file(24, 5);
    SessionResult full = run_session(inputs, kNoEcho);
    EXPECT_NE(full.screen.find("The data for water has been read...."), std::string::npos);
    EXPECT_EQ(GridSelection.NT, 24);
    EXPECT_EQ(GridSelection.NP, 5);
    // The temperatures of the last pressure block are kept.
    EXPECT_EQ(PTGrid.t_C(24), 245.0);
    EXPECT_EQ(PTGrid.T(24), 245.0 + 273.149993896484375);
    EXPECT_EQ(WaterBorn.dgdT(1, 1), -1e-4);  // columns 81-91
    EXPECT_EQ(WaterBorn.dgdP(1, 1), 1e-6);   // columns 92-102
    EXPECT_EQ(FreeEnergies.G_w(24, 5), -56024.0);

    const char* message =
        " The number of temperatures must be less than 24\n"
        " and the number of pressures must be less than  5 in NWATER.DAT  \n";
    for (auto [nt, np] : {std::pair{25, 5}, std::pair{24, 6}}) {
        inputs["NWATER.DAT"] = water_file(nt, np);
        SessionResult r = run_session(inputs, kNoEcho);
        EXPECT_NE(r.screen.find(message), std::string::npos) << nt << " " << np;
        EXPECT_EQ(r.status, 1);
    }
}

TEST(StartUp, GasFileShorterThanItsCount) {
    auto inputs = fixture_files("basic");
    std::string gases = inputs["NGAS.DAT"];
    gases.replace(0, 2, " 6");
    run_session(inputs = [&] { auto i = inputs; i["NGAS.DAT"] = gases; return i; }(), kNoEcho);
    EXPECT_EQ(GridSelection.gas_count, 6);
    EXPECT_EQ(SpeciesNames.gas(4), Name::of("H2S(g)"));
    EXPECT_EQ(SpeciesNames.gas(5), Name{});
    EXPECT_EQ(GasData.Gref(1), -94254.0);
    EXPECT_EQ(GasData.B(1), 2.1);

    gases.replace(0, 2, "11");
    inputs["NGAS.DAT"] = gases;
    SessionResult r = run_session(inputs, kNoEcho);
    EXPECT_NE(r.screen.find(" The number of gases selected in NGAS.DAT     must be <= 10\n"), std::string::npos);
    EXPECT_EQ(r.status, 1);
}

TEST(StartUp, GasValueWithoutPointHasTwoImpliedDecimals) {
    auto inputs = fixture_files("basic");
    std::string gases = inputs["NGAS.DAT"];
    size_t at = gases.find("CO2(g)");
    gases.replace(at + 20, 10, "    -12345");  // Gref field, columns 21-30
    inputs["NGAS.DAT"] = gases;
    run_session(inputs, kNoEcho);
    EXPECT_DOUBLE_EQ(GasData.Gref(1), -123.45);
}

struct BrokenInput {
    const char* file;
    std::string content;  // "" removes the file
    std::string error;
};

// The line that follows the report of a missing data file.
const std::string kWhereData =
    "QELT reads its data files from the current folder; `make run` starts it on the example data.\n";

TEST(StartUp, BrokenInputsEndWithAReport) {
    auto water = fixture_files("basic")["NWATER.DAT"];
    auto gases = fixture_files("basic")["NGAS.DAT"];
    auto ions = fixture_files("basic")["NION.DAT"];
    // Copies cut short: the last line has no line end.
    const size_t co2_g = gases.find("-94254.");
    const size_t ion_line2 = ions.find('\n', ions.find("OH-")) + 1;
    std::string bad_field = water;
    bad_field.replace(bad_field.find("78.47"), 5, "78x47");
    std::string blank_dielectric = water, negative_dielectric = water;
    blank_dielectric.replace(blank_dielectric.find("78.47"), 5, "     ");
    negative_dielectric.replace(negative_dielectric.find("19.66"), 5, "-19.7");
    const BrokenInput cases[] = {
        {"NION.DAT", "", "qelt: cannot open NION.DAT: No such file or directory\n" + kWhereData},
        {"VORNADEX.DAT", "", "qelt: cannot open VORNADEX.DAT: No such file or directory\n" + kWhereData},
        {"NWATER.DAT", bad_field, "qelt: NWATER.DAT line 5, columns 26-36: \"78x47\" is not a number\n"},
        {"NWATER.DAT", blank_dielectric,
         "qelt: NWATER.DAT line 5, columns 26-36: the dielectric constant 0 is not positive\n"},
        {"NWATER.DAT", negative_dielectric,
         "qelt: NWATER.DAT line 8, columns 26-36: the dielectric constant -19.7 is not positive\n"},
        {"NWATER.DAT", water.substr(0, water.find("    1    2\n")),
         "qelt: NWATER.DAT ended at line 13: the default pressure-index line is missing\n"},
        {"NION.DAT", ion_file(2, 1) + ion_entry("TWO").substr(0, 78) + "\n",
         "qelt: NION.DAT ended at line 6: the second line of ion entry 2 is missing\n"},
        {"NGAS.DAT", " 2\ntitle\n", "qelt: NGAS.DAT ended at line 2: title lines 2 and 3 is missing\n"},
        {"NGAS.DAT", gases.substr(0, co2_g + 3),
         "qelt: NGAS.DAT line 4, columns 21-30: the file ends inside this field, after \"-94\"\n"},
        {"NGAS.DAT", gases.substr(0, co2_g + 7),
         "qelt: NGAS.DAT line 4, columns 31-40: the file ends before this field\n"},
        {"NGAS.DAT", gases.substr(0, gases.find("Gref")), "qelt: NGAS.DAT ended inside line 3: the gas records are missing\n"},
        {"NION.DAT", ions.substr(0, ions.find("name") + 10), "qelt: NION.DAT ended inside line 3: the ion entries are missing\n"},
        {"NION.DAT", ions.substr(0, ion_line2 + 22),
         "qelt: NION.DAT line 7, columns 13-23: the file ends inside this field, after \"7.3\"\n"},
        {"NWATER.DAT", water_file(0, 2),
         "qelt: NWATER.DAT line 3: the numbers of temperatures (0) and pressures (2) must be at least 1\n"},
    };
    for (const BrokenInput& c : cases) {
        auto inputs = fixture_files("basic");
        if (c.content.empty())
            inputs.erase(c.file);
        else
            inputs[c.file] = c.content;
        SessionResult r = run_session(inputs, kNoEcho);
        EXPECT_EQ(r.errors, c.error) << c.file;
        EXPECT_EQ(r.status, 1);
    }
}

TEST(StartUp, CompleteLastLineWithoutLineEndIsRead) {
    auto inputs = fixture_files("basic");
    for (const char* name : {"NGAS.DAT", "NION.DAT"}) {
        std::string& text = inputs[name];
        ASSERT_EQ(text.back(), '\n');
        text.pop_back();
    }
    SessionResult r = run_session(inputs, kNoEcho);
    EXPECT_NE(r.screen.find("The data for the gases has been read..."), std::string::npos);
    EXPECT_EQ(r.errors, "qelt: input ended while a question was waiting\n");
    EXPECT_EQ(SpeciesNames.gas(4), Name::of("H2S(g)"));
    EXPECT_EQ(GasData.C(4), -0.46);  // the last field of the last line
}

TEST(StartUp, EndOfInputAtAQuestionIsReported) {
    SessionResult r = run_session(fixture_files("basic"), "");
    EXPECT_EQ(r.errors, "qelt: input ended while a question was waiting\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.screen.find("Do you want to echo it on the screen ?"), std::string::npos);
}

}  // namespace
}  // namespace qelt::testing
