// The libraries include only what their arrows allow, one rule a folder: the
// pure ones (physics, water, the reaction sums) nothing but each other as
// drawn and no file or stream input and output; the record engine and the
// file formats nothing of the console; the engines (calculation, databases)
// no command line or JSON; each program its own folder and the engines; the
// Python module the engines; nothing includes the console.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/test_support.hpp"

namespace qelt {
namespace {

std::vector<std::string> includes(const std::filesystem::path& file, char opening) {
    std::ifstream in(file);
    std::vector<std::string> found;
    const std::string mark = std::string("#include ") + opening;
    const char closing = opening == '"' ? '"' : '>';
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(mark, 0) != 0) continue;
        found.push_back(line.substr(mark.size(), line.find(closing, mark.size()) - mark.size()));
    }
    return found;
}

bool starts(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

struct Arrows {
    const char* folder;
    std::vector<std::string> allowed;  // prefixes of the project files it may include
    bool pure;                         // no file or stream input and output
};

TEST(LibraryIncludes, EveryFolderFollowsTheArrows) {
    namespace fs = std::filesystem;
    const fs::path root = testing::source_dir();
    const std::vector<std::string> below_engines = {"formats/", "records/", "physics/", "water/", "reaction/"};
    auto with = [&](std::vector<std::string> first) {
        first.insert(first.end(), below_engines.begin(), below_engines.end());
        return first;
    };
    const std::vector<Arrows> arrows = {
        {"water", {"water/"}, true},
        // water/reference_state.hpp, which includes nothing, is physics/units.hpp's too.
        {"physics", {"physics/", "water/solvent.hpp", "water/reference_state.hpp"}, true},
        {"reaction", {"reaction/", "physics/", "water/solvent.hpp", "water/reference_state.hpp"}, true},
        {"records", {"records/"}, false},
        {"formats", {"formats/", "records/", "physics/", "water/solvent.hpp", "water/reference_state.hpp"}, false},
        {"calculation", with({"calculation/"}), false},
        {"databases", with({"databases/", "calculation/"}), false},
        {"diagrams", with({"diagrams/", "calculation/"}), false},
        // The programs: their own folder (below) and the engines; qelt-calc,
        // qelt-dbgen and the module the engines alone.
        {"tools", with({"tools/", "calculation/", "databases/", "diagrams/"}), false},
        {"tools/calc", {"tools/calc/", "calculation/", "databases/"}, false},
        {"tools/dbgen", {"tools/dbgen/", "calculation/", "databases/"}, false},
        {"tools/diagram", {"tools/diagram/", "calculation/", "diagrams/"}, false},
        {"python", {"calculation/", "databases/", "diagrams/"}, false},
    };
    const std::vector<std::string> io = {"iostream", "fstream", "cstdio", "stdio.h", "filesystem", "unistd.h"};
    for (const Arrows& a : arrows) {
        int files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(root / a.folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".hpp") continue;
            if (entry.path().string().find("/tests/") != std::string::npos) continue;  // python/tests
            ++files;
            const std::string name = fs::relative(entry.path(), root).string();
            // A program includes of tools/ only its own folder.
            const std::string own = std::string(a.folder).rfind("tools", 0) == 0 ? name.substr(0, name.find('/', 6) + 1) : "";
            for (const std::string& inc : includes(entry.path(), '"')) {
                bool allowed = false;
                for (const std::string& prefix : a.allowed) allowed = allowed || starts(inc, prefix);
                EXPECT_TRUE(allowed) << name << " includes " << inc;
                if (!own.empty() && starts(inc, "tools/")) {
                    EXPECT_TRUE(starts(inc, own)) << name << " includes " << inc;
                }
            }
            // The engines hold no command line and no JSON.
            if (a.folder == std::string("calculation") || a.folder == std::string("databases") ||
                a.folder == std::string("diagrams")) {
                for (const std::string& inc : includes(entry.path(), '<'))
                    EXPECT_FALSE(starts(inc, "CLI/") || starts(inc, "nlohmann/")) << name << " includes " << inc;
            }
            // The reference state includes nothing at all.
            if (name == "water/reference_state.hpp") {
                EXPECT_TRUE(includes(entry.path(), '"').empty() && includes(entry.path(), '<').empty()) << name;
            }
            if (!a.pure) continue;
            for (const std::string& inc : includes(entry.path(), '<'))
                for (const std::string& header : io) EXPECT_NE(inc, header) << name << " does input or output";
        }
        EXPECT_GT(files, 0) << a.folder << " holds no source";
    }
}

}  // namespace
}  // namespace qelt

namespace qelt {
namespace {

// A species model is one alternative of the variant and its case of
// make_model, in the one file that holds them: no file but
// calculation/species_model names an alternative or looks into the variant,
// and no file but it and the resolution of names tells the catalogue's
// models apart for computing.
TEST(LibraryIncludes, SpeciesModelsLiveInOneFile) {
    namespace fs = std::filesystem;
    const fs::path root = testing::source_dir();
    const std::vector<std::string> inside = {"HkfSpecies", "CglModel", "ElectronSpecies", "WaterSpecies",
                                             "holds_alternative", "std::visit", "std::get<"};
    int files = 0;
    for (const char* folder : {"calculation", "databases", "tools", "python"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".hpp") continue;
            const std::string name = fs::relative(entry.path(), root).string();
            if (name.rfind("calculation/species_model.", 0) == 0) continue;
            ++files;
            const std::string text = testing::read_text(entry.path().string());
            for (const std::string& word : inside)
                EXPECT_EQ(text.find(word), std::string::npos) << name << " names " << word;
            if (name == "calculation/resolution.cpp") continue;
            for (const char* model : {"Model::Hkf", "Model::Cgl"})
                EXPECT_EQ(text.find(model), std::string::npos) << name << " tells the models apart (" << model << ")";
        }
    }
    EXPECT_GT(files, 20);
}

}  // namespace
}  // namespace qelt
