// The shipped data set reproduces published log K on the default grid.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/test_support.hpp"

namespace qelt::testing {
namespace {

// The log K column of the first reaction table (the saturation-pressure
// column of the default grid) in QELTOUT.DAT.
std::vector<double> first_log_k_table(const std::string& results) {
    std::istringstream in(results);
    std::vector<double> log_k;
    bool in_table = false;
    for (std::string line; std::getline(in, line);) {
        if (line == " -----  ---------  ---ACT = 1--  --------  ------------  --------") {
            if (in_table) break;
            in_table = true;
            continue;
        }
        if (!in_table) continue;
        if (line.size() != 67) break;
        log_k.push_back(std::stod(line.substr(33, 8)));
    }
    return log_k;
}

struct ReferenceReaction {
    const char* answers;        // after the grid: the reaction entry
    double expected[8];         // log K at 0, 25, 60, 100, 150, 200, 250, 300 C
    double tolerance;           // just above the largest difference the shipped data reach
};

TEST(ShippedData, ReproducesPublishedLogK) {
    // Published log K of the same data and models: the log K grid of the
    // EQ3/6 data file data0.com.V8.R6 (LLNL), as copied into
    // data-sources/reactions.csv (logk_grid_* columns) for quartz. QELT prints
    // three decimals; the largest differences are 0.0011 for quartz (0 C:
    // -4.633 against -4.6319; elsewhere 0.0006 or less) and 0.005 for water
    // (0 C: 14.945 against 14.940, falling to 0.001 or less from 150 C on, a
    // difference of the water models), so a change of the models by one
    // unit of the printed last digit shows.
    const ReferenceReaction reactions[] = {
        // H+ + OH- = H2O
        {"n\nH+ + OH- = H2O\n\n3 0 0\ny\n-1 1 1 -1 2 1 1 40 1\ny\n",
         {14.940, 13.995, 13.027, 12.255, 11.631, 11.284, 11.168, 11.300}, 0.0055},
        // quartz = SiO2(aq)
        {"n\nquartz = SiO2(aq)\n\n1 0 1\ny\n1 11 1\ny\nquartz\n-1 1\nn\ny\n",
         {-4.6319, -3.9993, -3.4734, -3.0782, -2.7191, -2.4378, -2.2057, -2.0168}, 0.0012},
    };
    for (const ReferenceReaction& r : reactions) {
        // No water echo, the default grid, then the reaction, then no other.
        SessionResult s = run_session(fixture_files("data"), std::string("n\ny\n") + r.answers + "n\n");
        ASSERT_EQ(s.status, 0) << s.errors;
        std::vector<double> log_k = first_log_k_table(s.file("QELTOUT.DAT"));
        ASSERT_EQ(log_k.size(), 8u) << r.answers;
        for (int t = 0; t < 8; ++t) EXPECT_NEAR(log_k[size_t(t)], r.expected[t], r.tolerance) << r.answers << " column " << t + 1;
    }
}

}  // namespace
}  // namespace qelt::testing
