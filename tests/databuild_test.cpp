// The shipped example data: the committed NION.DAT, NGAS.DAT, NMINERAL.DAT and
// VORNADEX.DAT are what qelt-databuild writes from data/sources/ now, and they
// read back through QELT's own readers as the source tables say.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/reports/mineral_reader.hpp"
#include "console/tables.hpp"
#include "formats/mineral_file.hpp"
#include "physics/mineral.hpp"
#include "formats/database_entry.hpp"
#include "records/channels.hpp"
#include "records/records.hpp"
#include "tests/test_support.hpp"
#include "tools/databuild/build_errors.hpp"
#include "tools/databuild/command_line.hpp"
#include "tools/databuild/csv_table.hpp"
#include "tools/databuild/data_files.hpp"

namespace qelt::testing {
namespace {

using databuild::CsvTable;

std::string sources_dir() { return source_dir() + "/data/sources"; }

std::map<std::string, std::string> source_texts() {
    std::map<std::string, std::string> texts;
    for (const char* name : databuild::kSourceFiles) texts[name] = read_text(sources_dir() + "/" + name);
    return texts;
}

CsvTable table(const char* name) { return CsvTable(name, read_text(sources_dir() + "/" + name)); }

// A cell as a number, converted here and not by the builder; empty is 0.
double value(const CsvTable& t, int r, const std::string& column) {
    const std::string& cell = t.cell(r, column);
    return cell.empty() ? 0 : std::strtod(cell.c_str(), nullptr);
}

// The five shipped data files.
std::map<std::string, std::string> shipped_data() { return fixture_files("data"); }

TEST(DataBuild, CommittedFilesAreWhatTheBuilderWrites) {
    std::vector<std::string> notes;
    const auto built = databuild::build_data_files(databuild::parse_source_tables(source_texts()), notes);
    for (const char* name : databuild::kDataFiles)
        EXPECT_EQ(built.at(name), read_text(source_dir() + "/data/" + name))
            << name << " differs from what qelt-databuild writes: run qelt-databuild data/sources data";
    // The one value a field cannot hold whole: F5.3 keeps four digits of a radius.
    EXPECT_EQ(notes, std::vector<std::string>{"NION.DAT entry HCO3-, line 2: 2.2601 reads back as 2.26"});
}

TEST(DataBuild, IonsAndGasesLoadAsTabulated) {
    run_session(shipped_data(), "n\n");  // start-up only

    const CsvTable aq = table("aqueous.csv");
    ASSERT_EQ(aq.rows(), 31);
    for (int r = 0; r < aq.rows(); ++r) {
        const int i = r + 1;
        const std::string name = aq.cell(r, "name");
        SCOPED_TRACE(name);
        EXPECT_EQ(SpeciesNames.ion(i), Name::of(name));
        EXPECT_EQ(IonData.Z(i), value(aq, r, "Z"));
        EXPECT_EQ(IonData.Gref(i), value(aq, r, "G"));
        EXPECT_EQ(IonData.Href(i), value(aq, r, "H"));
        EXPECT_EQ(IonData.Sref(i), value(aq, r, "S"));
        EXPECT_EQ(IonData.ref4(i), 0.0);
        EXPECT_EQ(IonData.ref5(i), 0.0);
        EXPECT_EQ(IonData.a1(i), value(aq, r, "a1"));
        EXPECT_EQ(IonData.a2(i), value(aq, r, "a2"));
        EXPECT_EQ(IonData.a3(i), value(aq, r, "a3"));
        EXPECT_EQ(IonData.a4(i), value(aq, r, "a4"));
        EXPECT_EQ(IonData.c1(i), value(aq, r, "c1"));
        EXPECT_EQ(IonData.c2(i), value(aq, r, "c2"));
        EXPECT_EQ(IonData.omega(i), value(aq, r, "omega"));
        // Monatomic ions: the crystallographic radius; polyatomic ions and H+:
        // the one back-calculated from omega; neutral species: none.
        const double radius = IonData.Z(i) == 0              ? 0
                              : aq.cell(r, "radius_A").empty() ? value(aq, r, "radius_from_omega_A")
                                                               : value(aq, r, "radius_A");
        if (name == "HCO3-")
            EXPECT_EQ(IonData.radius(i), 2.26);  // 2.2601: five columns hold four digits
        else
            EXPECT_EQ(IonData.radius(i), radius);
    }
    EXPECT_EQ(SpeciesNames.ion(1), Name::of("H+"));
    EXPECT_EQ(IonData.Z(1), 1);
    EXPECT_EQ(IonData.radius(1), 2.142);  // 3.082 - 0.94: omega vanishes for Z = +1
    EXPECT_EQ(SpeciesNames.ion(2), Name::of("OH-"));

    const CsvTable gases = table("gases.csv");
    ASSERT_EQ(GridSelection.gas_count, 10);
    for (int r = 0; r < gases.rows(); ++r) {
        const int k = r + 1;
        SCOPED_TRACE(gases.cell(r, "name"));
        EXPECT_EQ(SpeciesNames.gas(k), Name::of(gases.cell(r, "name")));
        EXPECT_EQ(SpeciesNames.gas_second(k), Name::of(gases.cell(r, "second_name")));
        EXPECT_EQ(GasData.Gref(k), value(gases, r, "G"));
        EXPECT_EQ(GasData.Href(k), value(gases, r, "H"));
        EXPECT_EQ(GasData.Sref(k), value(gases, r, "S"));
        EXPECT_EQ(GasData.A(k), value(gases, r, "A"));
        EXPECT_EQ(GasData.B(k), value(gases, r, "B_x1e3"));
        EXPECT_EQ(GasData.C(k), value(gases, r, "C_x1em5"));
    }
    EXPECT_EQ(SpeciesNames.gas(8), Name::of("H2O(g)"));
    EXPECT_EQ(GasData.C(8), 0.013078);  // the usual F10.2 form would keep 0.01
}

TEST(DataBuild, EveryMineralReadsBackThroughREADME) {
    reset_tables();
    unbind_all_channels();
    MemorySource minerals("NMINERAL.DAT", read_text(source_dir() + "/data/NMINERAL.DAT"));
    std::string echo;
    StringSink results(echo);
    bind_input(13, &minerals);
    bind_output(6, &results);
    FileUnits.unit(kMineralFile) = 13;
    FileUnits.unit(kResultsFile) = 6;

    // Joules to calories and cm3 to cal/bar, the factors QELT uses.
    const double kJouleToCalorie = 0.23900573526602817;
    const double kCm3ToCalPerBar = 0.023900000378489494;
    const CsvTable m = table("minerals.csv");
    ASSERT_EQ(m.rows(), 84);
    skip_mineral_header();
    for (int r = 0; r < m.rows(); ++r) {
        const std::string name = m.cell(r, "name");
        SCOPED_TRACE(name);
        Name found;
        ASSERT_TRUE(read_mineral_name(found));
        ASSERT_EQ(found, Name::of(name));
        README(found);
        EXPECT_EQ(mineral_record_problem(found), "");
        const physics::MineralParams rec = formats::to_mineral_params(MineralRecord);
        const size_t transitions = rec.transitions.size();
        ASSERT_EQ(rec.phases.size(), transitions + 1);
        const double unit = m.cell(r, "E_units") == "J" ? kJouleToCalorie : 1.0;
        EXPECT_EQ(rec.Gref, value(m, r, "G") * unit);
        EXPECT_EQ(rec.Href, value(m, r, "H") * unit);
        EXPECT_EQ(rec.Sref, value(m, r, "S") * unit);
        EXPECT_EQ(rec.phases[0].V, value(m, r, "V_cm3") * kCm3ToCalPerBar);
        EXPECT_EQ(MineralRecord.Ttr1, value(m, r, "Ttr1_K"));
        EXPECT_EQ(MineralRecord.Ttr2, value(m, r, "Ttr2_K"));
        for (size_t t = 0; t < transitions; ++t) {
            const std::string n = std::to_string(t + 1);
            EXPECT_EQ(rec.transitions[t].T, value(m, r, "Ttr" + n + "_K"));
            EXPECT_EQ(rec.transitions[t].H, value(m, r, "Htr" + n) * unit);
        }
        // Unscaled coefficients: the file's scales are undone with the
        // single-precision values of 0.001 and 0.00001 (relative error < 1e-7).
        for (int phase = 1; phase <= int(rec.phases.size()); ++phase) {
            const std::string p = std::to_string(phase);
            const char* slots[5] = {"a", "b", "c", "d", "e"};
            for (int s = 0; s < 5; ++s) {
                const double expected = value(m, r, slots[s] + p) * unit;
                EXPECT_NEAR(rec.phases[size_t(phase - 1)].cp.k[s], expected, 1e-7 * std::fabs(expected)) << slots[s] << p;
            }
            EXPECT_EQ(rec.phases[size_t(phase - 1)].cp.k[5], 0.0);  // no f T**lambda term in these data
            EXPECT_EQ(rec.phases[size_t(phase - 1)].cp.k[6], 0.0);
        }
        // The slopes: the source's Clapeyron slope (computed with 0.0239006
        // cal/bar per cm3, given to 3 decimals), or 100000 bar/K where it is 0.
        for (size_t t = 1; t <= transitions; ++t) {
            const double slope = value(m, r, "dPdT" + std::to_string(t) + "_bar_K");
            const double s = rec.transitions[t - 1].slope;
            if (slope == 0)
                EXPECT_EQ(s, 100000.0) << "s" << t;
            else
                EXPECT_NEAR(s, slope, 1e-4 * slope) << "s" << t;
        }
    }
    Name after;
    EXPECT_FALSE(read_mineral_name(after));  // 84 entries and nothing after them
    unbind_all_channels();
}

// The pairs column "coefficient@component;..." of a reaction row.
std::vector<std::pair<double, int>> pairs_of(const std::string& text) {
    std::vector<std::pair<double, int>> pairs;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ';')) {
        const size_t at = item.find('@');
        pairs.emplace_back(std::strtod(item.substr(0, at).c_str(), nullptr), std::atoi(item.c_str() + at + 1));
    }
    return pairs;
}

TEST(DataBuild, DatabaseEntriesReadBackAsTabulated) {
    MemorySource db("VORNADEX.DAT", read_text(source_dir() + "/data/VORNADEX.DAT"));
    int16_t components = 0, unused = 1, gases = 0, minerals = 0;
    ASSERT_TRUE(read_record(db, Layout("(4I5)"), {components, unused, gases, minerals}));
    EXPECT_EQ(components, 31);
    EXPECT_EQ(unused, 0);
    EXPECT_EQ(gases, 10);
    EXPECT_EQ(minerals, 84);

    // The component section starts at the "H+" line, in the order of components.csv.
    const CsvTable comp = table("components.csv");
    const Layout name_field("(A8)");
    Name line;
    do ASSERT_TRUE(read_record(db, name_field, {line}));
    while (!(line == Name::of("H+")));
    for (int r = 1; r < comp.rows(); ++r) {
        ASSERT_TRUE(read_record(db, name_field, {line}));
        EXPECT_EQ(line, Name::of(comp.cell(r, "name")));
    }
    do ASSERT_TRUE(read_record(db, name_field, {line}));
    while (!(line == Name::of("C123 COE")));

    const CsvTable re = table("reactions.csv");
    ASSERT_EQ(re.rows(), 94);
    for (int r = 0; r < re.rows(); ++r) {
        SCOPED_TRACE(re.cell(r, "name"));
        DatabaseEntry e{};
        ASSERT_EQ(read_entry_first_line(db, e), EntryStatus::Read);
        ASSERT_TRUE(read_entry_rest(db, e));
        EXPECT_EQ(e.name, Name::of(re.cell(r, "name")));
        const auto pairs = pairs_of(re.cell(r, "pairs"));
        ASSERT_EQ(e.pair_count, int16_t(pairs.size()));
        for (int k = 1; k <= e.pair_count; ++k) {
            EXPECT_EQ(e.coefficient(k), pairs[size_t(k - 1)].first) << "pair " << k;
            EXPECT_EQ(e.component(k), pairs[size_t(k - 1)].second) << "pair " << k;
        }
        EXPECT_EQ(e.lead, 0.0);
        EXPECT_EQ(e.tail, 0.0);
        EXPECT_EQ(e.extension_flag, 0);
        EXPECT_EQ(e.side, 0.0);
        // The tabulated grid where there is one, else the analytic values; the
        // F8.3 columns keep 3 of their 4 decimals.
        const bool grid = !re.cell(r, "grid_source").empty();
        EXPECT_EQ(e.label, Name::of(grid ? "data0" : "analytic"));
        const char* temperatures[8] = {"0", "25", "60", "100", "150", "200", "250", "300"};
        for (int t = 1; t <= 8; ++t) {
            const std::string column =
                grid ? std::string("logk_grid_") + temperatures[t - 1] : std::string("logK_") + temperatures[t - 1] + "C";
            EXPECT_NEAR(e.log_k(t), value(re, r, column), 0.0005 + 1e-9) << column;
        }
        if (re.cell(r, "name") == "antigori") {
            EXPECT_EQ(e.coefficient(1), -96.0);  // written "-96000"
        }
        if (re.cell(r, "name") == "muscovit") {
            EXPECT_EQ(e.coefficient(1), -10.0);  // written "-10000"
        }
    }
    DatabaseEntry end{};
    EXPECT_EQ(read_entry_first_line(db, end), EntryStatus::EndOfFile);
}

// The lines of a text.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(DataBuild, DatabaseModeRecomputesEveryGasAndMineral) {
    // Default grid, database mode writing KLOG.DAT and KDIFF.DAT: all gases,
    // then all minerals.
    const SessionResult s = run_session(shipped_data(), "n\ny\ny\ny\n1\n3\ny\ny\n2\n3\nn\n");
    EXPECT_EQ(s.status, 0) << s.errors;
    EXPECT_EQ(s.errors, "");
    const CsvTable m = table("minerals.csv");
    for (int r = 0; r < m.rows(); ++r) {
        const std::string name = m.cell(r, "name");
        const std::string found = "Found " + name + std::string(8 - name.size(), ' ') + " thermo data in Mineral file";
        EXPECT_NE(s.screen.find(found), std::string::npos) << name;
    }
    EXPECT_EQ(s.screen.find("Could not find"), std::string::npos);
    EXPECT_EQ(s.screen.find("skipped."), std::string::npos);

    // KLOG.DAT holds every entry, each first line exactly as the database has it.
    const auto db = lines_of(s.file("VORNADEX.DAT"));
    const auto klog = lines_of(s.file("KLOG.DAT"));
    ASSERT_EQ(klog.size(), 94u * 3);
    const size_t first_entry = db.size() - 94 * 3;
    for (size_t i = 0; i < klog.size(); i += 3) {
        EXPECT_EQ(klog[i], db[first_entry + i]);
        EXPECT_EQ(klog[i + 1].substr(72), db[first_entry + i + 1].substr(72));  // the label
        EXPECT_EQ(klog[i + 2], db[first_entry + i + 2]);
    }

    // The eight log K columns line up with the eight default temperatures:
    // quartz, whose published grid the models reproduce to 0.002, differs from
    // its stored values by no more than that plus the rounding of the stored
    // and the printed value (0.0005 each).
    const auto kdiff = lines_of(s.file("KDIFF.DAT"));
    ASSERT_EQ(kdiff.size(), 94u);
    const std::string& quartz = kdiff[10];
    ASSERT_EQ(quartz.substr(0, 8), "quartz  ");
    ASSERT_EQ(quartz.size(), 8u + 8 * 8);
    for (int t = 0; t < 8; ++t)
        EXPECT_NEAR(std::stod(quartz.substr(size_t(8 + 8 * t), 8)), 0.0, 0.003) << "column " << t + 1;
}

// The builder on source tables with one fault each.
struct FaultCase {
    const char* file;
    const char* find;     // text of the good table to replace
    const char* replace;  // its faulty form
    const char* message;  // what the error must say
};

TEST(DataBuild, FaultyTablesAreRefusedWithWhereTheFaultIs) {
    const FaultCase cases[] = {
        // A coefficient that F6.3 cannot hold: it would be read as 0.333.
        {"reactions.csv", "-4@1;2@2;1@10;2@11;1@20", "-4@1;2@2;1@10;0.3333@11;1@20",
         "VORNADEX.DAT entry spodumen: pair 4, coefficient 0.3333 of component 11, reads back as 0.333"},
        {"reactions.csv", ",1@28,", ",1@32,", "reactions.csv line 8, column pairs: component 32"},
        {"minerals.csv", "quartz,quartz,SiO2,cal", "quartz,quartz,SiO2,kcal", "minerals.csv line 2, column E_units"},
        {"minerals.csv", "\nchalcedo,", "\nchalcedony,", "minerals.csv line 3, column name: \"chalcedony\""},
        {"aqueous.csv", "3,Na+,Na+,Na+,1,-62591.0", "3,Na+,Na+,Na+,1,-62591.0x", "aqueous.csv line 4, column G"},
        {"aqueous.csv", "4,K+,", "4,Li+,", "aqueous.csv line 5, column name: \"Li+\" stands in the slot of component 4"},
        {"gases.csv", "H2O(g),H2O,steam", "H2O(g),\"H2O,steam", "gases.csv line 9: a quoted field is not closed"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.replace);
        auto texts = source_texts();
        std::string& text = texts[c.file];
        const size_t at = text.find(c.find);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.find).size(), c.replace);
        std::vector<std::string> notes;
        try {
            databuild::build_data_files(databuild::parse_source_tables(texts), notes);
            ADD_FAILURE() << "built without complaint";
        } catch (const databuild::BuildError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(DataBuild, CommandLine) {
    const auto sources = source_texts();
    std::map<std::string, std::string> written;
    auto read = [&](const std::string& path, std::string& text, std::string& why) {
        const std::string prefix = "src/";
        auto it = path.rfind(prefix, 0) == 0 ? sources.find(path.substr(prefix.size())) : sources.end();
        if (it == sources.end()) {
            why = "No such file or directory";
            return false;
        }
        text = it->second;
        return true;
    };
    auto write = [&](const std::string& path, const std::string& text, std::string&) {
        written[path] = text;
        return true;
    };
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* out;  // a text the output must hold
        const char* err;  // a text the error output must hold
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: qelt-databuild SOURCES OUTPUT", ""},
        {{}, 1, "", "two folders are needed, the sources and the output; 0 given"},
        {{"src"}, 1, "", "two folders are needed"},
        {{"src", "out", "more"}, 1, "", "two folders are needed"},
        {{"--bogus", "src", "out"}, 1, "", "unknown option --bogus"},
        {{"nowhere", "out"}, 1, "", "qelt-databuild: cannot read nowhere/components.csv: No such file or directory"},
        {{"src", "out"}, 0, "wrote out/VORNADEX.DAT", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
        written.clear();
        std::ostringstream out, err;
        EXPECT_EQ(databuild::run_databuild_tool(c.args, out, err, read, write), c.status);
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
        if (c.status == 1 && c.args.size() != 2) {  // a bad command line: the usage follows
            EXPECT_NE(err.str().find("Usage:"), std::string::npos);
        }
        if (c.status != 0 || c.args[0] == "--help") {
            EXPECT_TRUE(written.empty());
        }
    }
    // The run wrote the four files, as the committed ones.
    ASSERT_EQ(written.size(), 4u);
    for (const char* name : databuild::kDataFiles)
        EXPECT_EQ(written["out/" + std::string(name)], read_text(source_dir() + "/data/" + name)) << name;
}

}  // namespace
}  // namespace qelt::testing
