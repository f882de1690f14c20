// The pure libraries include only what their arrows allow: physics/ itself and
// water/solvent.hpp; water/ itself; the reaction sums physics/ and themselves.
// Nothing of the console, the models' adapters or the companion programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/test_support.hpp"

namespace qelt {
namespace {

std::vector<std::string> project_includes(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#include \"", 0) != 0) continue;
        found.push_back(line.substr(10, line.find('"', 10) - 10));
    }
    return found;
}

bool starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

TEST(LibraryIncludes, PureLibrariesFollowTheArrows) {
    namespace fs = std::filesystem;
    const fs::path root = testing::source_dir();
    int files = 0;
    for (const char* folder : {"physics", "water", "reaction"}) {
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            const std::string name = entry.path().filename().string();
            if (std::string(folder) == "reaction" && !starts(name, "reaction_sum.")) continue;  // the console's REAC
            ++files;
            for (const std::string& inc : project_includes(entry.path())) {
                bool allowed = false;
                if (std::string(folder) == "physics") allowed = starts(inc, "physics/") || inc == "water/solvent.hpp";
                if (std::string(folder) == "water") allowed = starts(inc, "water/");
                if (std::string(folder) == "reaction") allowed = starts(inc, "physics/") || starts(inc, "reaction/reaction_sum");
                EXPECT_TRUE(allowed) << folder << "/" << name << " includes " << inc;
            }
        }
    }
    EXPECT_GT(files, 8);
}

}  // namespace
}  // namespace qelt
