// The models on the whole shipped grid, bit for bit: the apparent free energy
// of every aqueous species of NION.DAT, every gas of NGAS.DAT and every
// mineral of NMINERAL.DAT at every point of NWATER.DAT, and the log K of
// every entry of VORNADEX.DAT, written as hexadecimal floating point and
// compared with tests/golden/models_on_grid.txt. The session files hold only
// rounded digits of a few species; this holds every bit of all of them.
//
// QELT_UPDATE_GOLDEN=1 rewrites the file, for review before it is committed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "console/main_loop.hpp"
#include "console/reports/aqueous_model.hpp"
#include "console/reports/gas_model.hpp"
#include "console/reports/mineral_model.hpp"
#include "console/reports/mineral_reader.hpp"
#include "console/reports/reaction_properties.hpp"
#include "console/startup.hpp"
#include "console/tables.hpp"
#include "formats/database_entry.hpp"
#include "records/channels.hpp"
#include "tests/test_support.hpp"

namespace qelt::testing {
namespace {

std::string hex(double x) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, " %a", x);
    return buffer;
}

std::string trimmed(const Name& name) {
    std::string s(name.view());
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The data files loaded as at start-up, the whole grid selected.
struct ShippedGrid {
    MemoryFileSystem fs;
    FileSet files;
    std::string console_text;
    StringSink console{console_text};
    std::istringstream no_answers;
    StreamSource console_in{"the console", no_answers};

    ShippedGrid() {
        reset_tables();
        reset_driver_state();
        unbind_all_channels();
        bind_input(5, &console_in);
        bind_output(5, &console);
        fs.files = fixture_files("data");
        open_file_set(fs, files);
        set_start_values();
        load_ions();
        load_water();
        load_gases();
        GridSelection.NPS = GridSelection.NP;
        GridSelection.NTS = GridSelection.NT;
        for (int p = 1; p <= GridSelection.NP; ++p) GridSelection.pressures(p) = int16_t(p);
        for (int t = 1; t <= GridSelection.NT; ++t) GridSelection.temperatures(t) = int16_t(t);
    }
    ~ShippedGrid() {
        flush_all_channels();
        unbind_all_channels();
    }
};

// The number of ion entries that start-up read (the names past them are empty).
int ion_count() {
    int n = 0;
    while (n < kMaxIons && SpeciesNames.ion(n + 1).view()[0] != '\0' && !SpeciesNames.ion(n + 1).is_blank()) ++n;
    return n;
}

// Every ion entry as an aqueous species of one reaction, for AQUION alone:
// more than a reaction holds, so no activities (AQUION reads none).
void all_aqueous_species() {
    ReactionSpecies.NAQ = int16_t(ion_count());
    for (int i = 1; i <= ReactionSpecies.NAQ; ++i) ReactionSpecies.aq_index(i) = int16_t(i);
}

// Finds the mineral's entry in NMINERAL.DAT and computes it as mineral 1 of
// the reaction; false when it is missing or refused.
bool compute_mineral(const Name& wanted) {
    rewind_mineral_file();
    skip_mineral_header();
    Name name;
    while (read_mineral_name(name)) {
        if (name == wanted) {
            README(name);
            if (!mineral_record_problem(name).empty()) return false;
            SpeciesNames.mineral(1) = name;
            SOLIDS(1);
            return true;
        }
        if (!skip_mineral_entry()) break;
    }
    return false;
}

// log K of the reaction now set up, one line per pressure, through REAC.
void log_k_lines(const std::string& label, std::string& out) {
    const int16_t pressures = GridSelection.NPS;
    Vec<int16_t, kMaxPressures> selected = GridSelection.pressures;
    for (int k = 1; k <= pressures; ++k) {
        GridSelection.NPS = 1;
        GridSelection.pressures(1) = selected(k);
        Vec<double, kMaxTemperatures> log_k{};
        REAC(log_k);
        out += "logK " + label + " P" + std::to_string(selected(k));
        for (int j = 1; j <= GridSelection.NTS; ++j) out += hex(log_k(j));
        out += '\n';
    }
    GridSelection.NPS = pressures;
    GridSelection.pressures = selected;
}

std::string models_on_grid() {
    ShippedGrid grid;
    std::string out = "# G (cal/mol) and log K as %a, one line per species (or entry) and pressure index,\n"
                      "# temperatures in the order of NWATER.DAT\n";
    const int NT = GridSelection.NT, NP = GridSelection.NP;

    all_aqueous_species();
    AQUION();
    for (int s = 1; s <= ReactionSpecies.NAQ; ++s)
        for (int ip = 1; ip <= NP; ++ip) {
            out += "aq " + trimmed(SpeciesNames.ion(s)) + " P" + std::to_string(ip);
            for (int it = 1; it <= NT; ++it) out += hex(FreeEnergies.G_aq(s, it, ip));
            out += '\n';
        }

    ReactionSpecies.NGAS = GasesLoaded;
    for (int g = 1; g <= GasesLoaded; ++g) ReactionSpecies.gas_index(g) = int16_t(g);
    GASES();
    for (int g = 1; g <= GasesLoaded; ++g) {
        out += "gas " + trimmed(SpeciesNames.gas(g));
        for (int it = 1; it <= NT; ++it) out += hex(FreeEnergies.G_gas(g, it));
        out += '\n';
    }

    rewind_mineral_file();
    skip_mineral_header();
    std::vector<Name> minerals;
    for (Name name; read_mineral_name(name) && skip_mineral_entry();) minerals.push_back(name);
    for (const Name& name : minerals) {
        if (!compute_mineral(name)) {
            out += "min " + trimmed(name) + " refused\n";
            continue;
        }
        for (int ip = 1; ip <= NP; ++ip) {
            out += "min " + trimmed(name) + " P" + std::to_string(ip);
            for (int it = 1; it <= NT; ++it) out += hex(FreeEnergies.G_min(1, it, ip));
            out += '\n';
        }
    }

    // The entries of VORNADEX.DAT: 1 unit of the gas or mineral turned into
    // its components, every activity 1, as the database mode sets them up.
    LineSource& db = input_channel(unit_of(kDatabaseFile));
    for (std::string_view line; db.next(line);)
        if (line.substr(0, 8) == "C123 COE") break;
    for (;;) {
        DatabaseEntry e;
        if (read_entry_first_line(db, e) != EntryStatus::Read || !read_entry_rest(db, e)) break;
        ReactionSpeciesTable& r = ReactionSpecies;
        r.NAQ = e.pair_count;
        for (int k = 1; k <= e.pair_count; ++k) {
            r.aq_coef(k) = e.coefficient(k);
            r.aq_index(k) = e.component(k) == 2 ? r.water_index : e.component(k);
            r.aq_activity(k) = 1;
            if (r.aq_index(k) == r.water_index) {
                r.water_coef = e.coefficient(k);
                r.water_activity = 1;
            }
        }
        AQUION();
        r.NGAS = 0;
        r.NMIN = 0;
        int gas = 0;
        for (int g = 1; g <= GasesLoaded; ++g)
            if (SpeciesNames.gas(g) == e.name) gas = g;
        if (gas != 0) {
            r.NGAS = 1;
            r.gas_index(1) = int16_t(gas);
            r.gas_coef(1) = -1;
            r.gas_fraction(1) = 1;
            GASES();
        } else if (compute_mineral(e.name)) {
            r.NMIN = 1;
            r.min_coef(1) = -1;
            r.min_activity(1) = 1;
        } else {
            out += "logK " + trimmed(e.name) + " not computed\n";
            continue;
        }
        log_k_lines(trimmed(e.name), out);
    }
    return out;
}

TEST(ModelsOnGrid, EveryShippedSpeciesAndEntryBitForBit) {
    const std::string path = source_dir() + "/tests/golden/models_on_grid.txt";
    const std::string actual = models_on_grid();
    if (std::getenv("QELT_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << actual;
        GTEST_SKIP() << "wrote " << path;
    }
    const std::string expected = read_text(path);
    ASSERT_FALSE(expected.empty()) << path;
    // Line by line, so that a difference names its species.
    std::istringstream a(actual), x(expected);
    int line_number = 0;
    for (std::string la, lx; std::getline(x, lx);) {
        ++line_number;
        ASSERT_TRUE(std::getline(a, la)) << "line " << line_number << " missing: " << lx;
        ASSERT_EQ(la, lx) << "line " << line_number;
    }
    EXPECT_EQ(actual.size(), expected.size());
}

}  // namespace
}  // namespace qelt::testing
