// The least-squares fit of PHREEQC's analytical expression of log K: an exact
// six-term function comes back to its coefficients, an llnl.dat -analytic
// entry's log K is fitted within rounding, and the points that cannot fix six
// coefficients give nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "formats/phreeqc_database.hpp"
#include "reaction/log_k_fit.hpp"
#include "test_support.hpp"

namespace qelt::testing {
namespace {

using reaction::AnalyticCoefficients;
using reaction::analytic_log_k;
using reaction::fit_analytic;

// 0-300 C every 5 C, in K.
std::vector<double> grid_kelvin(double from_c = 0, double to_c = 300, double step = 5) {
    std::vector<double> T;
    for (double t = from_c; t <= to_c + 1e-9; t += step) T.push_back(t + 273.15);
    return T;
}

// log K of the expression evaluated in long double, then rounded once.
std::vector<double> exact_log_k(const AnalyticCoefficients& a, const std::vector<double>& T) {
    std::vector<double> k;
    for (double t : T) {
        const long double x = t;
        k.push_back(double(a[0] + a[1] * x + a[2] / x + a[3] * std::log10(x) + a[4] / (x * x) + a[5] * x * x));
    }
    return k;
}

TEST(LogKFit, ExactSixTermFunctionGivesItsCoefficientsBack) {
    // Magnitudes as in PHREEQC's files (H4SiO4 = H3SiO4- + H+ of phreeqc.dat, with an A6).
    const AnalyticCoefficients a = {-302.3724, -0.050698, 15669.69, 108.18466, -1119669, 1.5e-5};
    const std::vector<double> T = grid_kelvin();
    const auto fit = fit_analytic(T, exact_log_k(a, T));
    ASSERT_TRUE(fit);
    for (int j = 0; j < 6; ++j) EXPECT_NEAR(fit->a[j], a[j], 1e-9 * std::abs(a[j])) << "A" << j + 1;
    EXPECT_LT(fit->max_residual, 1e-12);
    EXPECT_LE(fit->rms_residual, fit->max_residual);
}

TEST(LogKFit, ResidualsOfAFunctionTheSixTermsDoNotHold) {
    // log K with a 1/T^3 term: the fit leaves a residual, the largest at a point of the grid.
    const std::vector<double> T = grid_kelvin();
    std::vector<double> k;
    for (double t : T) k.push_back(1e8 / (t * t * t));
    const auto fit = fit_analytic(T, k);
    ASSERT_TRUE(fit);
    double largest = 0, sum = 0, where = 0;
    for (size_t i = 0; i < T.size(); ++i) {
        const double d = std::abs(analytic_log_k(fit->a, T[i]) - k[i]);
        sum += d * d;
        if (d > largest) largest = d, where = T[i];
    }
    EXPECT_GT(largest, 0);
    EXPECT_EQ(fit->max_residual, largest);
    EXPECT_EQ(fit->max_residual_T, where);
    EXPECT_DOUBLE_EQ(fit->rms_residual, std::sqrt(sum / double(T.size())));
}

TEST(LogKFit, LlnlAnalyticEntryRefitted) {
    const std::string path = source_dir() + "/../shared/data-sources/phreeqc/llnl.dat";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "llnl.dat is not at " << path;
    const auto r = formats::phreeqc::read_database(read_text(path), "llnl.dat");
    const formats::phreeqc::Entry* calcite = nullptr;
    for (const auto* e : r.database.phases())
        if (e->name == "Calcite") calcite = e;
    ASSERT_NE(calcite, nullptr);
    // -analytic -1.4978e+2 -4.837e-2 4.8974e+3 6.0458e+1 7.6464e+1 (five terms: A6 = 0).
    const AnalyticCoefficients a = *calcite->analytic();
    const std::vector<double> T = grid_kelvin();
    const auto fit = fit_analytic(T, exact_log_k(a, T));
    ASSERT_TRUE(fit);
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(fit->a[j], a[j], 1e-9 * std::abs(a[j])) << "A" << j + 1;
    EXPECT_NEAR(fit->a[5], 0, 1e-15);
    EXPECT_LT(fit->max_residual, 1e-12);
}

TEST(LogKFit, PointsThatCannotFixSixCoefficients) {
    const std::vector<double> five = {273.15, 298.15, 323.15, 348.15, 373.15};
    const std::vector<double> k5(5, 1.0);
    EXPECT_FALSE(fit_analytic(five, k5));
    std::vector<double> repeated = {273.15, 273.15, 298.15, 298.15, 323.15, 323.15, 348.15, 373.15, 373.15};
    EXPECT_FALSE(fit_analytic(repeated, std::vector<double>(repeated.size(), 1.0)));  // five distinct
    const std::vector<double> six = {273.15, 298.15, 323.15, 348.15, 373.15, 398.15};
    EXPECT_TRUE(fit_analytic(six, std::vector<double>(6, 1.0)));
    EXPECT_FALSE(fit_analytic(six, std::vector<double>(5, 1.0)));
    EXPECT_FALSE(fit_analytic(std::vector<double>{0, 298.15, 323.15, 348.15, 373.15, 398.15},
                              std::vector<double>(6, 1.0)));
    EXPECT_FALSE(fit_analytic(six, std::vector<double>{1, 1, NAN, 1, 1, 1}));
}

}  // namespace
}  // namespace qelt::testing
