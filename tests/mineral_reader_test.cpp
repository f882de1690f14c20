// The mineral file: the scan over its entries, README and the record check.
#include <gtest/gtest.h>

#include <string>

#include "console/reports/mineral_reader.hpp"
#include "console/tables.hpp"
#include "records/channels.hpp"
#include "records/errors.hpp"

namespace qelt {
namespace {

constexpr int16_t kMinerals = 13;
constexpr int16_t kResults = 6;

// Factors of the reader, as their single-precision values where the file's
// scaling uses them.
constexpr double kJ = 0.23900573526602817;  // calories per joule
constexpr double kCm3 = 0.023900000378489494;
constexpr double kMilli = 0.0010000000474974513;
constexpr double kTenMicro = 9.999999747378752e-06;

std::string blanks(int n) { return std::string(size_t(n), ' '); }
// A number typed right-justified in a field of w columns.
std::string field(const std::string& text, int w) { return blanks(w - int(text.size())) + text; }
std::string f12(const std::string& text) { return field(text, 12); }
std::string f15(const std::string& text) { return field(text, 15); }

const std::string kHeader =
    "Mineral data for the tests\n"
    "  ******** not in column 1\n"
    "********  end of the header\n";

// Calories; one transition with a volume change and an enthalpy, whose
// measured slope 5.5 gives way to the Clapeyron slope. Phase 2 k2 is typed
// without a decimal point (four implied decimals: 0.1), phase 2 k3..k6 blank.
const std::string kForster =
    std::string("FORSTER second  \n ") + f15("-200000.") + f15("-210000.") + f15("10.") + f15("10.") + "\n" +
    f12("20.") + f12("4.") + f12("-2.") + f12("1.5") + f12("3.") + f12("0.5") + "\n" +
    f12("2.") + f12("1000.") + f12("1000.") + f12("1.") + "\n" +
    f12("5.5") + f12("25.") + f12("1000") + "\n" +
    blanks(12) + f12("-1.25") + "\n" +
    "\n" +
    blanks(36) + f12("7.") + "\n";

// Joules; two transitions: the first with a volume change but no enthalpy
// (measured slope 12.5 kept), the second with an enthalpy but no volume
// change and no measured slope (100000).
const std::string kJadeite =
    std::string("JADEITE \nJ") + f15("-4184.") + f15("-8368.") + f15("41.84") + f15("20.") + "\n" +
    f12("41.84") + f12("4.184") + "\n" +
    blanks(12) + f12("900.") + f12("0.") + f12("2.") + "\n" +
    f12("12.5") + f12("50.") + f12("1.") + f12("-1.") + f12("0.5") + f12("0.25") + "\n" +
    f12("2.") + f12("-3.") + f12("1200.") + f12("836.8") + "\n" +
    f12("0.") + f12("0.") + f12("60.") + "\n" +
    blanks(24) + f12("1.5") + "\n";

// A second transition temperature without a first.
const std::string kOddmin =
    std::string("ODDMIN\n ") + f15("-1000.") + f15("-1100.") + f15("5.") + f15("3.") + "\n" +
    f12("10.") + "\n" +
    "\n" +
    "\n" +
    blanks(24) + f12("500.") + "\n" +
    "\n" +
    "\n";

const std::string kTransitionHead =
    blanks(11) + "Transition T" + blanks(4) + "H trans" + blanks(3) + "Exp dP/dT" + blanks(2) + "V change\n";

class MineralReader : public ::testing::Test {
protected:
    void SetUp() override {
        reset_tables();
        FileUnits.unit(kMineralFile) = kMinerals;
        FileUnits.unit(kResultsFile) = kResults;
        bind_output(kResults, &sink_);
    }
    void TearDown() override { unbind_all_channels(); }

    void use_file(const std::string& content) {
        file_ = std::make_unique<MemorySource>("NMINERAL.DAT", content);
        bind_input(kMinerals, file_.get());
    }
    // Positions the file at line 2 of the named entry, as the callers' scan does.
    void find(const char* wanted) {
        skip_mineral_header();
        Name name;
        while (read_mineral_name(name)) {
            if (name == Name::of(wanted)) return;
            ASSERT_TRUE(skip_mineral_entry());
        }
        FAIL() << wanted << " not found";
    }
    std::string results() {
        sink_.flush();
        return text_;
    }

    std::unique_ptr<MemorySource> file_;

private:
    std::string text_;
    StringSink sink_{text_};
};

TEST_F(MineralReader, ScanLeavesTheFileAtTheNextName) {
    use_file(kHeader + kForster + kJadeite + kOddmin);
    skip_mineral_header();
    Name name;
    ASSERT_TRUE(read_mineral_name(name));
    EXPECT_EQ(name, Name::of("FORSTER"));  // the second field is not part of the name
    ASSERT_TRUE(skip_mineral_entry());
    ASSERT_TRUE(read_mineral_name(name));
    EXPECT_EQ(name, Name::of("JADEITE"));
    README(name);
    // Consecutive entries are both found in one pass.
    ASSERT_TRUE(read_mineral_name(name));
    EXPECT_EQ(name, Name::of("ODDMIN"));
    README(name);
    EXPECT_FALSE(read_mineral_name(name));

    // A new scan after a rewind starts at the header again.
    rewind_mineral_file();
    skip_mineral_header();
    ASSERT_TRUE(read_mineral_name(name));
    EXPECT_EQ(name, Name::of("FORSTER"));
}

TEST_F(MineralReader, SkipEndsWithTheFile) {
    use_file(kHeader + "SHORT\n1\n2\n3\n");
    skip_mineral_header();
    Name name;
    ASSERT_TRUE(read_mineral_name(name));
    EXPECT_FALSE(skip_mineral_entry());
    EXPECT_FALSE(read_mineral_name(name));
}

TEST_F(MineralReader, CaloriesWithClapeyronSlope) {
    use_file(kHeader + kForster);
    find("FORSTER");
    README(Name::of("FORSTER"));

    const MineralRecordTable& r = MineralRecord;
    EXPECT_EQ(r.Gref, -200000);
    EXPECT_EQ(r.Href, -210000);
    EXPECT_EQ(r.Sref, 10);
    EXPECT_EQ(r.V1, 10 * kCm3);
    EXPECT_EQ(r.V2, (1.0 + 10) * kCm3);
    EXPECT_EQ(r.V3, r.V2);
    // Vref 10, dV1 1, Htr1 1000, Ttr1 1000: 41.841004 bar/K whatever the file says.
    EXPECT_NEAR(r.s1, 41.841004, 5e-7);
    EXPECT_EQ(r.s2, 100000);  // no measured slope, no volume change
    EXPECT_EQ(r.Ttr1, 1000);
    EXPECT_EQ(r.Htr1, 1000);
    EXPECT_EQ(r.Ttr2, 0);
    EXPECT_EQ(r.spare, 7);
    // Phase 1 unscaled slot by slot.
    EXPECT_EQ(r.k(1, 1), 20);
    EXPECT_EQ(r.k(1, 2), 4 * kMilli);
    EXPECT_EQ(r.k(1, 3), -2 * 100000.0);
    EXPECT_EQ(r.k(1, 4), 1.5 * 100);
    EXPECT_EQ(r.k(1, 5), 3 * kTenMicro);
    EXPECT_EQ(r.k(1, 6), 0.5 * 10000000);
    EXPECT_EQ(r.k(1, 7), 2 * 10000.0);
    // "1000" in an F12.4 field reads as 0.1.
    EXPECT_EQ(r.k(2, 1), 25);
    EXPECT_EQ(r.k(2, 2), 0.1 * kMilli);
    EXPECT_EQ(r.k(2, 7), -1.25 * 10000);

    // Name 2-9, Gref 12-23, Href 28-39, Sref 48-53, Vref 80-89. Transition:
    // T 15-21 and " K", H 26-37, slope 40-45, V change 48-57, phase-2 k1..k6
    // in 60-69 ... 120-129 as typed, k7 in 134-145.
    const std::string expected =
        std::string("\n FORSTER ") + blanks(2) + "    -200000." + blanks(4) + "    -210000." + blanks(8) + " 10.00" +
        blanks(26) + "    10.000\n" + kTransitionHead +  //
        blanks(6) + "-----" + blanks(3) + "1000.00" + " K" + blanks(2) + "       1000." + blanks(2) + "  5.50" +
        blanks(2) + "     1.000" + blanks(2) + "    25.000  " + "     0.100  " + "     0.000  " + "     0.000  " +
        "     0.000  " + "     0.000  " + blanks(2) + "-.125000E+01\n";
    EXPECT_EQ(results(), expected);
}

TEST_F(MineralReader, JoulesWithTwoTransitions) {
    use_file(kHeader + kForster + kJadeite);
    find("JADEITE");
    README(Name::of("JADEITE"));

    const MineralRecordTable& r = MineralRecord;
    EXPECT_NEAR(r.Gref, -999.99999635, 5e-9);
    EXPECT_DOUBLE_EQ(r.Href, -8368 * kJ);
    EXPECT_DOUBLE_EQ(r.Sref, 41.84 * kJ);
    EXPECT_EQ(r.Htr1, 0);
    EXPECT_DOUBLE_EQ(r.Htr2, 836.8 * kJ);
    // Volumes, temperatures and slopes are not converted.
    EXPECT_EQ(r.V1, 20 * kCm3);
    EXPECT_EQ(r.V2, (2.0 + 20) * kCm3);
    EXPECT_EQ(r.V3, (2.0 + 20 + 0) * kCm3);
    EXPECT_EQ(r.Ttr1, 900);
    EXPECT_EQ(r.Ttr2, 1200);
    EXPECT_EQ(r.s1, 12.5);    // volume change but no enthalpy: the measured slope
    EXPECT_EQ(r.s2, 100000);  // enthalpy but no volume change, no measured slope
    // Coefficients: converted, then unscaled.
    EXPECT_DOUBLE_EQ(r.k(1, 1), 41.84 * kJ);
    EXPECT_DOUBLE_EQ(r.k(1, 2), 4.184 * kJ * kMilli);
    EXPECT_DOUBLE_EQ(r.k(2, 1), 50 * kJ);
    EXPECT_DOUBLE_EQ(r.k(2, 2), 1 * kJ * kMilli);
    EXPECT_DOUBLE_EQ(r.k(2, 3), -1 * kJ * 100000);
    EXPECT_DOUBLE_EQ(r.k(2, 4), 0.5 * kJ * 100);
    EXPECT_DOUBLE_EQ(r.k(2, 5), 0.25 * kJ * kTenMicro);
    EXPECT_DOUBLE_EQ(r.k(2, 6), 2 * kJ * 10000000);
    EXPECT_DOUBLE_EQ(r.k(2, 7), -3 * kJ * 10000);
    EXPECT_DOUBLE_EQ(r.k(3, 1), 60 * kJ);
    EXPECT_DOUBLE_EQ(r.k(3, 7), 1.5 * kJ * 10000);
    EXPECT_EQ(r.k(3, 2), 0);

    // The echo shows the values as read, in joules; phase-1 coefficients are
    // not echoed.
    const std::string expected =
        std::string("\n JADEITE ") + blanks(2) + "      -4184." + blanks(4) + "      -8368." + blanks(8) + " 41.84" + blanks(26) +
        "    20.000\n" + kTransitionHead +  //
        blanks(6) + "-----" + blanks(3) + " 900.00" + " K" + blanks(2) + "          0." + blanks(2) + " 12.50" +
        blanks(2) + "     2.000" + blanks(2) + "    50.000  " + "     1.000  " + "    -1.000  " + "     0.500  " +
        "     0.250  " + "     2.000  " + blanks(2) + "-.300000E+01\n" +  //
        blanks(6) + "-----" + blanks(3) + "1200.00" + " K" + blanks(2) + "        837." + blanks(2) + "  0.00" +
        blanks(2) + "     0.000" + blanks(2) + "    60.000  " + "     0.000  " + "     0.000  " + "     0.000  " +
        "     0.000  " + "     0.000  " + blanks(2) + "0.150000E+01\n";
    EXPECT_EQ(results(), expected);
    EXPECT_EQ(mineral_record_problem(Name::of("JADEITE")), "");
}

TEST_F(MineralReader, SecondTransitionWithoutFirst) {
    use_file(kHeader + kOddmin);
    find("ODDMIN");
    README(Name::of("ODDMIN"));
    // Ttr1 is 0: the data line only, even though Ttr2 is set.
    EXPECT_EQ(results(), std::string("\n ODDMIN  ") + blanks(2) + "      -1000." + blanks(4) + "      -1100." + blanks(8) +
                             "  5.00" + blanks(26) + "     3.000\n");
    EXPECT_EQ(MineralRecord.Ttr2, 500);
    std::string problem = mineral_record_problem(Name::of("ODDMIN"));
    EXPECT_NE(problem.find("ODDMIN"), std::string::npos) << problem;
    EXPECT_NE(problem.find("Ttr2"), std::string::npos) << problem;
}

TEST(MineralRecordCheck, TransitionTemperatures) {
    struct Case {
        double Ttr1, Ttr2, Htr1, V2;
        const char* field;  // named in the message; null when the record is fine
    } cases[] = {
        {0, 0, 0, 1, nullptr},
        {350, 0, 500, 1.1, nullptr},
        {350, 0, 0, 1, nullptr},  // a transition without volume change or enthalpy is fine
        {350, 500, 500, 1.1, nullptr},
        {0, 500, 0, 1, "Ttr2"},    // would divide by Ttr1 = 0 above 500 K
        {500, 500, 0, 1, "Ttr2"},  // not above Ttr1
        {600, 500, 0, 1, "Ttr2"},
        {-5, 0, 0, 1, "Ttr1"},
        {350, -5, 0, 1, "Ttr2"},
    };
    for (const Case& c : cases) {
        reset_tables();
        MineralRecord.Ttr1 = c.Ttr1;
        MineralRecord.Ttr2 = c.Ttr2;
        MineralRecord.Htr1 = c.Htr1;
        MineralRecord.V1 = 1;
        MineralRecord.V2 = c.V2;
        std::string problem = mineral_record_problem(Name::of("QUARTZ"));
        if (!c.field) {
            EXPECT_EQ(problem, "") << c.Ttr1 << " " << c.Ttr2;
        } else {
            EXPECT_NE(problem.find("QUARTZ"), std::string::npos) << problem;
            EXPECT_NE(problem.find(c.field), std::string::npos) << problem;
        }
    }
}

TEST_F(MineralReader, InputErrorsNameFileAndLine) {
    struct Case {
        std::string content;
        const char* message_part;
    } cases[] = {
        {"a header\nwithout its end line\n", "NMINERAL.DAT: no line starting with \"********\""},
        // The entry ends after its line 4.
        {kHeader + "SHORT\n\n\n\n", "NMINERAL.DAT ended at line 7: line 5 of 8 of the entry of mineral SHORT"},
        {kHeader + "BADNUM\n" + " " + f15("1x2") + "\n", "NMINERAL.DAT line 5, columns 2-16"},
    };
    for (const Case& c : cases) {
        use_file(c.content);
        try {
            skip_mineral_header();
            Name name;
            ASSERT_TRUE(read_mineral_name(name));
            README(name);
            ADD_FAILURE() << "no error for " << c.message_part;
        } catch (const RunError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qelt
