// The activity-model parameters of the water: Debye-Hueckel A and B against
// the theory's own expressions in physical constants and against Helgeson and
// Kirkham (1974); B-dot of Helgeson (1969) and its rule off its table.
#include "water/activity_parameters.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "water/iapws95_water_model.hpp"
#include "water/saturation.hpp"

namespace qelt::water {
namespace {

// A and B from the CODATA 2018 constants: with kappa**2 = 2 e**2 N_A rho_w I /
// (eps0 eps k T) (rho_w in kg/m3, I in mol/kg), B = kappa / sqrt(I) and
// A = (1 / ln 10) (e**2 / (8 pi eps0 eps k T)) B.
DebyeHuckel from_constants(double rho, double eps, double T) {
    const double e = 1.602176634e-19, NA = 6.02214076e23, k = 1.380649e-23, eps0 = 8.8541878128e-12;
    const double rho_w = rho * 1000;
    const double B = std::sqrt(2 * e * e * NA * rho_w / (eps0 * eps * k * T));  // 1/m
    const double A = e * e / (8 * std::numbers::pi * eps0 * eps * k * T) * B / std::log(10.0);
    return {A, B * 1e-10};
}

TEST(DebyeHuckel, TheFormulaAtPublishedDensitiesAndDielectricConstants) {
    // (rho, eps) of water: 25 degC, 1 bar (IAPWS-95; Fernandez et al. 1997
    // give eps = 78.408); 100 degC and 300 degC at psat (IAPWS-95 saturated
    // liquid; Fernandez et al. 1997, eps = 55.57 and 19.68); 500 degC, 1 kbar.
    const struct {
        double rho, eps, T;
    } points[] = {{0.997047, 78.408, 298.15}, {0.958349, 55.57, 373.15}, {0.712143, 19.68, 573.15},
                  {0.45, 9.1, 773.15}};
    for (const auto& p : points) {
        SCOPED_TRACE(p.T);
        const DebyeHuckel dh = debye_huckel(p.rho, p.eps, p.T);
        const DebyeHuckel ref = from_constants(p.rho, p.eps, p.T);
        EXPECT_NEAR(dh.A, ref.A, 1e-4);
        EXPECT_NEAR(dh.B, ref.B, 1e-4);
    }
    // The osmotic slope A_phi = A ln 10 / 3 is 0.3915 at 25 degC (Pitzer 1991,
    // with eps = 78.38 of Bradley and Pitzer 1979).
    EXPECT_NEAR(debye_huckel(0.997047, 78.38, 298.15).A * std::log(10.0) / 3, 0.3915, 1e-4);
}

TEST(DebyeHuckel, TheWaterModelAgainstHelgesonAndKirkham1974) {
    // A and B at 0.01, 25, 60 degC (1.013 bar) and 100-300 degC (psat),
    // as the LLNL data0 files tabulate them from Helgeson and Kirkham (1974).
    const double t_C[] = {0.01, 25, 60, 100, 150, 200, 250, 300};
    const double A[] = {0.4939, 0.5114, 0.5465, 0.5995, 0.6855, 0.7994, 0.9593, 1.2180};
    const double B[] = {0.3253, 0.3288, 0.3346, 0.3421, 0.3525, 0.3639, 0.3766, 0.3925};
    const Iapws95Water model;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(t_C[i]);
        const double T = t_C[i] + kCelsiusToKelvin;
        const WaterState w = t_C[i] < 100 ? model.at(T, 1.01325) : model.saturated_liquid(T);
        const DebyeHuckel dh = debye_huckel(w.rho, w.solvent.eps, T);
        // The dielectric constants differ (Johnson and Norton 1991 against
        // Helgeson and Kirkham's): 0.509 against 0.5114 at 25 degC.
        EXPECT_NEAR(dh.A, A[i], 0.003);
        EXPECT_NEAR(dh.B, B[i], 0.003);
    }
}

// The slopes at 25 C and 1 bar, and at 300 C on the saturation curve,
// against those the LLNL data0 files with enthalpy and volume grids list
// (EQ3/6's data0.shv.V8.R6, SUPCRT92's water): A_H 0.6843 and 23.4199, A_V
// 3.2256 and 147.5716, B_H 12.3531 and 122.9437, B_V -12.5551 and -663.9125.
// The water models differ most near the critical point.
TEST(DebyeHuckel, SlopesAsTheLlnlFilesDefineThem) {
    const Iapws95Water model;
    const DebyeHuckelSlopes s25 = debye_huckel_slopes(model, 298.15, 1.01325);
    EXPECT_NEAR(s25.A_H, 0.6843, 0.006);
    EXPECT_NEAR(s25.A_V, 3.2256, 0.03);
    EXPECT_NEAR(s25.B_H, 12.3531, 0.12);
    EXPECT_NEAR(s25.B_V, -12.5551, 0.13);
    const WaterState sat = model.saturated_liquid(573.15);
    const DebyeHuckelSlopes s300 = debye_huckel_slopes(model, 573.15, sat.P);
    EXPECT_NEAR(s300.A_H / 23.4199, 1, 0.05);
    EXPECT_NEAR(s300.A_V / 147.5716, 1, 0.05);
    EXPECT_NEAR(s300.B_H / 122.9437, 1, 0.05);
    EXPECT_NEAR(s300.B_V / -663.9125, 1, 0.05);
}

TEST(Bdot, HelgesonTableAndTheRuleOffIt) {
    const struct {
        double t_C, bdot;
    } rows[] = {{-5, 0.0394}, {0.01, 0.0394}, {25, 0.0410}, {42.5, 0.0424}, {100, 0.0460}, {175, 0.0470},
                {250, 0.0340}, {275, 0.0170}, {300, 0}, {600, 0}};
    for (const auto& r : rows) EXPECT_NEAR(bdot_helgeson(r.t_C), r.bdot, 1e-12) << r.t_C;
    EXPECT_TRUE(std::isnan(bdot_helgeson(std::nan(""))));
}

}  // namespace
}  // namespace qelt::water
