// The echo tables of the aqueous species (WRITIO) and gases (WRITGA).
#include <gtest/gtest.h>

#include <string>

#include "console/reports/data_echo.hpp"
#include "console/tables.hpp"
#include "records/channels.hpp"

namespace qelt {
namespace {

constexpr int16_t kResults = 6;

std::string blanks(int n) { return std::string(size_t(n), ' '); }

const std::string kIonHeading = std::string("\n\n") + blanks(1) + "Species " + blanks(6) + "Gref" + blanks(10) + "Href" +
                                blanks(7) + "Sref" + blanks(8) + "A1" + blanks(12) + "A2" + blanks(12) + "A3" +
                                blanks(12) + "A4\n" +
                                " --------  ------------  ------------  ------  -----C1-----  -----C2-----  "
                                "---W ref----  ---X rad----\n";

const std::string kGasHeading = std::string("\n\n") + blanks(6) + " Gas  " + blanks(10) + "Gref" + blanks(10) + "Href" +
                                blanks(7) + "Sref" + blanks(11) + "A" + blanks(7) + "B*10**3" + blanks(3) +
                                "C*10**-5\n" + blanks(7) + "---" + blanks(12) + "----" + blanks(10) + "----" +
                                blanks(7) + "----" + blanks(11) + "-" + blanks(7) + "-------" + blanks(3) +
                                "--------\n";

class DataEcho : public ::testing::Test {
protected:
    void SetUp() override {
        reset_tables();
        FileUnits.unit(kResultsFile) = kResults;
        bind_output(kResults, &sink_);
        ReactionSpecies.water_index = 40;
        FreeEnergies.water_Gref = -56686;
    }
    void TearDown() override { unbind_all_channels(); }
    std::string results() {
        sink_.flush();
        return text_;
    }

private:
    std::string text_;
    StringSink sink_{text_};
};

TEST_F(DataEcho, AqueousSpeciesAndWater) {
    const int s = 3;
    SpeciesNames.ion(s) = Name::of("NA+");
    IonData.Gref(s) = -62591;
    IonData.Href(s) = -57433;
    IonData.Sref(s) = 13.96;
    IonData.a1(s) = 0.1839;
    IonData.a2(s) = -228.5;
    IonData.a3(s) = 3.256;
    IonData.a4(s) = -27260;
    IonData.c1(s) = 18.18;
    IonData.c2(s) = -29810;
    IonData.omega(s) = 33060;
    IonData.radius(s) = 1.91;
    ReactionSpecies.NAQ = 2;
    ReactionSpecies.aq_index(1) = s;
    ReactionSpecies.aq_index(2) = 40;

    WRITIO();

    // Name 2-9, Gref 12-23, Href 26-37, Sref 40-45, a1..a4 48-59, 62-73,
    // 76-87, 90-101; second line c1, c2, omega, radius in the same columns.
    const std::string expected = kIonHeading +                                                        //
                                 " NA+     " + "  " + "     -62591." + "  " + "     -57433." + "  " +  //
                                 " 13.96" + "  " + "  0.1839E+00" + "  " + " -0.2285E+03" + "  " +
                                 "  0.3256E+01" + "  " + " -0.2726E+05" + "  \n" +  //
                                 blanks(47) + "  0.1818E+02" + "  " + " -0.2981E+05" + "  " + "  0.3306E+05" +
                                 "  " + "  0.1910E+01" + "  \n" +  //
                                 " H2O       " + "     -56686.\n" + "\n";
    EXPECT_EQ(results(), expected);
}

TEST_F(DataEcho, NoAqueousSpeciesGivesTheHeadingOnly) {
    ReactionSpecies.NAQ = 0;
    WRITIO();
    EXPECT_EQ(results(), kIonHeading);
}

TEST_F(DataEcho, GasesAsStoredAndRepeated) {
    SpeciesNames.gas(2) = Name::of("CO2,G");
    GasData.Gref(2) = -94254;
    GasData.Href(2) = -94051;
    GasData.Sref(2) = 51.08;
    GasData.A(2) = 10.57;
    GasData.B(2) = 2.10;   // printed as stored, b times 10**3
    GasData.C(2) = -2.06;  // c times 10**-5
    SpeciesNames.gas(5) = Name::of("O2,G");
    GasData.Sref(5) = 49.0;
    GasData.A(5) = 7.16;
    GasData.B(5) = 1;
    GasData.C(5) = -0.4;
    ReactionSpecies.NGAS = 3;
    ReactionSpecies.gas_index(1) = 2;
    ReactionSpecies.gas_index(2) = 5;
    ReactionSpecies.gas_index(3) = 2;

    WRITGA();

    // Name 6-13, Gref 19-30, Href 33-44, Sref 47-52, A, B, C in 58-67,
    // 69-78 and 80-89, each followed by one blank.
    const std::string co2 = blanks(5) + "CO2,G   " + blanks(5) + "     -94254." + "  " + "     -94051." + "  " +
                            " 51.08" + blanks(5) + "    10.570" + " " + "     2.100" + " " + "    -2.060" + " \n";
    const std::string o2 = blanks(5) + "O2,G    " + blanks(5) + "          0." + "  " + "          0." + "  " +
                           " 49.00" + blanks(5) + "     7.160" + " " + "     1.000" + " " + "    -0.400" + " \n";
    EXPECT_EQ(results(), kGasHeading + co2 + o2 + co2);
}

}  // namespace
}  // namespace qelt
