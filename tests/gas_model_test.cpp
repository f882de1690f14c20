// The gas model GASES: free energies at one bar and the gas table.
#include <gtest/gtest.h>

#include <string>

#include "console/reports/gas_model.hpp"
#include "console/reports/heat_capacity_integral.hpp"
#include "console/tables.hpp"
#include "records/channels.hpp"

namespace qelt {
namespace {

constexpr int16_t kResults = 6;
const std::string kTitle =
    "\n\n\n     Free energies for gases are calculated at  one bar (standard state).\n"
    "     Apparent free energies of gases at given T:\n"
    "     ------------------------------------------\n";

std::string blanks(int n) { return std::string(size_t(n), ' '); }

class GasModel : public ::testing::Test {
protected:
    void SetUp() override {
        reset_tables();
        FileUnits.unit(kResultsFile) = kResults;
        bind_output(kResults, &sink_);
        PTGrid.Tr = 298.15;
        PTGrid.Pr = 1;
    }
    void TearDown() override { unbind_all_channels(); }

    void set_gas(int g, const char* name, double Gref, double Sref, double A, double B, double C) {
        SpeciesNames.gas(g) = Name::of(name);
        GasData.Gref(g) = Gref;
        GasData.Sref(g) = Sref;
        GasData.A(g) = A;
        GasData.B(g) = B;
        GasData.C(g) = C;
        GasData.Href(g) = 12345;  // not used by the model
    }
    void select_temperature(int j, int it, double t_C, double T) {
        GridSelection.temperatures(j) = int16_t(it);
        PTGrid.t_C(it) = t_C;
        PTGrid.T(it) = T;
    }
    std::string results() {
        sink_.flush();
        return text_;
    }

private:
    std::string text_;
    StringSink sink_{text_};
};

TEST_F(GasModel, ValuesAndTable) {
    // CO2 and O2 with Maier-Kelley coefficients as NGAS.DAT stores them (b times
    // 10**3, c times 10**-5); O2 listed twice.
    set_gas(2, "CO2,G", -94254, 51.085, 10.57, 2.10, -2.06);
    set_gas(5, "O2,G", 0, 49.003, 7.16, 1.00, -0.40);
    ReactionSpecies.NGAS = 3;
    ReactionSpecies.gas_index(1) = 5;
    ReactionSpecies.gas_index(2) = 2;
    ReactionSpecies.gas_index(3) = 5;
    // Selection order 3, 2, 1: 125 C, exactly Tr, and 25 C converted with the
    // single-precision 273.15 (not exactly Tr).
    GridSelection.NTS = 3;
    select_temperature(1, 3, 125, 398.15);
    select_temperature(2, 2, 25, 298.15);
    select_temperature(3, 1, 25, 25 + double(273.15f));
    FreeEnergies.G_gas(1, 3) = 777;  // a gas outside the reaction keeps its value

    GASES();

    // At T exactly Tr: Gref, whatever the coefficients.
    EXPECT_EQ(FreeEnergies.G_gas(2, 2), -94254);
    EXPECT_EQ(FreeEnergies.G_gas(5, 2), 0);
    // At 25 C the general path: about Sref * 0.0000061 from Gref.
    EXPECT_NE(FreeEnergies.G_gas(2, 1), -94254);
    EXPECT_NEAR(FreeEnergies.G_gas(2, 1), -94254 + 51.085 * 6.1e-6, 1e-5);
    // At 398.15 K: Gref + (Tr - T) Sref + GT with k3 = C * 100000 and
    // k2 = B * 0.0010000000474974513, added in that order.
    for (int g : {2, 5}) {
        double share;
        GT(0, 0, 0, 0, GasData.C(g) * 100000, GasData.B(g) * 0.0010000000474974513, GasData.A(g), 398.15, 298.15,
           398.15, share);
        EXPECT_EQ(FreeEnergies.G_gas(g, 3), (298.15 - 398.15) * GasData.Sref(g) + GasData.Gref(g) + share) << g;
    }
    // The same from the closed Maier-Kelley form, to 1e-6 cal.
    EXPECT_NEAR(FreeEnergies.G_gas(2, 3), -99504.11567467, 1e-6);
    EXPECT_NEAR(FreeEnergies.G_gas(5, 3), -5008.17872688, 1e-6);
    EXPECT_EQ(FreeEnergies.G_gas(1, 3), 777);

    // Names in columns 19-26, 33-40, 47-54; temperatures in 6-11 (degrees C);
    // values in 17-28, 31-42, 45-56, each followed by 2 blanks.
    const std::string expected = kTitle +
                                 "   TEMP DEG.C     O2,G          CO2,G         O2,G          \n"
                                 "     125.00           -5008.       -99504.        -5008.  \n"
                                 "      25.00               0.       -94254.            0.  \n"
                                 "      25.00               0.       -94254.            0.  \n";
    EXPECT_EQ(results(), expected);
}

TEST_F(GasModel, MoreThanEightGasesContinueOnTheNextLine) {
    // Nine gases without heat-capacity coefficients: G = Gref - Sref (T - Tr).
    const char* names[9] = {"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "G9"};
    ReactionSpecies.NGAS = 9;
    for (int g = 1; g <= 9; ++g) {
        set_gas(g, names[g - 1], 1000.0 * g, 1, 0, 0, 0);
        ReactionSpecies.gas_index(g) = int16_t(g);
    }
    GridSelection.NTS = 1;
    select_temperature(1, 7, 126.85, 400);

    GASES();

    for (int g = 1; g <= 9; ++g) EXPECT_DOUBLE_EQ(FreeEnergies.G_gas(g, 7), 1000.0 * g - 101.85) << g;
    // Eight names and values a line; the ninth begins the next line as 6X,A8
    // and F12.0,2X.
    std::string names_line = "   TEMP DEG.C     G1      ";
    std::string row = blanks(5) + "126.85" + blanks(5) + "        898.  ";
    for (int g = 2; g <= 8; ++g) {
        names_line += blanks(6) + "G" + char('0' + g) + blanks(6);
        row += blanks(7) + char('0' + g - 1) + "898." + blanks(2);
    }
    const std::string expected = kTitle + names_line + "\n" +  //
                                 blanks(6) + "G9      " + blanks(6) + "\n" + row + "\n" +
                                 "       8898.  \n";
    EXPECT_EQ(results(), expected);
}

}  // namespace
}  // namespace qelt
