// The equation of state of qelt-water against the verification tables of
// IAPWS R6-95(2018), the revised release on the IAPWS Formulation 1995
// (Wagner and Pruss 2002, J. Phys. Chem. Ref. Data 31, 387).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "water/iapws95.hpp"

namespace qelt::water {
namespace {

// The tables print nine significant digits: half a unit in the ninth digit
// is at most 5e-9 of the value.
constexpr double kTableDigits = 5e-9;

void expect_relative(double value, double table, double tolerance, const char* what) {
    EXPECT_NEAR(value / table, 1.0, tolerance) << what << ": " << value << " against " << table;
}

struct SinglePhaseRow {
    double T;    // K
    double rho;  // kg/m3
    double p;    // MPa
    double cv;   // kJ/(kg K)
    double w;    // m/s
    double s;    // kJ/(kg K)
};

// IAPWS R6-95(2018), table 7: thermodynamic property values in the
// single-phase region for selected values of T and rho.
const SinglePhaseRow kSinglePhase[] = {
    {300, 0.9965560e3, 0.992418352e-1, 0.413018112e1, 0.150151914e4, 0.393062643},
    {300, 0.1005308e4, 0.200022515e2, 0.406798347e1, 0.153492501e4, 0.387405401},
    {300, 0.1188202e4, 0.700004704e3, 0.346135580e1, 0.244357992e4, 0.132609616},
    {500, 0.4350000, 0.999679423e-1, 0.150817541e1, 0.548314253e3, 0.794488271e1},
    {500, 0.4532000e1, 0.999938125, 0.166991025e1, 0.535739001e3, 0.682502725e1},
    {500, 0.8380250e3, 0.100003858e2, 0.322106219e1, 0.127128441e4, 0.256690919e1},
    {500, 0.1084564e4, 0.700000405e3, 0.307437693e1, 0.241200877e4, 0.203237509e1},
    {647, 0.3580000e3, 0.220384756e2, 0.618315728e1, 0.252145078e3, 0.432092307e1},
    {900, 0.2410000, 0.100062559, 0.175890657e1, 0.724027147e3, 0.916653194e1},
    {900, 0.5261500e2, 0.200000690e2, 0.193510526e1, 0.698445674e3, 0.659070225e1},
    {900, 0.8707690e3, 0.700000006e3, 0.266422350e1, 0.201933608e4, 0.417223802e1},
};

TEST(Iapws95, SinglePhaseTable) {
    for (const SinglePhaseRow& row : kSinglePhase) {
        SCOPED_TRACE(::testing::Message() << "T = " << row.T << " K, rho = " << row.rho << " kg/m3");
        FluidState st = fluid_state(row.T, row.rho);
        expect_relative(st.p * 1e-6, row.p, kTableDigits, "p");
        expect_relative(st.cv * 1e-3, row.cv, kTableDigits, "cv");
        expect_relative(st.w, row.w, kTableDigits, "w");
        expect_relative(st.s * 1e-3, row.s, kTableDigits, "s");
    }
}

// The density solve at T and p gives back the density of the row: liquid,
// vapour and supercritical roots, and the dense liquid 0.1 K below the
// critical temperature. The pressure of each row is our own, so the check
// is free of the table's rounding; 1e-11 leaves room for the rounding noise
// of the pressure next to the critical point, where the density is 550
// times as sensitive to the pressure as for an ideal gas.
TEST(Iapws95, DensityAtTemperatureAndPressure) {
    for (const SinglePhaseRow& row : kSinglePhase) {
        SCOPED_TRACE(::testing::Message() << "T = " << row.T << " K, rho = " << row.rho << " kg/m3");
        std::optional<double> rho = density(row.T, fluid_state(row.T, row.rho).p);
        ASSERT_TRUE(rho.has_value());
        expect_relative(*rho, row.rho, 1e-11, "rho");
    }
}

struct SaturationRow {
    double T;                 // K
    double p;                 // MPa
    double rho_l, rho_v;      // kg/m3
    double h_l, h_v;          // kJ/kg
    double s_l, s_v;          // kJ/(kg K)
};

// IAPWS R6-95(2018), table 8: thermodynamic property values in the
// two-phase region for selected temperatures.
const SaturationRow kSaturation[] = {
    {275, 0.698451167e-3, 0.999887406e3, 0.550664919e-2, 0.775972202e1, 0.250428995e4, 0.283094670e-1,
     0.910660121e1},
    {450, 0.932203564, 0.890341250e3, 0.481200360e1, 0.749161585e3, 0.277441078e4, 0.210865845e1, 0.660921221e1},
    {625, 0.169082693e2, 0.567090385e3, 0.118290280e3, 0.168626976e4, 0.255071625e4, 0.380194683e1, 0.518506121e1},
};

TEST(Iapws95, SaturationTable) {
    for (const SaturationRow& row : kSaturation) {
        SCOPED_TRACE(::testing::Message() << "T = " << row.T << " K");
        std::optional<Saturation> sat = saturation(row.T);
        ASSERT_TRUE(sat.has_value());
        expect_relative(sat->p * 1e-6, row.p, kTableDigits, "p");
        expect_relative(sat->rho_liquid, row.rho_l, kTableDigits, "rho'");
        expect_relative(sat->rho_vapour, row.rho_v, kTableDigits, "rho''");
        FluidState liquid = fluid_state(row.T, sat->rho_liquid);
        FluidState vapour = fluid_state(row.T, sat->rho_vapour);
        expect_relative(liquid.h * 1e-3, row.h_l, kTableDigits, "h'");
        expect_relative(vapour.h * 1e-3, row.h_v, kTableDigits, "h''");
        expect_relative(liquid.s * 1e-3, row.s_l, kTableDigits, "s'");
        expect_relative(vapour.s * 1e-3, row.s_v, kTableDigits, "s''");
    }
}

TEST(Iapws95, SaturationBelowTheCriticalPointOnly) {
    // 0.006 K below the critical point the equilibrium is still found, the
    // two densities on either side of the critical density.
    std::optional<Saturation> near = saturation(647.09);
    ASSERT_TRUE(near.has_value());
    EXPECT_GT(near->rho_liquid, kCriticalDensity);
    EXPECT_LT(near->rho_vapour, kCriticalDensity);
    EXPECT_FALSE(saturation(kCriticalTemperature).has_value());
    EXPECT_FALSE(saturation(700).has_value());
}

TEST(Iapws95, StablePhaseOnEitherSideOfTheSaturationPressure) {
    // At 450 K (table 8: p = 0.932 MPa) 1 MPa is liquid and 0.9 MPa vapour.
    std::optional<double> liquid = density(450, 1e6);
    std::optional<double> vapour = density(450, 0.9e6);
    ASSERT_TRUE(liquid && vapour);
    EXPECT_NEAR(*liquid, 890.4, 0.5);
    EXPECT_NEAR(*vapour, 4.6, 0.1);
    // At the saturation pressure itself, the liquid; at 275 K the pressure
    // of the liquid side carries the most rounding noise (1 + delta phir_d
    // is 5e-6 there).
    std::optional<Saturation> sat = saturation(275);
    ASSERT_TRUE(sat.has_value());
    std::optional<double> at = density(275, sat->p);
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(*at / sat->rho_liquid, 1, 1e-9);
    // The superheated liquid at 0.9 MPa is still there, followed from the
    // saturated liquid.
    std::optional<double> metastable = density_near(450, 0.9e6, 890.3);
    ASSERT_TRUE(metastable.has_value());
    EXPECT_LT(*metastable, 890.341250);
    EXPECT_GT(*metastable, 890.2);
}

}  // namespace
}  // namespace qelt::water
