// Bad input never crashes QELT nor loses what it wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/program.hpp"
#include "tests/test_support.hpp"

namespace qelt::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool is_prefix(const std::string& part, const std::string& whole) {
    return whole.compare(0, part.size(), part) == 0;
}

// A session cut off after every line of its answers ends with the report of
// the end of input, and each result file holds a prefix of the full session's
// file, complete to its last line.
TEST(NothingLost, CutOffSessionsLeavePrefixesOfTheFullResults) {
    for (const char* name : {"two_reactions_new_grid", "db_all_minerals", "db_gases_by_name",
                             "mineral_record_refused"}) {
        std::string dir = source_dir() + "/tests/sessions/" + name;
        auto inputs = session_inputs(dir);
        std::vector<std::string> answers = lines_of(read_text(dir + "/answers.txt"));
        std::string all;
        for (const auto& a : answers) all += a + "\n";
        SessionResult full = run_session(inputs, all);
        ASSERT_EQ(full.status, 0) << name;
        std::string cut;
        for (size_t k = 0; k < answers.size(); ++k) {
            SessionResult r = run_session(inputs, cut);
            EXPECT_EQ(r.status, 1) << name << " cut after " << k << " answers";
            EXPECT_EQ(r.errors, "qelt: input ended while a question was waiting\n") << name << " " << k;
            EXPECT_TRUE(is_prefix(r.screen, full.screen)) << name << " " << k;
            for (const char* f : {"QELTOUT.DAT", "KLOG.DAT", "KDIFF.DAT"}) {
                const std::string& part = r.file(f);
                EXPECT_TRUE(is_prefix(part, full.file(f))) << name << " " << k << " " << f;
                EXPECT_TRUE(part.empty() || part.back() == '\n') << name << " " << k << " " << f;
            }
            cut += answers[k] + "\n";
        }
    }
}

// A data file cut short at any byte before its last line end is an input
// error that names the file, never a run that ends well on part of it: the
// database of the database mode, and the ion file in a database session.
// (The ion file may hold fewer entries than it announces: cut after the line
// end of an entry's last line, it is such a file.)
TEST(NothingLost, ADataFileCutAtAnyByteIsAnInputError) {
    const std::string dir = source_dir() + "/tests/sessions/db_all_minerals";
    const auto inputs = session_inputs(dir);
    const std::string answers = read_text(dir + "/answers.txt");
    for (const char* file : {"VORNADEX.DAT", "NION.DAT"}) {
        const std::string whole = inputs.at(file);
        // The last line without its line end is complete: read as it is.
        for (size_t n = 0; n + 1 < whole.size(); ++n) {
            const std::string part = whole.substr(0, n);
            const long lines = std::count(part.begin(), part.end(), '\n');
            const bool whole_entries = std::string(file) == "NION.DAT" && (part.empty() || part.back() == '\n') &&
                                       lines >= 3 && (lines - 3) % 2 == 0;
            if (whole_entries) continue;
            auto cut = inputs;
            cut[file] = part;
            SessionResult r = run_session(cut, answers);
            EXPECT_EQ(r.status, 1) << file << " cut at byte " << n;
            // Said on standard error with the file's name, or, cut before its
            // component section, by the database mode's own message.
            const bool named = r.errors.find(std::string("qelt: ") + file) != std::string::npos ||
                               (std::string(file) == "VORNADEX.DAT" && r.errors.empty() &&
                                r.screen.find("Cannot find the H+ or the C123 entry in VORNADEX") != std::string::npos);
            EXPECT_TRUE(named) << file << " cut at byte " << n << ": " << r.errors;
        }
    }
}

TEST(NothingLost, LongLinesAreReadAsTheLayoutSays) {
    auto inputs = fixture_files("basic");
    // An answer is read up to 1 MiB: these are at that limit.
    const std::string huge((1 << 20) - 1, '7');
    // A 1 MB title line of the ion file, a 1 MB yes/no answer, a 1 MB number
    // where a count belongs (refused and asked again) and a 1 MB title.
    std::string ions = inputs["NION.DAT"];
    ions.insert(ions.find('\n') + 1, huge + "7");
    inputs["NION.DAT"] = ions;
    std::string answers = "n" + huge + "\ny\nn\n" + huge + "\ntitle 2\n" + huge + "\n1 0 0\ny\n1 3 1\ny\nn\n";
    SessionResult r = run_session(inputs, answers);
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.screen.find("<-- Illegal list-directed input, re-type"), std::string::npos);
    // The title keeps its first 80 columns.
    EXPECT_NE(r.file("QELTOUT.DAT").find("\n  " + std::string(80, '7') + "\n"), std::string::npos);
}

TEST(Errors, AResultFileThatCannotBeCreatedStopsBeforeAnyDialogue) {
    fs::path dir = fs::temp_directory_path() / ("qelt-robustness-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, text] : fixture_files("basic")) std::ofstream(dir / name) << text;
    fs::create_directory(dir / "KLOG.DAT");  // a folder where the file should be
    DiskFileSystem files(dir.string());
    std::istringstream in("n\n");
    std::ostringstream out, err;
    int status = run_qelt(in, out, err, files);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(), "qelt: cannot create KLOG.DAT: Is a directory\n");
    EXPECT_EQ(out.str(), "");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qelt::testing

namespace qelt::testing {
namespace {

TEST(Errors, MoreEntriesThanTheSelectionHoldsTakesTheFirst400) {
    auto inputs = fixture_files("basic");
    std::string db = inputs["VORNADEX.DAT"];
    db.replace(0, 20, "   17    0    0  450");  // no gas count: it is asked
    db = db.substr(0, db.find("C123 COE"));
    db += "C123 COE\n";
    for (int i = 1; i <= 450; ++i) {
        char name[9];
        std::snprintf(name, sizeof name, "M%04d   ", i);
        db += std::string(name) + "       0.00 1  1.00011 0.000 0\n" + std::string(8, ' ') + std::string(64, ' ') +
              "\n" + std::string(74, ' ') + "\n";
    }
    inputs["VORNADEX.DAT"] = db;
    SessionResult r = run_session(inputs, "n\ny\ny\n0\nn\n2\n3\nn\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.screen.find("    The selection holds at most 400 entries: the first 400 were taken."),
              std::string::npos);
    size_t searched = 0;
    for (size_t at = 0; (at = r.screen.find(" in Mineral file", at)) != std::string::npos; ++at) ++searched;
    EXPECT_EQ(searched, 400u);
    EXPECT_NE(r.screen.find("Could not find M0400"), std::string::npos);
    EXPECT_EQ(r.screen.find("M0401"), std::string::npos);
}

}  // namespace
}  // namespace qelt::testing
