// The Maier-Kelley gas kernel.
#include <gtest/gtest.h>

#include "physics/gas.hpp"
#include "tests/finite_differences.hpp"

namespace qelt::physics {
namespace {

// O2(g): G, H, S at 25 C of Wagman et al. 1982 (J. Phys. Chem. Ref. Data 11,
// Suppl. 2) and Cp = 7.16 + 1.00e-3 T - 0.40e5 T^-2 (Kelley 1960, U.S. Bur.
// Mines Bull. 584), as in the shipped gas table.
const MaierKelleyGas kOxygen{0, 0, 49.029, 7.16, 1.00e-3, -0.40e5};

// Against JANAF (Chase 1998, J. Phys. Chem. Ref. Data Monograph 9), O2 at 500 K:
// Cp = 31.091 J/(mol K), S = 220.693 J/(mol K), H - H(298.15) = 6.086 kJ/mol,
// within the deviation of Kelley's fit over 298-3000 K.
TEST(Gas, OxygenAt500KAgainstJanaf) {
    const StandardState s = gas_state(kOxygen, 500);
    const double joule = 4.184;
    EXPECT_NEAR(s.Cp * joule, 31.091, 0.015 * 31.091);
    EXPECT_NEAR(s.S * joule, 220.693, 0.001 * 220.693);
    EXPECT_NEAR(s.H * joule, 6086, 0.015 * 6086);
    EXPECT_EQ(s.V, 0.0);
    // G = H - T S + Tr Sref - the constant of the reference state (Gref = Href = 0 here).
    EXPECT_NEAR(s.G, s.H - 500 * s.S + 298.15 * kOxygen.Sref, 1e-9 * std::abs(s.G));
}

TEST(Gas, ReferenceTemperatureGivesTheTabulatedValues) {
    const MaierKelleyGas co2{-94254, -94051, 51.085, 10.57, 2.10e-3, -2.06e5};
    const StandardState s = gas_state(co2, 298.15);
    EXPECT_EQ(s.G, co2.Gref);
    EXPECT_EQ(s.H, co2.Href);
    EXPECT_EQ(s.S, co2.Sref);
    EXPECT_NEAR(s.Cp, 10.57 + 2.10e-3 * 298.15 - 2.06e5 / (298.15 * 298.15), 1e-12);
}

TEST(Gas, PropertiesAgreeWithDifferencesOfG) {
    const MaierKelleyGas co2{-94254, -94051, 51.085, 10.57, 2.10e-3, -2.06e5};
    for (double T : {273.15, 373.15, 623.15, 1273.15})
        testing::expect_consistent_with_G([&](double t, double) { return gas_state(co2, t); }, T, 1,
                                          {co2.Gref, co2.Href, co2.Sref, 298.15}, 1, "CO2(g) at " + std::to_string(T));
}

}  // namespace
}  // namespace qelt::physics
