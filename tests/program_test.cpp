// A whole run on a hostile machine: result files or a screen that cannot be
// written, answers without an end. Nothing written is lost without a word, and
// the run never ends with status 0 after a fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>

#include "console/program.hpp"
#include "records/errors.hpp"
#include "tests/test_support.hpp"

namespace qelt::testing {
namespace {

namespace fs = std::filesystem;

bool is_prefix(const std::string& part, const std::string& whole) {
    return part.size() <= whole.size() && whole.compare(0, part.size(), part) == 0;
}

// A result file on a disk with room for a given number of bytes: what fits is
// kept (a real disk takes part of a write), then every write fails. With
// fail_close, everything is written and only the close fails.
class FullDiskSink : public LineSink {
public:
    FullDiskSink(std::string name, std::string& target, size_t room, bool fail_close)
        : name_(std::move(name)), target_(target), room_(room), fail_close_(fail_close) {}
    void close() override {
        flush();
        if (fail_close_) throw RunError(name_ + ": Input/output error");
    }

protected:
    void drain(const std::string& text) override {
        size_t fits = std::min(text.size(), room_ - std::min(room_, target_.size()));
        target_.append(text, 0, fits);
        if (fits < text.size()) throw RunError(name_ + ": No space left on device");
    }

private:
    std::string name_;
    std::string& target_;
    size_t room_;
    bool fail_close_;
};

// Files in memory, one of them on a full disk.
class FullDiskFiles : public MemoryFileSystem {
public:
    FullDiskFiles(std::string name, size_t room, bool fail_close = false)
        : full_(std::move(name)), room_(room), fail_close_(fail_close) {}
    std::unique_ptr<LineSink> create_file(const std::string& name, std::string& why) override {
        if (name != full_) return MemoryFileSystem::create_file(name, why);
        files[name].clear();
        return std::make_unique<FullDiskSink>(name, files[name], room_, fail_close_);
    }

private:
    std::string full_;
    size_t room_;
    bool fail_close_;
};

struct Session {
    std::map<std::string, std::string> inputs;
    std::string answers;
    SessionResult full;  // the run on a sound machine
};

Session session(const std::string& name) {
    std::string dir = source_dir() + "/tests/sessions/" + name;
    Session s{session_inputs(dir), read_text(dir + "/answers.txt"), {}};
    s.full = run_session(s.inputs, s.answers);
    EXPECT_EQ(s.full.status, 0) << name << ": " << s.full.errors;
    return s;
}

SessionResult run_on(MemoryFileSystem& files, const Session& s) {
    files.files = s.inputs;
    std::istringstream in(s.answers);
    std::ostringstream out, err;
    SessionResult r;
    r.status = run_qelt(in, out, err, files);
    r.screen = out.str();
    r.errors = err.str();
    r.files = files.files;
    return r;
}

struct DiskFault {
    const char* session;
    const char* file;
    size_t room;  // bytes of the file that fit on the disk
};

// A write fails in the middle of a run: the run stops at once with the file
// and the reason, every other result file keeps everything written to it, and
// the screen everything shown up to the stop.
TEST(OutputFaults, AFailingWriteOfAResultFileStopsTheRunAndNamesTheFile) {
    const DiskFault cases[] = {
        {"two_reactions_new_grid", "QELTOUT.DAT", 0},
        {"two_reactions_new_grid", "QELTOUT.DAT", 4000},
        {"db_all_minerals", "QELTOUT.DAT", 20000},
        {"db_all_minerals", "KLOG.DAT", 1000},
        {"db_all_minerals", "KDIFF.DAT", 100},
    };
    for (const DiskFault& c : cases) {
        Session s = session(c.session);
        FullDiskFiles files(c.file, c.room);
        SessionResult r = run_on(files, s);
        std::string where = std::string(c.session) + " " + c.file + " room " + std::to_string(c.room);
        EXPECT_EQ(r.status, 1) << where;
        EXPECT_EQ(r.errors, std::string("qelt: ") + c.file + ": No space left on device\n") << where;
        EXPECT_EQ(r.file(c.file), s.full.file(c.file).substr(0, c.room)) << where;
        // Stopped: the dialogue did not go on to its end.
        EXPECT_TRUE(is_prefix(r.screen, s.full.screen)) << where;
        EXPECT_LT(r.screen.size(), s.full.screen.size()) << where;
        for (const char* other : {"QELTOUT.DAT", "KLOG.DAT", "KDIFF.DAT"}) {
            if (std::string(other) == c.file) continue;
            const std::string& part = r.file(other);
            EXPECT_TRUE(is_prefix(part, s.full.file(other))) << where << ": " << other;
            EXPECT_TRUE(part.empty() || part.back() == '\n') << where << ": " << other;
        }
    }
}

// Only the close fails (everything was written): still an error, status 1.
TEST(OutputFaults, AFailingCloseOfAResultFileEndsTheRunWithStatus1) {
    Session s = session("db_all_minerals");
    for (const char* name : {"QELTOUT.DAT", "KDIFF.DAT"}) {
        FullDiskFiles files(name, size_t(1) << 30, true);
        SessionResult r = run_on(files, s);
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_EQ(r.errors, std::string("qelt: ") + name + ": Input/output error\n");
        EXPECT_EQ(r.screen, s.full.screen);
        EXPECT_EQ(r.files, s.full.files);
    }
}

// The real file sink: a result file that is the full device.
TEST(OutputFaults, AResultFileOnAFullDeviceIsReportedWithTheSystemsReason) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    fs::path dir = fs::temp_directory_path() / ("qelt-program-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, text] : fixture_files("basic")) std::ofstream(dir / name) << text;
    fs::create_symlink("/dev/full", dir / "QELTOUT.DAT");
    DiskFileSystem files(dir.string());
    Session s = session("two_reactions_new_grid");
    std::istringstream in(s.answers);
    std::ostringstream out, err;
    EXPECT_EQ(run_qelt(in, out, err, files), 1);
    EXPECT_EQ(err.str(), "qelt: QELTOUT.DAT: No space left on device\n");
    EXPECT_LT(out.str().size(), s.full.screen.size());
    fs::remove_all(dir);
}

// A screen that takes a given number of bytes, then fails.
// A screen that cannot be written (a full disk, a broken pipe) does not
// stop the run: the answers still come and the result files are written
// whole, as in a run whose screen works; the failure is reported at the end.
TEST(OutputFaults, AFailingScreenGoesOnAndTheResultFilesAreWhole) {
    Session s = session("db_all_minerals");
    for (size_t room : {size_t(0), size_t(200), size_t(2000)}) {
        FullScreen screen(room);
        std::ostream out(&screen);
        std::istringstream in(s.answers);
        std::ostringstream err;
        MemoryFileSystem files;
        files.files = s.inputs;
        EXPECT_EQ(run_qelt(in, out, err, files), 1) << room;
        EXPECT_EQ(err.str(), "qelt: standard output: write failed\n") << room;
        EXPECT_TRUE(is_prefix(screen.shown, s.full.screen.substr(0, room)));
        for (const char* name : {"QELTOUT.DAT", "KLOG.DAT", "KDIFF.DAT"})
            EXPECT_EQ(files.files[name], s.full.file(name)) << room << " " << name;
    }
}

// An answer of more than 1 MiB is refused and the next line read in its
// place; one of exactly 1 MiB is an answer (the robustness tests read such).
TEST(LongAnswers, AnAnswerPastTheLimitIsRefusedAndTheNextLineRead) {
    Session s = session("two_reactions_new_grid");
    const std::string notice = "<-- Answer longer than 1048576 characters, re-type\n";
    for (const std::string& line_end : {std::string("\n"), std::string("\r\n")}) {
        std::string answers = std::string(StreamSource::kMaxAnswer + 1, 'y') + line_end + s.answers;
        SessionResult r = run_session(s.inputs, answers);
        EXPECT_EQ(r.status, 0) << r.errors;
        // The notice follows the first question, the water echo.
        const std::string question = "    Do you want to echo it on the screen ?  \n";
        std::string expected = s.full.screen;
        expected.insert(expected.find(question) + question.size(), notice);
        EXPECT_EQ(r.screen, expected);
        EXPECT_EQ(r.files, s.full.files);
    }
}

// Bytes without a line end, as from /dev/zero.
class EndlessZeros : public std::streambuf {
public:
    EndlessZeros() { setg(block_, block_, block_ + sizeof block_); }
    size_t served = 0;

protected:
    int_type underflow() override {
        served += sizeof block_;
        setg(block_, block_, block_ + sizeof block_);
        return traits_type::to_int_type(block_[0]);
    }

private:
    char block_[4096] = {};
};

// The reading stops after 16 MiB of one line: an error, not a run that never
// ends, and the memory it takes stays that of one answer.
TEST(LongAnswers, AnEndlessLineEndsTheRunWithAnError) {
    EndlessZeros zeros;
    std::istream in(&zeros);
    std::ostringstream out, err;
    MemoryFileSystem files;
    files.files = fixture_files("basic");
    EXPECT_EQ(run_qelt(in, out, err, files), 1);
    EXPECT_EQ(err.str(),
              "qelt: the console: a line runs on past 16777216 characters without a line end; that is no answer, "
              "reading stopped\n");
    EXPECT_LE(zeros.served, StreamSource::kMaxDropped + 2 * 65536);
    EXPECT_NE(out.str().find("Do you want to echo it on the screen ?"), std::string::npos);
}

}  // namespace
}  // namespace qelt::testing
