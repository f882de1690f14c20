// qelt-export with bad or missing input: a message naming the file and the
// line, exit status 1, and nothing written; its command line; and that it
// writes only into the output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_support.hpp"
#include "tools/export/export_tool.hpp"
#include "tools/export/testing/external_programs.hpp"

namespace qelt::exporter {
namespace {

namespace fs = std::filesystem;
using qelt::testing::source_dir;

std::string session_file(const std::string& session, const std::string& file) {
    return testing::read_file(source_dir() + "/tests/sessions/" + session + "/" + file);
}

// The text with the first line holding `find` replaced by `by` (a line end
// in `by` adds lines; an empty `by` with remove deletes the line). The
// number of that line, from 1.
int edit_line(std::string& text, const std::string& find, const std::string& by, bool remove = false) {
    size_t at = text.find(find);
    EXPECT_NE(at, std::string::npos) << find;
    if (at == std::string::npos) return 0;
    size_t begin = text.rfind('\n', at);
    begin = begin == std::string::npos ? 0 : begin + 1;
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    const int line = 1 + int(std::count(text.begin(), text.begin() + long(begin), '\n'));
    std::string replaced = text.substr(begin, end - begin);
    replaced.replace(at - begin, find.size(), by);
    text.replace(begin, end - begin, remove ? "" : replaced);
    return line;
}

struct ToolRun {
    int status;
    std::string out, err;
};

ToolRun export_run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = run_export_tool(args, out, err);
    return {status, out.str(), err.str()};
}

// A run folder holding the given result files.
std::string run_folder(const std::map<std::string, std::string>& files) {
    const std::string dir = testing::fresh_folder("qelt-export-bad");
    for (const auto& [name, text] : files) testing::write_file(dir + "/" + name, text);
    return dir;
}

TEST(ExportErrors, BadResultFilesAreNamedWithTheirLine) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::string message;  // the whole report, after "qelt-export: "
    };
    std::vector<Case> cases;
    const std::string aqueous = session_file("aqueous_default_grid", "QELTOUT.DAT");
    {
        std::string t = aqueous;
        const int line = edit_line(t, " 104.453  -0.14291E+06", " 104.4x3  -0.14291E+06");
        cases.push_back({"a log K that does not read", {{"QELTOUT.DAT", t}},
                         "QELTOUT.DAT line " + std::to_string(line) + ", columns 34-41: \"104.4x3\" is not a number"});
    }
    {
        std::string t = aqueous;
        const int line = edit_line(t, " H2O            -56687.", "hello\n H2O            -56687.");
        cases.push_back({"a stray line in a table", {{"QELTOUT.DAT", t}},
                         "QELTOUT.DAT line " + std::to_string(line) +
                             ": qelt writes no such line in an aqueous property table: \"hello\""});
    }
    {
        std::string t = aqueous;
        const int line = edit_line(t, "   104.453  -0.14291E+06   104.754  ", "   104.453");
        cases.push_back({"a reaction table row cut short", {{"QELTOUT.DAT", t}},
                         "QELTOUT.DAT line " + std::to_string(line) +
                             ": qelt writes no such line in a reaction table: \"   25.     1.0000  -0.14250E+06   104.453\""});
    }
    {
        std::string t = aqueous;
        const int line = edit_line(t, "              Cal/Mole         Cal/Mole", "", true);
        cases.push_back({"a table head without its units", {{"QELTOUT.DAT", t}},
                         "QELTOUT.DAT line " + std::to_string(line) +
                             ": the units line of the aqueous property table is missing"});
    }
    {
        std::string t = aqueous;
        edit_line(t, "  default grid, water activity 0 means 1", "  default grid, water activity 0 means 1\nextra");
        // Without its rule in place, "1" is a database mark; the title after it is no line of the mode.
        cases.push_back({"a heading with a line too many", {{"QELTOUT.DAT", t}},
                         "QELTOUT.DAT line 2: qelt writes no such line between the tables: \"  Quartz solubility "
                         "written as silica and water\""});
    }

    const std::string db = session_file("db_all_minerals", "QELTOUT.DAT");
    const std::string klog = session_file("db_all_minerals", "KLOG.DAT");
    const std::string kdiff = session_file("db_all_minerals", "KDIFF.DAT");
    {
        std::string k = klog;
        // The last entry of KLOG.DAT gone: its three lines.
        k = k.substr(0, k.rfind("halite       0.00"));
        cases.push_back({"an entry that KLOG.DAT lacks", {{"QELTOUT.DAT", db}, {"KLOG.DAT", k}, {"KDIFF.DAT", kdiff}},
                         "KLOG.DAT ends after 22 lines, before the entry halite that KDIFF.DAT lists"});
    }
    {
        std::string d = kdiff;
        edit_line(d, "chalcedo   0.713", "calcite    0.713");
        cases.push_back({"KDIFF.DAT and KLOG.DAT naming other entries",
                         {{"QELTOUT.DAT", db}, {"KLOG.DAT", klog}, {"KDIFF.DAT", d}},
                         "KLOG.DAT line 4: the entry chalcedo stands where KDIFF.DAT has calcite (not the files of one run?)"});
    }
    {
        std::string d = kdiff;
        const int line = edit_line(d, "halite     0.236   0.140   0.075", "halite     0.236   0.1x0   0.075");
        cases.push_back({"a difference that does not read", {{"QELTOUT.DAT", db}, {"KLOG.DAT", klog}, {"KDIFF.DAT", d}},
                         "KDIFF.DAT line " + std::to_string(line) +
                             ": not a line of differences (an entry name and up to eight numbers of 8 columns)"});
    }
    {
        std::string d = kdiff.substr(0, kdiff.rfind("halite"));
        cases.push_back({"an entry that KDIFF.DAT lacks", {{"QELTOUT.DAT", db}, {"KLOG.DAT", klog}, {"KDIFF.DAT", d}},
                         "KLOG.DAT line 23: an entry that KDIFF.DAT does not list"});
    }
    cases.push_back({"no reaction table", {{"QELTOUT.DAT", session_file("minerals_no_header_end", "QELTOUT.DAT")}},
                     "QELTOUT.DAT holds no reaction table; nothing written"});
    cases.push_back({"an empty results file", {{"QELTOUT.DAT", ""}}, "QELTOUT.DAT holds no reaction table; nothing written"});

    for (const Case& c : cases) {
        const std::string dir = run_folder(c.files);
        const std::string out = dir + "/export";
        const ToolRun r = export_run({dir + "/QELTOUT.DAT", "-o", out});
        EXPECT_EQ(r.status, 1) << c.what;
        // Paths in the report are those given; the case names the files alone.
        std::string err = r.err;
        for (size_t at; (at = err.find(dir + "/")) != std::string::npos;) err.erase(at, dir.size() + 1);
        EXPECT_EQ(err, "qelt-export: " + c.message + "\n") << c.what;
        EXPECT_FALSE(fs::exists(out)) << c.what << ": something was written";
    }
}

TEST(ExportErrors, MissingInputFiles) {
    const std::string dir = run_folder({});
    ToolRun r = export_run({dir, "-o", dir + "/export"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "qelt-export: cannot read " + dir + "/QELTOUT.DAT: No such file or directory\n");

    // KDIFF.DAT lists entries, KLOG.DAT with their new log K is not there.
    const std::string db = run_folder({{"QELTOUT.DAT", session_file("db_all_minerals", "QELTOUT.DAT")},
                                       {"KDIFF.DAT", session_file("db_all_minerals", "KDIFF.DAT")}});
    r = export_run({db, "-o", db + "/export"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "qelt-export: " + db + "/KDIFF.DAT lists recomputed entries, but " + db +
                         "/KLOG.DAT, which holds their new log K, is missing\n");
    // A file named explicitly must be there.
    r = export_run({db, "--klog", db + "/nothing.DAT", "-o", db + "/export"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot read " + db + "/nothing.DAT"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(db + "/export"));
}

TEST(ExportErrors, CommandLine) {
    ToolRun r = export_run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kUsage);
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--colour"}, {"a", "b"}, {"-o"}, {"--output="}, {"--klog"}}) {
        r = export_run(bad);
        EXPECT_EQ(r.status, 1) << bad[0];  // a bad command line, as in every companion program
        EXPECT_EQ(r.err.rfind("qelt-export: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("Usage: qelt-export"), std::string::npos);
    }
}

std::set<std::string> listing(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.insert(fs::relative(e.path(), dir).string());
    return names;
}

// Given as files with other names and places, or found in the folder where
// qelt ran by default; only the output folder receives files.
TEST(ExportErrors, FilesGivenOrFoundAndOnlyTheOutputFolderWritten) {
    const std::string dir = testing::fresh_folder("qelt-export-paths");
    fs::create_directories(dir + "/a");
    testing::write_file(dir + "/a/results.txt", session_file("db_all_minerals", "QELTOUT.DAT"));
    testing::write_file(dir + "/a/new.txt", session_file("db_all_minerals", "KLOG.DAT"));
    testing::write_file(dir + "/a/diff.txt", session_file("db_all_minerals", "KDIFF.DAT"));
    const std::set<std::string> before = listing(dir);
    ToolRun r = export_run({dir + "/a/results.txt", "--klog", dir + "/a/new.txt", "--kdiff=" + dir + "/a/diff.txt",
                        "--output", dir + "/out/plots"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::set<std::string> after = listing(dir);
    std::set<std::string> written;
    for (const std::string& name : after)
        if (!before.count(name)) written.insert(name);
    std::set<std::string> expected = {"out", "out/plots", "out/plots/index.html", "out/plots/kdiff.svg",
                                      "out/plots/reactions.csv", "out/plots/species.csv", "out/plots/gases.csv",
                                      "out/plots/minerals.csv", "out/plots/kdiff.csv"};
    for (int n = 1; n <= 8; ++n) expected.insert("out/plots/" + plot_file_name(n));
    EXPECT_EQ(written, expected);
    EXPECT_EQ(r.out, "qelt-export: wrote 5 CSV files, 9 SVG plots and index.html to " + dir + "/out/plots\n");

    // By default: the current folder, and export/ in it.
    const std::string run = testing::fresh_folder("qelt-export-here");
    for (const char* f : {"QELTOUT.DAT", "KLOG.DAT", "KDIFF.DAT"})
        testing::write_file(run + "/" + f, session_file("db_gases_by_name", f));
    const fs::path was = fs::current_path();
    fs::current_path(run);
    r = export_run({});
    fs::current_path(was);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(run + "/export/kdiff.csv"));
    EXPECT_TRUE(fs::exists(run + "/export/index.html"));
}

}  // namespace
}  // namespace qelt::exporter
