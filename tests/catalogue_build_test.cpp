// qelt-databuild --catalogue: the shipped catalogue of data/catalogue/ is
// exactly what the builder writes from the OBIGT tables of
// ../shared/data-sources/obigt/, and the command line's errors.
#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "formats/catalogue_files.hpp"
#include "test_support.hpp"
#include "tools/databuild/build_errors.hpp"
#include "tools/databuild/catalogue_build.hpp"
#include "tools/databuild/model_sets_build.hpp"
#include "tools/databuild/command_line.hpp"

namespace qelt::testing {
namespace {

std::string obigt_dir() { return source_dir() + "/../shared/data-sources/obigt"; }

std::vector<std::string> obigt_tables() {
    std::vector<std::string> names = databuild::kObigtSpeciesFiles;
    names.push_back(databuild::kObigtReferencesFile);
    names.push_back(databuild::kObigtElementsFile);
    names.push_back(databuild::kObigtBermanList);
    names.insert(names.end(), databuild::kObigtBermanFiles.begin(), databuild::kObigtBermanFiles.end());
    names.push_back(databuild::kObigtAdFile);
    return names;
}

std::map<std::string, std::string> obigt_texts() {
    std::map<std::string, std::string> texts;
    for (const std::string& name : obigt_tables()) texts[name] = read_text(obigt_dir() + "/" + name);
    return texts;
}

TEST(CatalogueBuild, CommittedCatalogueIsWhatTheBuilderWrites) {
    if (!std::filesystem::exists(obigt_dir()))
        GTEST_SKIP() << "the OBIGT tables are not at " << obigt_dir() << ": the shipped catalogue is not checked";
    const databuild::CatalogueFiles built = databuild::build_catalogue(obigt_texts());
    ASSERT_EQ(built.files.size(), 5u);
    for (const auto& [name, text] : built.files)
        EXPECT_TRUE(text == read_text(source_dir() + "/data/catalogue/" + name))
            << "data/catalogue/" << name << " is not what qelt-databuild --catalogue writes: run it again";
    // The two minerals of both inorganic_cr.csv and SUPCRT92.csv: the later
    // table wins; the youngest Berman file; the later of AD's two benzenes.
    ASSERT_GE(built.notes.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(built.notes.begin(), built.notes.begin() + 2),
              (std::vector<std::string>{
                  "boehmite (cr) of SUPCRT92.csv line 29 replaced by inorganic_cr.csv line 132",
                  "gibbsite (cr) of SUPCRT92.csv line 92 replaced by inorganic_cr.csv line 133"}));
    for (const char* note : {"Berman albite: Berman/Ber88_1988.csv revised by Berman/SHD91_1991.csv",
                             "Berman antigorite: Berman/Ber88_1988.csv revised by Berman/BDat17_2017.csv",
                             "AD.csv line 10: benzene (aq) replaced by AD.csv line 17",
                             "AD.csv line 21: Si(OH)4 (aq) left out (the catalogue keeps it otherwise)"})
        EXPECT_NE(std::find(built.notes.begin(), built.notes.end(), note), built.notes.end()) << note;
}

TEST(CatalogueBuild, EveryRowOfTheSourceIsInTheCatalogue) {
    if (!std::filesystem::exists(obigt_dir())) GTEST_SKIP() << "the OBIGT tables are not at " << obigt_dir();
    size_t rows = 0;
    for (const std::string& name : databuild::kObigtSpeciesFiles) {
        const std::string text = read_text(obigt_dir() + "/" + name);
        for (char c : text) rows += c == '\n';
        --rows;  // the header
    }
    const formats::Catalogue c = formats::read_catalogue_folder(source_dir() + "/data/catalogue");
    // Boehmite and gibbsite once each; steam, the builder's own row, besides.
    EXPECT_EQ(c.species().size(), rows - 2 + 1);
    const formats::Lookup steam = c.find("H2O(g)");
    ASSERT_TRUE(steam.found());
    EXPECT_EQ(steam.species->name, "steam");
    EXPECT_EQ(steam.species->model, formats::Model::WaterVapour);
    EXPECT_EQ(c.status(*steam.species), "ok");
}

TEST(CatalogueBuild, ACellThatIsNotANumberNamesTableLineAndColumn) {
    std::map<std::string, std::string> texts;
    const std::string header =
        "name,abbrv,formula,state,ref1,ref2,date,model,E_units,G,H,S,Cp,V,a1.a,a2.b,a3.c,a4.d,c1.e,c2.f,"
        "omega.lambda,z.T\n";
    for (const std::string& name : databuild::kObigtSpeciesFiles) texts[name] = header;
    texts["inorganic_aq.csv"] += "Na+,Na+,Na+,aq,SH88,NA,1997-11-06,HKF,cal,-62591,-57433,13.96,9.06,-1.11,1.839,"
                                 "-2.285,3.256,-2.726,18.18,-2.98l,0.3306,1\n";
    texts[databuild::kObigtReferencesFile] = "key,author,year,citation,URL\n";
    texts[databuild::kObigtElementsFile] = "element,state,source,mass,s,n\n";
    try {
        databuild::build_catalogue(texts);
        ADD_FAILURE() << "built without complaint";
    } catch (const databuild::BuildError& e) {
        EXPECT_STREQ(e.what(), "inorganic_aq.csv line 2, column c2.f: \"-2.98l\" is not a number");
    }
}

TEST(CatalogueBuild, CommandLine) {
    std::map<std::string, std::string> written;
    const bool have_obigt = std::filesystem::exists(obigt_dir());
    auto read = [&](const std::string& path, std::string& text, std::string& why) {
        const std::string prefix = "obigt/";
        if (!have_obigt || path.rfind(prefix, 0) != 0) {
            why = "No such file or directory";
            return false;
        }
        text = read_text(obigt_dir() + "/" + path.substr(prefix.size()));
        return true;
    };
    auto write = [&](const std::string& path, const std::string& text, std::string&) {
        written[path] = text;
        return true;
    };
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* out;  // a text the output must hold
        const char* err;  // a text the error output must hold
    };
    std::vector<Case> cases = {
        {{"--help"}, 0, "qelt-databuild --catalogue OBIGT CATALOGUE", ""},
        {{"--catalogue"}, 1, "", "two folders are needed, the OBIGT tables and the catalogue; 0 given"},
        {{"--catalogue", "obigt", "out", "more"}, 1, "", "the OBIGT tables and the catalogue; 3 given"},
        {{"--catalogue", "nowhere", "out"}, 1, "",
         "qelt-databuild: cannot read nowhere/H2O_aq.csv: No such file or directory"},
    };
    if (have_obigt) cases.push_back({{"obigt", "cat", "--catalogue"}, 0, "wrote cat/elements.csv", ""});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        written.clear();
        std::ostringstream out, err;
        EXPECT_EQ(databuild::run_databuild_tool(c.args, out, err, read, write), c.status);
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
        if (c.status != 0) {
            EXPECT_TRUE(written.empty());
        }
    }
    if (have_obigt) {
        ASSERT_EQ(written.size(), 5u);
        for (const char* name : {"species.csv", "berman.csv", "ad.csv"})
            EXPECT_TRUE(written[std::string("cat/") + name] == read_text(source_dir() + "/data/catalogue/" + name)) << name;
    }
}

}  // namespace
}  // namespace qelt::testing
