// What the fuzzing harnesses share: sinks that discard, the channels of a run
// bound to memory, the fixture files, and a small generator of choices drawn
// from the input bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "records/channels.hpp"

namespace qelt::fuzz {

// A sink that forgets every line (it still formats it: the writer runs).
class NullSink : public LineSink {
protected:
    void drain(const std::string&) override {}
};

// The folder of the source tree, and a whole file of it.
std::string source_dir();
std::string read_source_file(const std::string& relative_path);

// The five input files of a folder of the source tree ("data",
// "tests/fixtures/basic"), by file name.
std::map<std::string, std::string> input_files(const std::string& folder);

// The channels of a run, all in memory: the console reads console_text (as
// a stream, the way a run reads its standard input) and writes nowhere; the results, KLOG and KDIFF channels discard their lines;
// the input files given are bound on their channels. FileUnits is set as at
// start-up. Unbinds everything when it goes.
class MemoryRun {
public:
    explicit MemoryRun(std::string console_text);
    ~MemoryRun();
    MemoryRun(const MemoryRun&) = delete;
    MemoryRun& operator=(const MemoryRun&) = delete;
    // Binds a file's text on the channel of the data file of that name.
    void bind_file(const std::string& name, std::string content);

private:
    std::istringstream console_text_;
    StreamSource console_in_;
    NullSink console_out_, results_, klog_, kdiff_;
    std::vector<std::unique_ptr<MemorySource>> files_;
};

// Loads the water grid of the basic fixture into the tables (start values,
// NWATER.DAT, whole grid selected), as a model needs it.
void load_fixture_grid();
// Loads the ions or the gases of the basic fixture, as start-up does.
void load_fixture_ions();
void load_fixture_gases();
// Reads the mineral of that name from the basic fixture's NMINERAL.DAT into
// MineralRecord (README).
void load_fixture_mineral(const char* name);

// The models of one reaction on the selected grid, as the reaction dialogue
// runs them: the aqueous species of the given indexes, coefficient 1 and
// activity 1 (WRITIO, AQUION), the gases (WRITGA, GASES), the mineral now in
// MineralRecord as the reaction's one mineral (SOLIDS), then REAC.
void compute_reaction(std::span<const int16_t> species, std::span<const int16_t> gases, bool with_mineral);

// A whole run of QELT in memory (run_qelt): the input files given, the
// answers as its standard input. Returns the exit status; traps when it is
// neither 0 nor 1.
int run_session(const std::map<std::string, std::string>& inputs, const std::string& answers);

class Choices;

// A whole session on the basic fixture with one of its input files replaced
// (file name, content), its answers one of a few fixed scripts that together
// pass through every mode: reactions with aqueous species, gases and
// minerals, the grid typed in, the database mode by each way of selecting.
void run_fixture_session(const std::string& file, const std::string& content, Choices& choose);

// Choices drawn from the input: a splitmix generator seeded from the bytes.
class Choices {
public:
    explicit Choices(std::string_view bytes);
    uint64_t next();
    // A number in [0, n).
    int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }

private:
    uint64_t state_;
};

}  // namespace qelt::fuzz
