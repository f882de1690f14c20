// The water properties that qelt-water writes: the solvent function g and
// its derivatives against Shock et al. (1992), the dielectric constant and
// the Born functions at 25 degC, 1 bar, the analytic derivatives against
// finite differences, and the anchored Gibbs energy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "water/saturation.hpp"
#include "water/solvent_function.hpp"
#include "water/water_properties.hpp"

namespace qelt::water {
namespace {

constexpr double kSkip = NAN;  // no published value used
constexpr double kPsat = 0;    // the saturation pressure, 1 bar below 100 degC

WaterPoint point(double t_C, double P) {
    double T = t_C + kCelsiusToKelvin;
    if (P != kPsat) return water_at(T, P);
    return *psat_water(T);  // the console's psat rule (its own test: saturation_test.cpp)
}

struct ShockRow {
    double t_C, P;  // degC; bar or kPsat
    double g;       // 1e-4 angstrom
    double dgdT;    // 1e-6 angstrom/K
    double d2gdT2;  // 1e-8 angstrom/K**2
    double dgdP;    // 1e-6 angstrom/bar
};

// Shock, Oelkers, Johnson, Sverjensky and Helgeson (1992), J. Chem. Soc.
// Faraday Trans. 88, 803-826: g (table 5), dg/dT (table 6), d2g/dT2
// (table 7) and dg/dP (table 8). Left out: d2g/dT2 next to the critical
// point (350 degC at psat) and at its change of sign (350 degC, 500 bar) or
// its flat high-temperature end (600 degC, 1000 bar), where a small change of
// the water model moves it by several per cent; the 500-bar dg/dP column,
// whose printed values follow our curve one temperature later (0.53 at 200
// degC is our value at 250 degC, 1.75 at 250 that at 300, and so on); and
// dg/dP = 4.78 at 450 degC, 1000 bar, between 15.53 and 101.39, which our
// 41.88 suggests is a misprint. The 4000-bar tables are not used: there the
// density of water differs between the equation of state of the paper
// (Haar, Gallagher and Kell 1984) and IAPWS-95 by enough to move g by 10 %.
const ShockRow kShock[] = {
    {150, kPsat, -0.09, -0.62, -3.7, 0.03},
    {200, kPsat, -1.40, -6.13, -20.7, 0.36},
    {250, kPsat, -8.05, -25.33, -74.3, 1.92},
    {300, kPsat, -35.23, -123.20, -527.8, 12.27},
    {350, kPsat, -192.05, -1230.59, kSkip, 227.21},
    {150, 500, -0.02, -0.13, -1.0, kSkip},
    {200, 500, -0.43, -2.21, -9.3, kSkip},
    {250, 500, -3.55, -12.54, -36.8, kSkip},
    {300, 500, -16.81, -46.50, -109.4, kSkip},
    {350, 500, -56.78, -110.45, kSkip, kSkip},
    {400, 500, -287.16, -734.92, -2043.5, kSkip},
    {450, 500, -1079.75, -2691.41, -4063.1, kSkip},
    {200, 1000, -0.12, -0.75, -4.0, 0.03},
    {250, 1000, -1.49, -6.12, -20.5, 0.31},
    {300, 1000, -8.44, -24.83, -58.4, 1.50},
    {350, 1000, -30.59, -69.29, -125.4, 5.25},
    {400, 1000, -85.09, -158.38, -241.8, 15.53},
    {450, 1000, -201.70, -324.13, -433.9, kSkip},
    {500, 1000, -427.17, -594.43, -628.0, 101.39},
    {550, 1000, -803.53, -904.41, -550.0, 202.25},
    {600, 1000, -1312.67, -1107.84, kSkip, 313.90},
};

// The tables were computed with the density of Haar, Gallagher and Kell
// (1984). g goes with (1 - rho)**b, b = 4 to 6, so a difference dr in the
// density moves g by b dr / (1 - rho): about ten times the relative
// density difference at 300 degC. The two equations of state differ by a
// few parts in 1e4 there, hence 1 % for g and its first derivatives and
// 2 % for the second derivative, which also carries the difference in the
// second derivative of the density; and half a unit of the last printed
// digit on top for the rounding of the table.
void expect_table(double value, double table, double relative, const char* what) {
    if (std::isnan(table)) return;
    EXPECT_NEAR(value, table, relative * std::fabs(table) + 0.005) << what;
}

TEST(SolventFunction, ShockTables) {
    for (const ShockRow& row : kShock) {
        SCOPED_TRACE(::testing::Message() << row.t_C << " degC, " << (row.P == kPsat ? "psat" : "")
                                          << (row.P == kPsat ? 0 : row.P) << " bar");
        WaterPoint w = point(row.t_C, row.P);
        expect_table(w.g * 1e4, row.g, 0.01, "g");
        expect_table(w.dgdT * 1e6, row.dgdT, 0.01, "dg/dT");
        expect_table(w.d2gdT2 * 1e8, row.d2gdT2, 0.02, "d2g/dT2");
        expect_table(w.dgdP * 1e6, row.dgdP, 0.01, "dg/dP");
    }
}

TEST(SolventFunction, ZeroAtAndAboveUnitDensity) {
    // 25 degC, 500 bar: 1.018 g/cm3.
    WaterPoint w = water_at(298.15, 500);
    ASSERT_GT(w.rho, 1.0);
    EXPECT_EQ(w.g, 0.0);
    EXPECT_EQ(w.dgdT, 0.0);
    EXPECT_EQ(w.dgdP, 0.0);
    EXPECT_EQ(w.d2gdT2, 0.0);
    SolventFunction at_one = solvent_function(100, 1000, 1.0, -1e-3, 1e-5, false);
    EXPECT_EQ(at_one.g, 0.0);
    EXPECT_EQ(at_one.g_T, 0.0);
}

TEST(SolventFunction, CorrectionRegion) {
    EXPECT_TRUE(in_correction_region(155, 1));
    EXPECT_TRUE(in_correction_region(355, 1000));
    EXPECT_FALSE(in_correction_region(154.99, 500));
    EXPECT_FALSE(in_correction_region(355.01, 500));
    EXPECT_FALSE(in_correction_region(300, 1000.01));
    // Inside it the correction raises g: at 300 degC, 500 bar,
    // f = [0.4833**4.8 + 36.6666 (0.4833)**16] [c2 500**3 + c3 500**4] < 0.
    SolventFunction with = solvent_function(300, 500, 0.776, -1.5e-3, 1e-5, true);
    SolventFunction without = solvent_function(300, 500, 0.776, -1.5e-3, 1e-5, false);
    double w = 145.0 / 300.0;
    double f = (std::pow(w, 4.8) + 36.6666 * std::pow(w, 16)) *
               (-1.504956e-10 * 500.0 * 500.0 * 500.0 + 5.017990e-14 * 500.0 * 500.0 * 500.0 * 500.0);
    EXPECT_NEAR(with.g - without.g, -f, 1e-15);
    // Below 155 degC f is 0 even when the correction is asked for, as it is
    // for the differences around a point at 155 degC; there, at the
    // saturation pressure (5.435 bar), d2g/dT2 and so every ion's Cp are
    // numbers, and between their neighbours'.
    SolventFunction below = solvent_function(154.99, 5, 0.9123, -9.4e-4, 6e-6, true);
    SolventFunction plain = solvent_function(154.99, 5, 0.9123, -9.4e-4, 6e-6, false);
    EXPECT_EQ(below.g, plain.g);
    EXPECT_EQ(below.g_T, plain.g_T);
    EXPECT_EQ(below.g_P, plain.g_P);
    const double d2g[] = {water_at(428.05, 5.435).d2gdT2, water_at(428.15, 5.435).d2gdT2,
                          water_at(428.25, 5.435).d2gdT2};
    EXPECT_TRUE(std::isfinite(d2g[1]));
    EXPECT_LE(std::min(d2g[0], d2g[2]), d2g[1]);
    EXPECT_GE(std::max(d2g[0], d2g[2]), d2g[1]);
}

// At 25 degC and 1 bar. The dielectric constant of Johnson and Norton
// (1991) was fitted to other data than the values of Helgeson and Kirkham
// (1974) that the published HKF parameters go with (Shock and Helgeson
// 1988: eps = 78.47, Y = -5.81e-5 1/K, X = -3.09e-7 1/K**2, Q = 5.903e-7
// 1/bar). The two agree to 0.3 % in eps and Y and 1 % in X; Q differs by
// 12 %, as Johnson, Oelkers and Helgeson (1992) note for this model, so Q is
// checked against the value that Johnson and Norton (1991) give with the
// IAPWS-95 density as reported in thermohub/thermofun issue 82 (Q =
// 6.638388994e-7 1/bar, X = -3.060388224e-7 1/K**2). Our X, a central
// difference, matches theirs to 1e-4.
TEST(BornFunctions, At25CAnd1Bar) {
    WaterPoint w = water_at(298.15, 1);
    EXPECT_NEAR(w.eps / 78.47, 1, 0.005);
    EXPECT_NEAR(w.Y / -5.81e-5, 1, 0.005);
    EXPECT_NEAR(w.X / -3.09e-7, 1, 0.015);
    EXPECT_NEAR(w.Q / 6.638388994e-7, 1, 1e-6);
    EXPECT_NEAR(w.X / -3.060388224e-7, 1, 1e-4);
}

// Points for the finite-difference checks: the liquid at the reference
// state (where g, 3e-15 angstrom, is left out: (1 - rho)**b changes by half
// per kelvin there, too fast for these steps); inside the correction region
// of g; outside it with g large; the low-density supercritical fluid.
struct State {
    double T, P;  // K, bar
};
const State kStates[] = {{298.15, 1}, {573.15, 500}, {673.15, 2000}, {773.15, 1000}};

// Central differences of the written functions with steps of 0.01 K and
// 0.1 bar against the analytic derivatives. The truncation error of such a
// step is below 1e-8 of the value and the rounding error below 1e-9, so
// 1e-6 catches any wrong term.
TEST(BornFunctions, AnalyticDerivativesAgreeWithDifferences) {
    const double dT = 0.01, dP = 0.1;
    for (const State& s : kStates) {
        SCOPED_TRACE(::testing::Message() << s.T << " K, " << s.P << " bar");
        WaterPoint w = water_at(s.T, s.P);
        WaterPoint tp = water_at(s.T + dT, s.P), tm = water_at(s.T - dT, s.P);
        WaterPoint pp = water_at(s.T, s.P + dP), pm = water_at(s.T, s.P - dP);
        auto Z = [](const WaterPoint& x) { return -1 / x.eps; };
        EXPECT_NEAR((Z(tp) - Z(tm)) / (2 * dT) / w.Y, 1, 1e-6) << "Y";
        EXPECT_NEAR((Z(pp) - Z(pm)) / (2 * dP) / w.Q, 1, 1e-6) << "Q";
        // X and d2g/dT2 are themselves central differences, with a step of
        // 3e-5 T (0.009 to 0.023 K here); 0.01 K agrees within the same bound.
        EXPECT_NEAR((tp.Y - tm.Y) / (2 * dT) / w.X, 1, 1e-6) << "X";
        if (s.T > 298.15) {
            EXPECT_NEAR((tp.g - tm.g) / (2 * dT) / w.dgdT, 1, 1e-6) << "dg/dT";
            EXPECT_NEAR((pp.g - pm.g) / (2 * dP) / w.dgdP, 1, 1e-6) << "dg/dP";
            EXPECT_NEAR((tp.dgdT - tm.dgdT) / (2 * dT) / w.d2gdT2, 1, 1e-6) << "d2g/dT2";
        }
        // The anchored Gibbs energy: (dG/dT)_P = -S and (dG/dP)_T = V, V in
        // cm3/mol = 0.1 J/(mol bar) = 0.1/4.184 cal/(mol bar).
        EXPECT_NEAR((tp.G - tm.G) / (2 * dT) / -w.S, 1, 1e-6) << "dG/dT";
        EXPECT_NEAR((pp.G - pm.G) / (2 * dP) / (w.V * 0.1 / 4.184), 1, 1e-6) << "dG/dP";
    }
}

// The dielectric constant of Johnson and Norton (1991), Am. J. Sci. 291,
// 541-648: eps = sum of k_i(T) rho**i, i = 0 to 4, with T^ = T/298.15 K,
// k0 = 1, k1 = a1/T^, k2 = a2/T^ + a3 + a4 T^, k3 = a5/T^ + a6 T^ + a7 T^**2,
// k4 = a8/T^**2 + a9/T^ + a10, and their ten published coefficients. No
// published table of eps from this equation was at hand, so the equation
// is evaluated here, in Horner form, at the density of our water model from
// the liquid at 25 degC to the supercritical fluid; the two agree to
// rounding, so a coefficient wrong in its last digit fails. At 25 degC and
// 1 bar that is 78.244, 0.29 % below the 78.47 of Helgeson and Kirkham
// (1974) that the test above holds to 0.5 %.
TEST(Dielectric, JohnsonNortonEquationAtOurDensity) {
    const double a[10] = {14.70333593, 212.8462733, -115.4445173, 19.55210915, -83.30347980,
                          32.13240048, -6.694098645, -37.86202045, 68.87359646, -27.29401652};
    const State states[] = {{298.15, 1}, {373.15, 1.0142}, {573.15, 500}, {673.15, 2000}, {873.15, 1000}};
    for (const State& s : states) {
        const WaterPoint w = water_at(s.T, s.P);
        const double t = s.T / 298.15, r = w.rho;
        const double k[5] = {1, a[0] / t, a[1] / t + a[2] + a[3] * t, a[4] / t + a[5] * t + a[6] * t * t,
                             a[7] / (t * t) + a[8] / t + a[9]};
        const double eps = (((k[4] * r + k[3]) * r + k[2]) * r + k[1]) * r + k[0];
        EXPECT_NEAR(w.eps / eps, 1, 1e-12) << s.T << " K, " << s.P << " bar";
    }
    EXPECT_NEAR(water_at(298.15, 1).eps, 78.2439, 5e-5);
}

TEST(GibbsEnergy, AnchoredAtTheReferenceState) {
    WaterPoint w = water_at(298.15, 1);
    EXPECT_EQ(w.G, -56687.7);
    EXPECT_EQ(w.S, 16.712);
    // At 100 degC and 1 bar the stable phase is the vapour (IAPWS-95:
    // psat(373.15 K) = 1.01418 bar): its entropy exceeds the liquid's by the
    // entropy of vaporization, about 26 cal/(mol K).
    WaterPoint liquid = saturated_liquid(373.15);
    WaterPoint vapour = water_at(373.15, 1);
    EXPECT_NEAR(liquid.P, 1.01418, 1e-5);
    EXPECT_GT(liquid.rho, 0.95);
    EXPECT_LT(vapour.rho, 0.001);
    EXPECT_NEAR(vapour.S - liquid.S, 26.0, 0.3);
}

}  // namespace
}  // namespace qelt::water
