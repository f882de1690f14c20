// qelt-calc against published values: log Kw on the saturation curve, the
// log K of quartz, calcite and anhydrite on the 0-300 degC grid, quartz
// solubility at 2 and 5 kbar across the alpha-beta transition, Delta H of
// reactions at 25 degC, and every species' G at 25 degC and 1 bar coming back
// as tabulated.
#include <gtest/gtest.h>

#include <cmath>

#include "formats/catalogue_files.hpp"
#include "tests/calc_support.hpp"
#include "tests/finite_differences.hpp"
#include "calculation/resolution.hpp"
#include "calculation/species_model.hpp"
#include "calculation/water_grid.hpp"
#include "water/iapws95.hpp"
#include "water/water_properties.hpp"

namespace qelt::calc {
namespace {

using testing::calc_rows;
using testing::CsvRecord;

// pKw on the saturation curve (1 bar below 100 degC) by the formulation of
// Bandura and Lvov 2006 (J. Phys. Chem. Ref. Data 35, 15-30), as tabulated in
// the CRC Handbook of Chemistry and Physics, "Ionization constant of water"
// (the 0.1 MPa row, saturation pressure from 100 degC). The revised-HKF OH-
// of Shock and Helgeson 1988 follows it to 0.01 up to 150 degC and to 0.04
// at 250-300 degC.
TEST(CalcPublished, WaterIonisationOnTheSaturationCurve) {
    const double pKw[] = {14.946, 13.995, 13.264, 12.696, 12.252, 11.641, 11.310, 11.205, 11.339};
    const auto rows = calc_rows({"-T", "0,25,50,75,100,150,200,250,300", "H2O = H+ + OH-"});
    ASSERT_EQ(rows.size(), 9u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const double t = rows[i].number("T(C)");
        EXPECT_NEAR(-rows[i].number("logK"), pKw[i], t <= 150 ? 0.011 : 0.04) << t << " C";
        EXPECT_EQ(rows[i].text("status"), "ok");
    }
}

// Steam, the ideal gas at 1 bar, against the saturated vapour of IAPWS-95:
// on the saturation curve the liquid and its vapour have the same G, so log K
// of H2O(liq) = H2O(g) is log(p_sat phi_sat / 1 bar), phi_sat the fugacity
// coefficient of the saturated vapour, ln phi = phir + Z - 1 - ln Z with
// Z = 1 + delta phir_d (Wagner and Pruss 2002): -1.4996 at 25 degC. The
// pressure is p_sat itself (a hair above it, so that the water is the liquid),
// not the companions' 1-bar floor.
TEST(CalcPublished, SteamOnTheSaturationCurve) {
    for (double t = 25; t <= 350; t += 25) {
        SCOPED_TRACE(t);
        const double T = t + water::kCelsiusToKelvin;
        const std::optional<water::Saturation> sat = water::saturation(T);
        ASSERT_TRUE(sat);
        const double delta = sat->rho_vapour / water::kCriticalDensity;
        const water::Helmholtz f = water::helmholtz(delta, water::kCriticalTemperature / T);
        const double Z = 1 + delta * f.phir_d;
        const double ln_phi = f.phir + Z - 1 - std::log(Z);
        const double p_bar = sat->p / 1e5;
        const double expected = std::log10(p_bar) + ln_phi / std::log(10.0);

        char P[32], Tc[32];
        std::snprintf(P, sizeof P, "%.17g", p_bar * (1 + 1e-10));
        std::snprintf(Tc, sizeof Tc, "%.17g", t);
        for (const char* equation : {"H2O = steam", "H2O(liq) = H2O(g)"}) {
            const auto rows = calc_rows({"-T", Tc, "-P", P, equation});
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].text("status"), "ok");
            EXPECT_NEAR(rows[0].number("logK"), expected, 1e-4);
        }
        if (t == 25) {
            EXPECT_NEAR(expected, -1.50, 0.005);
        }
    }
}

// A liquid of organic_liq.csv dissolving: benzene(liq) = benzene(aq) at 25
// degC is the log of its solubility, 1.79 g/kg of water (CRC Handbook of
// Chemistry and Physics, "Aqueous solubility of organic compounds"), 0.0229
// mol/kg, -1.64; and its vapour pressure, 0.127 bar (the same handbook),
// is benzene(liq) = benzene(g), -0.90.
TEST(CalcPublished, BenzeneLiquidSolubilityAndVapourPressure) {
    const auto rows = calc_rows({"-T", "25", "-P", "1", "benzene(liq) = benzene(aq)", "benzene(liq) = benzene(g)"});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(rows[0].number("logK"), -1.64, 0.03);
    EXPECT_NEAR(rows[1].number("logK"), -0.90, 0.03);
    EXPECT_EQ(rows[0].text("status"), "ok");
}

// The log K grid of the LLNL thermodynamic database thermo.com.V8.R6 (data0
// grid at 0.01, 25, 60, 100 degC and 1.013 bar, then 150-300 degC at psat),
// computed by its authors from the same Helgeson et al. (1978)
// minerals and Shock and Helgeson (1988) ions: llnl.dat lines 15083
// (Quartz), 10871 (Calcite) and 10102 (Anhydrite); the values are those of
// data/sources/reactions.csv. The data0 grid is rounded to 4 decimals.
TEST(CalcPublished, MineralsOnTheSaturationGrid) {
    struct Case {
        const char* reaction;
        double logK[8];
    } cases[] = {
        {"quartz = SiO2(aq)", {-4.6319, -3.9993, -3.4734, -3.0782, -2.7191, -2.4378, -2.2057, -2.0168}},
        {"calcite + H+ = Ca+2 + HCO3-", {2.2257, 1.8487, 1.3330, 0.7743, 0.0999, -0.5838, -1.3262, -2.2154}},
        {"anhydrite = Ca+2 + SO4-2", {-4.1043, -4.3064, -4.7587, -5.3851, -6.2741, -7.2829, -8.4644, -9.9598}},
    };
    for (const Case& c : cases) {
        const auto rows = calc_rows({"--mineral-data", "hkf78", c.reaction});
        ASSERT_EQ(rows.size(), 8u);
        for (size_t i = 0; i < 8; ++i) {
            // To 100 degC within the rounding and the water models (IAPWS-95
            // here, Haar-Gallagher-Kell there); above, their Born functions part.
            EXPECT_NEAR(rows[i].number("logK"), c.logK[i], i < 4 ? 0.001 : 0.005)
                << c.reaction << " at " << rows[i].text("T(C)") << " C";
        }
    }
}

// Calcite = Ca+2 + CO3-2 from 0 to 90 degC by the fit of Plummer and
// Busenberg (1982, Geochim. Cosmochim. Acta 46, 1011-1040, table 5):
// log K = -171.9065 - 0.077993 T + 2839.319/T + 71.595 log T. The catalogue's
// calcite and CO3-2 follow it to 0.05.
TEST(CalcPublished, CalciteAgainstPlummerAndBusenberg) {
    const auto rows = calc_rows({"--mineral-data", "hkf78", "-T", "0:90:15", "calcite = Ca+2 + CO3-2"});
    ASSERT_EQ(rows.size(), 7u);
    for (const CsvRecord& r : rows) {
        const double T = r.number("T(C)") + 273.15;
        const double pb = -171.9065 - 0.077993 * T + 2839.319 / T + 71.595 * std::log10(T);
        EXPECT_NEAR(r.number("logK"), pb, 0.05) << r.text("T(C)") << " C";
    }
}

// Quartz solubility in water at 2 and 5 kbar by the equation of Manning
// (1994, Geochim. Cosmochim. Acta 58, 4831-4839, eq. 4), fitted to the
// experiments from 25 degC to 900 degC: log m = 4.2620 - 5764.2/T +
// 1.7513e6/T^2 - 2.2869e8/T^3 + (2.8454 - 1006.9/T + 3.5689e5/T^2) log rho,
// with the density of water at the point. The HKF silica of Shock et al.
// (1989) with quartz of Helgeson et al. (1978) follows it to 0.07 at 2 kbar
// from 350 degC, and to 0.12 at 5 kbar from 450 degC. The alpha-beta
// transition (848 K at 1 bar, 38.5 bar/K) lies at 626.8 degC at 2 kbar and
// 977.8 K = 704.7 degC at 5 kbar: the rows pass it without a step.
TEST(CalcPublished, QuartzSolubilityAt2And5kbar) {
    const auto rows = calc_rows({"--mineral-data", "hkf78", "-T", "350:900:10", "-P", "2kbar,5kbar", "quartz = SiO2(aq)"});
    ASSERT_EQ(rows.size(), 2 * 56u);
    double previous = NAN, largest_step = 0;
    for (const CsvRecord& r : rows) {
        const double t = r.number("T(C)"), T = t + 273.15, P = r.number("P(bar)");
        const double rho = r.number("rho(g/cm3)");
        const double manning = 4.2620 - 5764.2 / T + 1.7513e6 / (T * T) - 2.2869e8 / (T * T * T) +
                               (2.8454 - 1006.9 / T + 3.5689e5 / (T * T)) * std::log10(rho);
        const double logK = r.number("logK");
        if (P == 2000) {
            EXPECT_NEAR(logK, manning, 0.07) << t << " C, 2 kbar";
        } else if (t >= 450) {
            EXPECT_NEAR(logK, manning, 0.12) << t << " C, 5 kbar";
        }
        if (t > 350) largest_step = std::max(largest_step, std::abs(logK - previous));
        previous = logK;
        EXPECT_EQ(r.text("status"), "ok");
    }
    EXPECT_LT(largest_step, 0.09);  // no jump at the transition (steps of 10 K are 0.07-0.08)
}

// Across the transition at 2 kbar: G continuous, S, H and V stepping by the
// transition's own amounts; alpha's volume reaches Vt + ca (P - Pr) there.
TEST(CalcPublished, QuartzAcrossItsTransition) {
    const double Tt = 848 + 1999 / 38.5;
    const std::string list = std::to_string(Tt - 1e-3) + "K," + std::to_string(Tt + 1e-3) + "K";
    const auto rows = calc_rows({"--mineral-data", "hkf78", "--species", "quartz", "-T", list, "-P", "2kbar"});
    ASSERT_EQ(rows.size(), 2u);
    const double mean_S = (rows[0].number("S(J/(mol K))") + rows[1].number("S(J/(mol K))")) / 2;
    EXPECT_NEAR(rows[1].number("G(J/mol)") - rows[0].number("G(J/mol)"), -mean_S * 2e-3, 1e-4);
    EXPECT_NEAR(rows[0].number("V(cm3/mol)"), 23.348, 1e-4);
    EXPECT_NEAR(rows[1].number("V(cm3/mol)"), 23.72, 1e-12);
    EXPECT_GT(rows[1].number("S(J/(mol K))") - rows[0].number("S(J/(mol K))"), 0.1);
}

// Charged species whose tabulated omega gives a negative effective radius
// (r_e,ref = Z^2 / (omega_r / eta + Z / 3.082) < 0: 44 rows of the
// compilation, NaCO3- among them) take omega from g at every T and P like
// every other charged species but H+, as the compilation's parameters were
// regressed. Na+ + HCO3- = NaCO3- + H+ at 350 degC and 250 bar: log K
// -7.786 with the compilation's own reference software (its water model,
// whose g and epsilon differ from the water equations' here by about 0.01 in
// log K at 350 degC); holding omega at omega_r gave -8.633.
TEST(CalcPublished, NegativeEffectiveRadiusTakesOmegaFromG) {
    const auto rows = calc_rows({"-T", "25,350", "-P", "250", "Na+ + HCO3- = NaCO3- + H+"});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(rows[1].number("logK"), -7.786, 0.015);
    EXPECT_EQ(rows[1].text("status"), "ok");
    // The other species of the 44 compute at high T and P too, with no flag.
    for (const char* name : {"KCO3-", "LiCO3-", "BeF4-2", "BeCl+"}) {
        const auto r = calc_rows({"--species", name, "-T", "25,350", "-P", "250"});
        for (const CsvRecord& row : r) EXPECT_EQ(row.text("status"), "ok") << name;
    }
}

// Delta H at 25 degC and 1 bar against llnl.dat's "Calculated enthalpy of
// reaction" (from the same tabulated enthalpies: Quartz 32.949, Calcite
// -25.7149, Anhydrite -18.577 kJ/mol), and Delta G, S of the same
// reactions as the sums of the tabulated G and S of the catalogue.
TEST(CalcPublished, DeltaPropertiesAt25C) {
    const formats::Catalogue c = formats::read_catalogue_folder(testing::source_path("data/catalogue"));
    auto tab = [&](const char* name) { return *c.find(name).species; };
    struct Case {
        const char* reaction;
        double dH_kJ;
        std::vector<std::pair<double, const char*>> terms;
    } cases[] = {
        {"quartz = SiO2(aq)", 32.949, {{-1, "quartz"}, {1, "SiO2(aq)"}}},
        {"calcite + H+ = Ca+2 + HCO3-", -25.7149, {{-1, "calcite"}, {-1, "H+"}, {1, "Ca+2"}, {1, "HCO3-"}}},
        {"anhydrite = Ca+2 + SO4-2", -18.577, {{-1, "anhydrite"}, {1, "Ca+2"}, {1, "SO4-2"}}},
    };
    for (const Case& k : cases) {
        const auto rows = calc_rows({"--mineral-data", "hkf78", "-T", "25", "--units", "cal", k.reaction});
        ASSERT_EQ(rows.size(), 1u);
        double G = 0, H = 0, S = 0, Cp = 0, V = 0;
        for (const auto& [nu, name] : k.terms) {
            const formats::Species& s = tab(name);
            G += nu * *s.G;
            H += nu * *s.H;
            S += nu * *s.S;
            Cp += nu * s.Cp.value_or(NAN);
            V += nu * s.V.value_or(NAN);
        }
        EXPECT_NEAR(rows[0].number("dG(cal/mol)"), G, 1e-9 * std::abs(G)) << k.reaction;
        EXPECT_NEAR(rows[0].number("dH(cal/mol)"), H, 1e-6 * std::abs(H)) << k.reaction;
        EXPECT_NEAR(rows[0].number("dS(cal/(mol K))"), S, 1e-6) << k.reaction;
        EXPECT_NEAR(rows[0].number("dH(cal/mol)") * 4.184e-3, k.dH_kJ, 5e-4) << k.reaction;
        // The tabulated V of the ions take the Born function Q of water at
        // 25 degC as 5.903e-7 /bar (Helgeson and Kirkham 1974); the water
        // model gives 6.638e-7: V differs by omega (Q - 5.903e-7) for each.
        if (std::isfinite(V)) {
            double shift = 0;
            for (const auto& [nu, name] : k.terms)
                if (tab(name).model == formats::Model::Hkf)
                    shift -= nu * *tab(name).hkf.omega * (6.638389e-7 - 5.903e-7) * 41.8393;
            EXPECT_NEAR(rows[0].number("dV(cm3/mol)"), V + shift, 0.02) << k.reaction;
        }
        if (std::isfinite(Cp)) {
            EXPECT_NEAR(rows[0].number("dCp(cal/(mol K))"), Cp, 0.5) << k.reaction;
        }
    }
    // Water's own 25 degC values: Kw's Delta G is G(OH-) minus water's G.
    const auto kw = calc_rows({"-T", "25", "--units", "cal", "H2O = H+ + OH-"});
    EXPECT_NEAR(kw[0].number("dG(cal/mol)"), *tab("OH-").G - -56687.7, 1e-6);
}

// Every species that can be computed gives back its tabulated G at 25 degC
// and 1 bar, bit for bit: the Born reference is the water model's own there.
TEST(CalcPublished, EverySpeciesGAt25CExactly) {
    const formats::ModelSets sets;  // the programs' default: the Berman minerals
    const formats::Catalogue c = formats::read_catalogue_folder(testing::source_path("data/catalogue"), &sets);
    const BornReference born = equations_born_reference();
    const PointWater w = water_state(298.15, 1);
    int checked = 0;
    for (const formats::Species& s : c.species()) {
        if (!c.computable(s) || (s.is_solid() && s.phase() != 1) || s.name == "e-") continue;
        const std::optional<ModelKind> kind = model_kind_of(s);
        if (!kind) continue;
        const SpeciesModel m = make_model(c, *kind, &s, born);
        // A solid above its first transition at 25 degC is not at its first phase.
        if (s.is_solid() && c.phases(s).size() > 1 && *s.T_max < 298.15) continue;
        const SpeciesPoint p = species_at(m, 298.15, 1, &w, born);
        ASSERT_TRUE(p.computed) << s.name;
        // A Berman mineral's G is tabulated in joules, and a few take up
        // lambda or disorder heat from 298 K on: within a thousandth of a cal.
        if (s.model == formats::Model::Berman)
            EXPECT_NEAR(p.state.G, *s.G, 1e-3) << s.name;
        else
            EXPECT_EQ(p.state.G, *s.G) << s.name << " (" << s.state << ")";
        ++checked;
    }
    EXPECT_GT(checked, 2800);
    // And through the command line, at -T 25.
    const auto rows = calc_rows({"--species", "Ca+2", "HCO3-", "calcite", "-T", "25", "--units", "cal"});
    EXPECT_EQ(rows[0].number("G(cal/mol)"), *c.find("Ca+2").species->G);
    EXPECT_EQ(rows[1].number("G(cal/mol)"), *c.find("HCO3-").species->G);
    EXPECT_EQ(rows[2].number("G(cal/mol)"), *c.find("calcite").species->G);
}

}  // namespace
}  // namespace qelt::calc

namespace qelt::calc {
namespace {

// Every property against finite differences of the computed G, with the
// water of the equations at each neighbouring point: S = -dG/dT, Cp = T
// dS/dT, V = dG/dP, H = G + T S + (Hr - Gr - Tr Sr). Charged and neutral
// aqueous species (the Born coefficient varying with T and P for the
// charged), minerals (quartz on both sides of its transition), a gas, the
// electron and water itself.
TEST(CalcProperties, AgainstDifferencesOfG) {
    const formats::Catalogue c = formats::read_catalogue_folder(testing::source_path("data/catalogue"));
    const BornReference born = equations_born_reference();
    struct Point {
        double T, P;
    } points[] = {{298.15, 1}, {473.15, 500}, {673.15, 2000}, {973.15, 5000}};
    for (const char* name : {"Ca+2", "HCO3-", "SO4-2", "SiO2(aq)", "calcite", "quartz", "CO2(g)", "e-", "H2O"}) {
        const ResolvedSpecies r = resolve_species(c, name);
        const SpeciesModel m = make_model(c, r.kind, r.species, born);
        auto state = [&](double T, double P) {
            const PointWater w = water_state(T, P);
            const SpeciesPoint s = species_at(m, T, P, &w, born);
            EXPECT_TRUE(s.computed);
            return s.state;
        };
        const physics::StandardState ref = state(298.15, 1);
        const qelt::testing::Reference constant{ref.G, ref.H, ref.S, 298.15};
        for (const Point& p : points) {
            // The quartz transition at 5 kbar is at 977.8 K: 973.15 K is alpha, close to it.
            qelt::testing::expect_consistent_with_G(state, p.T, p.P, constant, 41.84,
                                                    std::string(name) + " at " + std::to_string(p.T) + " K, " +
                                                        std::to_string(p.P) + " bar",
                                                    1e-2, 1e-1, 2e-5);
        }
    }
}

}  // namespace
}  // namespace qelt::calc
