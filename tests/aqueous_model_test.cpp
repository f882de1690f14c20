// The aqueous species model: the Born coefficient and the apparent properties.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "console/reports/aqueous_model.hpp"
#include "console/tables.hpp"
#include "records/channels.hpp"
#include "water/water_properties.hpp"

namespace qelt {
namespace {

TEST(WCALC, WorkedValues) {
    double wgg, wg, w;
    // Chloride, r = 1.81 A, at g = 0 (r_e = r_x for an anion).
    WCALC(-1, 1.81, 0.0, wgg, wg, w);
    EXPECT_NEAR(w, 145597.5, 0.1);
    EXPECT_NEAR(wg, -68157.1, 0.1);
    EXPECT_NEAR(wgg, 67340.6, 0.1);
    // Calcium, r = 0.99 A: r_e = 0.99 + 2 x 0.94 = 2.87 A.
    WCALC(2, 0.99, 0.0, wgg, wg, w);
    EXPECT_NEAR(w, 166027 * (4 / 2.87 - 2 / 3.082), 1e-6);
    EXPECT_NEAR(w, 123656.7, 0.1);
    // A cation and an anion of the same |Z| and r_x differ in r_e by |Z| 0.94 A.
    double wc, wa;
    WCALC(1, 1.5, -0.05, wgg, wg, wc);
    WCALC(-1, 1.5 + 0.94, -0.05, wgg, wg, wa);
    EXPECT_NEAR(wc - 166027 * (-1 / (3.082 - 0.05)), wa - 166027 * (1 / (3.082 - 0.05)), 1e-6);
}

struct AquionFixture : ::testing::Test {
    std::string text;
    StringSink sink{text};
    void SetUp() override {
        reset_tables();
        FileUnits.unit(kResultsFile) = 6;
        bind_output(6, &sink);
        PTGrid.Tr = 298.15;
        PTGrid.Pr = 1;
        ReactionSpecies.water_index = 40;
        GridSelection.NPS = 1;
        GridSelection.NTS = 1;
        GridSelection.pressures(1) = 1;
        GridSelection.temperatures(1) = 1;
        // Sodium, as in the ion file.
        SpeciesNames.ion(3) = Name::of("Na+");
        IonData.Z(3) = 1;
        IonData.Gref(3) = -62591;
        IonData.Href(3) = -57433;
        IonData.Sref(3) = 13.96;
        IonData.a1(3) = 0.1839;
        IonData.a2(3) = -228.5;
        IonData.a3(3) = 3.256;
        IonData.a4(3) = -27260;
        IonData.c1(3) = 18.18;
        IonData.c2(3) = -29810;
        IonData.omega(3) = 33060;
        IonData.radius(3) = 0.97;
        ReactionSpecies.NAQ = 1;
        ReactionSpecies.aq_index(1) = 3;
    }
    void TearDown() override { unbind_all_channels(); }
};

TEST_F(AquionFixture, ReferencePointGivesTheReferenceValues) {
    // At Tr, Pr with eps = 78.46, Y = Yr and g = 0 the model returns Gref, Sref, Href.
    PTGrid.T(1) = 298.15;
    PTGrid.t_C(1) = 25;
    PTGrid.P(1, 1) = 1;
    WaterBorn.DIEL(1, 1) = 78.46;
    WaterBorn.Y(1, 1) = -5.81e-5;
    // omega = omega_r: the reference coefficient that the radius gives at g = 0.
    double wgg, wg;
    WCALC(1, 0.97, 0.0, wgg, wg, IonData.omega(3));
    AQUION();
    EXPECT_NEAR(FreeEnergies.G_aq(3, 1, 1), -62591, 1e-9);
    sink.flush();
    EXPECT_NE(text.find(" Na+            -62591.         -57433.           13.96"), std::string::npos) << text;
}

TEST_F(AquionFixture, HotGridPointByHand) {
    // 200 C at 15.549 bar with water properties of the right size.
    const double T = 200 + double(273.15f), P = 15.549;
    PTGrid.T(1) = T;
    PTGrid.t_C(1) = 200;
    PTGrid.P(1, 1) = P;
    WaterBorn.DIEL(1, 1) = 34.67;
    WaterBorn.g(1, 1) = -0.0169;
    WaterBorn.Y(1, 1) = -1.48e-4;
    WaterBorn.dgdT(1, 1) = -3.2e-4;
    AQUION();
    // The same equation of state written out term by term.
    const double Tr = 298.15, th = 228, psi = 2600;
    const double re = 0.97 + (-0.0169 + 0.94);
    const double w = 166027 * (1 / re - 1 / (3.082 - 0.0169));
    const double L = std::log((psi + P) / (psi + 1)), tau = T - th, taur = Tr - th;
    const double G = -62591 - 13.96 * (T - Tr) - 18.18 * (T * std::log(T / Tr) - T + Tr) + 0.1839 * (P - 1) +
                     -228.5 * L -
                     -29810 * ((1 / tau - 1 / taur) * (th - T) / th - T / (th * th) * std::log(Tr * tau / (T * taur))) +
                     (3.256 * (P - 1) + -27260 * L) / tau + 33060 * -5.81e-5 * (T - Tr) + w * (1 / 34.67 - 1) -
                     33060 * (1 / 78.46 - 1);
    EXPECT_NEAR(FreeEnergies.G_aq(3, 1, 1), G, 1e-6);
    // An independent evaluation of the same equations, with S, Cp and V as printed.
    EXPECT_NEAR(G, -65976.5006, 1e-4);
    sink.flush();
    EXPECT_NE(text.find(" Na+            -65977.         -52045.           27.34          18.167             2.816\n"),
              std::string::npos)
        << text;
}

// An anion and a neutral species in hot compressed water, with the water
// properties of the shipped water model: S, H, Cp and V as printed against
// derivatives taken numerically in the test of the standard Gibbs energy
// alone, G(T, P) with omega through g(T, P): S = -dG/dT, H = G + T S,
// Cp = -T d2G/dT2, V = dG/dP. The parameters are the published ones: OH-
// of Shock and Helgeson (1988), GCA 52, 2009, table 3 (rx from omega,
// 1.40 A); SiO2(aq) of Shock, Helgeson and Sverjensky (1989), GCA 53, 2157.
// No published table of S, H, Cp and V at high T was at hand, so these are
// the published parameters run through arithmetic independent of the
// model's own analytic derivatives.
struct HkfSpecies {
    const char* name;
    int Z;
    double G, H, S, a1, a2, a3, a4, c1, c2, omega, radius;
};

TEST_F(AquionFixture, AnionAndNeutralAtHighTMatchNumericalDerivativesOfG) {
    const HkfSpecies species[] = {
        {"OH-", -1, -37595, -54977, -2.56, 0.12527, 7.38, 1.8423, -27821, 4.15, -103460, 172460, 1.40},
        {"SiO2(aq)", 0, -199190, -209775, 18.0, 0.19, 170, 20, -27000, 29.1, -512000, 12910, 0},
    };
    struct Point { double t_C, P; };
    const Point points[] = {{300, 500}, {200, 1000}};
    for (int k = 0; k < 2; ++k) {
        const HkfSpecies& sp = species[k];
        IonData.Z(3) = int16_t(sp.Z);
        SpeciesNames.ion(3) = Name::of(sp.name);
        IonData.Gref(3) = sp.G;
        IonData.Href(3) = sp.H;
        IonData.Sref(3) = sp.S;
        IonData.a1(3) = sp.a1;
        IonData.a2(3) = sp.a2;
        IonData.a3(3) = sp.a3;
        IonData.a4(3) = sp.a4;
        IonData.c1(3) = sp.c1;
        IonData.c2(3) = sp.c2;
        IonData.omega(3) = sp.omega;
        IonData.radius(3) = sp.radius;
        for (const Point& pt : points) {
            SCOPED_TRACE(::testing::Message() << sp.name << " at " << pt.t_C << " C, " << pt.P << " bar");
            const double T = pt.t_C + 273.15;
            const water::WaterPoint w = water::water_at(T, pt.P);
            PTGrid.T(1) = T;
            PTGrid.t_C(1) = pt.t_C;
            PTGrid.P(1, 1) = pt.P;
            WaterBorn.DIEL(1, 1) = w.eps;
            WaterBorn.g(1, 1) = w.g;
            WaterBorn.Q(1, 1) = w.Q;
            WaterBorn.X(1, 1) = w.X;
            WaterBorn.Y(1, 1) = w.Y;
            WaterBorn.dgdT(1, 1) = w.dgdT;
            WaterBorn.dgdP(1, 1) = w.dgdP;
            WaterBorn.d2gdT2(1, 1) = w.d2gdT2;
            text.clear();
            AQUION();
            sink.flush();

            // G(T, P): the heat capacity and volume integrals from Tr, Pr,
            // the Born term omega (1/eps - 1) with omega at T, P, less its
            // reference value, and omega_r Y_r (T - Tr).
            const auto G = [&](double t, double p) {
                const water::WaterPoint x = water::water_at(t, p);
                const double Tr = 298.15, th = 228, psi = 2600;
                double omega = sp.omega;
                if (sp.Z != 0) {
                    const double z = sp.Z, re = sp.radius + std::fabs(z) * (x.g + (z > 0 ? 0.94 : 0));
                    omega = 166027 * (z * z / re - z / (3.082 + x.g));
                }
                // c2 term in its usual closed form: -c2 {[1/(T-th) - 1/(Tr-th)] (th-T)/th
                //   - T/th**2 ln[Tr (T-th) / (T (Tr-th))]}.
                const double c2_term = -sp.c2 * ((1 / (t - th) - 1 / (Tr - th)) * (th - t) / th -
                                                 t / (th * th) * std::log(Tr * (t - th) / (t * (Tr - th))));
                const double lp = std::log((psi + p) / (psi + 1));
                return sp.G - sp.S * (t - Tr) - sp.c1 * (t * std::log(t / Tr) - t + Tr) + c2_term + sp.a1 * (p - 1) +
                       sp.a2 * lp + (sp.a3 * (p - 1) + sp.a4 * lp) / (t - th) +
                       omega * (1 / x.eps - 1) - sp.omega * (1 / 78.46 - 1) +
                       sp.omega * -5.81e-5 * (t - Tr);
            };
            const double h = 0.05, hp = 0.5;
            const double g0 = G(T, pt.P), gp = G(T + h, pt.P), gm = G(T - h, pt.P);
            const double S = -(gp - gm) / (2 * h);
            const double H = g0 + T * S - 298.15 * sp.S + sp.H - sp.G;
            const double Cp = -T * (gp - 2 * g0 + gm) / (h * h);
            const double V = (G(T, pt.P + hp) - G(T, pt.P - hp)) / (2 * hp) * 41.84;

            const size_t at = text.find(std::string(" ") + sp.name);
            ASSERT_NE(at, std::string::npos) << text;
            double printed_G, printed_H, printed_S, printed_Cp, printed_V;
            ASSERT_EQ(std::sscanf(text.c_str() + at + 11, "%lf %lf %lf %lf %lf", &printed_G, &printed_H, &printed_S,
                                  &printed_Cp, &printed_V),
                      5);
            EXPECT_NEAR(printed_G, g0, 0.51);
            EXPECT_NEAR(printed_H, H, 0.6);
            EXPECT_NEAR(printed_S, S, 0.006);
            EXPECT_NEAR(printed_Cp, Cp, 0.01);
            EXPECT_NEAR(printed_V, V, 0.002);
        }
    }
}

TEST_F(AquionFixture, WaterIsEchoedAndSpeciesRepeatInListOrder) {
    PTGrid.T(1) = 298.15;
    PTGrid.t_C(1) = 25;
    PTGrid.P(1, 1) = 1;
    WaterBorn.DIEL(1, 1) = 78.46;
    FreeEnergies.G_w(1, 1) = -56687.3;
    FreeEnergies.G_aq(40, 1, 1) = 123;  // never written for water
    ReactionSpecies.NAQ = 3;
    ReactionSpecies.aq_index(2) = 40;
    ReactionSpecies.aq_index(3) = 3;
    AQUION();
    sink.flush();
    EXPECT_EQ(FreeEnergies.G_aq(40, 1, 1), 123);
    const char* water = " H2O            -56687.             --              --             --                --\n";
    size_t first = text.find(" Na+ ");
    size_t w = text.find(water);
    ASSERT_NE(w, std::string::npos);
    EXPECT_LT(first, w);
    EXPECT_NE(text.find(" Na+ ", w), std::string::npos);
}

TEST_F(AquionFixture, EmptySelectionsWriteHeadsOnlyOrNothing) {
    PTGrid.T(1) = 298.15;
    WaterBorn.DIEL(1, 1) = 78.46;
    ReactionSpecies.NAQ = 0;
    AQUION();
    sink.flush();
    EXPECT_EQ(text,
              "\n\n \n Species  App. Free Energy  App. Enthalpy  Third Law Entropy  Heat Capacity  Partial Molal Volume\n"
              "              Cal/Mole         Cal/Mole       Cal/Deg/Mole     Cal/Deg/Mole         CC/Mole\n"
              " " + std::string(96, '-') + "\n\n    0.00 Deg.C       0.0000 Bars\n");
    text.clear();
    GridSelection.NPS = 0;
    ReactionSpecies.NAQ = 1;
    AQUION();
    sink.flush();
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace qelt
