// The revised HKF kernel and the Born coefficient, called directly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics/hkf.hpp"
#include "tests/finite_differences.hpp"
#include "water/water_properties.hpp"

namespace qelt::physics {
namespace {

// Shock and Helgeson 1988 (Geochim. Cosmochim. Acta 52, 2009-2036), Tables 4
// and 9: Gf, Hf, S and the equation-of-state parameters, without their scale
// factors (a1 x 10, a2 x 1e-2, a4 x 1e-4, c2 x 1e-4, omega x 1e-5), as in the
// shipped ion file.
const HkfParams kSodium{-62591, -57433, 13.96, 0.1839, -228.5, 3.256, -27260, 18.18, -29810, 33060, 0.97, 1};
const HkfParams kChloride{-31379, -39933, 13.56, 0.4032, 480.1, 5.563, -28470, -4.4, -57140, 145600, 1.81, -1};
// SiO2(aq): Shock, Helgeson and Sverjensky 1989 (Geochim. Cosmochim. Acta 53, 2157-2183).
const HkfParams kSilica{-199190, -209775, 18.0, 0.19, 170, 20, -27000, 29.1, -512000, 12910, 0, 0};

// At 25 C and 1 bar, with the properties of water Shock and Helgeson 1988 use
// there (Helgeson and Kirkham 1974: eps = 78.47, Q = 0.5903e-6 1/bar,
// X = -3.090e-7 1/K2, Y = -5.802e-5 1/K, g = 0), the equations give back the
// standard partial molal heat capacity and volume tabulated with the
// parameters (Shock and Helgeson 1988, Table 3): Na+ Cp = 9.06 cal/(mol K),
// V = -1.11 cm3/mol; Cl- Cp = -29.44, V = 17.79.
TEST(Hkf, TabulatedCpAndVAt25C) {
    const water::SolventProps water_1988{78.47, 0.5903e-6, -3.090e-7, -5.802e-5, 0, 0, 0, 0};
    struct Case {
        const char* name;
        HkfParams p;
        double Cp, V;
    } cases[] = {{"Na+", kSodium, 9.06, -1.11}, {"Cl-", kChloride, -29.44, 17.79}};
    for (const Case& c : cases) {
        const StandardState s = hkf_state(c.p, 298.15, 1, water_1988, {78.47, -5.802e-5});
        EXPECT_NEAR(s.Cp, c.Cp, 0.02) << c.name;
        EXPECT_NEAR(s.V, c.V, 0.02) << c.name;
    }
}

// With the Born reference values of the water model the solvent comes from,
// G, H and S at 25 C and 1 bar are the tabulated ones; for a charged species
// what remains is (omega(g) - omega_r) times the Born function, a few cal/mol.
TEST(Hkf, OwnWaterModelGivesBackTheReferenceState) {
    const water::SolventProps& solvent = water::reference_solvent();
    const HkfReference own = reference_of(solvent);
    for (const HkfParams& p : {kSodium, kChloride}) {
        const StandardState s = hkf_state(p, 298.15, 1, solvent, own);
        EXPECT_NEAR(s.G, p.Gf, 10) << p.Z;
        EXPECT_NEAR(s.H, p.Hf, 10) << p.Z;
        EXPECT_NEAR(s.S, p.Sr, 0.01) << p.Z;
    }
    // A neutral species keeps omega_r: exactly the tabulated G, H and S.
    const StandardState s = hkf_state(kSilica, 298.15, 1, solvent, own);
    EXPECT_NEAR(s.G, kSilica.Gf, 1e-9);
    EXPECT_NEAR(s.H, kSilica.Hf, 1e-9);
    EXPECT_NEAR(s.S, kSilica.Sr, 1e-12);
}

// The console's reference pair is the default.
TEST(Hkf, DefaultReferenceIsTheConsolesPair) {
    const HkfReference r;
    EXPECT_EQ(r.eps_r, 78.46);
    EXPECT_EQ(r.Y_r, -5.81e-5);
}

// An analytic solvent whose Born functions and g derivatives are the exact
// derivatives of its eps(T, P) and g(T, P):
//   eps = 78.46 exp(-(T - 298.15)/219) (1 + 4e-5 (P - 1)),
//   g = -1e-6 (T - 298.15)^2 (1 - 1e-4 P).
water::SolventProps analytic_solvent(double T, double P) {
    const double u = T - 298.15, f = 1 + 4e-5 * (P - 1);
    const double eps = 78.46 * std::exp(-u / 219) * f;
    water::SolventProps w;
    w.eps = eps;
    w.Y = -1 / (219 * eps);                // d(-1/eps)/dT
    w.X = -1 / (219 * 219 * eps);          // dY/dT
    w.Q = 4e-5 / (f * eps);                // d(-1/eps)/dP
    w.g = -1e-6 * u * u * (1 - 1e-4 * P);
    w.dgdT = -2e-6 * u * (1 - 1e-4 * P);
    w.d2gdT2 = -2e-6 * (1 - 1e-4 * P);
    w.dgdP = 1e-10 * u * u;
    return w;
}

TEST(Hkf, PropertiesAgreeWithDifferencesOfG) {
    const HkfReference ref;
    for (const HkfParams& p : {kSodium, kChloride, kSilica}) {
        for (auto [T, P] : {std::pair{298.15, 1.0}, {423.15, 500.0}, {573.15, 1000.0}, {773.15, 5000.0}}) {
            const auto state = [&](double t, double pr) { return hkf_state(p, t, pr, analytic_solvent(t, pr), ref); };
            testing::expect_consistent_with_G(state, T, P, {p.Gf, p.Hf, p.Sr, 298.15}, kCm3PerCalBar,
                                              "Z = " + std::to_string(p.Z) + " at " + std::to_string(T) + " K, " +
                                                  std::to_string(P) + " bar");
        }
    }
}

// omega_g and omega_gg are the derivatives of omega with respect to g.
TEST(Hkf, BornCoefficientDerivatives) {
    for (int Z : {-2, -1, 1, 2, 3}) {
        for (double g : {0.0, -0.05, -0.3}) {
            const double h = 1e-5;
            const BornCoefficient b = born_coefficient(Z, 1.2, g);
            const BornCoefficient up = born_coefficient(Z, 1.2, g + h), down = born_coefficient(Z, 1.2, g - h);
            EXPECT_NEAR(b.omega_g, (up.omega - down.omega) / (2 * h), 1e-4 * (1 + std::abs(b.omega_g))) << Z;
            EXPECT_NEAR(b.omega_gg, (up.omega_g - down.omega_g) / (2 * h), 1e-4 * (1 + std::abs(b.omega_gg))) << Z;
        }
    }
    // Na+ at g = 0 against its tabulated omega (Shock and Helgeson 1988): 0.3306e5 cal/mol.
    EXPECT_NEAR(born_coefficient(1, 0.97, 0).omega, 33060, 10);
}

}  // namespace
}  // namespace qelt::physics

namespace qelt::physics {
namespace {

// The Born coefficient from the effective radius at the reference (the
// compilation's form, which the companions use) and from the
// crystallographic radius (the console's) are one function of g: with rx =
// re_ref - |Z| (g_ref + kZ) they agree to the rounding of the sums, for
// either sign of re_ref, and omega_r gives re_ref back.
TEST(Hkf, BornCoefficientFromTheReferenceRadius) {
    const struct {
        int Z;
        double omega_r;  // cal/mol
    } species[] = {{2, 2.1194e5}, {-1, 1.2733e5}, {-2, 3.1463e5}, {1, 0.3306e5}, {-1, -0.5e5}, {3, 2.8e5}};
    const double g_ref = -1.2e-6;
    for (const auto& s : species) {
        const double re_ref = reference_effective_radius(s.Z, s.omega_r);
        EXPECT_NEAR(kEta * (double(s.Z) * s.Z / re_ref - s.Z / kRadiusH), s.omega_r, 1e-9 * std::abs(s.omega_r));
        const double rx = re_ref - std::abs(s.Z) * (g_ref + (s.Z > 0 ? kGammaCation : 0.0));
        for (double g : {g_ref, 0.0, 0.01, 0.1, 0.3}) {
            const BornCoefficient a = born_coefficient_from_reference(s.Z, re_ref, g_ref, g);
            const BornCoefficient b = born_coefficient(s.Z, rx, g);
            EXPECT_NEAR(a.omega, b.omega, 1e-9 * std::abs(b.omega)) << s.Z << " " << g;
            EXPECT_NEAR(a.omega_g, b.omega_g, 1e-9 * std::abs(b.omega_g)) << s.Z << " " << g;
            EXPECT_NEAR(a.omega_gg, b.omega_gg, 1e-9 * std::abs(b.omega_gg)) << s.Z << " " << g;
        }
    }
}

}  // namespace
}  // namespace qelt::physics
