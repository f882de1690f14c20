// The heat-capacity integral GT and the volume share GP.
#include <gtest/gtest.h>

#include <cmath>

#include "console/reports/heat_capacity_integral.hpp"

namespace qelt {
namespace {

struct Coefficients {
    double k1, k2, k3, k4, k5, k6, k7;
};

double gt(const Coefficients& c, double Tb, double Ta, double Tx) {
    double result = -1;
    GT(c.k7, c.k6, c.k5, c.k4, c.k3, c.k2, c.k1, Tb, Ta, Tx, result);
    return result;
}

// Two worked cases of the heat-capacity integral.
const Coefficients kConstant{10, 0, 0, 0, 0, 0, 0};
const Coefficients kAllSeven{20, 0.01, -100000, -100, 0.000001, 10000000, 100};

struct Case {
    const char* what;
    Coefficients c;
    double Tb, Ta, Tx;
    double expected;
    double tolerance;  // half a unit of the last digit given
};

TEST(HeatCapacityIntegral, WorkedValues) {
    const Case cases[] = {
        // k1 only: k1 ((Tb - Ta) - Tx ln(Tb/Ta)), dH = 1000 and dS = 2.8923210.
        {"k1 only, result", kConstant, 398.15, 298.15, 398.15, -151.57762, 5e-6},
        {"k1 only, dH (Tx = 0)", kConstant, 398.15, 298.15, 0, 1000, 1e-9},
        // All seven terms from 298.15 K to 600 K: dH = 5953.68, dS = 13.578393.
        {"seven terms, result", kAllSeven, 600, 298.15, 600, -2193.3565, 5e-5},
        {"seven terms, dH (Tx = 0)", kAllSeven, 600, 298.15, 0, 5953.68, 5e-3},
        // The division by three of k5 T^3 is a multiplication by the
        // single-precision third: 1003003000 * 0.3333333432674408, about 10
        // above the exact third.
        {"k5 third", {0, 0, 0, 0, 1, 0, 0}, 1001, 1, 0, 334334343.2972729, 1e-3},
        // And so is that of k6 T^-3 in dS: 0.375 - 0.875 * 0.3333333432674408.
        {"k6 third", {0, 0, 0, 0, 0, 1, 0}, 2, 1, 1, 0.0833333246409893, 1e-15},
    };
    for (const Case& c : cases) EXPECT_NEAR(gt(c.c, c.Tb, c.Ta, c.Tx), c.expected, c.tolerance) << c.what;
}

TEST(HeatCapacityIntegral, EntropyOfTheSevenTermCase) {
    // result(Tx = 0) - result(Tx = 1) is dS.
    double dS = gt(kAllSeven, 600, 298.15, 0) - gt(kAllSeven, 600, 298.15, 1);
    EXPECT_NEAR(dS, 13.578393, 5e-7);
}

TEST(HeatCapacityIntegral, EmptyIntervalIsZero) {
    for (double Tx : {0.0, 298.15, 1000.0}) {
        EXPECT_EQ(gt(kAllSeven, 450, 450, Tx), 0.0) << Tx;
        EXPECT_EQ(gt(kConstant, 298.15, 298.15, Tx), 0.0) << Tx;
    }
}

TEST(HeatCapacityIntegral, ReversedIntervalChangesTheSign) {
    for (double Tx : {0.0, 400.0, 600.0}) {
        double up = gt(kAllSeven, 600, 298.15, Tx);
        double down = gt(kAllSeven, 298.15, 600, Tx);
        // ln(Ta/Tb) and -ln(Tb/Ta) may differ in their last bit.
        EXPECT_NEAR(down, -up, 1e-9 * (1 + std::abs(up))) << Tx;
    }
}

TEST(VolumeShare, PressureDifferenceTimesVolume) {
    struct {
        double p1, p2, v, expected;
    } cases[] = {
        {1000, 1, 0.478, 999 * 0.478},
        {500, 500, 0.478, 0},
        {1, 1000, 0.478, -999 * 0.478},  // p1 below p2: negative for a positive volume
    };
    for (const auto& c : cases) {
        double result = -1;
        GP(c.p1, c.p2, c.v, result);
        EXPECT_EQ(result, c.expected) << c.p1 << " " << c.p2;
    }
}

}  // namespace
}  // namespace qelt
