// The outputs of the companion programs recorded whole: qelt-calc's CSV (every
// number in full) for requests that reach every model, flag, water source and
// unit, and qelt-dbgen's databases and reports byte for byte. A change that
// should move no number leaves them all as they are; one that does shows
// which files moved. QELT_UPDATE_RECORDED=1 writes what the programs now
// give as the recorded files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/calc_support.hpp"
#include "tests/test_support.hpp"
#include "tools/calc/calc_tool.hpp"
#include "calculation/calculation_request.hpp"
#include "tools/dbgen/dbgen_tool.hpp"

namespace qelt {
namespace {

namespace fs = std::filesystem;

struct Recorded {
    const char* name;  // the file in tests/golden/recorded/
    std::vector<std::string> args;
};

// Paths are relative to the source tree, so the records are the same in any checkout.
const Recorded kCalcRequests[] = {
    {"calc_reactions.csv",
     {"-T", "0:350:25", "-P", "psat,500,5kbar", "calcite + H+ = Ca+2 + HCO3-", "quartz = SiO2(aq)",
      "anhydrite = Ca+2 + SO4-2", "gypsum = Ca+2 + SO4-2 + 2 H2O", "CO2(g) + H2O = HCO3- + H+",
      "H2O = H+ + OH-", "Fe+3 + e- = Fe+2", "Na+ + HCO3- = NaCO3- + H+", "pyrite + H2O = Fe+2 + 0.25 SO4-2 + 1.75 HS- + 0.25 H+",
      "K-feldspar + 4 H+ = K+ + Al+3 + 3 SiO2(aq) + 2 H2O", "H+ + e- = 0.5 H2(g)", "O2(g) = O2(aq)"}},
    {"calc_flags.csv",
     {"-T", "25,150,300,400,1100,1500", "-P", "1,psat,10,5000", "calcite + H+ = Ca+2 + HCO3-",
      "anhydrite = Ca+2 + SO4-2", "quartz = SiO2(aq)"}},
    {"calc_species_cal.csv",
     {"--units", "cal", "-T", "0,25,100,300,600,1000", "-P", "psat,1000,5000", "--species", "calcite", "quartz",
      "coesite", "Na+", "Ca+2", "HCO3-", "CO2(aq)", "CO2(g)", "H2O", "e-", "H+", "NaCO3-", "phenanthrene(aq)",
      "arsenolite", "glycinate"}},
    {"calc_water_file.csv",
     {"--water", "../data/NWATER.DAT", "calcite + H+ = Ca+2 + HCO3-", "quartz = SiO2(aq)", "SO4-2 + H+ = HSO4-"}},
    {"calc_added.csv",
     {"--add", "../docs/my-species.csv", "-T", "25,100,300", "-P", "psat,2kbar", "quartz = my silica",
      "my anhydrite = Ca+2 + SO4-2", "--unbalanced", "calcite = Ca+2"}},
};

const char kRealBasis[] = "H2O,H+,e-,Ca+2,Mg+2,Na+,K+,Cl-,SO4-2,HCO3-,SiO2(aq),Al+3,Fe+2";
const Recorded kDatabases[] = {
    {"dbgen_real.dat", {"--basis", kRealBasis}},
    {"dbgen_organic.dat", {"--basis", "H2O,H+,e-,Ca+2,Na+,Cl-,SO4-2,HCO3-,Fe+2", "--organics"}},
    {"dbgen_500bar.dat", {"--basis", "H2O,H+,e-,Ca+2,Na+,Cl-,SO4-2,HCO3-,SiO2(aq)", "-P", "500", "-T", "0:350",
                          "--step", "10"}},
    {"dbgen_water_file.dat", {"--basis", "H2O,H+,e-,Ca+2,Na+,Cl-,SO4-2,HCO3-,SiO2(aq)", "--water",
                              "../data/NWATER.DAT", "-T", "0:300", "--step", "25"}},
    {"dbgen_5kbar.dat", {"--basis", "H2O,H+,e-,Ca+2,Mg+2,SiO2(aq),Al+3,K+,Na+,Cl-", "-P", "5kbar", "-T",
                         "25:600", "--step", "25", "--minerals", "quartz,talc,K-feldspar,albite,kaolinite"}},
    {"dbgen_nitrogen.dat", {"--basis", "H2O,H+,e-,Na+,Cl-,HCO3-,NH4+"}},
    {"dbgen_plain.dat", {"--basis", "H2O,H+,Na+,Cl-,HCO3-"}},
};

std::string golden_path(const std::string& name) {
    return testing::source_dir() + "/tests/golden/recorded/" + name;
}

void expect_recorded(const std::string& name, const std::string& text) {
    const std::string path = golden_path(name);
    if (std::getenv("QELT_UPDATE_RECORDED")) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    ASSERT_TRUE(fs::exists(path)) << path << " is not recorded: QELT_UPDATE_RECORDED=1 records it";
    // Compared whole, then the first line that differs is shown.
    const std::string want = testing::read_text(path);
    if (text == want) return;
    std::istringstream a(text), b(want);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ga = bool(std::getline(a, la)), gb = bool(std::getline(b, lb));
        if (!ga && !gb) break;
        if (la != lb || ga != gb) {
            ADD_FAILURE() << name << " line " << line << " moved:\n  now:      " << la << "\n  recorded: " << lb;
            return;
        }
    }
    ADD_FAILURE() << name << " differs";
}

TEST(RecordedOutputs, QeltCalc) {
    for (const Recorded& r : kCalcRequests) {
        std::vector<std::string> args = {"--format", "csv"};
        args.insert(args.end(), r.args.begin(), r.args.end());
        std::ostringstream out, err;
        const int status = calc::run_calc_tool(args, out, err, calc::read_file_text,
                                               testing::source_dir() + "/data/catalogue");
        EXPECT_EQ(status, 0) << r.name << ": " << err.str();
        expect_recorded(r.name, out.str() + "# standard error:\n" + err.str());
    }
}

TEST(RecordedOutputs, QeltDbgen) {
    for (const Recorded& r : kDatabases) {
        std::ostringstream out, err;
        const int status = dbgen::run_dbgen_tool(r.args, out, err, calc::read_file_text,
                                                 testing::source_dir() + "/data/catalogue", "recorded");
        EXPECT_EQ(status, 0) << r.name << ": " << err.str();
        expect_recorded(r.name, out.str() + "# standard error:\n" + err.str());
    }
}

}  // namespace
}  // namespace qelt
