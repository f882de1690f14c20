// Numbers of the species tables: a decimal text times a power of ten, or in
// joules as calories, rounded once; and the shortest text that reads back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "formats/exact_decimal.hpp"

namespace qelt::testing {
namespace {

using formats::exact_decimal;
using formats::exact_decimal_joules_as_calories;
using formats::shortest_text;

TEST(ExactDecimal, ScaledOnceFromTheDecimalText) {
    struct Case {
        const char* text;
        int power;
        double value;
    };
    const Case cases[] = {
        {"1.52964", -1, 0.152964},  // CO2(aq)'s a1: 1.52964 * 0.1 is 0.15296400000000002
        {"5.435", 4, 54350},        // K+'s a4: 5.435 * 1e4 is 54349.99999999999
        {"1.839", -1, 0.1839},
        {"0.3306", 5, 33060},
        {"-2.726", 4, -27260},
        {"-2.285", 2, -228.5},
        {"3.256", 0, 3.256},
        {"+5", 0, 5},
        {".5", 1, 5},
        {"5.", 0, 5},
        {"-1.2e-3", 3, -1.2},
        {"1E2", -2, 1},
        {"0", 5, 0},
        {"12345678901234567890123", -22, 1.2345678901234567890123},  // longer than the fast path's buffer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<double> v = exact_decimal(c.text, c.power);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.value);
    }
    EXPECT_NE(1.52964 * 0.1, 0.152964);  // what the scaling must not do
    EXPECT_TRUE(std::signbit(*exact_decimal("-0")));
}

TEST(ExactDecimal, AnythingElseIsNoNumber) {
    for (const char* text : {"", "-", ".", "e5", "1e", "1e+", "1.2.3", " 1", "1 ", "NA", "inf", "nan", "0x10", "1,5",
                             "--1", "1e400"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(exact_decimal(text).has_value());
    }
}

TEST(ExactDecimal, JoulesAsCaloriesIsTheNearestDoubleOfTheExactQuotient) {
    // 4.184 J = 1 cal exactly: 4184 J is 1000 cal, and 1 J the double nearest
    // 0.2390057361376673040152963671128...
    EXPECT_EQ(*exact_decimal_joules_as_calories("4184"), 1000);
    EXPECT_EQ(*exact_decimal_joules_as_calories("4.184", 3), 1000);
    EXPECT_EQ(*exact_decimal_joules_as_calories("1"), 0.2390057361376673040152963671128);
    EXPECT_EQ(*exact_decimal_joules_as_calories("-918400"), -219502.8680688336520076481835564);
    EXPECT_EQ(*exact_decimal_joules_as_calories("37.19"), 8.888623326959847036328871892925);
    EXPECT_FALSE(exact_decimal_joules_as_calories("1x").has_value());
}

TEST(ExactDecimal, ShortestTextReadsBackAsTheSameDouble) {
    for (double v : {0.1839, -217650.0, -2.726e-05, 1e20, 8.888623326959847, -0.0,
                     std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()}) {
        const std::string t = shortest_text(v);
        SCOPED_TRACE(t);
        ASSERT_TRUE(exact_decimal(t).has_value());
        EXPECT_EQ(*exact_decimal(t), v);
    }
    EXPECT_EQ(shortest_text(0.1839), "0.1839");
    EXPECT_EQ(shortest_text(-217650), "-217650");
}

}  // namespace
}  // namespace qelt::testing
