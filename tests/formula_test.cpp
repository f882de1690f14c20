// The formula parser on the formulas of the OBIGT compilation: element counts
// and charge, and the exact message of each formula it refuses.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formats/formula.hpp"

namespace qelt::testing {
namespace {

using formats::parse_formula;

struct Good {
    const char* text;
    std::vector<std::pair<std::string, double>> elements;  // in order of first appearance
    double charge;
};

TEST(Formula, ElementsAndCharge) {
    const Good cases[] = {
        {"Ca+2", {{"Ca", 1}}, 2},
        {"HCO3-", {{"H", 1}, {"C", 1}, {"O", 3}}, -1},
        {"CaAl2Si2O8", {{"Ca", 1}, {"Al", 2}, {"Si", 2}, {"O", 8}}, 0},
        {"(CH3)2CO", {{"C", 3}, {"H", 6}, {"O", 1}}, 0},
        {"Fe+3", {{"Fe", 1}}, 3},
        {"e-", {}, -1},      // the electron written as a charge alone
        {"(Z-1)", {}, -1},   // the electron as the compilation writes it
        {"H+", {{"H", 1}}, 1},
        {"Al(OH)4-", {{"Al", 1}, {"O", 4}, {"H", 4}}, -1},
        {"CaMg(CO3)2", {{"Ca", 1}, {"Mg", 1}, {"C", 2}, {"O", 6}}, 0},
        {"Fe0.947O", {{"Fe", 0.947}, {"O", 1}}, 0},
        {"Mg2Al3(AlSi5)O18*H2O", {{"Mg", 2}, {"Al", 4}, {"Si", 5}, {"O", 19}, {"H", 2}}, 0},
        {"CaSO4*2H2O", {{"Ca", 1}, {"S", 1}, {"O", 6}, {"H", 4}}, 0},
        {"MgSO4.H2O", {{"Mg", 1}, {"S", 1}, {"O", 5}, {"H", 2}}, 0},
        {"C6H9N3O2:HCl", {{"C", 6}, {"H", 10}, {"N", 3}, {"O", 2}, {"Cl", 1}}, 0},
        {"(H3O)1.34Fe(SO4)2.17(H2O)3.06",
         {{"H", 1.34 * 3 + 3.06 * 2}, {"O", 1.34 + 2.17 * 4 + 3.06}, {"Fe", 1}, {"S", 2.17}},
         0},
        {"UO2+2", {{"U", 1}, {"O", 2}}, 2},
        {"S2O3-2", {{"S", 2}, {"O", 3}}, -2},
        {"Fe[CN]6-4", {{"Fe", 1}, {"C", 6}, {"N", 6}}, -4},
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(c.text);
        formats::FormulaResult r = parse_formula(c.text);
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.formula.elements.size(), c.elements.size());
        for (size_t i = 0; i < c.elements.size(); ++i) {
            EXPECT_EQ(r.formula.elements[i].first, c.elements[i].first);
            EXPECT_NEAR(r.formula.elements[i].second, c.elements[i].second, 1e-12);
        }
        EXPECT_EQ(r.formula.charge, c.charge);
    }
}

TEST(Formula, CountsAreTheDecimalsAsWritten) {
    // 0.947 is read as the double nearest 0.947, not 947 / 1000 in steps.
    EXPECT_EQ(parse_formula("Fe0.947O").formula.count("Fe"), 0.947);
    EXPECT_EQ(parse_formula("Cu0.92Co2.07S4").formula.count("Co"), 2.07);
    EXPECT_EQ(parse_formula("HCO3-").formula.count("N"), 0);
}

struct Bad {
    const char* text;
    const char* message;
};

TEST(Formula, RefusedWithTheReason) {
    const Bad cases[] = {
        {"", "the formula is empty"},
        {"Ca(OH", "Ca(OH: a ( is not closed"},
        {"CaOH)2", "CaOH)2: a ) without its opening bracket"},
        {"Ca()2", "Ca()2: an empty group"},
        {"ca+2", "ca+2: \"c\" at character 1 is not part of a formula"},
        {"Ca 2", "Ca 2: \" \" at character 3 is not part of a formula"},
        {"CaSO4*", "CaSO4*: nothing after the last separator"},
        {"Na+.5.5", "Na+.5.5: the charge \"+.5.5\" is not a number"},
        {"Fe(CN]6", "Fe(CN]6: a ] without its opening bracket"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        formats::FormulaResult r = parse_formula(c.text);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, c.message);
    }
    // Groups nest 32 deep; deeper text is refused, not read by recursion
    // until the stack runs out.
    auto nested = [](size_t n) { return std::string(n, '(') + "Ca" + std::string(n, ')') + "2"; };
    EXPECT_EQ(parse_formula(nested(32)).error, "");
    EXPECT_EQ(parse_formula(nested(32)).formula.count("Ca"), 2);
    EXPECT_EQ(parse_formula(nested(33)).error, nested(33) + ": brackets nested more than 32 deep");
    EXPECT_FALSE(parse_formula(nested(1000000)).ok());
}

}  // namespace
}  // namespace qelt::testing
