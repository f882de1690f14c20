// The mineral kernel: phases in sequence, transition lines, crossed lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics/mineral.hpp"
#include "tests/finite_differences.hpp"

namespace qelt::physics {
namespace {

constexpr double kCm3 = kCalBarPerCm3;  // cal/(mol bar) per cm3/mol

// Quartz, Helgeson, Delany, Nesbitt and Bird 1978 (Am. J. Sci. 278-A), Table 8:
// alpha: G = -204646, H = -217650 cal/mol, S = 9.88 cal/(mol K), V = 22.688 cm3/mol,
// Cp = 11.22 + 8.20e-3 T - 2.70e5 T^-2; the alpha-beta transition at 848 K and
// 1 bar with Htr = 290 cal/mol and dV = 0.372 cm3/mol; beta: Cp = 14.41 + 1.94e-3 T.
MineralParams quartz() {
    const double V_alpha = 22.688 * kCm3, V_beta = (22.688 + 0.372) * kCm3;
    return {-204646, -217650, 9.88,
            {{{{11.22, 8.20e-3, -2.70e5, 0, 0, 0, 0}}, V_alpha}, {{{14.41, 1.94e-3, 0, 0, 0, 0, 0}}, V_beta}},
            {{848, 290, clapeyron_slope(290, 848, V_alpha, V_beta)}}};
}

// The temperature of the alpha-beta change at P, by bisection on the phase.
double transition_at(const MineralParams& m, double P) {
    double lo = 700, hi = 1200;
    while (hi - lo > 1e-7) {
        const double mid = (lo + hi) / 2;
        (mineral_state(m, mid, P).phase == 0 ? lo : hi) = mid;
    }
    return hi;
}

// 574.85 C (848 K) at 1 bar; the Clapeyron slope, 38.5 bar/K, moves it to
// about 704.7 C at 5 kbar (the alpha-beta line of Helgeson et al. 1978, Fig. 4).
TEST(Mineral, QuartzAlphaBetaLine) {
    const MineralParams q = quartz();
    EXPECT_NEAR(q.transitions[0].slope, 38.46, 0.01);
    EXPECT_NEAR(transition_at(q, 1) - kCelsiusToKelvin, 574.85, 1e-6);
    EXPECT_NEAR(transition_at(q, 5000) - kCelsiusToKelvin, 704.7, 0.2);
    for (double P : {1.0, 2000.0, 5000.0}) {
        const double Tt = transition_at(q, P);
        const MineralPoint below = mineral_state(q, Tt - 1e-6, P), above = mineral_state(q, Tt + 1e-6, P);
        EXPECT_EQ(below.phase, 0);
        EXPECT_EQ(above.phase, 1);
        // G is continuous across the line; S jumps by Htr/Ttr at 1 bar, V by dV.
        EXPECT_NEAR(above.state.G, below.state.G, 1e-3) << P;
        EXPECT_NEAR(above.state.V - below.state.V, 0.372, 1e-9) << P;
        if (P == 1) {
            EXPECT_NEAR(above.state.S - below.state.S, 290.0 / 848, 1e-5);
        }
        EXPECT_FALSE(above.lines_crossed);
    }
    // At Tr, Pr the tabulated values.
    const MineralPoint r = mineral_state(q, 298.15, 1);
    EXPECT_EQ(r.state.G, -204646);
    EXPECT_EQ(r.state.H, -217650);
    EXPECT_EQ(r.state.S, 9.88);
    EXPECT_NEAR(r.state.V, 22.688, 1e-12);
}

// A third phase above 1100 K whose line is steeper than the first one, so
// that the lines cross above about 1200 K.
MineralParams three_phases() {
    MineralParams m = quartz();
    m.phases.push_back({{{16, 1e-3, -1e5, 0, 0, 0, 0}}, 23.5 * kCm3});
    m.transitions.push_back({1100, 500, 150});
    return m;
}

TEST(Mineral, PropertiesAgreeWithDifferencesOfG) {
    struct Case {
        const char* what;
        MineralParams m;
        double T, P;
        int phase;
        bool crossed;
    } cases[] = {
        {"alpha", quartz(), 400, 1000, 0, false},
        {"beta at 1 bar", quartz(), 900, 1, 1, false},
        {"alpha above the beta line", quartz(), 900, 3000, 0, false},
        {"third phase below both lines", three_phases(), 1150, 500, 2, false},
        {"third phase between the lines", three_phases(), 1150, 9000, 1, false},
        {"third phase above both lines", three_phases(), 1150, 20000, 0, false},
        {"crossed lines", three_phases(), 1300, 2000, 0, true},
    };
    for (const Case& c : cases) {
        const MineralPoint p = mineral_state(c.m, c.T, c.P);
        EXPECT_EQ(p.phase, c.phase) << c.what;
        EXPECT_EQ(p.lines_crossed, c.crossed) << c.what;
        testing::expect_consistent_with_G([&](double t, double pr) { return mineral_state(c.m, t, pr).state; },
                                          c.T, c.P, {c.m.Gref, c.m.Href, c.m.Sref, 298.15}, 1 / kCm3, c.what);
    }
}

// Crossed lines: the phase between them is left out, the boundary is the mean
// of the two lines' pressures and is crossed at every P, below it too.
TEST(Mineral, CrossedLinesMeetAtTheMeanPressure) {
    const MineralParams m = three_phases();
    const double T = 1300;
    const double Peq1 = (T - 848) * m.transitions[0].slope + 1, Peq2 = (T - 1100) * 150 + 1;
    ASSERT_LT(Peq1, Peq2);
    const double Pc = (Peq1 + Peq2) * 0.5;
    // (Pc - Pr) V3 + (P - Pc) V1 at every P: G changes with the first phase's
    // volume, below Pc as above it.
    for (double P : {1.0, 10.0, Pc + 100})
        EXPECT_NEAR(mineral_state(m, T, P).state.G - mineral_state(m, T, 1).state.G, (P - 1) * m.phases[0].V, 1e-6)
            << P;
    // Against the second transition alone: the third phase from Pr to Pc, not to its own line.
    MineralParams second_only = m;
    second_only.transitions[0].slope = 1e9;  // the first line out of reach
    const double G_one_line = mineral_state(second_only, T, 1).state.G;
    EXPECT_NEAR(mineral_state(m, T, Pc).state.G - G_one_line, (Pc - 1) * m.phases[2].V, 1e-6);
    EXPECT_TRUE(mineral_state(m, T, 10).lines_crossed);
}

// Any number of phases: a fourth phase identical to the third, entered with
// no enthalpy along a parallel line, leaves G, S and V as they were.
TEST(Mineral, SplitPhaseChangesNothing) {
    const MineralParams three = three_phases();
    MineralParams four = three;
    four.phases.push_back(four.phases[2]);
    four.transitions.push_back({1180, 0, 150});
    for (auto [T, P] : {std::pair{1250.0, 1.0}, {1250.0, 6000.0}, {1250.0, 30000.0}, {1400.0, 3000.0}}) {
        const MineralPoint a = mineral_state(three, T, P), b = mineral_state(four, T, P);
        const std::string where = std::to_string(T) + " K, " + std::to_string(P) + " bar";
        EXPECT_NEAR(b.state.G, a.state.G, 1e-7 * std::abs(a.state.G)) << where;
        EXPECT_NEAR(b.state.S, a.state.S, 1e-9 * std::abs(a.state.S)) << where;
        EXPECT_EQ(b.state.V, a.state.V) << where;
        EXPECT_EQ(b.lines_crossed, a.lines_crossed) << where;
    }
    // Nine phases: each step up in temperature passes one more transition.
    MineralParams nine = quartz();
    nine.transitions[0].slope = 40;
    for (int i = 2; i < 9; ++i) {
        nine.phases.push_back(nine.phases[1]);
        nine.transitions.push_back({848.0 + 50 * (i - 1), 10, 40});
    }
    for (int i = 0; i < 9; ++i) EXPECT_EQ(mineral_state(nine, 800 + 50 * i + 25, 1).phase, i);
}

}  // namespace
}  // namespace qelt::physics
