#include "tests/test_support.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "console/program.hpp"

namespace qelt::testing {

std::string source_dir() { return QELT_SOURCE_DIR; }

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, std::string> fixture_files(const std::string& name) {
    std::string dir = name == "data" ? source_dir() + "/data" : source_dir() + "/tests/fixtures/" + name;
    std::map<std::string, std::string> files;
    for (const char* f : {"NION.DAT", "NWATER.DAT", "NGAS.DAT", "NMINERAL.DAT", "VORNADEX.DAT"})
        files[f] = read_text(dir + "/" + f);
    return files;
}

std::map<std::string, std::string> session_inputs(const std::string& dir) {
    namespace fs = std::filesystem;
    std::string fixture = "basic";
    if (fs::exists(dir + "/fixture")) {
        fixture = read_text(dir + "/fixture");
        while (!fixture.empty() && (fixture.back() == '\n' || fixture.back() == ' ')) fixture.pop_back();
    }
    auto inputs = fixture_files(fixture);
    for (const char* f : {"NION.DAT", "NWATER.DAT", "NGAS.DAT", "NMINERAL.DAT", "VORNADEX.DAT"}) {
        if (fs::exists(dir + "/" + f)) inputs[f] = read_text(dir + "/" + f);
        if (fs::exists(dir + "/" + f + ".absent")) inputs.erase(f);
    }
    return inputs;
}

const std::string& SessionResult::file(const std::string& name) const {
    static const std::string none;
    auto it = files.find(name);
    return it == files.end() ? none : it->second;
}

std::streamsize FullScreen::xsputn(const char* s, std::streamsize n) {
    const size_t fits = std::min(size_t(n), room_ - shown.size());
    shown.append(s, fits);
    return std::streamsize(fits);
}

FullScreen::int_type FullScreen::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (shown.size() >= room_) return traits_type::eof();
    shown.push_back(traits_type::to_char_type(c));
    return c;
}

SessionResult run_session(const std::map<std::string, std::string>& inputs, const std::string& answers,
                          std::optional<size_t> screen_room) {
    MemoryFileSystem fs;
    fs.files = inputs;
    std::istringstream in(answers);
    std::ostringstream out, err;
    FullScreen full(screen_room.value_or(0));
    std::ostream full_out(&full);
    SessionResult r;
    r.status = run_qelt(in, screen_room ? full_out : out, err, fs);
    r.screen = screen_room ? full.shown : out.str();
    r.errors = err.str();
    r.files = fs.files;
    return r;
}

}  // namespace qelt::testing
