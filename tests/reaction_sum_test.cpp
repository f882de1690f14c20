// The reaction sums, called directly.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "physics/hkf.hpp"
#include "reaction/reaction_sum.hpp"
#include "water/saturation.hpp"
#include "water/water_properties.hpp"

namespace qelt::reaction {
namespace {

TEST(ReactionSum, ConsoleArithmetic) {
    const double R = physics::kGasConstantCal, ln10 = physics::kLn10, T = 373.15;
    const Term terms[] = {{1, -37595, 0.01}, {-1, -56000, 1}, {2, -1000, 0.5}};
    const Point p = reaction_at(terms, T);
    EXPECT_EQ(p.dG0, -37595.0 + 56000 - 2000);
    EXPECT_EQ(p.logK, -p.dG0 / (ln10 * R * T));
    ASSERT_TRUE(p.activities_positive);
    EXPECT_NEAR(p.dG, p.dG0 + R * T * (std::log(0.01) + 2 * std::log(0.5)), 1e-9);
    EXPECT_NEAR(p.logKQ, p.logK - (std::log10(0.01) + 2 * std::log10(0.5)), 1e-6);
    // An activity that is not positive: log K still, no Delta G at the activities.
    const Term zero[] = {{1, -37595, 0}, {-1, -56000, 1}};
    const Point q = reaction_at(zero, T);
    EXPECT_FALSE(q.activities_positive);
    EXPECT_EQ(q.logK, -(-37595.0 + 56000) / (ln10 * R * T));
    EXPECT_TRUE(std::isnan(q.dG) && std::isnan(q.logKQ));
}

// The ionisation of water, H2O = H+ + OH-, along the saturation curve (1 bar
// below 100 C), from the water equations and OH- of Shock and Helgeson 1988
// (Table 4; the Born reference values of the same water). Against log Kw of
// Bandura and Lvov 2006 (J. Phys. Chem. Ref. Data 35, 15): 14.938 at 0 C,
// 13.995 at 25 C, 11.30 at 300 C on the saturation curve, within the
// difference of the water models.
TEST(ReactionSum, WaterIonisationOnTheSaturationCurve) {
    const water::WaterPoint w25 = water::water_at(298.15, 1);
    const physics::HkfReference own{w25.eps, w25.Y};
    const physics::HkfParams hydroxide{-37595, -54977, -2.56, 0.12527, 7.38, 1.8423, -27821, 4.15, -103460, 172460,
                                       1.40, -1};
    struct Case {
        double t_C, logKw, tolerance;
    } cases[] = {{0, 14.938, 0.01}, {25, 13.995, 0.01}, {300, 11.30, 0.05}};
    for (const Case& c : cases) {
        const double T = c.t_C + physics::kCelsiusToKelvin;
        const water::WaterPoint w = *water::psat_water(T);
        const physics::StandardState oh = physics::hkf_state(hydroxide, T, w.P, water::solvent_props(w), own);
        const physics::StandardState h{0, 0, 0, 0, 0};
        const physics::StandardState h2o{w.G, 0, w.S, 0, w.V};
        const std::vector<std::pair<double, physics::StandardState>> terms = {{1, h}, {1, oh}, {-1, h2o}};
        const Properties p = reaction_properties(terms, T);
        EXPECT_NEAR(-p.logK, c.logKw, c.tolerance) << c.t_C << " C";
        EXPECT_NEAR(p.dG, oh.G - w.G, 1e-9);
        EXPECT_NEAR(p.dS, oh.S - w.S, 1e-12);
        EXPECT_NEAR(p.dV, oh.V - w.V, 1e-12);
    }
}

}  // namespace
}  // namespace qelt::reaction
