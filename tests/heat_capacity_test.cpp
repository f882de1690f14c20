// The heat-capacity kernel: Cp(T) and its integrals, term by term.
#include <gtest/gtest.h>

#include <cmath>

#include "physics/heat_capacity.hpp"

namespace qelt::physics {
namespace {

// One coefficient set per term, each of a size that gives Cp of a few cal/(mol K)
// near 500 K, so that a fault in any one term shows.
CpCoefficients only_term(int slot) {
    const double size[7] = {10, 0.01, -1e5, 100, 1e-5, 1e8, 1e3};
    CpCoefficients c{{0, 0, 0, 0, 0, 0, 0}};
    c.k[slot] = size[slot];
    return c;
}

// d(dH)/dTb = Cp(Tb) and d(dS)/dTb = Cp(Tb)/Tb, by central differences, for
// every term alone and for all seven together.
TEST(HeatCapacity, IntegralsDifferentiateToCp) {
    CpCoefficients all{{0, 0, 0, 0, 0, 0, 0}};
    for (int slot = 0; slot <= 7; ++slot) {
        const CpCoefficients c = slot < 7 ? only_term(slot) : all;
        if (slot < 7) all.k[slot] = c.k[slot];
        for (double Tb : {273.15, 500.0, 1200.0}) {
            const double h = 1e-3;
            const CpIntegral up = cp_integral(c, 298.15, Tb + h), down = cp_integral(c, 298.15, Tb - h);
            const double cp = heat_capacity(c, Tb);
            EXPECT_NEAR((up.dH - down.dH) / (2 * h), cp, 1e-6 * (1 + std::abs(cp))) << "term " << slot + 1;
            EXPECT_NEAR((up.dS - down.dS) / (2 * h), cp / Tb, 1e-8 * (1 + std::abs(cp))) << "term " << slot + 1;
        }
    }
}

// Intervals add up; the share in G is dH - Tx dS.
TEST(HeatCapacity, IntervalsAddAndShareIsHMinusTS) {
    const CpCoefficients c{{20, 0.01, -1e5, -100, 1e-6, 1e7, 100}};
    const CpIntegral ab = cp_integral(c, 298.15, 450), bc = cp_integral(c, 450, 900), ac = cp_integral(c, 298.15, 900);
    EXPECT_NEAR(ab.dH + bc.dH, ac.dH, 1e-9 * std::abs(ac.dH));
    EXPECT_NEAR(ab.dS + bc.dS, ac.dS, 1e-9 * std::abs(ac.dS));
    const CpIntegral back = cp_integral(c, 900, 298.15);
    EXPECT_NEAR(back.dH, -ac.dH, 1e-9 * std::abs(ac.dH));
    EXPECT_EQ(gibbs_share(ac, 900), ac.dH - 900 * ac.dS);
    EXPECT_EQ(cp_integral(c, 400, 400).dH, 0.0);
    EXPECT_EQ(volume_share(500, 1, 0.5), 249.5);
}

// Alpha quartz, Helgeson, Delany, Nesbitt and Bird 1978 (Am. J. Sci. 278-A),
// Table 8: a = 11.22, b = 8.20e-3, c = -2.70e5 give Cp(298.15 K) = 10.63
// cal/(mol K), against the calorimetric 44.59 J/(mol K) = 10.66 cal/(mol K)
// of Robie and Hemingway 1995 (USGS Bull. 2131) within the fit.
TEST(HeatCapacity, AlphaQuartzAt25C) {
    const CpCoefficients quartz{{11.22, 8.20e-3, -2.70e5, 0, 0, 0, 0}};
    EXPECT_NEAR(heat_capacity(quartz, 298.15), 10.627, 5e-4);
    EXPECT_NEAR(heat_capacity(quartz, 298.15), 44.59 / 4.184, 0.04);
}

}  // namespace
}  // namespace qelt::physics
