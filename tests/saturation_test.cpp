// The two psat rules. The console's column: 1 bar below 100 degC, the
// saturated liquid from 100 degC to the critical point, none above it. The
// companions': the larger of 1 bar and the saturation pressure.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "water/saturation.hpp"
#include "water/water_errors.hpp"

namespace qelt::water {
namespace {

// Saturation pressures of IAPWS R6-95(2018), table 8 (450 and 625 K), and of
// the saturated liquid at 100 degC (1.01418 bar).
TEST(PsatColumn, RuleByTemperature) {
    const struct {
        double T;    // K
        double bar;  // the column's pressure; 0: no water
        double tolerance;
    } rows[] = {
        {273.15, 1, 0},       {298.15, 1, 0},           {372.15, 1, 0},       {373.15, 1.01418, 1e-5},
        {450, 9.32203564, 5e-8}, {625, 169.082693, 1e-6}, {kCriticalTemperature, 0, 0}, {700, 0, 0},
        {0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.T << " K");
        const std::optional<WaterPoint> w = psat_water(r.T);
        ASSERT_EQ(w.has_value(), r.bar != 0);
        if (!w) continue;
        EXPECT_NEAR(w->P, r.bar, r.tolerance);
        // The liquid on either side of 100 degC, at the same point as the
        // functions it stands for.
        EXPECT_GT(w->rho, 0.3);
        const WaterPoint same = r.T < 373.15 ? water_at(r.T, 1) : saturated_liquid(r.T);
        EXPECT_EQ(std::memcmp(&*w, &same, sizeof same), 0);
    }
    // Within 0.01 K of the critical point the temperature differences of X
    // and d2g/dT2 cross it: an error, not a number.
    EXPECT_THROW(psat_water(647.09), ComputationError);
}

// Water boils at 1 bar at 99.61 degC (IAPWS-95: 372.756 K): from there
// the companions' psat is the saturation curve, where the console's column
// stays at 1 bar up to 100 degC.
TEST(PsatAtLeastOneBar, RuleByTemperature) {
    const struct {
        double T;  // K
        PsatPoint where;
    } rows[] = {
        {273.16, PsatPoint::OneBar},     {298.15, PsatPoint::OneBar},     {372.7, PsatPoint::OneBar},
        {372.8, PsatPoint::Saturation},  {373.0, PsatPoint::Saturation},  {450, PsatPoint::Saturation},
        {kCriticalTemperature, PsatPoint::None}, {700, PsatPoint::None}, {0, PsatPoint::None},
    };
    for (const auto& r : rows) EXPECT_EQ(psat_at_least_one_bar(r.T), r.where) << r.T << " K";
    // Where the two rules differ: 99.8 degC is on the saturation curve for
    // the companions, at 1 bar in the console's column.
    EXPECT_EQ(psat_water(372.95)->P, 1);
    EXPECT_GT(saturation(372.95)->p, 1e5);
}

}  // namespace
}  // namespace qelt::water
