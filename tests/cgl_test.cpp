// The CGL model of solids and gases: heat-capacity integrals, phases and
// their transitions, the quartz and coesite volumes, and every property
// against the derivatives of G.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "physics/cgl.hpp"

namespace qelt::physics {
namespace {

constexpr double kTr = 298.15;

CglPhase phase(double G, double H, double S, double V, double a, double b, double c, double T_limit) {
    return {G, H, S, V, a, b, c, 0, 0, 0, 0, T_limit};
}

// Rows of the OBIGT compilation (cal units), each from the paper its row names.
// Helgeson et al. (1978), Am. J. Sci. 278A.
const CglSpecies kCalcite{{phase(-269880, -288552, 22.15, 36.934, 24.98, 0.00524, -620000, -1200)}};
const CglSpecies kAnhydrite{{phase(-315925, -342760, 25.5, 45.94, 16.78, 0.0236, 0, 1723)}};
const CglSpecies kFerrosilite{{phase(-267588, -285658, 21.63, 32.952, 26.49, 0.00507, -555000, 413),
                               phase(-267566.749, -285550.307, 21.9199, 33.008, 23.865, 0.00878, -470000, -1400)}};
const CglSpecies kQuartz{{phase(-204646, -217650, 9.88, 22.688, 11.22, 0.0082, -270000, 848),
                          phase(-204461.901, -217728.651, 8.9986, 23.06, 14.41, 0.00194, 0, -2000)},
                         CglVolume::Quartz};
// The second phase's H is not given there; this one is had from its G and S
// with the elements' entropies (Si 4.50, O2 49.03 cal/(mol K); Cox et al. 1989).
const CglSpecies kCoesite{{phase(-203541, -216614, 9.65, 20.641, 11, 0.0082, -270000, 848),
                           phase(-203544.895, -203544.895 + kTr * (8.4267 - 4.50 - 49.03), 8.4267, 20.641, 14.19,
                                 0.00194, 0, -2000)},
                          CglVolume::Coesite};
// Iron, four phases (Robie et al. 1978; Kelley 1960).
const CglSpecies kIron{{phase(0, 0, 6.52, 7.092, 3.04, 0.00758, 60000, 1033),
                        phase(-618.237, -1768.418, 2.662, 7.092, 11.13, 0, 0, 1183),
                        phase(1293.526, 1865.343, 8.438, 7.092, 5.8, 0.00198, 0, 1673),
                        phase(979.29, 1252.891, 7.438, 7.092, 6.74, 0.0016, 0, 1812)}};

// A made-up phase that uses every term of the polynomial.
CglSpecies every_term(double lambda) {
    return {{{-100000, -110000, 20, 30, 30, 0.004, -500000, -150, 2e-6, 0.5, lambda, 0}}};
}

TEST(Cgl, ReferencePointGivesTheTabulatedValues) {
    for (const CglSpecies* s : {&kCalcite, &kAnhydrite, &kFerrosilite, &kQuartz, &kIron}) {
        const CglPoint p = cgl_state(*s, kTr, 1);
        EXPECT_EQ(p.phase, 0);
        EXPECT_EQ(p.state.G, s->phases[0].G);
        EXPECT_EQ(p.state.H, s->phases[0].H);
        EXPECT_EQ(p.state.S, s->phases[0].S);
        EXPECT_DOUBLE_EQ(p.state.V, s->phases[0].V);
    }
    // Cp at 298.15 K from the Maier-Kelley coefficients of calcite.
    EXPECT_NEAR(cgl_state(kCalcite, kTr, 1).state.Cp, 24.98 + 0.00524 * kTr - 620000 / (kTr * kTr), 1e-12);
}

// Calcite's heat content and entropy from its Helgeson et al. (1978)
// coefficients against those from the independent calorimetric Cp equation
// of Jacobs, Kerrick and Krupka (1981), Phys. Chem. Minerals 7, 55-59, valid
// 298-775 K (J/(mol K)):
//   Cp = -184.79 + 0.32322 T - 3688200 T^-2 - 1.2974e-4 T^2 + 3883.5 T^-1/2.
// The two fits differ by up to 1.3 % in the increments of H and S and 3.3 %
// in Cp over that range: a wrong term of the integrals moves them by more.
TEST(Cgl, CalciteAgreesWithCalorimetry) {
    auto cp = [](double T) {
        return (-184.79 + 0.32322 * T - 3688200 / (T * T) - 1.2974e-4 * T * T + 3883.5 / std::sqrt(T)) / 4.184;
    };
    for (double T : {400.0, 600.0, 775.0}) {
        // Simpson's rule on 2000 intervals: exact to far below the tolerance.
        const int n = 2000;
        const double h = (T - kTr) / n;
        double dH = 0, dS = 0;
        for (int i = 0; i <= n; ++i) {
            const double t = kTr + i * h, w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
            dH += w * cp(t);
            dS += w * cp(t) / t;
        }
        dH *= h / 3;
        dS *= h / 3;
        const StandardState s = cgl_state(kCalcite, T, 1).state;
        EXPECT_NEAR(s.H - kCalcite.phases[0].H, dH, 0.02 * dH) << T;
        EXPECT_NEAR(s.S - kCalcite.phases[0].S, dS, 0.02 * dS) << T;
        EXPECT_NEAR(s.Cp, cp(T), 0.04 * cp(T)) << T;
    }
}

// Each property against central differences of G:
// S = -dG/dT, V = dG/dP (cm3 bar = cal/41.84), Cp = T dS/dT, and
// H - G - T S = Hr - Gr - Tr Sr.
void expect_consistent(const CglSpecies& s, double T, double P, const char* what) {
    SCOPED_TRACE(std::string(what) + " at T = " + std::to_string(T) + " K, P = " + std::to_string(P) + " bar");
    auto G = [&](double t, double p) { return cgl_state(s, t, p).state.G; };
    auto S = [&](double t) { return cgl_state(s, t, P).state.S; };
    const CglPoint c = cgl_state(s, T, P);
    const double hT = 1e-3, hP = 0.5;
    EXPECT_EQ(cgl_state(s, T - hT, P).phase, c.phase);
    EXPECT_EQ(cgl_state(s, T + hT, P).phase, c.phase);
    EXPECT_NEAR(c.state.S, -(G(T + hT, P) - G(T - hT, P)) / (2 * hT), 2e-6 * std::abs(c.state.S) + 1e-6);
    EXPECT_NEAR(c.state.V, (G(T, P + hP) - G(T, P - hP)) / (2 * hP) * 41.84, 2e-6 * std::abs(c.state.V));
    EXPECT_NEAR(c.state.Cp, T * (S(T + hT) - S(T - hT)) / (2 * hT), 2e-6 * std::abs(c.state.Cp));
    // H - G - T S is the constant Hr - Gr - Tr Sr of the phase whose Cp is
    // used: quartz and coesite take it from the phase stable at (T, 1 bar).
    const bool silica = s.volume != CglVolume::Constant;
    const CglPhase& p = s.phases[silica ? (T > s.phases[0].T_limit ? 1 : 0) : size_t(c.phase)];
    EXPECT_NEAR(c.state.H - c.state.G - T * c.state.S, p.H - p.G - kTr * p.S, 1e-7 * std::abs(p.H));
}

TEST(Cgl, PropertiesAreTheDerivativesOfG) {
    expect_consistent(kCalcite, 500, 1, "calcite");
    expect_consistent(kCalcite, 350, 3000, "calcite");
    expect_consistent(kFerrosilite, 600, 500, "ferrosilite, second phase");
    expect_consistent(kIron, 1400, 1, "iron, third phase");
    expect_consistent(kQuartz, 500, 2000, "alpha-quartz");
    expect_consistent(kQuartz, 900, 5000, "alpha-quartz above its 1 bar transition");
    expect_consistent(kQuartz, 1000, 1000, "beta-quartz");
    expect_consistent(kCoesite, 700, 20000, "coesite");
    expect_consistent(every_term(0.5), 700, 100, "every term, lambda 0.5");
    expect_consistent(every_term(0), 700, 100, "every term, lambda 0");
    expect_consistent(every_term(-1), 700, 100, "every term, lambda -1");
}

// Helgeson et al. (1978): alpha-beta quartz at 848 K and 1 bar, the
// transition enthalpy 290 cal/mol and volume 23.72 - 23.348 = 0.372 cm3/mol.
TEST(Cgl, QuartzTransition) {
    const double Tt = 848;
    const CglPoint below = cgl_state(kQuartz, Tt, 1), above = cgl_state(kQuartz, std::nextafter(Tt, 1e9), 1);
    EXPECT_EQ(below.phase, 0);
    EXPECT_EQ(above.phase, 1);
    EXPECT_NEAR(above.state.G - below.state.G, 0, 0.01);
    EXPECT_NEAR(above.state.H - below.state.H, 290, 0.01);
    EXPECT_NEAR(above.state.V - below.state.V, 0.372, 1e-9);
    EXPECT_FALSE(below.beyond_stability || above.beyond_stability || above.beyond_cp_limit);
    // The transition rises 1/38.5 K per bar; alpha's volume reaches Vt there at every pressure.
    for (double P : {1.0, 2000.0, 5000.0}) {
        const double t = quartz_transition(848, P);
        EXPECT_DOUBLE_EQ(t, 848 + (P - 1) / 38.5);
        const CglPoint a = cgl_state(kQuartz, t, P), b = cgl_state(kQuartz, t + 1e-9, P);
        EXPECT_EQ(a.phase, 0);
        EXPECT_EQ(b.phase, 1);
        EXPECT_NEAR(a.state.V, 23.348, 1e-9) << P;
        EXPECT_NEAR(b.state.G - a.state.G, 0, 0.01) << P;
        EXPECT_DOUBLE_EQ(b.state.V, 23.72) << P;
        // Coesite: the same volumes shifted by -2.047 cm3/mol.
        EXPECT_NEAR(cgl_state(kCoesite, t, P).state.V, 23.348 - 2.047, 1e-9) << P;
        EXPECT_DOUBLE_EQ(cgl_state(kCoesite, t + 1e-9, P).state.V, 23.72 - 2.047) << P;
    }
    // At Tr alpha-quartz's volume is Va, compressed by ca per bar.
    EXPECT_DOUBLE_EQ(cgl_state(kQuartz, kTr, 1).state.V, 22.688);
    EXPECT_NEAR(cgl_state(kQuartz, kTr, 5001).state.V, 22.688 - 4.973e-5 * 5000, 1e-12);
}

// G continuous, H rising by the transition enthalpy at each transition of a
// mineral of four phases: iron, 1033 K (326 cal/mol), 1183 K (alpha-gamma,
// 215 cal/mol) and 1673 K (gamma-delta, 165 cal/mol) in its rows; their G
// agree to the 0.4 cal/mol of the compiled values' rounding.
TEST(Cgl, PhasesChangeAtTheirTransitions) {
    const struct { double T, dH; } transitions[] = {{1033, 326}, {1183, 215}, {1673, 165}};
    int phase = 0;
    for (const auto& t : transitions) {
        const CglPoint below = cgl_state(kIron, t.T, 1), above = cgl_state(kIron, t.T + 1e-9, 1);
        EXPECT_EQ(below.phase, phase);
        EXPECT_EQ(above.phase, ++phase);
        EXPECT_NEAR(above.state.G - below.state.G, 0, 0.4) << t.T;
        EXPECT_NEAR(above.state.H - below.state.H, t.dH, 0.5) << t.T;
        EXPECT_FALSE(above.beyond_stability || above.beyond_cp_limit);
    }
    // Past the last phase's limit (melting at 1812 K): computed on, flagged.
    const CglPoint melt = cgl_state(kIron, 1900, 1);
    EXPECT_EQ(melt.phase, 3);
    EXPECT_TRUE(melt.beyond_stability);
    EXPECT_FALSE(melt.beyond_cp_limit);
    EXPECT_TRUE(std::isfinite(melt.state.G));
    // Ferrosilite at 413 K: 37 cal/mol.
    EXPECT_NEAR(cgl_state(kFerrosilite, 413 + 1e-9, 1).state.H - cgl_state(kFerrosilite, 413, 1).state.H, 37,
                0.01);
}

TEST(Cgl, LimitsAreFlaggedAndComputedOn) {
    EXPECT_FALSE(cgl_state(kCalcite, 1200, 1).beyond_cp_limit);
    const CglPoint hot = cgl_state(kCalcite, 1300, 1);
    EXPECT_TRUE(hot.beyond_cp_limit);
    EXPECT_FALSE(hot.beyond_stability);
    EXPECT_TRUE(std::isfinite(hot.state.G));
    EXPECT_FALSE(cgl_state(kAnhydrite, 1723, 1).beyond_stability);
    EXPECT_TRUE(cgl_state(kAnhydrite, 1724, 1).beyond_stability);
    EXPECT_TRUE(cgl_state(kQuartz, 2100, 1).beyond_cp_limit);
    EXPECT_TRUE(cgl_state(kFerrosilite, 1401, 1).beyond_cp_limit);
    // Alpha-quartz past 848 K, where pressure keeps it stable, is not past a limit.
    const CglPoint deep = cgl_state(kQuartz, 900, 5000);
    EXPECT_EQ(deep.phase, 0);
    EXPECT_FALSE(deep.beyond_stability || deep.beyond_cp_limit);
}

}  // namespace
}  // namespace qelt::physics
