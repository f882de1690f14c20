// The ion and gas file readers: the shipped data/NION.DAT and data/NGAS.DAT
// read as values, checked against the text of their lines; the messages of
// broken entries; the conversions to the models' parameters.
#include <gtest/gtest.h>

#include <string>

#include "formats/gas_file.hpp"
#include "formats/ion_file.hpp"
#include "records/errors.hpp"
#include "tests/test_support.hpp"

namespace qelt::formats {
namespace {

TEST(IonFile, ShippedFileReadAsValues) {
    MemorySource file("NION.DAT", testing::fixture_files("data")["NION.DAT"]);
    const std::vector<IonRecord> ions = read_ion_file(file);
    ASSERT_EQ(ions.size(), 31u);
    // Lines 6-7: "OH-       -1    -37595.    -54977.      -2.56         0.         0.     .12527"
    //            "         1.4       7.38     1.8423    -27821.       4.15   -103460.    172460."
    const IonRecord& oh = ions[1];
    EXPECT_EQ(oh.name, Name::of("OH-"));
    EXPECT_EQ(oh.Z, -1);
    EXPECT_EQ(oh.Gref, -37595);
    EXPECT_EQ(oh.Href, -54977);
    EXPECT_EQ(oh.Sref, -2.56);
    EXPECT_EQ(oh.a1, .12527);
    EXPECT_EQ(oh.radius, 1.4);
    EXPECT_EQ(oh.a2, 7.38);
    EXPECT_EQ(oh.a3, 1.8423);
    EXPECT_EQ(oh.a4, -27821);
    EXPECT_EQ(oh.c1, 4.15);
    EXPECT_EQ(oh.c2, -103460);
    EXPECT_EQ(oh.omega, 172460);

    const physics::HkfParams p = to_hkf(oh);
    EXPECT_EQ(p.Gf, -37595);
    EXPECT_EQ(p.Hf, -54977);
    EXPECT_EQ(p.Sr, -2.56);
    EXPECT_EQ(p.a1, .12527);
    EXPECT_EQ(p.a2, 7.38);
    EXPECT_EQ(p.a3, 1.8423);
    EXPECT_EQ(p.a4, -27821);
    EXPECT_EQ(p.c1, 4.15);
    EXPECT_EQ(p.c2, -103460);
    EXPECT_EQ(p.omega_r, 172460);
    EXPECT_EQ(p.radius, 1.4);
    EXPECT_EQ(p.Z, -1);
}

TEST(IonFile, EndsAtItsCountTheFileEndOrABlankName) {
    const std::string entry =
        "NA+        1    -62591.    -57433.      13.96         0.         0.      .1839\n"
        "        .97    -228.5      3.256    -27260.      18.18    -29810.     33060.\n";
    const struct {
        std::string text;
        size_t entries;
    } cases[] = {
        {"    1\nt\nt\n" + entry + entry, 1},
        {"    3\nt\nt\n" + entry, 1},
        {"    3\nt\nt\n" + entry + "\n" + entry, 1},
        {"    0\nt\nt\n" + entry, 0},
    };
    for (const auto& c : cases) {
        MemorySource file("NION.DAT", c.text);
        EXPECT_EQ(read_ion_file(file).size(), c.entries) << c.text;
    }
    // A blank name leaves its first line in the record.
    MemorySource file("NION.DAT", "           1     -1000.\n");
    IonRecord r{};
    EXPECT_FALSE(read_ion_entry(file, 1, r));
    EXPECT_TRUE(r.name.is_blank());
    EXPECT_EQ(r.Gref, -1000);
}

TEST(GasFile, ShippedFileReadAsValues) {
    MemorySource file("NGAS.DAT", testing::fixture_files("data")["NGAS.DAT"]);
    const std::vector<GasRecord> gases = read_gas_file(file);
    ASSERT_EQ(gases.size(), 10u);
    // Line 4: "CO2(g)  CO2            -94254.   -94051.    51.085     10.57       2.1     -2.06"
    const GasRecord& co2 = gases[0];
    EXPECT_EQ(co2.name, Name::of("CO2(g)"));
    EXPECT_EQ(co2.second, Name::of("CO2"));
    EXPECT_EQ(co2.Gref, -94254);
    EXPECT_EQ(co2.Href, -94051);
    EXPECT_EQ(co2.Sref, 51.085);
    EXPECT_EQ(co2.a, 10.57);
    EXPECT_EQ(co2.b, 2.1);
    EXPECT_EQ(co2.c, -2.06);
    // b unscaled with the single-precision 0.001, c with 10**5.
    const physics::MaierKelleyGas g = to_maier_kelley(co2);
    EXPECT_EQ(g.Gref, -94254);
    EXPECT_EQ(g.Href, -94051);
    EXPECT_EQ(g.Sref, 51.085);
    EXPECT_EQ(g.a, 10.57);
    EXPECT_EQ(g.b, 2.1 * 0.0010000000474974513);
    EXPECT_EQ(g.c, -2.06 * 100000);
    EXPECT_EQ(gases[1].name, Name::of("O2(g)"));
    EXPECT_EQ(gases[1].c, -.4);
}

TEST(IonGasFiles, BrokenFilesNameFileLineAndField) {
    const struct {
        bool ions;
        std::string text, error;
    } cases[] = {
        {true, "", "NION.DAT ended at line 0: the number of ion entries (line 1) is missing"},
        {true, "    2\nt\n", "NION.DAT ended at line 2: title line 3 is missing"},
        {true, "    2\nt\nt", "NION.DAT ended inside line 3: the ion entries are missing"},
        {true, "    1\nt\nt\nNA+        1    -62591.\n", "NION.DAT ended at line 4: the second line of ion entry 1 is missing"},
        {true, "    1\nt\nt\nNA+        1    -6x591.\n", "NION.DAT line 4, columns 13-23: \"-6x591.\" is not a number"},
        {false, " 2\nt\n", "NGAS.DAT ended at line 2: title lines 2 and 3 is missing"},
        {false, " 2\nt\nt", "NGAS.DAT ended inside line 3: the gas records are missing"},
        {false, " 1\nt\nt\nCO2(g)  CO2            -94254.   -9x051.\n",
         "NGAS.DAT line 4, columns 31-40: \"-9x051.\" is not a number"},
    };
    for (const auto& c : cases) {
        MemorySource file(c.ions ? "NION.DAT" : "NGAS.DAT", c.text);
        try {
            if (c.ions)
                read_ion_file(file);
            else
                read_gas_file(file);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const RunError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

}  // namespace
}  // namespace qelt::formats
