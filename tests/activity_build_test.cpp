// qelt-databuild --activity: the shipped activity.csv and llnl_names.csv are
// what the builder writes from the LLNL and WATEQ4F files of
// ../shared/data-sources/, the values are those files' own, and the two
// copies of the LLNL set agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "formats/catalogue_files.hpp"
#include "test_support.hpp"
#include "tools/databuild/activity_build.hpp"
#include "tools/databuild/command_line.hpp"

namespace qelt::testing {
namespace {

std::string sources_dir() { return source_dir() + "/../shared/data-sources"; }

bool have_sources() {
    for (const char* f : {databuild::kData0File, databuild::kLlnlFile, databuild::kPhreeqcFile})
        if (!std::filesystem::exists(sources_dir() + "/" + f)) return false;
    return true;
}

TEST(ActivityBuild, ShippedTablesAreWhatTheBuilderWrites) {
    if (!have_sources()) GTEST_SKIP() << "the LLNL files are not under " << sources_dir();
    const formats::Catalogue catalogue = formats::read_catalogue_folder(source_dir() + "/data/catalogue");
    const databuild::ActivityBuild built =
        databuild::build_activity(catalogue, read_text(sources_dir() + "/" + databuild::kData0File),
                                  read_text(sources_dir() + "/" + databuild::kLlnlFile),
                                  read_text(sources_dir() + "/" + databuild::kPhreeqcFile));
    for (const auto& [name, text] : built.files)
        EXPECT_TRUE(text == read_text(source_dir() + "/data/catalogue/" + name))
            << "data/catalogue/" << name << " is not what qelt-databuild --activity writes: run it again";

    // Values as the files give them: Ca++ "6.0000" in data0.com.V8.R6's
    // bdot parameters, Na+ "-gamma 4.08 0.082" in phreeqc.dat.
    auto activity = [&](const char* name) {
        const formats::Lookup l = catalogue.find(name);
        EXPECT_TRUE(l.found()) << name;
        return l.found() ? catalogue.activity(*l.species) : nullptr;
    };
    const formats::ActivityRow* ca = activity("Ca+2");
    ASSERT_TRUE(ca);
    EXPECT_EQ(ca->a0, 6.0);
    EXPECT_EQ(ca->a0_source, "data0.com.V8.R6");
    const formats::ActivityRow* na = activity("Na+");
    ASSERT_TRUE(na);
    EXPECT_EQ(na->tj_a, 4.08);
    EXPECT_EQ(na->tj_b, 0.082);
    EXPECT_EQ(activity("CO3-2")->a0, 4.5);
    // Names as data0.com.V8.R6 gives them, matched by formula and state (and
    // for solids of one formula, by name).
    const struct {
        const char* name;
        const char* llnl;
    } names[] = {{"Ca+2", "Ca++"},       {"SO4-2", "SO4--"},       {"CO2(aq)", "CO2(aq)"}, {"calcite", "Calcite"},
                 {"aragonite", "Aragonite"}, {"CO2(g)", "CO2(g)"}, {"O2(g)", "O2(g)"},      {"steam", "H2O(g)"}};
    for (const auto& n : names) {
        const formats::Lookup l = catalogue.find(n.name);
        ASSERT_TRUE(l.found()) << n.name;
        const formats::LlnlNameRow* row = catalogue.llnl_name(*l.species);
        ASSERT_TRUE(row) << n.name;
        EXPECT_EQ(row->llnl_name, n.llnl);
    }
}

// llnl.dat's -llnl_gamma and data0.com.V8.R6's bdot parameters are the same
// set: wherever the catalogue has a species of both, by formula, they agree.
TEST(ActivityBuild, TheTwoCopiesOfTheLlnlSetAgree) {
    if (!have_sources()) GTEST_SKIP() << "the LLNL files are not under " << sources_dir();
    const formats::Catalogue catalogue = formats::read_catalogue_folder(source_dir() + "/data/catalogue");
    // Built from llnl.dat alone (data0 without ion sizes), then compared.
    std::string data0 = read_text(sources_dir() + "/" + databuild::kData0File);
    const size_t from = data0.find("bdot parameters");
    const size_t rule = data0.find("+---", data0.find("+---", from) + 1);
    const size_t body = data0.find('\n', data0.find('\n', from) + 1) + 1;
    data0.erase(body, rule - body);
    const std::string llnl = read_text(sources_dir() + "/" + databuild::kLlnlFile);
    const std::string wateq = read_text(sources_dir() + "/" + databuild::kPhreeqcFile);
    const auto with_both = formats::read_activity_table(
        databuild::build_activity(catalogue, read_text(sources_dir() + "/" + databuild::kData0File), llnl, wateq)
            .files.at(formats::kCatalogueActivityFile),
        "both");
    const auto llnl_only = formats::read_activity_table(
        databuild::build_activity(catalogue, data0, llnl, wateq).files.at(formats::kCatalogueActivityFile), "llnl");
    ASSERT_EQ(with_both.size(), llnl_only.size());
    int compared = 0;
    for (size_t i = 0; i < with_both.size(); ++i) {
        if (!with_both[i].a0 || !llnl_only[i].a0) continue;
        EXPECT_EQ(llnl_only[i].a0_source, "llnl.dat");
        EXPECT_EQ(*with_both[i].a0, *llnl_only[i].a0) << with_both[i].name;
        ++compared;
    }
    EXPECT_GT(compared, 400);
}

TEST(ActivityBuild, CommandLine) {
    std::ostringstream out, err;
    auto read = [](const std::string& path, std::string& text, std::string& why) {
        if (!std::filesystem::exists(path)) {
            why = "No such file or directory";
            return false;
        }
        text = read_text(path);
        return true;
    };
    auto no_write = [](const std::string&, const std::string&, std::string&) { return true; };
    const std::vector<std::string> both = {"--catalogue", "--activity", "a", "b"};
    EXPECT_EQ(databuild::run_databuild_tool(both, out, err, read, no_write), 1);
    EXPECT_NE(err.str().find("--catalogue and --activity are two runs"), std::string::npos) << err.str();
    const std::vector<std::string> missing = {"--activity", "nowhere", source_dir() + "/data/catalogue"};
    EXPECT_EQ(databuild::run_databuild_tool(missing, out, err, read, no_write), 1);
    EXPECT_NE(err.str().find("cannot read nowhere/eq36/data0.com.V8.R6"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace qelt::testing
