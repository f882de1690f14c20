// QELT's PHREEQC databases: the layout of PHREEQC's own files, read back by
// the reader with no message, keeping every rule of the checks, and written
// again to the same text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formats/phreeqc_checks.hpp"
#include "formats/phreeqc_database.hpp"
#include "formats/phreeqc_writer.hpp"
#include "reaction/log_k_fit.hpp"

namespace qelt::testing {
namespace {

using namespace formats;
using namespace formats::phreeqc;

FittedReaction identity(const std::string& s) { return {s, {{1, s}}, {{1, s}}, {}, {}, {}, {}, {}}; }

// A calcite-water database with round numbers.
FittedDatabase small_database() {
    FittedDatabase d;
    d.header = {"qelt-dbgen --basis H2O,H+,e-,Ca+2,HCO3-", "\nwater: IAPWS-95; pressure: psat"};
    d.masters = {{"H", "H+", -1, "H", 1.008},   {"H(0)", "H2", 0, "H", {}},
                 {"H(1)", "H+", -1, "H", {}},   {"E", "e-", 1, "0", 0},
                 {"O", "H2O", 0, "O", 15.999},  {"O(0)", "O2", 0, "O", {}},
                 {"O(-2)", "H2O", 0, "0", {}},  {"Ca", "Ca+2", 0, "Ca", 40.078},
                 {"C", "HCO3-", 1, "HCO3", 12.011}};
    d.species = {identity("H+"), identity("e-"), identity("H2O"), identity("Ca+2"), identity("HCO3-")};
    d.species[3].gamma = {{5, 0.165}};
    LogKFit fit{{-283.971, -0.05069842, 13323, 102.24447, -1119669, 0}, 0, 300, 0.0012, 0.00041, -0.0002};
    d.species.push_back({"OH-", {{1, "H2O"}}, {{1, "OH-"}, {1, "H+"}}, -13.995, 55.815, fit, "SHS89, JOH92", {}});
    d.species.push_back({"O2", {{2, "H2O"}}, {{1, "O2"}, {4, "H+"}, {4, "e-"}}, -85.98, 559.5, {}, "", {}});
    d.species.push_back({"H2", {{2, "H+"}, {2, "e-"}}, {{1, "H2"}}, -3.106, -4.2, {}, "", {}});
    d.phases.push_back({"Calcite", {{1, "CaCO3"}, {1, "H+"}}, {{1, "Ca+2"}, {1, "HCO3-"}}, 1.8487, -25.7, fit,
                        "HDNB78", {}});
    return d;
}

TEST(PhreeqcWriter, LayoutOfPhreeqcsFiles) {
    EXPECT_EQ(write_phreeqc_database(small_database()),
              "# qelt-dbgen --basis H2O,H+,e-,Ca+2,HCO3-\n"
              "#\n"
              "# water: IAPWS-95; pressure: psat\n"
              "\n"
              "SOLUTION_MASTER_SPECIES\n"
              "#element    species alk gfw_formula     element_gfw\n"
              "H           H+      -1  H               1.008\n"
              "H(0)        H2      0   H\n"
              "H(1)        H+      -1  H\n"
              "E           e-      1   0               0\n"
              "O           H2O     0   O               15.999\n"
              "O(0)        O2      0   O\n"
              "O(-2)       H2O     0   0\n"
              "Ca          Ca+2    0   Ca              40.078\n"
              "C           HCO3-   1   HCO3            12.011\n"
              "\n"
              "SOLUTION_SPECIES\n"
              "H+ = H+\n"
              "e- = e-\n"
              "H2O = H2O\n"
              "Ca+2 = Ca+2\n"
              "\t-gamma 5 0.165\n"
              "HCO3- = HCO3-\n"
              "H2O = OH- + H+\n"
              "\tlog_k -13.995\n"
              "\t-delta_h 55.815 kJ/mol\n"
              "\t-analytical_expression -283.971 -0.05069842 13323 102.24447 -1119669 0\n"
              "\t# log K fitted over 0-300 C: largest residual 0.0012, rms 0.00041, fit - log_k at 25 C -0.0002; "
              "references: SHS89, JOH92\n"
              "2 H2O = O2 + 4 H+ + 4 e-\n"
              "\tlog_k -85.98\n"
              "\t-delta_h 559.5 kJ/mol\n"
              "2 H+ + 2 e- = H2\n"
              "\tlog_k -3.106\n"
              "\t-delta_h -4.2 kJ/mol\n"
              "\n"
              "PHASES\n"
              "Calcite\n"
              "\tCaCO3 + H+ = Ca+2 + HCO3-\n"
              "\tlog_k 1.8487\n"
              "\t-delta_h -25.7 kJ/mol\n"
              "\t-analytical_expression -283.971 -0.05069842 13323 102.24447 -1119669 0\n"
              "\t# log K fitted over 0-300 C: largest residual 0.0012, rms 0.00041, fit - log_k at 25 C -0.0002; "
              "references: HDNB78\n"
              "\n"
              "END\n");
}

// A database with the coefficients of real fits (seventeen digits each): read
// back with no message and no broken rule, every number the same double, and
// written again to the same text.
TEST(PhreeqcWriter, ReadBackAndWrittenAgainIsTheSameText) {
    FittedDatabase d = small_database();
    std::vector<double> T, k;
    for (double t = 0; t <= 300; t += 5) {
        T.push_back(t + 273.15);
        // HCO3- = CO3-2 + H+: phreeqc.dat's -analytic of the reverse, with a
        // little curvature the six terms cannot hold.
        k.push_back(107.8871 + 0.03252849 * T.back() - 5151.79 / T.back() - 38.92561 * std::log10(T.back()) +
                    563713.9 / (T.back() * T.back()) + 1e6 / std::pow(T.back(), 3));
        k.back() = -k.back();
    }
    const auto fit = reaction::fit_analytic(T, k);
    ASSERT_TRUE(fit);
    LogKFit f{fit->a, 0, 300, fit->max_residual, fit->rms_residual, {}};
    d.species.push_back({"CO3-2", {{1, "HCO3-"}}, {{1, "CO3-2"}, {1, "H+"}}, -10.329, 14.9, f, "", {}});
    d.species.back().log_k = reaction::analytic_log_k(fit->a, 298.15);

    const std::string text = write_phreeqc_database(d);
    const ReadResult r = read_database(text, "qelt.dat");
    ASSERT_EQ(r.errors, std::vector<std::string>{});
    EXPECT_EQ(check_database(r.database, "qelt.dat"), std::vector<std::string>{});
    EXPECT_TRUE(write_database(r.database) == text);
    EXPECT_TRUE(r.database == to_phreeqc_database(d));
    const Entry* co3 = r.database.species().back();
    EXPECT_EQ(co3->species(), "CO3-2");
    EXPECT_EQ(co3->analytic(), fit->a);
    EXPECT_EQ(co3->log_k(), d.species.back().log_k);
    EXPECT_EQ(co3->delta_h_kj(), 14.9);
}

}  // namespace
}  // namespace qelt::testing
