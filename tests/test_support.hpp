// Shared helpers of the test suite: running whole sessions in memory.
#pragma once

#include <map>
#include <optional>
#include <streambuf>
#include <string>

#include "records/channels.hpp"

namespace qelt::testing {

// The folder of the source tree (for fixtures).
std::string source_dir();
std::string read_text(const std::string& path);
// The five input files of a fixture folder (tests/fixtures/<name>), or those
// of data/ for "data".
std::map<std::string, std::string> fixture_files(const std::string& name);

// The input files of a session folder: those of the fixture named in its file
// "fixture" (basic when there is none), replaced by any input file of the
// folder itself, without those marked absent by a file "<name>.absent".
std::map<std::string, std::string> session_inputs(const std::string& dir);

struct SessionResult {
    int status = 0;
    std::string screen;
    std::string errors;
    std::map<std::string, std::string> files;
    const std::string& file(const std::string& name) const;
};

// A screen with room for so many characters, then failing as a full disk
// does (room 0: standard output on /dev/full).
class FullScreen : public std::streambuf {
public:
    explicit FullScreen(size_t room) : room_(room) {}
    std::string shown;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int_type overflow(int_type c) override;

private:
    size_t room_;
};

// Runs QELT on the given input files with answers as its standard input;
// with screen_room, on a FullScreen of that room.
SessionResult run_session(const std::map<std::string, std::string>& inputs, const std::string& answers,
                          std::optional<size_t> screen_room = std::nullopt);

}  // namespace qelt::testing
