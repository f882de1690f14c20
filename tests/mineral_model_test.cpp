// The mineral model SOLIDS: phases, transitions and the pressure part.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/reports/mineral_model.hpp"
#include "console/reports/mineral_reader.hpp"
#include "console/tables.hpp"
#include "records/channels.hpp"

namespace qelt {
namespace {

constexpr int16_t kConsoleUnit = 5;
constexpr int16_t kResults = 6;
constexpr int16_t kMinerals = 13;

class MineralModel : public ::testing::Test {
protected:
    void SetUp() override {
        reset_tables();
        FileUnits.unit(kConsole) = kConsoleUnit;
        FileUnits.unit(kResultsFile) = kResults;
        FileUnits.unit(kMineralFile) = kMinerals;
        bind_output(kConsoleUnit, &screen_sink_);
        bind_output(kResults, &results_sink_);
        PTGrid.Tr = 298.15;
        PTGrid.Pr = 1;
    }
    void TearDown() override { unbind_all_channels(); }

    // A grid of one point: temperature index 1, pressure index 1.
    void one_point(double T, double P) {
        GridSelection.NTS = 1;
        GridSelection.NPS = 1;
        GridSelection.temperatures(1) = 1;
        GridSelection.pressures(1) = 1;
        PTGrid.T(1) = T;
        PTGrid.P(1, 1) = P;
    }
    double solids_at(double T, double P, int16_t m = 1) {
        one_point(T, P);
        SOLIDS(m);
        return FreeEnergies.G_min(m, 1, 1);
    }
    std::string screen() {
        screen_sink_.flush();
        return screen_;
    }
    std::string results() {
        results_sink_.flush();
        return results_;
    }
    void clear_output() {
        screen();
        results();
        screen_.clear();
        results_.clear();
    }

private:
    std::string screen_, results_;
    StringSink screen_sink_{screen_}, results_sink_{results_};
};

std::string blanks(int n) { return std::string(size_t(n), ' '); }
// A number typed right-justified in a field of w columns.
std::string field(const std::string& text, int w) { return blanks(w - int(text.size())) + text; }

// Gref -200000, Sref 10, phase-1 k1 20, Vref 20 cm3/mol; the second entry
// adds a transition at 350 K with Htr1 500 and dV1 1 cm3/mol to a phase 2
// with k1 25.
const std::string kWorkedLine2 =
    blanks(1) + field("-200000.", 15) + field("-210000.", 15) + field("10.", 15) + field("20.", 15) + "\n";
const std::string kWorkedFile =
    std::string("worked minerals\n********\nNOTRANS\n") + kWorkedLine2 + field("20.", 12) + "\n\n\n\n\n\n" +  //
    std::string("ONETRANS\n") + kWorkedLine2 + field("20.", 12) + "\n" +  //
    blanks(12) + field("350.", 12) + field("500.", 12) + field("1.", 12) + "\n" +
    blanks(12) + field("25.", 12) + "\n\n\n\n";

TEST_F(MineralModel, WorkedValuesFromTheFile) {
    MemorySource file("NMINERAL.DAT", kWorkedFile);
    bind_input(kMinerals, &file);
    skip_mineral_header();
    Name name;

    ASSERT_TRUE(read_mineral_name(name));
    README(name);
    ASSERT_EQ(MineralRecord.V1, 20 * 0.023900000378489494);
    // Gref - Sref (T - Tr) + GT(phase 1; T, Tr) + (P - Pr) V1, to the 5 decimals given.
    EXPECT_NEAR(solids_at(398.15, 1000, 1), -200825.63323, 5e-6);

    ASSERT_TRUE(read_mineral_name(name));
    README(name);
    EXPECT_NEAR(MineralRecord.s1, 59.772862, 5e-7);  // Clapeyron slope
    // Peq1 = 2879.0633 bar lies above P = 1000 bar: V2 from Pr to P.
    EXPECT_NEAR(solids_at(398.15, 1000, 2), -200886.39189, 5e-6);
    EXPECT_EQ(screen(), "");
}

// A record whose free energy is its pressure part alone: no reference values,
// no heat capacities, no transition enthalpies; V1, V2, V3 = 1, 2, 3
// cal/(mol bar), transitions at 400 K and 500 K.
void pressure_only_record(double s1, double s2) {
    MineralRecord = {};
    MineralRecord.V1 = 1;
    MineralRecord.V2 = 2;
    MineralRecord.V3 = 3;
    MineralRecord.Ttr1 = 400;
    MineralRecord.Ttr2 = 500;
    MineralRecord.s1 = s1;
    MineralRecord.s2 = s2;
}

TEST_F(MineralModel, PressurePartAlongTheStablePhases) {
    struct Case {
        const char* what;
        double T, P, s1, s2;
        double expected;  // hand-worked from Peq1 = (T - 400) s1 + 1 and Peq2 = (T - 500) s2 + 1
        const char* warning;
    } cases[] = {
        {"phase 1", 350, 1000, 10, 5, 999 * 1, nullptr},
        // Peq1 = 51: phase 2 from 1 to 51, phase 1 above.
        {"phase 2, P above the line", 450, 1000, 1, 5, 50 * 2 + 949 * 1, nullptr},
        // Peq1 = 501 above P.
        {"phase 2, P below the line", 450, 300, 10, 5, 299 * 2, nullptr},
        // Peq1 = 2001, Peq2 = 501.
        {"phase 3, P above both lines", 600, 3000, 10, 5, 500 * 3 + 1500 * 2 + 999 * 1, nullptr},
        {"phase 3, P between the lines", 600, 1000, 10, 5, 500 * 3 + 499 * 2, nullptr},
        {"phase 3, P below both lines", 600, 300, 10, 5, 299 * 3, nullptr},
        {"at Ttr2 exactly: phase 3 (Peq2 = Pr)", 500, 300, 10, 5, 299 * 2, nullptr},
        // Peq1 = 201 < Peq2 = 3001: crossed at Pc = 1601; phase 3 up to Pc, then
        // phase 1, also for P below Pc.
        {"crossed, P above Pc", 600, 2000, 1, 30, 1600 * 3 + 399 * 1,
         "     CLAPEYRON SLOPES HAVE CROSSED P=   2000.000 T=    600.000\n"},
        {"crossed, P below Pc", 600, 500, 1, 30, 1600 * 3 - 1101 * 1,
         "     CLAPEYRON SLOPES HAVE CROSSED P=    500.000 T=    600.000\n"},
    };
    for (const Case& c : cases) {
        pressure_only_record(c.s1, c.s2);
        clear_output();
        EXPECT_EQ(solids_at(c.T, c.P), c.expected) << c.what;
        // The warning goes to the console and to the results file.
        const std::string warning = c.warning ? c.warning : "";
        EXPECT_EQ(screen(), warning) << c.what;
        EXPECT_EQ(results(), warning) << c.what;
    }
}

TEST_F(MineralModel, TemperaturePartsOfThreePhases) {
    // Constant heat capacities 20, 25, 30 and transitions at 350 K (500 cal)
    // and 380 K (300 cal), no volumes. Each phase adds
    // k1 ((Tb - Ta) - T ln(Tb/Ta)) and each transition Htr (1 - T/Ttr):
    // -201404.25249194 at 398.15 K.
    MineralRecord = {};
    MineralRecord.Gref = -200000;
    MineralRecord.Sref = 10;
    MineralRecord.k(1, 1) = 20;
    MineralRecord.k(2, 1) = 25;
    MineralRecord.k(3, 1) = 30;
    MineralRecord.Ttr1 = 350;
    MineralRecord.Htr1 = 500;
    MineralRecord.Ttr2 = 380;
    MineralRecord.Htr2 = 300;
    MineralRecord.s1 = 100000;
    MineralRecord.s2 = 100000;
    EXPECT_NEAR(solids_at(398.15, 1), -201404.25249194, 1e-6);
}

// A mineral with all seven terms in each phase.
void general_record(double Ttr1, double Ttr2) {
    MineralRecord = {};
    MineralRecord.Gref = -1000;
    MineralRecord.Sref = 10;
    const double k[7] = {20, 0.01, -100000, -100, 0.000001, 10000000, 100};
    for (int phase = 1; phase <= 3; ++phase)
        for (int slot = 1; slot <= 7; ++slot) MineralRecord.k(phase, slot) = k[slot - 1] * phase;
    MineralRecord.V1 = 0.5;
    MineralRecord.V2 = 0.6;
    MineralRecord.V3 = 0.7;
    MineralRecord.Ttr1 = Ttr1;
    MineralRecord.Htr1 = 400;
    MineralRecord.s1 = 20;
    MineralRecord.Ttr2 = Ttr2;
    MineralRecord.Htr2 = 300;
    MineralRecord.s2 = 10;
}

TEST_F(MineralModel, ReferenceTemperatureIgnoresTransitions) {
    // Both transitions below Tr: at T exactly Tr only Gref + (P - Pr) V1 counts.
    general_record(250, 280);
    EXPECT_EQ(solids_at(298.15, 1000), -1000 + 999 * 0.5);
    // The 25 C grid temperature is not exactly Tr: the general path (here phase 3).
    EXPECT_NE(solids_at(25 + double(273.15f), 1000), -1000 + 999 * 0.5);
}

TEST_F(MineralModel, TransitionsThatPlayNoPart) {
    general_record(0, 0);
    const double phase1_350 = solids_at(350, 1000);
    const double phase1_450 = solids_at(450, 1000);
    struct Case {
        const char* what;
        double Ttr1, Ttr2, T, expected;
    } cases[] = {
        // At T = Ttr1 the phase-2 share, the transition term and the extra
        // pressure share are all zero: the value joins phase 1 exactly.
        {"T at Ttr1", 350, 0, 350, phase1_350},
        {"T at Ttr1, Ttr2 above", 350, 600, 350, phase1_350},
        {"T below Ttr1", 500, 0, 450, phase1_450},
        {"T below Ttr1, Ttr2 above", 500, 600, 450, phase1_450},
    };
    for (const Case& c : cases) {
        general_record(c.Ttr1, c.Ttr2);
        EXPECT_EQ(solids_at(c.T, 1000), c.expected) << c.what;
    }
    // With Ttr2 above T, phase 3 and the second transition play no part.
    general_record(350, 450);
    const double below_Ttr2 = solids_at(420, 1000);
    general_record(350, 0);
    EXPECT_EQ(solids_at(420, 1000), below_Ttr2);
}

TEST_F(MineralModel, WritesItsColumnAtTheSelectedPointsOnly) {
    pressure_only_record(1, 30);  // crossed lines at 600 K
    PTGrid.T(1) = 450;
    PTGrid.T(2) = 600;
    for (int ip = 1; ip <= 3; ++ip) {
        PTGrid.P(1, ip) = 500.0 * ip;
        PTGrid.P(2, ip) = 500.0 * ip;
    }
    // Pressures 3 then 1, temperatures 2 then 1; pressure index 2 not selected.
    GridSelection.NPS = 2;
    GridSelection.pressures(1) = 3;
    GridSelection.pressures(2) = 1;
    GridSelection.NTS = 2;
    GridSelection.temperatures(1) = 2;
    GridSelection.temperatures(2) = 1;
    FreeEnergies.G_min(3, 1, 2) = 111;
    FreeEnergies.G_min(2, 2, 3) = 222;

    SOLIDS(3);

    EXPECT_EQ(FreeEnergies.G_min(3, 2, 3), 1600 * 3 - 101 * 1);   // crossed, P = 1500
    EXPECT_EQ(FreeEnergies.G_min(3, 2, 1), 1600 * 3 - 1101 * 1);  // crossed, P = 500
    EXPECT_EQ(FreeEnergies.G_min(3, 1, 3), 50 * 2 + 1449 * 1);    // phase 2, Peq1 = 51
    EXPECT_EQ(FreeEnergies.G_min(3, 1, 1), 50 * 2 + 449 * 1);
    EXPECT_EQ(FreeEnergies.G_min(3, 1, 2), 111);
    EXPECT_EQ(FreeEnergies.G_min(2, 2, 3), 222);
    // One warning for each crossed grid point, in selection order, with the
    // point's own pressure and temperature.
    const std::string warnings =
        "     CLAPEYRON SLOPES HAVE CROSSED P=   1500.000 T=    600.000\n"
        "     CLAPEYRON SLOPES HAVE CROSSED P=    500.000 T=    600.000\n";
    EXPECT_EQ(screen(), warnings);
    EXPECT_EQ(results(), warnings);
}

}  // namespace
}  // namespace qelt
