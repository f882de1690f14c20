// A file replaced whole or not at all: a write that fails part way, or on a
// full device, leaves the old file byte for byte and no temporary file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "records/channels.hpp"
#include "records/replace_file.hpp"

namespace qelt {
namespace {

namespace fs = std::filesystem;

std::string fresh_folder() {
    static int n = 0;
    const fs::path dir = fs::path(::testing::TempDir()) / ("qelt-replace-" + std::to_string(::getpid()) + "-" +
                                                           std::to_string(n++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Writes the first n bytes, then fails as a full disk does.
WriteBytes failing_after(size_t n) {
    return [n](int fd, std::string_view bytes) {
        if (!write_all_bytes(fd, bytes.substr(0, std::min(n, bytes.size())))) return false;
        if (bytes.size() <= n) return true;
        errno = ENOSPC;
        return false;
    };
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const std::string dir = fresh_folder(), path = dir + "/my.dat";
    const std::string old_text = "SOLUTION_MASTER_SPECIES\nthe old database, whole\n";
    std::string why;
    ASSERT_TRUE(replace_file(path, old_text, why)) << why;
    ::chmod(path.c_str(), 0640);
    const std::string new_text(100000, 'x');
    for (size_t n : {size_t(0), size_t(1), size_t(4096), new_text.size() - 1}) {
        why.clear();
        EXPECT_FALSE(replace_file(path, new_text, why, failing_after(n))) << n;
        EXPECT_EQ(why, "No space left on device");
        EXPECT_EQ(read(path), old_text) << n;
        EXPECT_EQ(names_in(dir), std::vector<std::string>{"my.dat"}) << n;
    }
    // The whole text written: the new file, with the old one's mode.
    ASSERT_TRUE(replace_file(path, new_text, why, failing_after(new_text.size()))) << why;
    EXPECT_EQ(read(path), new_text);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"my.dat"});
}

TEST(ReplaceFile, NewFilesLinksDevicesAndFolders) {
    const std::string dir = fresh_folder();
    std::string why;
    // A new file in a folder that is not there: the reason, nothing made.
    EXPECT_FALSE(replace_file(dir + "/nowhere/x.dat", "x", why));
    EXPECT_EQ(why, "No such file or directory");
    // A symbolic link: the file it names is replaced, the link stays.
    ASSERT_TRUE(replace_file(dir + "/real.dat", "old", why));
    fs::create_symlink("real.dat", dir + "/link.dat");
    ASSERT_TRUE(replace_file(dir + "/link.dat", "new", why)) << why;
    EXPECT_TRUE(fs::is_symlink(dir + "/link.dat"));
    EXPECT_EQ(read(dir + "/real.dat"), "new");
    // A folder is not a file.
    EXPECT_FALSE(replace_file(dir, "x", why));
    EXPECT_EQ(why, "Is a directory");
    // Devices are written where they are, never renamed over.
    EXPECT_TRUE(replace_file("/dev/null", "x", why)) << why;
    if (fs::exists("/dev/full")) {
        EXPECT_FALSE(replace_file("/dev/full", "x", why));
        EXPECT_EQ(why, "No space left on device");
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
    // write_whole_file, which the companion programs write through, is the same.
    ASSERT_TRUE(write_whole_file(dir + "/real.dat", "kept", why));
    EXPECT_FALSE(write_whole_file(dir + "/real.dat/x", "y", why));
    EXPECT_EQ(read(dir + "/real.dat"), "kept");
}

}  // namespace
}  // namespace qelt
