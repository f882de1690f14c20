#include "tests/fuzz/fuzz_support.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "console/grid_dialogue.hpp"
#include "console/program.hpp"
#include "console/reports/aqueous_model.hpp"
#include "console/reports/data_echo.hpp"
#include "console/reports/gas_model.hpp"
#include "console/reports/mineral_model.hpp"
#include "console/reports/mineral_reader.hpp"
#include "console/reports/reaction_properties.hpp"
#include "console/startup.hpp"
#include "console/tables.hpp"

namespace qelt::fuzz {

std::string source_dir() { return QELT_SOURCE_DIR; }

std::string read_source_file(const std::string& relative_path) {
    std::ifstream in(source_dir() + "/" + relative_path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + relative_path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, std::string> input_files(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const char* f : {"NION.DAT", "NWATER.DAT", "NGAS.DAT", "NMINERAL.DAT", "VORNADEX.DAT"})
        files[f] = read_source_file(folder + "/" + f);
    return files;
}

namespace {

// Channels of the data files, as start-up binds them.
int16_t channel_of(const std::string& name) {
    if (name == "NION.DAT") return 10;
    if (name == "NWATER.DAT") return kWaterChannel;
    if (name == "NGAS.DAT") return kGasChannel;
    if (name == "NMINERAL.DAT") return 13;
    if (name == "VORNADEX.DAT") return 14;
    throw std::logic_error("no data file " + name);
}

}  // namespace

MemoryRun::MemoryRun(std::string console_text)
    : console_text_(std::move(console_text)), console_in_("the console", console_text_) {
    unbind_all_channels();
    bind_input(5, &console_in_);
    bind_output(5, &console_out_);
    bind_output(6, &results_);
    bind_output(15, &klog_);
    bind_output(16, &kdiff_);
    set_file_units();
}

MemoryRun::~MemoryRun() { unbind_all_channels(); }

void MemoryRun::bind_file(const std::string& name, std::string content) {
    files_.push_back(std::make_unique<MemorySource>(name, std::move(content)));
    bind_input(channel_of(name), files_.back().get());
}

void load_fixture_grid() {
    static const std::string water = read_source_file("tests/fixtures/basic/NWATER.DAT");
    MemorySource file("NWATER.DAT", water);
    bind_input(kWaterChannel, &file);
    set_start_values();
    load_water();
    bind_input(kWaterChannel, nullptr);
    select_whole_grid();
}

namespace {

const std::string& fixture(const std::string& name) {
    static std::map<std::string, std::string> files = input_files("tests/fixtures/basic");
    return files.at(name);
}

}  // namespace

void load_fixture_ions() {
    MemorySource file("NION.DAT", fixture("NION.DAT"));
    bind_input(10, &file);
    load_ions();
    bind_input(10, nullptr);
}

void load_fixture_gases() {
    MemorySource file("NGAS.DAT", fixture("NGAS.DAT"));
    bind_input(kGasChannel, &file);
    load_gases();
    bind_input(kGasChannel, nullptr);
}

void load_fixture_mineral(const char* name) {
    MemorySource file("NMINERAL.DAT", fixture("NMINERAL.DAT"));
    bind_input(13, &file);
    skip_mineral_header();
    const Name wanted = Name::of(name);
    Name found;
    while (read_mineral_name(found) && !(found == wanted)) skip_mineral_entry();
    if (!(found == wanted)) throw std::logic_error(std::string("no mineral ") + name + " in the fixture");
    README(found);
    bind_input(13, nullptr);
}

void compute_reaction(std::span<const int16_t> species, std::span<const int16_t> gases, bool with_mineral) {
    ReactionSpeciesTable& r = ReactionSpecies;
    r.NAQ = int16_t(species.size());
    for (int k = 1; k <= r.NAQ; ++k) {
        r.aq_index(k) = species[size_t(k - 1)];
        r.aq_coef(k) = 1;
        r.aq_activity(k) = 1;
        if (r.aq_index(k) == r.water_index) {
            r.water_coef = 1;
            r.water_activity = 1;
        }
    }
    r.NGAS = int16_t(gases.size());
    for (int k = 1; k <= r.NGAS; ++k) {
        r.gas_index(k) = gases[size_t(k - 1)];
        r.gas_coef(k) = -1;
        r.gas_fraction(k) = 0.5;
    }
    r.NMIN = with_mineral ? 1 : 0;
    r.min_coef(1) = -1;
    r.min_activity(1) = 1;
    SpeciesNames.mineral(1) = Name::of("mineral");
    if (r.NAQ > 0) {
        WRITIO();
        AQUION();
    }
    if (r.NGAS > 0) {
        WRITGA();
        GASES();
    }
    if (with_mineral) SOLIDS(1);
    Vec<double, kMaxTemperatures> log_k{};
    REAC(log_k);
}

int run_session(const std::map<std::string, std::string>& inputs, const std::string& answers) {
    MemoryFileSystem fs;
    fs.files = inputs;
    std::istringstream in(answers);
    std::ostringstream out, err;
    int status = run_qelt(in, out, err, fs);
    if (status != 0 && status != 1) __builtin_trap();
    return status;
}

namespace {

const char* const kSessionScripts[] = {
    // An aqueous reaction on the default grid, another on a typed grid.
    "n\ny\nn\nAqueous\nreaction\n3 0 0\ny\n1 3 1 1 12 1 -1 40 1\ny\n"
    "y\nn\nn\n1 2/\n1 2 3 4/\ny\nn\nAgain\nreaction\n2 0 0\ny\n1 3 0 1 12 0\ny\nn\n",
    // Gases, then minerals.
    "y\n\n\nn\n1/\n2 3/\ny\nn\nGas\nreaction\n1 2 0\ny\n1 40 1\ny\n1 1 1 -1 2 0.5\ny\n"
    "y\ny\nn\nMineral\nreaction\n2 0 2\ny\n1 3 1 1 12 1\ny\nhalite\n-1 1\nquartz\n1 1\nn\ny\nn\n",
    // Minerals of the file, two searches.
    "n\ny\nn\nMinerals\nreaction\n0 0 3\ny\ncalcite\n-1 1\nhematite\n1 1\nquartz\n1 1\nn\ny\n"
    "y\ny\nn\nAgain\nreaction\n0 0 1\ny\nboehmite\n1 1\nn\ny\nn\n",
    // The database mode: all minerals, then all gases.
    "n\ny\ny\ny\n2\n3\ny\ny\n1\n3\nn\n",
    // Complexes, minerals by composition, by name.
    "n\ny\ny\ny\n3\ny\n2\n2\n1 3/\ny\n2\n1\nquartz\ncalcite\nhalite\n\ny\n1\n1\nO2(g)\nCO2(g)\n\nn\n",
    // The header questions answered blank.
    "n\ny\ny\n\n\ny\n2\n3\nn\n",
};

}  // namespace

void run_fixture_session(const std::string& file, const std::string& content, Choices& choose) {
    static std::map<std::string, std::string> files = input_files("tests/fixtures/basic");
    const std::string kept = files.at(file);
    files[file] = content;
    run_session(files, kSessionScripts[choose.below(int(std::size(kSessionScripts)))]);
    files[file] = kept;
}

Choices::Choices(std::string_view bytes) : state_(0x9e3779b97f4a7c15ull) {
    // FNV-1a over the bytes.
    uint64_t h = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        h ^= uint8_t(c);
        h *= 0x100000001b3ull;
    }
    state_ ^= h;
}

uint64_t Choices::next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace qelt::fuzz
