// Whole sessions: every folder under tests/sessions holds the answers typed at
// the console (answers.txt) and what the run must leave: the screen
// (screen.txt), the exit status (status), error reports (errors.txt) and the
// result files (QELTOUT.DAT, KLOG.DAT, KDIFF.DAT). Input files come from the
// fixture named in the folder's file "fixture" (tests/fixtures/basic when
// there is none); an input file placed in the session folder replaces the
// fixture's. A file "screen" holding "full" runs the session with standard
// output on a full device. Only the expected files present are compared.
//
// QELT_UPDATE_SESSIONS=1 writes what the run produced as the expected files,
// for review before they are committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/test_support.hpp"

namespace qelt::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> session_names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(source_dir() + "/tests/sessions"))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Session : public ::testing::TestWithParam<std::string> {};

TEST_P(Session, MatchesExpectedFiles) {
    fs::path dir = fs::path(source_dir()) / "tests/sessions" / GetParam();
    auto inputs = session_inputs(dir.string());
    std::optional<size_t> screen_room;
    if (fs::exists(dir / "screen") && read_text((dir / "screen").string()) == "full\n") screen_room = 0;
    SessionResult r = run_session(inputs, read_text((dir / "answers.txt").string()), screen_room);
    std::map<std::string, std::string> actual = {
        {"screen.txt", r.screen},
        {"errors.txt", r.errors},
        {"status", std::to_string(r.status) + "\n"},
        {"QELTOUT.DAT", r.file("QELTOUT.DAT")},
        {"KLOG.DAT", r.file("KLOG.DAT")},
        {"KDIFF.DAT", r.file("KDIFF.DAT")},
    };
    bool update = std::getenv("QELT_UPDATE_SESSIONS") != nullptr;
    int compared = 0;
    for (const auto& [name, text] : actual) {
        fs::path expected = dir / name;
        if (update && (fs::exists(expected) || !text.empty() || name == "status")) {
            std::ofstream(expected, std::ios::binary) << text;
            continue;
        }
        if (!fs::exists(expected)) continue;
        ++compared;
        EXPECT_EQ(text, read_text(expected.string())) << GetParam() << ": " << name;
    }
    if (!update) {
        EXPECT_GT(compared, 0) << GetParam() << " has no expected file";
    }
}

INSTANTIATE_TEST_SUITE_P(All, Session, ::testing::ValuesIn(session_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace qelt::testing
