// The minerals of Berman (1988): the phase equilibria its parameters were
// fitted to, its quartz lambda transition, and S, H, Cp and V as the
// derivatives of its G, from the shipped catalogue's berman.csv.
#include "physics/berman.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formats/catalogue_files.hpp"
#include "calculation/resolution.hpp"
#include "tests/calc_support.hpp"

namespace qelt::physics {
namespace {

const formats::Catalogue& berman_catalogue() {
    static const formats::ModelSets sets{formats::MineralData::Berman, formats::Nonelectrolytes::Hkf};
    static const formats::Catalogue c = formats::read_catalogue_folder(calc::testing::source_path("data/catalogue"), &sets);
    return c;
}

BermanParams mineral(const std::string& name) {
    const formats::Lookup l = berman_catalogue().find(name + "(cr)");
    EXPECT_TRUE(l.found()) << name;
    EXPECT_EQ(l.species->model, formats::Model::Berman) << name;
    BermanParams p = l.species->berman;
    if (!std::isfinite(p.G)) p.G = *l.species->G * 4.184;
    return p;
}

// G in J/mol.
double G(const BermanParams& m, double T, double P) { return berman_state(m, T, P).G * 4.184; }

// Holland (1980, Am. Mineral. 65, 129-134), reversed experiments on
// jadeite + quartz = albite from 600 to 1200 C: P (kbar) = 0.35 + 0.0265 T (C),
// within 0.5 kbar. The albite of those runs at those temperatures is the
// disordered (high) albite, the stable one there.
TEST(Berman, JadeiteQuartzAlbiteLineOfHolland1980) {
    const BermanParams jd = mineral("jadeite"), qz = mineral("quartz"), ab = mineral("albite,high");
    for (double T_C : {600.0, 700.0, 800.0, 900.0, 1000.0, 1100.0, 1200.0}) {
        const double T = T_C + 273.15;
        auto dG = [&](double P) { return G(ab, T, P) - G(jd, T, P) - G(qz, T, P); };
        double lo = 5000, hi = 50000;  // albite stable below, jadeite + quartz above
        ASSERT_LT(dG(lo), 0);
        ASSERT_GT(dG(hi), 0);
        for (int i = 0; i < 60; ++i) (dG((lo + hi) / 2) < 0 ? lo : hi) = (lo + hi) / 2;
        const double holland_kbar = 0.35 + 0.0265 * T_C;
        EXPECT_NEAR(lo / 1000, holland_kbar, 0.5) << T_C << " C";
    }
}

// Berman's quartz: the lambda transition at 848 K and 1 bar, where the heat
// capacity drops by T (l1 + l2 T)^2 and G, H and S are continuous; with
// pressure it moves by dT/dP = 0.0237 K/bar.
TEST(Berman, QuartzLambdaTransition) {
    const BermanParams qz = mineral("quartz");
    ASSERT_EQ(qz.T_lambda, 848);
    const double jump = 848 * std::pow(qz.l1 + qz.l2 * 848, 2) / 4.184;  // cal/(mol K)
    for (double P : {1.0, 10000.0}) {
        const double Tl = 848 + qz.dTdP * (P - 1);
        const StandardState below = berman_state(qz, Tl - 1e-6, P), above = berman_state(qz, Tl + 1e-6, P);
        EXPECT_NEAR(below.Cp - above.Cp, jump, 1e-3 * jump) << P;
        EXPECT_NEAR(below.G, above.G, 1e-3) << P;
        EXPECT_NEAR(below.H, above.H, 1e-3) << P;
        EXPECT_NEAR(below.S, above.S, 1e-5) << P;
        // Beta-quartz above: no lambda heat capacity, and none below T_ref.
        const StandardState beta = berman_state(qz, Tl + 50, P);
        EXPECT_LT(beta.Cp, below.Cp - 0.9 * jump);
    }
    EXPECT_NEAR(848 + qz.dTdP * 9999, 1084.98, 0.01);
}

// At 25 C and 1 bar a mineral's G, H, S and V are its tabulated ones.
TEST(Berman, ReferenceStateIsTheTable) {
    for (const char* name : {"albite", "quartz", "K-feldspar", "dolomite", "akermanite", "calcite"}) {
        const BermanParams m = mineral(name);
        const StandardState s = berman_state(m, 298.15, 1);
        // The disorder terms of dolomite and K-feldspar start at 298 K,
        // 0.15 K before Tr: a few thousandths of a joule by 25 C.
        EXPECT_NEAR(s.G * 4.184, m.G, 1e-4) << name;
        EXPECT_NEAR(s.S * 4.184, m.S, 1e-3) << name;
        EXPECT_NEAR(s.V, m.V * 10, 1e-5) << name;
        EXPECT_NEAR(s.H * 4.184, m.H, 0.1) << name;
    }
}

// S = -dG/dT, V = dG/dP, Cp = dH/dT = -T d2G/dT2 and dH = dG + d(TS), by
// central differences, inside each term's range and at high pressure: the
// lambda of quartz at pressure, the disorder of K-feldspar and dolomite
// with its volume, Berman's volume terms everywhere.
TEST(Berman, PropertiesAreTheDerivativesOfG) {
    struct Case {
        const char* name;
        double T, P;
    };
    const Case cases[] = {{"quartz", 600, 1},     {"quartz", 900, 20000}, {"quartz", 1300, 20000},
                          {"K-feldspar", 900, 15000}, {"K-feldspar", 1500, 15000}, {"dolomite", 700, 10000},
                          {"albite", 1000, 30000},    {"akermanite", 340, 1},     {"tridymite,low", 350, 500}};
    for (const Case& c : cases) {
        const BermanParams m = mineral(c.name);
        const double hT = 1e-3, hP = 0.5;
        const StandardState s = berman_state(m, c.T, c.P);
        const StandardState tp = berman_state(m, c.T + hT, c.P), tm = berman_state(m, c.T - hT, c.P);
        const StandardState pp = berman_state(m, c.T, c.P + hP), pm = berman_state(m, c.T, c.P - hP);
        const std::string at = std::string(c.name) + " at " + std::to_string(c.T) + " K, " + std::to_string(c.P);
        EXPECT_NEAR(s.S, -(tp.G - tm.G) / (2 * hT), 1e-5) << at;
        EXPECT_NEAR(s.V, (pp.G - pm.G) / (2 * hP) * 41.84, 1e-5) << at;
        EXPECT_NEAR(s.Cp, (tp.H - tm.H) / (2 * hT), 1e-4) << at;
        const double h2 = 0.05;
        const double G2 = berman_state(m, c.T + h2, c.P).G - 2 * s.G + berman_state(m, c.T - h2, c.P).G;
        EXPECT_NEAR(s.Cp, -c.T * G2 / (h2 * h2), 2e-3 * s.Cp) << at;
        EXPECT_NEAR(s.Cp, c.T * (tp.S - tm.S) / (2 * hT), 1e-4) << at;
    }
}

// One qelt-calc request that takes the Berman mineral and, with
// --mineral-data hkf78, the Helgeson et al. (1978) one of the same name.
TEST(Berman, MineralDataPicksTheSet) {
    using calc::testing::run_calc;
    const calc::testing::CalcRun b =
        run_calc({"quartz = SiO2(aq)", "-T", "600", "-P", "10000", "--mineral-data", "berman"});
    const calc::testing::CalcRun h =
        run_calc({"quartz = SiO2(aq)", "-T", "600", "-P", "10000", "--mineral-data", "hkf78"});
    ASSERT_EQ(b.status, 0) << b.err;
    ASSERT_EQ(h.status, 0) << h.err;
    EXPECT_NE(b.out.find("quartz (cr) SiO2, Berman; Ber88"), std::string::npos) << b.out;
    EXPECT_NE(b.out.find("Models: minerals: Berman (1988)"), std::string::npos) << b.out;
    EXPECT_NE(h.out.find("quartz (cr) SiO2, CGL; HDNB78"), std::string::npos) << h.out;
    const calc::testing::CalcRun bad = run_calc({"quartz = SiO2(aq)", "--mineral-data", "holland"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("--mineral-data"), std::string::npos) << bad.err;
}

// The compilation's names with a comma (albite,high) in comma-separated
// lists: a comma is a name's where the catalogue has the joined name and no
// species of the part after it.
TEST(Berman, CommaNamesInLists) {
    const formats::Catalogue& c = berman_catalogue();
    using V = std::vector<std::string>;
    EXPECT_EQ(calc::joined_comma_names(c, {"albite", "high", "quartz"}), (V{"albite,high", "quartz"}));
    EXPECT_EQ(calc::joined_comma_names(c, {"quartz", "beta", "K-feldspar", "low"}), (V{"quartz,beta", "K-feldspar,low"}));
    EXPECT_EQ(calc::joined_comma_names(c, {"albite", "quartz"}), (V{"albite", "quartz"}));
    EXPECT_EQ(calc::joined_comma_names(c, {"high"}), (V{"high"}));
}

}  // namespace
}  // namespace qelt::physics
