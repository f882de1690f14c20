// The libraries include only what their arrows allow: the pure ones (physics,
// water, the reaction sums) nothing but each other as drawn and no file or
// stream input and output; the record engine and the file formats nothing of
// the console; the companion programs nothing of the console either.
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
    const std::vector<Arrows> arrows = {
        {"water", {"water/"}, true},
        {"physics", {"physics/", "water/solvent.hpp"}, true},
        {"reaction", {"reaction/", "physics/", "water/solvent.hpp"}, true},
        {"records", {"records/"}, false},
        {"formats", {"formats/", "records/", "physics/", "water/solvent.hpp"}, false},
        {"tools", {"tools/", "formats/", "records/", "physics/", "water/", "reaction/"}, false},
    };
    const std::vector<std::string> io = {"iostream", "fstream", "cstdio", "stdio.h", "filesystem", "unistd.h"};
    for (const Arrows& a : arrows) {
        int files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(root / a.folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".hpp") continue;
            ++files;
            const std::string name = fs::relative(entry.path(), root).string();
            for (const std::string& inc : includes(entry.path(), '"')) {
                bool allowed = false;
                for (const std::string& prefix : a.allowed) allowed = allowed || starts(inc, prefix);
                EXPECT_TRUE(allowed) << name << " includes " << inc;
            }
            if (!a.pure) continue;
            for (const std::string& inc : includes(entry.path(), '<'))
                for (const std::string& header : io) EXPECT_NE(inc, header) << name << " does input or output";
        }
        EXPECT_GT(files, 0) << a.folder << " holds no source";
    }
}

// The calculator's engine, which qelt-dbgen and the Python module share,
// holds no command line and no JSON: only its front files do.
TEST(LibraryIncludes, TheCalculatorEngineHasNoCommandLineOrJson) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::source_dir()) / "tools/calc";
    const std::vector<std::string> front = {"main.cpp", "command_line.cpp", "command_line.hpp", "results.cpp",
                                            "results.hpp", "calc_tool.cpp", "calc_tool.hpp"};
    int engine = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if ((ext != ".cpp" && ext != ".hpp") || std::find(front.begin(), front.end(), file) != front.end()) continue;
        ++engine;
        for (const std::string& inc : includes(entry.path(), '<'))
            EXPECT_FALSE(starts(inc, "CLI/") || starts(inc, "nlohmann/")) << file << " includes " << inc;
        for (const std::string& inc : includes(entry.path(), '"'))
            for (const std::string& f : front)
                EXPECT_NE(inc, "tools/calc/" + f) << file << " includes the front file " << inc;
    }
    EXPECT_GT(engine, 0);
}

// qelt-dbgen's engine, which the Python module is to call, holds no command
// line, includes neither front's files and reads files only through its caller.
TEST(LibraryIncludes, TheDatabaseEngineHasNoCommandLine) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::source_dir()) / "tools/dbgen";
    const std::vector<std::string> front = {"main.cpp", "dbgen_options.cpp", "dbgen_options.hpp", "dbgen_tool.cpp",
                                            "dbgen_tool.hpp"};
    const std::vector<std::string> calc_front = {"command_line.hpp", "results.hpp", "calc_tool.hpp"};
    int engine = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if ((ext != ".cpp" && ext != ".hpp") || std::find(front.begin(), front.end(), file) != front.end()) continue;
        ++engine;
        for (const std::string& inc : includes(entry.path(), '<')) {
            EXPECT_FALSE(starts(inc, "CLI/") || starts(inc, "nlohmann/")) << file << " includes " << inc;
            EXPECT_TRUE(inc != "fstream" && inc != "iostream") << file << " does input or output";
        }
        for (const std::string& inc : includes(entry.path(), '"')) {
            for (const std::string& f : front) EXPECT_NE(inc, "tools/dbgen/" + f) << file << " includes " << inc;
            for (const std::string& f : calc_front) EXPECT_NE(inc, "tools/calc/" + f) << file << " includes " << inc;
        }
    }
    EXPECT_GE(engine, 10);
}

// The Python module binds the engines that qelt-calc and qelt-dbgen run,
// nothing of their fronts (command lines, writers) and nothing of the console.
TEST(LibraryIncludes, ThePythonModuleBindsTheEnginesOnly) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::source_dir()) / "python";
    const std::vector<std::string> fronts = {"tools/calc/main.cpp",        "tools/calc/command_line.hpp",
                                             "tools/calc/results.hpp",     "tools/calc/calc_tool.hpp",
                                             "tools/dbgen/dbgen_options.hpp", "tools/dbgen/dbgen_tool.hpp"};
    int sources = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".cpp") continue;
        ++sources;
        const std::string file = entry.path().filename().string();
        for (const std::string& inc : includes(entry.path(), '"')) {
            // records/replace_file.hpp: the module writes its files as the programs do.
            EXPECT_TRUE(starts(inc, "tools/calc/") || starts(inc, "tools/dbgen/") || starts(inc, "formats/") ||
                        inc == "records/replace_file.hpp")
                << file << " includes " << inc;
            EXPECT_TRUE(std::find(fronts.begin(), fronts.end(), inc) == fronts.end()) << file << " includes " << inc;
        }
    }
    EXPECT_GT(sources, 0);
}

}  // namespace
}  // namespace qelt
