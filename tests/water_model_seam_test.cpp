// The water seam is real: a model registered by name the way the water
// equations are reaches qelt-calc's rows, its header, and a database. The
// toy model is the water equations with the G of water 100 cal/mol higher,
// so that log K of H2O = H+ + OH- rises by 100/(RT ln 10) at every point
// and nothing else moves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "calculation/water_models.hpp"
#include "databases/database_generation.hpp"
#include "tests/calc_support.hpp"
#include "tools/dbgen/dbgen_tool.hpp"
#include "water/iapws95_water_model.hpp"

namespace qelt::calc {
namespace {

class ToyWater : public water::WaterModel {
public:
    std::string provenance() const override { return "the toy water of the seam test"; }
    water::WaterRange range() const override { return base_.range(); }
    water::WaterState at(double T, double P) const override { return raised(base_.at(T, P)); }
    water::WaterState saturated_liquid(double T) const override { return raised(base_.saturated_liquid(T)); }
    water::WaterState reference() const override { return raised(base_.reference()); }

private:
    static water::WaterState raised(water::WaterState w) {
        w.G += 100;
        return w;
    }
    water::Iapws95Water base_;
};

constexpr double kGasConstantCal = 8.314462618 / 4.184;

TEST(WaterModelSeam, AToyModelReachesTheRowsAndADatabase) {
    register_water_model("toy", [] { return std::make_unique<ToyWater>(); });
    EXPECT_FALSE(register_water_model("toy", [] { return std::make_unique<ToyWater>(); }));  // a name once
    ASSERT_TRUE(water_model("toy"));
    EXPECT_EQ(water_model("no such model"), nullptr);

    const std::vector<std::string> points = {"-T", "25,150,300", "-P", "psat,1000", "--format", "csv"};
    auto rows_with = [&](const char* water) {
        std::vector<std::string> args = points;
        args.insert(args.end(), {"--water", water, "H2O = H+ + OH-", "quartz = SiO2(aq)"});
        const testing::CalcRun r = testing::run_calc(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return testing::csv_records(r.out);
    };
    const auto toy = rows_with("toy"), base = rows_with("iapws95");
    ASSERT_EQ(toy.size(), 12u);
    ASSERT_EQ(base.size(), toy.size());
    for (size_t i = 0; i < toy.size(); ++i) {
        const double T = toy[i].number("T(C)") + 273.15;
        const double shift = i < 6 ? 100 / (std::log(10.0) * kGasConstantCal * T) : 0;  // water in the first only
        EXPECT_NEAR(toy[i].number("logK") - base[i].number("logK"), shift, 1e-9) << i;
        EXPECT_EQ(toy[i].text("status"), base[i].text("status"));
    }
    const testing::CalcRun json = testing::run_calc({"--format", "json", "--water", "toy", "-T", "25", "quartz = SiO2(aq)"});
    EXPECT_NE(json.out.find("the toy water of the seam test; Born reference: the model at its reference point"),
              std::string::npos)
        << json.out.substr(0, 300);

    // A database of the toy water: its header names it, and its log Kw is the toy's.
    auto database = [&](const char* water) {
        std::ostringstream out, err;
        const std::vector<std::string> args = {"--basis", "H2O,H+,Na+,Cl-", "--water", water};
        EXPECT_EQ(dbgen::run_dbgen_tool(args, out, err, read_file_text, testing::source_path("data/catalogue"), "test"), 0)
            << err.str();
        return out.str();
    };
    const std::string toy_db = database("toy"), base_db = database("iapws95");
    EXPECT_NE(toy_db.find("# water: the toy water of the seam test"), std::string::npos);
    auto log_kw = [](const std::string& db) {
        const size_t at = db.find("H2O = OH- + H+\n\tlog_k ");
        EXPECT_NE(at, std::string::npos);
        return std::stod(db.substr(at + 22));
    };
    EXPECT_NEAR(log_kw(toy_db) - log_kw(base_db), 100 / (std::log(10.0) * kGasConstantCal * 298.15), 1e-9);
}

}  // namespace
}  // namespace qelt::calc
