// The reaction part: tables, activity rules and the returned log K.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "console/reports/reaction_properties.hpp"
#include "console/tables.hpp"
#include "records/channels.hpp"
#include "tests/test_support.hpp"

namespace qelt {
namespace {

struct ReacFixture : ::testing::Test {
    std::string text;
    StringSink sink{text};
    Vec<double, kMaxTemperatures> logk{};
    void SetUp() override {
        reset_tables();
        FileUnits.unit(kResultsFile) = 6;
        bind_output(6, &sink);
        ReactionSpecies.water_index = 40;
        PTGrid.Tr = 298.15;
        PTGrid.Pr = 1;
        // Two temperatures, two pressures.
        PTGrid.T(1) = 298.15;
        PTGrid.t_C(1) = 25;
        PTGrid.T(2) = 373.15;
        PTGrid.t_C(2) = 100;
        PTGrid.P(1, 1) = 1;
        PTGrid.P(2, 1) = 1.0142;
        PTGrid.P(1, 2) = 500;
        PTGrid.P(2, 2) = 500;
        GridSelection.NPS = 1;
        GridSelection.pressures(1) = 1;
        GridSelection.NTS = 1;
        GridSelection.temperatures(1) = 1;
        // A + B = C, aqueous only: Delta G0 = G_C - G_A - G_B.
        SpeciesNames.ion(1) = Name::of("A");
        SpeciesNames.ion(2) = Name::of("B");
        SpeciesNames.ion(3) = Name::of("C");
        ReactionSpecies.NAQ = 3;
        for (int i = 1; i <= 3; ++i) {
            ReactionSpecies.aq_index(i) = int16_t(i);
            ReactionSpecies.aq_coef(i) = i == 3 ? 1 : -1;
            ReactionSpecies.aq_activity(i) = 1;
        }
    }
    void TearDown() override { unbind_all_channels(); }
    std::string written() {
        sink.flush();
        return text;
    }
};

TEST_F(ReacFixture, UnitActivitiesAndTheWorkedLogK) {
    // 2.302585 x 1.98726 x 298.15 = 1364.285: Delta G0 = -1364.285 gives log K = 1.
    FreeEnergies.G_aq(3, 1, 1) = -1364.285;
    REAC(logk);
    EXPECT_NEAR(logk(1), 1.0, 1e-6);
    EXPECT_EQ(written(),
              "\n Reaction stochiometry:\n ---------------------\n                    (ACT.)\n"
              "  -1.000 : A         1.00\n  -1.000 : B         1.00\n   1.000 : C         1.00\n"
              "\n Deg.C    Bars     Delta G Reac   Log K    Delta G Reac   Log Q\n"
              " -----  ---------  ---ACT = 1--  --------  ------------  --------\n"
              "   25.     1.0000  -0.13643E+04     1.000  -0.13643E+04     1.000  \n");
}

TEST_F(ReacFixture, ZeroActivityCountsAsOneAndStaysOne) {
    ReactionSpecies.aq_activity(3) = 0;
    ReactionSpecies.aq_activity(1) = 0.1;
    FreeEnergies.G_aq(3, 1, 1) = -1364.285;
    REAC(logk);
    std::string first = written();
    EXPECT_NE(first.find("   1.000 : C         0.00\n"), std::string::npos);
    // log(K/Q) = log K - sum nu log a = 1 - (-1)(-1) = 0; Delta G is left with the
    // rounding of 1364.285 against R T ln 10.
    EXPECT_NE(first.find("   25.     1.0000  -0.13643E+04     1.000   0.26938E-03    -0.000  \n"), std::string::npos)
        << first;
    EXPECT_EQ(ReactionSpecies.aq_activity(3), 1.0);
    text.clear();
    REAC(logk);
    EXPECT_NE(written().find("   1.000 : C         1.00\n"), std::string::npos);
}

TEST_F(ReacFixture, WaterUsesItsOwnCoefficientActivityAndFreeEnergy) {
    ReactionSpecies.aq_index(2) = 40;
    ReactionSpecies.aq_coef(2) = 99;       // not used: the water coefficient stands for it
    ReactionSpecies.aq_activity(2) = 0.5;  // not used either
    ReactionSpecies.water_coef = -2;
    ReactionSpecies.water_activity = 1;
    FreeEnergies.G_w(1, 1) = -56687;
    FreeEnergies.G_aq(40, 1, 1) = 1e9;
    FreeEnergies.G_aq(1, 1, 1) = -100;
    REAC(logk);
    std::string t = written();
    EXPECT_NE(t.find("  -2.000 : H2O       1.00\n"), std::string::npos);
    const double dG0 = -2 * -56687.0 + 100;
    EXPECT_NEAR(logk(1), -dG0 / (double(2.302585f) * double(1.98726f) * 298.15), 1e-9);
}

TEST_F(ReacFixture, LogKOfTheLastPressureIsReturned) {
    GridSelection.NPS = 2;
    GridSelection.pressures(1) = 2;
    GridSelection.pressures(2) = 1;
    GridSelection.NTS = 2;
    GridSelection.temperatures(1) = 2;
    GridSelection.temperatures(2) = 1;
    FreeEnergies.G_aq(3, 1, 1) = -1000;
    FreeEnergies.G_aq(3, 2, 1) = -2000;
    FreeEnergies.G_aq(3, 1, 2) = -3000;
    FreeEnergies.G_aq(3, 2, 2) = -4000;
    logk(3) = 42;
    REAC(logk);
    EXPECT_NEAR(logk(1), 2000 / (double(2.302585f) * double(1.98726f) * 373.15), 1e-9);
    EXPECT_NEAR(logk(2), 1000 / (double(2.302585f) * double(1.98726f) * 298.15), 1e-9);
    EXPECT_EQ(logk(3), 42);  // past the selected temperatures: untouched
    std::string t = written();
    // Pressure 2 first, temperatures in selection order.
    size_t p500 = t.find("  100.   500.0000");
    size_t p1 = t.find("  100.     1.0142");
    EXPECT_NE(p500, std::string::npos);
    EXPECT_LT(p500, p1);
    EXPECT_LT(t.find("  100.     1.0142"), t.find("   25.     1.0000"));
}

TEST_F(ReacFixture, MineralTableComesFirstWithOneColumnPerMineral) {
    ReactionSpecies.NAQ = 0;
    ReactionSpecies.NMIN = 2;
    SpeciesNames.mineral(1) = Name::of("quartz");
    SpeciesNames.mineral(2) = Name::of("calcite");
    ReactionSpecies.min_coef(1) = -1;
    ReactionSpecies.min_coef(2) = 1;
    ReactionSpecies.min_activity(1) = 1;
    ReactionSpecies.min_activity(2) = 1;
    FreeEnergies.G_min(1, 1, 1) = -204646.4;
    FreeEnergies.G_min(2, 1, 1) = -269880.6;
    REAC(logk);
    std::string t = written();
    EXPECT_EQ(t.substr(0, t.find(" Reaction stochiometry:")),
              "\n\n\n\n"
              " Apparent free energies of minerals at given P and T:\n"
              " --------------------------------------------------\n"
              " Deg.C    Bars     quartz        calcite       \n"
              "   25.    1.0000     -204646.      -269881.  \n"
              "\n");
}

TEST_F(ReacFixture, EmptySelections) {
    ReactionSpecies.NMIN = 1;
    ReactionSpecies.min_activity(1) = 1;
    SpeciesNames.mineral(1) = Name::of("quartz");
    GridSelection.NTS = 0;
    REAC(logk);
    std::string t = written();
    // Every selected pressure still has its mineral head and reaction head.
    EXPECT_NE(t.find(" Deg.C    Bars     quartz        \n"), std::string::npos) << t;
    EXPECT_NE(t.find(" -----  ---------  ---ACT = 1--"), std::string::npos);
    text.clear();
    GridSelection.NPS = 0;
    GridSelection.NTS = 1;
    logk(1) = 7;
    REAC(logk);
    t = written();
    EXPECT_EQ(t.find("Apparent"), std::string::npos);
    EXPECT_EQ(t.find("Deg.C"), std::string::npos);
    EXPECT_EQ(t.substr(0, 3), "\n\n\n");  // the first blank lines of the mineral table, then the stoichiometry
    EXPECT_EQ(logk(1), 7);
}

// log(K/Q) = log K - sum nu log a over every species, gases with their mole
// fraction and minerals with their activity. Each case: Delta G0 = -1364.285
// (log K = 1), CO2(g) with coefficient nu_g at mole fraction x, calcite with
// coefficient nu_m at activity a; the expected column is worked by hand.
TEST_F(ReacFixture, GasFractionAndMineralActivityEnterLogQ) {
    struct Case {
        double nu_g, x, nu_m, a;
        const char* log_kq;  // F8.3
    };
    const Case cases[] = {
        // 1 - [1 log 0.1 + (-1) log 0.5] = 1 + 1 - 0.30103
        {1, 0.1, -1, 0.5, "   1.699"},
        // 1 - [2 log 0.1 + (-3) log 0.5] = 1 + 2 - 0.90309
        {2, 0.1, -3, 0.5, "   2.097"},
        // 1 - [(-1) log 0.1 + 2 log 0.5] = 1 - 1 + 0.60206
        {-1, 0.1, 2, 0.5, "   0.602"},
        // unit fraction and activity leave log K
        {1, 1, -1, 1, "   1.000"},
    };
    for (const Case& c : cases) {
        ReactionSpecies.NAQ = 0;
        ReactionSpecies.NGAS = 1;
        ReactionSpecies.NMIN = 1;
        SpeciesNames.gas(1) = Name::of("CO2(g)");
        SpeciesNames.mineral(1) = Name::of("calcite");
        ReactionSpecies.gas_index(1) = 1;
        ReactionSpecies.gas_coef(1) = c.nu_g;
        ReactionSpecies.gas_fraction(1) = c.x;
        ReactionSpecies.min_coef(1) = c.nu_m;
        ReactionSpecies.min_activity(1) = c.a;
        // Delta G0 = nu_g G_gas + nu_m G_min = -1364.285
        FreeEnergies.G_gas(1, 1) = -1364.285 / c.nu_g;
        FreeEnergies.G_min(1, 1, 1) = 0;
        text.clear();
        REAC(logk);
        std::string t = written();
        EXPECT_NEAR(logk(1), 1.0, 1e-6);
        const std::string row_start = "   25.     1.0000  -0.13643E+04     1.000  ";
        size_t row = t.find(row_start);
        ASSERT_NE(row, std::string::npos) << t;
        // Delta G (E12.5) then log(K/Q) (F8.3).
        EXPECT_EQ(t.substr(row + row_start.size() + 14, 8), c.log_kq) << t;
    }
}

// The recorded session with CO2(g) at x = 0.1 and calcite at activity 0.5
// (calcite + 2 H+ = Ca+2 + H2O + CO2(g), the ions at unit activity): every row's
// log(K/Q) is its log K - [log 0.1 - log 0.5] = log K + 0.69897, to the
// rounding of the two F8.3 fields.
TEST(ReacSession, GasFractionAndMineralActivityRows) {
    std::ifstream in(qelt::testing::source_dir() + "/tests/sessions/gas_fraction_mineral_activity/QELTOUT.DAT");
    ASSERT_TRUE(in) << "the session gas_fraction_mineral_activity is missing";
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        // " Deg.C Bars dG0 logK dG logKQ" rows: 1X,F5.0,2X,F9.4,2X,2(E12.5,2X,F8.3,2X)
        if (line.size() != 67 || line.substr(27, 2) != "E+") continue;
        const double log_k = std::stod(line.substr(33, 8));
        const double log_kq = std::stod(line.substr(57, 8));
        EXPECT_NEAR(log_kq, log_k - (std::log10(0.1) - std::log10(0.5)), 0.0011) << line;
        ++rows;
    }
    EXPECT_EQ(rows, 6);
}

TEST_F(ReacFixture, ActivityWithoutALogarithmIsNotedNotComputed) {
    ReactionSpecies.aq_activity(2) = -0.5;
    REAC(logk);
    std::string t = written();
    EXPECT_NE(t.find("   25.     1.0000   0.00000E+00    -0.000  an activity is not positive\n"), std::string::npos)
        << t;
    EXPECT_EQ(t.find("nan"), std::string::npos);
}

}  // namespace
}  // namespace qelt
