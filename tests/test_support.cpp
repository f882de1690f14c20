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

SessionResult run_session(const std::map<std::string, std::string>& inputs, const std::string& answers) {
    MemoryFileSystem fs;
    fs.files = inputs;
    std::istringstream in(answers);
    std::ostringstream out, err;
    SessionResult r;
    r.status = run_qelt(in, out, err, fs);
    r.screen = out.str();
    r.errors = err.str();
    r.files = fs.files;
    return r;
}

}  // namespace qelt::testing
