// The data0 layout of EQ3/6: EQ3/6's own files read completely, a file
// written and read back byte for byte, every grid value at its column, and
// the faults EQPT would take silently refused with the file and line.
#include "formats/data0_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/csv_text.hpp"
#include "tests/test_support.hpp"

namespace qelt::formats::data0 {
namespace {

std::string eq36_file(const std::string& name) {
    return qelt::testing::source_dir() + "/../shared/data-sources/eq36/" + name;
}

TEST(Data0File, EQ36sOwnFilesReadCompletely) {
    const struct {
        const char* file;
        size_t ion_sizes, elements, basis, auxiliary, aqueous, solids, liquids, gases;
    } files[] = {{"data0.com.V8.R6", 1769, 81, 82, 119, 1568, 1120, 2, 93},
                 {"data0.sup.V8.R6", 1000, 69, 70, 70, 860, 131, 1, 18}};
    for (const auto& c : files) {
        SCOPED_TRACE(c.file);
        const std::string path = eq36_file(c.file);
        if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not there";
        const File f = read(qelt::testing::read_text(path), c.file);
        EXPECT_EQ(f.grid_points(), 8);
        EXPECT_EQ(f.ion_sizes.size(), c.ion_sizes);
        EXPECT_EQ(f.elements.size(), c.elements);
        EXPECT_EQ(f.basis.size(), c.basis);
        EXPECT_EQ(f.auxiliary.size(), c.auxiliary);
        EXPECT_EQ(f.aqueous.size(), c.aqueous);
        EXPECT_EQ(f.solids.size(), c.solids);
        EXPECT_EQ(f.liquids.size(), c.liquids);
        EXPECT_EQ(f.gases.size(), c.gases);
        // The header grids as the file's lines 12-31 give them.
        const Grid* adh = f.grid({"debye huckel a", "debye-huckel a_gamma"});
        ASSERT_TRUE(adh);
        EXPECT_EQ(adh->values[1], 0.5114);
        EXPECT_EQ(f.grid({"bdot", "b-dot"})->values[0], 0.0394);
        EXPECT_EQ(f.grid({"pressures"})->values[7], 85.8378);
        EXPECT_EQ(f.cco2, (std::vector<double>{-1.0312, 0.0012806, 255.9, 0.4445, -0.001606}));
        EXPECT_EQ(f.basis[0].name, "H2O");
        EXPECT_EQ(f.basis[0].charge, 0.0);
        EXPECT_EQ(f.elements[0].first, "O");
        // Every species that is not a strict basis species has a reaction
        // whose first term is itself, negative, and a full log K grid.
        for (const std::vector<Species>* section : {&f.auxiliary, &f.aqueous, &f.solids, &f.gases})
            for (const Species& s : *section) {
                ASSERT_FALSE(s.reaction.empty()) << s.name;
                EXPECT_EQ(s.reaction[0].name, s.name);
                EXPECT_LT(s.reaction[0].coefficient, 0) << s.name;
                EXPECT_EQ(s.log_k.size(), 8u) << s.name;
            }
    }
    const std::string path = eq36_file("data0.com.V8.R6");
    if (!std::filesystem::exists(path)) return;
    const File f = read(qelt::testing::read_text(path), "com");
    // Written in the writer's layout, the whole file reads back as it was.
    std::vector<std::string> notes;
    const std::string text = write(f, notes);
    EXPECT_TRUE(notes.empty());
    std::vector<std::string> again;
    EXPECT_EQ(write(read(text, "written"), again), text);
    // Calcite: "2.2257    1.8487 ..." on the two lines of its grid, V0PrTr 36.934.
    for (const Species& s : f.solids)
        if (s.name == "Calcite") {
            EXPECT_EQ(s.note, "CaCO3");
            EXPECT_EQ(s.V0PrTr, 36.934);
            EXPECT_EQ(s.log_k[1], 1.8487);
            EXPECT_EQ(s.molecular_weight, 100.087);
        }
}

// A small file in the writer's layout, with enthalpy and volume grids.
File small_file() {
    File f;
    f.title = {"data0.test", "a test", "   NO. OF TEMPERATURE RANGES =  2", "   NO. OF POINTS IN RANGE 1  =  4",
               "   NO. OF POINTS IN RANGE 2  =  5", "   ENTHALPY  = ON", "   VOLUME    = ON"};
    f.points_per_range = {4, 5};
    f.enthalpy = f.volume = true;
    f.T_min = 0.01;
    f.T_max = 300;
    const std::vector<double> T = {0.01, 25, 60, 100, 150, 200, 250, 300};
    f.grids = {{"Temperature grid (degC)", T},
               {"Pressure grid (bars)", {1.0132, 1.0132, 1.0132, 1.0142, 4.7616, 15.5493, 39.7617, 85.879}},
               {"Debye-Huckel B_V (cm**2*kg**0.5/mol**-1.5 (10**-6)",
                {-966.4594, -1251.6919, -1567.0295, 0, 0, 0, 0, 123456.0}},
               {"Eh reaction: logKr (2H2O <===> O2,g + 4H+ + 4e-)",
                {-91.0448, -83.1049, -74.0534, -65.8641, -57.8929, -51.6848, -46.7256, -42.6828}}};
    f.cco2 = {-1.0312, 0.0012806, 255.9, 0.4445, -0.001606};
    f.ion_sizes = {{"Ca++", 6.0, 0}, {"CO2(aq)", 3.0, -1}};
    f.elements = {{"O", 15.9994}, {"Ca", 40.078}, {"H", 1.00794}};
    Species h2o;
    h2o.name = "H2O";
    h2o.type = "basis";
    h2o.revised = "qelt";
    h2o.molecular_weight = 18.015;
    h2o.charge = 0;
    h2o.elements = {{2, "H"}, {1, "O"}};
    h2o.enthalpy = std::vector<double>(8, -68.3);
    h2o.volume = std::vector<double>(8, 18.07);
    Species calcite;
    calcite.name = "Calcite";
    calcite.note = "CaCO3";
    calcite.type = "solid";
    calcite.revised = "qelt";
    calcite.V0PrTr = 36.934;
    calcite.V0PrTr_note = "cm**3/mol";
    calcite.elements = {{1, "C"}, {1, "Ca"}, {3, "O"}};
    calcite.reaction = {{-1, "Calcite"}, {-1, "H+"}, {1, "Ca++"}, {1, "HCO3-"}};
    calcite.log_k = {2.2256, 1.8485, 1.3329, 0.7743, 0.0999, -0.5838, -1.3262, -2.2154};
    calcite.enthalpy = std::vector<double>(8, -6.1);
    calcite.volume = std::vector<double>(8, -31.2);
    calcite.comments = {"*    references: test"};
    f.basis = {h2o};
    f.solids = {calcite};
    f.references = {"test: a reference"};
    return f;
}

TEST(Data0File, WrittenFilesReadBackByteForByteAndByColumn) {
    std::vector<std::string> notes;
    const std::string text = write(small_file(), notes);
    // 123456.0 does not fit f10.4: no data, and said so.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("does not fit f10.4"), std::string::npos);
    const File back = read(text, "small");
    std::vector<std::string> again;
    EXPECT_EQ(write(back, again), text);
    EXPECT_EQ(back.solids.at(0).log_k, small_file().solids[0].log_k);
    EXPECT_EQ(back.solids.at(0).reaction.size(), 4u);
    EXPECT_EQ(back.basis.at(0).enthalpy.size(), 8u);
    EXPECT_EQ(back.ion_sizes.at(1).neutral, -1);

    // Every grid line: 5 blanks, then values of 10 columns, each with a
    // decimal point and four decimals, at most 6 a line; runs of values that
    // touch (-1251.6919-1567.0295) stay apart by column.
    size_t at = 0, grid_lines = 0;
    int after_cco2 = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.rfind("cco2", 0) == 0) after_cco2 = 4;
        if (after_cco2 > 0 && --after_cco2 >= 0) continue;  // the Drummond coefficients' own columns
        if (line.rfind("     ", 0) != 0 || line.size() < 15 || line.find_first_not_of(" 0123456789.-") != std::string::npos)
            continue;
        if ((line.size() - 5) % 10 != 0) continue;  // not a grid line (the cco2 lines)
        ++grid_lines;
        for (size_t k = 5; k < line.size(); k += 10) {
            const std::string field = line.substr(k, 10);
            EXPECT_EQ(field[5], '.') << line;
            EXPECT_LE((line.size() - 5) / 10, 6u) << line;
        }
    }
    EXPECT_GE(grid_lines, 14u);
    EXPECT_NE(text.find("     -966.4594-1251.6919-1567.0295"), std::string::npos);
}

// The Drummond coefficients are optional in what the reader takes: a file
// without them is written without them, and a header without the Eh grid
// gets them after its last grid (the fuzzer found the writer throwing on the
// first).
TEST(Data0File, DrummondCoefficientsWhereverTheFileHasThem) {
    File none = small_file();
    none.cco2.clear();
    File no_eh = small_file();
    no_eh.grids.pop_back();
    for (const File& f : {none, no_eh}) {
        std::vector<std::string> notes;
        const std::string text = write(f, notes);
        EXPECT_EQ(text.find("cco2") != std::string::npos, !f.cco2.empty());
        const File back = read(text, "small");
        EXPECT_EQ(back.cco2, f.cco2);
        std::vector<std::string> again;
        EXPECT_EQ(write(back, again), text);
    }
}

TEST(Data0File, FaultsThatEQPTWouldTakeSilentlyAreRefused) {
    std::vector<std::string> notes;
    const std::string good = write(small_file(), notes);
    const struct {
        const char* find;
        const char* replace;
        const char* message;
    } cases[] = {
        // A value without its decimal point: EQPT reads 18485 as 1.8485.
        {"    1.8485", "     18485", "has no decimal point"},
        // A value shifted out of its column.
        {"    2.2256    1.8485", "   2.2256    1.8485 ", "is not at its column with 4 decimals"},
        {"    2.2256", "    2.2260", ""},  // a value at its column: read, no fault (the check below)
        // A grid line cut short: EQPT reads the missing values as 0.
        {"       -1.3262   -2.2154", "       -1.3262", "do not hold a number"},
        {"stop.", "", "the file ends where \"stop.\" is expected"},
        {"     2 element(s):", "     3 element(s):", "terms where 3 are announced"},
        // A neutral flag that is no integer (the fuzzer's 1e40 did not fit one).
        {"3.0000    -1", "3.0000    1e40", "the neutral flag \"1e40\" is not a whole number"},
        {"3.0000    -1", "3.0000    0.5", "the neutral flag \"0.5\" is not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replace);
        std::string text = good;
        const size_t where = text.find(c.find);
        ASSERT_NE(where, std::string::npos);
        text.replace(where, std::string(c.find).size(), c.replace);
        try {
            const File f = read(text, "bad.d0");
            if (std::string(c.message).empty()) {
                EXPECT_EQ(f.solids.at(0).log_k[0], 2.226);
                continue;
            }
            ADD_FAILURE() << "read without complaint";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.d0"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qelt::formats::data0
