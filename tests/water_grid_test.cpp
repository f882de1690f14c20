// The water-file reader: the shipped data/NWATER.DAT read as values, checked
// against the text of its lines, and the messages of broken files.
#include "formats/water_grid.hpp"

#include <gtest/gtest.h>

#include <string>

#include "records/errors.hpp"
#include "tests/test_support.hpp"

namespace qelt::formats {
namespace {

WaterGrid read_text_as_grid(const std::string& text) {
    MemorySource file("NWATER.DAT", text);
    return read_water_grid(file);
}

TEST(WaterGrid, ShippedFileReadAsValues) {
    const WaterGrid grid = read_text_as_grid(testing::fixture_files("data")["NWATER.DAT"]);
    ASSERT_EQ(grid.NT, 16);
    ASSERT_EQ(grid.NP, 5);
    ASSERT_EQ(grid.records.size(), 80u);

    // Line 4: "      1.   0. -56289.354287.494269986.341904E-7-3.46826E-7-4.99836E-5-1.2191E-23..."
    const WaterRecord& first = grid.at(1, 1);
    EXPECT_EQ(first.P, 1);
    EXPECT_EQ(first.t_C, 0);
    EXPECT_EQ(first.G, -56289.3542);
    EXPECT_EQ(first.eps, 87.49426998);
    EXPECT_EQ(first.Q, 6.341904E-7);
    EXPECT_EQ(first.X, -3.46826E-7);
    EXPECT_EQ(first.Y, -4.99836E-5);
    EXPECT_EQ(first.g, -1.2191E-23);

    // Line 17, the psat column at 300 degC: "85.87905 300. -63071.028520.39679716..."
    EXPECT_EQ(grid.at(14, 1).P, 85.87905);
    EXPECT_EQ(grid.at(14, 1).t_C, 300);
    EXPECT_EQ(grid.at(14, 1).G, -63071.0285);

    // Line 83, the last record:
    // "   5000. 350. -62053.155128.781626551.591443E-6-1.56171E-7-9.74766E-5-1.91063E-6-1.38712E-76.311566E-9-7.58542E-9"
    const WaterRecord& last = grid.at(16, 5);
    EXPECT_EQ(last.P, 5000);
    EXPECT_EQ(last.t_C, 350);
    EXPECT_EQ(last.G, -62053.1551);
    const water::SolventProps w = solvent_props(last);
    EXPECT_EQ(w.eps, 28.78162655);
    EXPECT_EQ(w.Q, 1.591443E-6);
    EXPECT_EQ(w.X, -1.56171E-7);
    EXPECT_EQ(w.Y, -9.74766E-5);
    EXPECT_EQ(w.g, -1.91063E-6);
    EXPECT_EQ(w.dgdT, -1.38712E-7);
    EXPECT_EQ(w.dgdP, 6.311566E-9);
    EXPECT_EQ(w.d2gdT2, -7.58542E-9);

    // The temperatures, and the kelvins of the console's grid.
    EXPECT_EQ(grid.t_C[1], 25);
    EXPECT_EQ(grid.T[0], 273.1499938964844);
    EXPECT_EQ(grid.T[15], 350 + 273.1499938964844);

    EXPECT_EQ(grid.default_pressures.view(), std::string("    1") + std::string(75, ' '));
    EXPECT_EQ(grid.default_temperatures.view().substr(0, 40), "    1    2    4    6    8   10   12   14");
}

TEST(WaterGrid, TemperaturesComeFromTheLastColumn) {
    // Two columns that disagree on the temperature of index 1: the second
    // one, read last, gives it, as the console has always taken it.
    const std::string record1 = "      1.   0. -56289.354287.494269986.341904E-7-3.46826E-7-4.99836E-5-1.2191E-23\n";
    const std::string record2 = "    500.   5. -56289.354287.494269986.341904E-7-3.46826E-7-4.99836E-5-1.2191E-23\n";
    const WaterGrid grid = read_text_as_grid("t\nt\n    1    2\n" + record1 + record2 + "    1\n    1\n");
    EXPECT_EQ(grid.at(1, 1).t_C, 0);
    EXPECT_EQ(grid.t_C[0], 5);
    EXPECT_EQ(grid.at(1, 2).P, 500);
    EXPECT_EQ(grid.at(1, 2).dgdT, 0);  // blank fields read as 0
}

TEST(WaterGrid, BrokenFilesNameFileLineAndField) {
    const std::string head = "title\ntitle\n    1    1\n";
    const std::string good = "      1.  25.    -56687.778.243855136.638389E-7-3.06057E-7-5.79565E-5-3.0739E-15\n";
    std::string bad_number = good, zero_eps = good;
    bad_number.replace(bad_number.find("78.24"), 5, "78x24");
    zero_eps.replace(zero_eps.find("78.243855"), 11, "           ");
    const struct {
        std::string text, error;
    } cases[] = {
        {"title\n", "NWATER.DAT ended at line 1: title line 2 is missing"},
        {"title\ntitle\n", "NWATER.DAT ended at line 2: the counts line (line 3) is missing"},
        {"title\ntitle\n    0    3\n", "NWATER.DAT line 3: the numbers of temperatures (0) and pressures (3) must be at least 1"},
        {head, "NWATER.DAT ended at line 3: the record of temperature index 1 and pressure index 1 is missing"},
        {head + bad_number, "NWATER.DAT line 4, columns 26-36: \"78x24385513\" is not a number"},
        {head + zero_eps + "    1\n    1\n", "NWATER.DAT line 4, columns 26-36: the dielectric constant 0 is not positive"},
        {head + good + "    1\n", "NWATER.DAT ended at line 5: the default temperature-index line is missing"},
        // Counts far beyond the file's lines: the file runs out, nothing is
        // set aside for records that are not there.
        {"title\ntitle\n3000030000\n" + good,
         "NWATER.DAT ended at line 4: the record of temperature index 2 and pressure index 1 is missing"},
    };
    for (const auto& c : cases) {
        try {
            read_text_as_grid(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const RunError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

}  // namespace
}  // namespace qelt::formats
