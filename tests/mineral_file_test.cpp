// The mineral-file reader: an entry of the shipped data/NMINERAL.DAT read as
// stored and in the model's units, checked against the text of its lines;
// the messages of broken and unusable entries; the check of the general
// mineral kernel's parameters.
#include "formats/mineral_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "physics/mineral.hpp"
#include "records/errors.hpp"
#include "tests/test_support.hpp"

namespace qelt::formats {
namespace {

constexpr double kCm3 = 0.023900000378489494;    // cal/(mol bar) per cm3/mol, double(0.0239f)
constexpr double kMilli = 0.0010000000474974513;  // double(0.001f)

TEST(MineralFile, ShippedQuartzAsStoredAndAsTheModelWantsIt) {
    MemorySource file("NMINERAL.DAT", testing::fixture_files("data")["NMINERAL.DAT"]);
    skip_mineral_header(file);
    Name name;
    ASSERT_TRUE(read_mineral_name(file, name));
    EXPECT_EQ(name, Name::of("quartz"));
    MineralEntry e;
    read_mineral_entry(file, name, e);
    // "        -204646.       -217650.           9.88         22.688"
    // "       11.22         8.2        -2.7          0.          0.          0."
    // "          0.        848.        290.        .372"
    // "          0.       14.41        1.94          0.          0.          0."
    EXPECT_EQ(e.flag, ' ');
    EXPECT_EQ(e.Gref, -204646);
    EXPECT_EQ(e.Href, -217650);
    EXPECT_EQ(e.Sref, 9.88);
    EXPECT_EQ(e.Vref, 22.688);
    EXPECT_EQ(e.k[0][0], 11.22);
    EXPECT_EQ(e.k[0][1], 8.2);
    EXPECT_EQ(e.k[0][2], -2.7);
    EXPECT_EQ(e.Ttr1, 848);
    EXPECT_EQ(e.Htr1, 290);
    EXPECT_EQ(e.dV1, .372);
    EXPECT_EQ(e.s1, 0);
    EXPECT_EQ(e.k[1][0], 14.41);
    EXPECT_EQ(e.k[1][1], 1.94);
    EXPECT_EQ(e.Ttr2, 0);
    EXPECT_EQ(mineral_entry_problem(e, name), "");
    // The next entry follows.
    ASSERT_TRUE(read_mineral_name(file, name));
    EXPECT_EQ(name, Name::of("chalcedo"));

    const physics::MineralParams m = to_mineral_params(e);
    EXPECT_EQ(m.Gref, -204646);
    ASSERT_EQ(m.phases.size(), 2u);
    ASSERT_EQ(m.transitions.size(), 1u);
    EXPECT_EQ(m.phases[0].cp.k[0], 11.22);
    EXPECT_EQ(m.phases[0].cp.k[1], 8.2 * kMilli);
    EXPECT_EQ(m.phases[0].cp.k[2], -2.7 * 100000);
    EXPECT_EQ(m.phases[1].cp.k[1], 1.94 * kMilli);
    EXPECT_EQ(m.phases[0].V, 22.688 * kCm3);
    EXPECT_EQ(m.phases[1].V, (.372 + 22.688) * kCm3);
    EXPECT_EQ(m.transitions[0].T, 848);
    EXPECT_EQ(m.transitions[0].H, 290);
    // No measured slope: the Clapeyron slope, 290 / (0.372 * 0.0239 * 848), about 38.46 bar/K.
    EXPECT_EQ(m.transitions[0].slope, 290 / (((.372 + 22.688) * kCm3 - 22.688 * kCm3) * 848));
    EXPECT_NEAR(m.transitions[0].slope, 38.46, 0.01);
}

TEST(MineralFile, TransitionsWithoutSlopeOrWithoutVolumeChange) {
    MineralEntry e;
    e.Vref = 10;
    e.Ttr1 = 500;
    e.Htr1 = 0;  // no enthalpy: the given slope, or 100000 bar/K
    e.dV1 = 1;
    e.s1 = 12.5;
    e.Ttr2 = 600;
    e.Htr2 = 100;  // no volume change: likewise
    const physics::MineralParams m = to_mineral_params(e);
    ASSERT_EQ(m.transitions.size(), 2u);
    EXPECT_EQ(m.transitions[0].slope, 12.5);
    EXPECT_EQ(m.transitions[1].slope, 100000);
    EXPECT_EQ(m.phases[2].V, m.phases[1].V);
}

TEST(MineralFile, BrokenAndUnusableEntries) {
    const std::string header = "text\n********\n";
    const struct {
        std::string text, error;
    } broken[] = {
        {"no end of the header\n", "NMINERAL.DAT: no line starting with \"********\" ends the header (1 lines read)"},
        {header + "SHORT\n\n\n\n", "NMINERAL.DAT ended at line 6: line 5 of 8 of the entry of mineral SHORT is missing"},
        {header + "BADNUM\n           1x2\n", "NMINERAL.DAT line 4, columns 2-16: \"1x2\" is not a number"},
    };
    for (const auto& c : broken) {
        MemorySource file("NMINERAL.DAT", c.text);
        try {
            skip_mineral_header(file);
            Name name;
            ASSERT_TRUE(read_mineral_name(file, name));
            MineralEntry e;
            read_mineral_entry(file, name, e);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const RunError& ex) {
            EXPECT_EQ(std::string(ex.what()), c.error);
        }
    }

    const struct {
        double Ttr1, Ttr2;
        const char* problem;
    } unusable[] = {
        {-5, 0, "Mineral QUARTZ: the first transition temperature (Ttr1) is negative"},
        {350, -5, "Mineral QUARTZ: the second transition temperature (Ttr2) is negative"},
        {0, 500, "Mineral QUARTZ: the second transition temperature (Ttr2) is set while the first (Ttr1) is 0"},
        {500, 500, "Mineral QUARTZ: the second transition temperature (Ttr2) does not lie above the first (Ttr1)"},
        {350, 500, ""},
    };
    for (const auto& c : unusable) {
        MineralEntry e;
        e.Ttr1 = c.Ttr1;
        e.Ttr2 = c.Ttr2;
        EXPECT_EQ(mineral_entry_problem(e, Name::of("QUARTZ")), c.problem) << c.Ttr1 << " " << c.Ttr2;
    }
}

}  // namespace
}  // namespace qelt::formats
