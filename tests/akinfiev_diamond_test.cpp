// Dissolved gases by Akinfiev and Diamond (2003): their Henry constants
// along the saturation curve against the IAPWS correlation of the measured
// ones, S, H, Cp and V as the derivatives of G up to near the critical
// point, and the set chosen per run.
#include "physics/akinfiev_diamond.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "calculation/calculation_request.hpp"
#include "databases/database_generation.hpp"
#include "formats/catalogue_files.hpp"
#include "calculation/water_grid.hpp"
#include "calculation/water_models.hpp"
#include "tests/calc_support.hpp"
#include "water/water_properties.hpp"

namespace qelt::calc {
namespace {

// The Henry constant kH = lim f/x (MPa) of the IAPWS Guideline G7-04
// (Fernandez-Prini, Alvarez and Harvey 2003, J. Phys. Chem. Ref. Data 32,
// 903-916, Table 2): ln(kH/p1) = A/Tr + B tau^0.355/Tr + C Tr^-0.41 exp(tau),
// Tr = T/647.096 K, tau = 1 - Tr, p1 the vapour pressure of water (MPa).
double iapws_ln_kH(double A, double B, double C, double T, double psat_MPa) {
    const double Tr = T / 647.096, tau = 1 - Tr;
    return std::log(psat_MPa) + A / Tr + B * std::pow(tau, 0.355) / Tr + C * std::pow(Tr, -0.41) * std::exp(tau);
}

// log K of gas = aq (molal, fugacity in bar) as ln kH: kH = N_w / K bar.
double ln_kH_of(double logK) { return std::log(1000 / 18.015268) - logK * std::log(10.0) + std::log(0.1); }

CalcRequest request(const std::vector<std::string>& equations, formats::Nonelectrolytes n) {
    CalcRequest r;
    for (const std::string& e : equations) r.equations.push_back({e, ""});
    r.catalogue = testing::source_path("data/catalogue");
    r.sets.nonelectrolytes = n;
    return r;
}

// The paper fits the measured Henry constants of CO2 and CH4 from 0 to
// 370 C at psat; the IAPWS correlation is of the same measurements. With the
// catalogue's gases, the model keeps to it within 0.15 in ln kH (15 %) over
// the whole range (CO2 is furthest from it at 225-275 C, CH4 at 370 C),
// and at 370 C, 3 K from the critical point, it keeps CO2 within a third of
// the 0.3 by which revised HKF misses it.
TEST(AkinfievDiamond, HenryConstantsAlongSaturation) {
    struct Coefficients {
        double A, B, C;
    };
    const Coefficients iapws[2] = {{-8.55445, 4.01195, 9.52345}, {-10.44708, 4.66491, 12.12986}};
    std::map<std::pair<int, double>, double> off[2];  // by model: (gas, T) -> ln kH - IAPWS
    for (int m = 0; m < 2; ++m) {
        CalcRequest r = request({"CO2(g) = CO2(aq)", "CH4(g) = CH4(aq)"},
                                m == 0 ? formats::Nonelectrolytes::Ad : formats::Nonelectrolytes::Hkf);
        r.temperatures = parse_temperatures("0.01,25:350:25,360,370");
        r.pressures = parse_pressures("psat");
        const PreparedCalculation c = prepare_calculation(r, read_file_text);
        ASSERT_EQ(c.header.species[1].model, m == 0 ? "AD" : "HKF");
        compute_rows(c, [&](const ResultRow& row) {
            const Coefficients& k = iapws[row.subject];
            // The vapour pressure of water (the rows' psat is 1 bar below 100 C).
            const double T = row.T_C + 273.15;
            const double psat_bar = water::saturated_liquid(T).P;
            off[m][{row.subject, row.T_C}] = ln_kH_of(row.logK) - iapws_ln_kH(k.A, k.B, k.C, T, psat_bar / 10);
        });
    }
    ASSERT_EQ(off[0].size(), 2u * 17);
    for (const auto& [at, d] : off[0])
        EXPECT_NEAR(d, 0, 0.15) << (at.first == 0 ? "CO2" : "CH4") << " at " << at.second << " C";
    EXPECT_NEAR((off[0][{0, 25.0}]), 0, 0.01);  // CO2 at 25 C: log K -1.47
    EXPECT_LT(std::abs((off[0][{0, 370.0}])), std::abs((off[1][{0, 370.0}])) / 2);
}

// S = -dG/dT, V = dG/dP and Cp = dH/dT of the model's G, by central
// differences over the water model's own states, in liquid water, at 1 kbar
// and near the critical point, where the compressibility is large.
TEST(AkinfievDiamond, PropertiesAreTheDerivativesOfG) {
    CalcRequest r = request({}, formats::Nonelectrolytes::Ad);
    r.species = {"CO2(aq)", "CH4(aq)", "B(OH)3(aq)"};
    r.temperatures = parse_temperatures("25");
    r.pressures = parse_pressures("1");
    const PreparedCalculation c = prepare_calculation(r, read_file_text);
    const water::WaterModel& model = equations_water();
    struct Point {
        double T, P;  // K, bar
    };
    for (const Point& p : {Point{298.15, 1}, Point{573.15, 1000}, Point{653.15, 300}, Point{723.15, 500}}) {
        auto at = [&](const CalcSpecies& s, double T, double P) {
            const PointWater w = water_state(model, T, P);
            return species_at(s.model, T, P, &w, c.born);
        };
        for (const CalcSpecies& s : c.species) {
            ASSERT_TRUE(std::holds_alternative<AdSpecies>(s.model.model)) << s.resolved.shown;
            const double hT = 1e-2, hP = 0.5;
            const SpeciesPoint x = at(s, p.T, p.P);
            const SpeciesPoint tp = at(s, p.T + hT, p.P), tm = at(s, p.T - hT, p.P);
            const SpeciesPoint pp = at(s, p.T, p.P + hP), pm = at(s, p.T, p.P - hP);
            ASSERT_TRUE(x.computed);
            const std::string where = s.resolved.shown + " at " + std::to_string(p.T) + " K, " + std::to_string(p.P);
            const double scale = std::abs(x.state.Cp) + 1;
            EXPECT_NEAR(x.state.S, -(tp.state.G - tm.state.G) / (2 * hT), 2e-3) << where;
            EXPECT_NEAR(x.state.V, (pp.state.G - pm.state.G) / (2 * hP) * 41.84, 1e-3 * std::abs(x.state.V) + 1e-3)
                << where;
            EXPECT_NEAR(x.state.Cp, (tp.state.H - tm.state.H) / (2 * hT), 2e-3 * scale) << where;
        }
    }
}

// Under --aqueous-nonelectrolytes ad the AD rows serve CO2(aq) and the
// others; HKF serves them otherwise, and every other species either way.
TEST(AkinfievDiamond, ChosenPerRun) {
    using testing::run_calc;
    const testing::CalcRun ad =
        run_calc({"CO2(aq) + H2O = HCO3- + H+", "-T", "100", "--aqueous-nonelectrolytes", "ad"});
    const testing::CalcRun hkf = run_calc({"CO2(aq) + H2O = HCO3- + H+", "-T", "100"});
    ASSERT_EQ(ad.status, 0) << ad.err;
    ASSERT_EQ(hkf.status, 0) << hkf.err;
    EXPECT_NE(ad.out.find("CO2 (aq) CO2, AD; AD03.1"), std::string::npos) << ad.out;
    EXPECT_NE(ad.out.find("HCO3- (aq) HCO3-, HKF"), std::string::npos) << ad.out;
    EXPECT_NE(ad.out.find("aqueous non-electrolytes: Akinfiev and Diamond (2003)"), std::string::npos);
    EXPECT_NE(hkf.out.find("CO2 (aq) CO2, HKF"), std::string::npos) << hkf.out;
    // On a water file, the expansivity and compressibility are the
    // equations' at the record's point, as its density is.
    const testing::CalcRun file = run_calc({"CO2(g) = CO2(aq)", "-T", "25,100", "-P", "psat", "--aqueous-nonelectrolytes", "ad",
                                            "--water", testing::source_path("data/NWATER.DAT"), "--format", "csv"});
    ASSERT_EQ(file.status, 0) << file.err;
    const auto rows = testing::csv_records(file.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("status"), "ok");
    EXPECT_NEAR(rows[0].number("logK"), -1.4738, 1e-4);
}

}  // namespace
}  // namespace qelt::calc

namespace qelt::dbgen {
namespace {

// A Berman mineral and an AD species in one database: calcite (Berman) and
// CO2(aq) (AD) with the log K qelt-calc gives them under the same sets, at
// every point, and the header naming both sets.
TEST(ModelSets, BermanMineralAndAdSpeciesInOneDatabase) {
    const formats::ModelSets sets{formats::MineralData::Berman, formats::Nonelectrolytes::Ad};
    const formats::Catalogue catalogue =
        formats::read_catalogue_folder(calc::testing::source_path("data/catalogue"), &sets);
    DbgenRequest r;
    r.basis = "H2O,H+,e-,Ca+2,HCO3-";
    r.T_from = 0;
    r.T_to = 300;
    r.T_step = 50;
    r.sets = sets;
    const DbgenResult result = generate_database(r, catalogue, calc::read_file_text);
    EXPECT_NE(result.database_text.find("minerals: Berman (1988)"), std::string::npos);
    EXPECT_NE(result.database_text.find("aqueous non-electrolytes: Akinfiev and Diamond (2003)"), std::string::npos);
    const formats::FittedReaction *calcite = nullptr, *co2 = nullptr;
    for (const formats::FittedReaction& p : result.database.phases)
        if (p.name == "calcite") calcite = &p;
    for (const formats::FittedReaction& s : result.database.species)
        if (s.catalogue_key == "CO2(aq)") co2 = &s;
    ASSERT_TRUE(calcite && co2);
    EXPECT_EQ(calcite->references, "Ber88");
    EXPECT_EQ(co2->references, "AD03.1");
    const auto rows = calc::testing::calc_rows({"--mineral-data", "berman", "--aqueous-nonelectrolytes", "ad", "-T",
                                                "0:300:50", "calcite + H+ = Ca+2 + HCO3-",
                                                "HCO3- + H+ = CO2(aq) + H2O"});
    ASSERT_EQ(rows.size(), 14u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(calcite->points[i].log_k, rows[i].number("logK")) << i;
        EXPECT_EQ(co2->points[i].log_k, rows[7 + i].number("logK")) << i;
    }
}

}  // namespace
}  // namespace qelt::dbgen
