// The rules of a PHREEQC database held over PHREEQC's own two databases (the
// standard: they keep every rule) and over small faulty ones, each with its
// exact messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/phreeqc_checks.hpp"
#include "formats/phreeqc_database.hpp"
#include "test_support.hpp"

namespace qelt::testing {
namespace {

using namespace formats::phreeqc;

std::vector<std::string> checked(const std::string& text) {
    const ReadResult r = read_database(text, "t.dat");
    EXPECT_EQ(r.errors, std::vector<std::string>{}) << text;
    return check_database(r.database, "t.dat");
}

TEST(PhreeqcChecks, PhreeqcsOwnDatabasesKeepEveryRule) {
    for (const char* name : {"phreeqc.dat", "llnl.dat"}) {
        const std::string path = source_dir() + "/../shared/data-sources/phreeqc/" + name;
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "PHREEQC's " << name << " is not at " << path;
        const ReadResult r = read_database(read_text(path), name);
        ASSERT_TRUE(r.ok()) << name;
        // Both name Cu(+1)'s master species Cu+1 and define it as Cu+: one
        // species to PHREEQC, whose names carry the charge one way.
        EXPECT_EQ(check_database(r.database, name), std::vector<std::string>{}) << name;
    }
}

// A small database that keeps every rule: line numbers below are its own.
const std::string kGood =
    "SOLUTION_MASTER_SPECIES\n"        // 1
    "H     H+     -1  H      1.008\n"  // 2
    "H(0)  H2      0  H\n"             // 3
    "E     e-      1  0      0\n"      // 4
    "O     H2O     0  O      16\n"     // 5
    "Ca    Ca+2    0  Ca     40.08\n"  // 6
    "C     CO3-2   2  HCO3   12.011\n" // 7
    "SOLUTION_SPECIES\n"               // 8
    "H+ = H+\n"                        // 9
    "e- = e-\n"                        // 10
    "H2O = H2O\n"                      // 11
    "Ca+2 = Ca+2\n"                    // 12
    "CO3-2 = CO3-2\n"                  // 13
    "H2O = OH- + H+\n"                 // 14
    "  log_k -14\n"                    // 15
    "CO3-2 + H+ = HCO3-\n"             // 16
    "  log_k 10.329\n"                 // 17
    "2 H+ + 2 e- = H2\n"               // 18
    "  log_k -3.15\n"                  // 19
    "PHASES\n"                         // 20
    "Calcite\n"                        // 21
    "  CaCO3 = CO3-2 + Ca+2\n"         // 22
    "  log_k -8.48\n"                  // 23
    "Gypsum\n"                         // 24
    "  CaCO3:2H2O = CO3-2 + Ca+2 + 2 H2O\n"  // 25
    "  log_k -4.58\n";                 // 26

std::string with(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(PhreeqcChecks, FaultyDatabases) {
    EXPECT_EQ(checked(kGood), std::vector<std::string>{});
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"unbalanced", with(kGood, "CO3-2 + H+ = HCO3-", "CO3-2 + 2 H+ = HCO3-"),
         {"t.dat line 16: CO3-2 + 2 H+ = HCO3-: H does not balance: 2 on the left, 1 on the right",
          "t.dat line 16: CO3-2 + 2 H+ = HCO3-: the charge does not balance: 0 on the left, -1 on the right"}},
        {"no_check", with(kGood, "CO3-2 + H+ = HCO3-\n", "CO3-2 + 2 H+ = HCO3-\n  -no_check\n"), {}},
        {"electrons balance the charge only", with(kGood, "2 H+ + 2 e- = H2", "2 H+ + e- = H2"),
         {"t.dat line 18: 2 H+ + e- = H2: the charge does not balance: 1 on the left, 0 on the right"}},
        {"hydrate", with(kGood, "2 H2O\n", "H2O\n"),
         {"t.dat line 24: CaCO3:2H2O = CO3-2 + Ca+2 + H2O: O does not balance: 5 on the left, 4 on the right",
          "t.dat line 24: CaCO3:2H2O = CO3-2 + Ca+2 + H2O: H does not balance: 4 on the left, 2 on the right"}},
        {"undefined species, no master species",
         with(kGood, "Calcite\n  CaCO3 = CO3-2 + Ca+2", "Calcite\n  CaCO3 = CO3-2 + Ca+2 + Cl- + Na+"),
         {"t.dat line 21: CaCO3 = CO3-2 + Ca+2 + Cl- + Na+: Cl- is not defined in SOLUTION_SPECIES",
          "t.dat line 21: CaCO3 = CO3-2 + Ca+2 + Cl- + Na+: Na+ is not defined in SOLUTION_SPECIES",
          "t.dat line 21: element Cl of Cl- has no master species",
          "t.dat line 21: element Na of Na+ has no master species",
          "t.dat line 21: CaCO3 = CO3-2 + Ca+2 + Cl- + Na+: Cl does not balance: 0 on the left, 1 on the right",
          "t.dat line 21: CaCO3 = CO3-2 + Ca+2 + Cl- + Na+: Na does not balance: 0 on the left, 1 on the right"}},
        {"master species not defined", with(kGood, "C     CO3-2", "Mg    Mg+2    0  Mg     24.3\nC     CO3-2"),
         {"t.dat line 7: the master species Mg+2 of Mg is not defined in SOLUTION_SPECIES"}},
        {"master species without its identity reaction",
         with(kGood, "CO3-2 = CO3-2\n", "HCO3- = CO3-2 + H+\n"),
         {"t.dat line 7: the master species CO3-2 of C is not defined by its identity reaction CO3-2 = CO3-2"}},
        {"a secondary master species needs no identity reaction",
         with(kGood, "E     e-", "H(1)  H+     -1  H\nE     e-"), {}},
        {"one species, two spellings of its charge", with(kGood, "Ca    Ca+2", "Ca    Ca++"), {}},
        {"species twice", with(kGood, "2 H+ + 2 e- = H2\n", "2 H+ + 2 e- = H2\nCO3-2 + H+ = HCO3-\n"),
         {"t.dat line 19: species HCO3- is defined a second time (first at line 16)"}},
        {"phase twice", with(kGood, "Gypsum\n", "Calcite\n"),
         {"t.dat line 24: phase Calcite is defined a second time (first at line 21)"}},
        {"element twice", with(kGood, "Ca    Ca+2    0  Ca     40.08\n", "Ca Ca+2 0 Ca 40.08\nCa Ca+2 0 Ca 40\n"),
         {"t.dat line 7: element Ca has a second master species row (the first is at line 6)"}},
        {"phase without reaction", with(kGood, "Gypsum\n  CaCO3:2H2O = CO3-2 + Ca+2 + 2 H2O\n", "Gypsum\n"),
         {"t.dat line 24: phase Gypsum has no reaction"}},
        {"formula that does not read", with(kGood, "H2O = OH- + H+", "H2O = O(H- + H+"),
         {"t.dat line 14: H2O = O(H- + H+: O(H-: a ( is not closed"}},
    };
    for (const Case& c : cases) EXPECT_EQ(checked(c.text), c.messages) << c.what;
}

}  // namespace
}  // namespace qelt::testing
