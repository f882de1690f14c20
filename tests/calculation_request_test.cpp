// The calculation prepared from a catalogue loaded before (as the Python
// module keeps it between calls) and at paired points: the same rows as
// the request prepared on its own and as the grid at those points.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/calc_support.hpp"
#include "calculation/calculation_request.hpp"
#include "tools/calc/results.hpp"

namespace qelt::calc {
namespace {

std::vector<ResultRow> rows_of(const PreparedCalculation& c) {
    std::vector<ResultRow> rows;
    compute_rows(c, [&](const ResultRow& r) { rows.push_back(r); });
    return rows;
}

bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void expect_same_rows(const std::vector<ResultRow>& a, const std::vector<ResultRow>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].subject, b[i].subject);
        for (double ResultRow::*v : {&ResultRow::T_C, &ResultRow::P_bar, &ResultRow::rho, &ResultRow::logK,
                                     &ResultRow::G, &ResultRow::H, &ResultRow::S, &ResultRow::Cp, &ResultRow::V})
            EXPECT_TRUE(same(a[i].*v, b[i].*v)) << i << ": " << a[i].*v << " " << b[i].*v;
        EXPECT_EQ(a[i].flags, b[i].flags) << i;
    }
}

const std::string kMine =
    "name,abbrv,formula,state,ref1,ref2,date,model,E_units,G,H,S,Cp,V,a1.a,a2.b,a3.c,a4.d,c1.e,c2.f,"
    "omega.lambda,z.T\n"
    "anhydrite,Anh,CaSO4,cr,HDNB78,NA,1978-05-05,CGL,cal,-315825,-342760,25.5,NA,45.94,16.78,0.0236,0,0,0,0,0,1723\n";

TEST(CalcRequest, FromALoadedCatalogueAsOnItsOwn) {
    const std::string mine = "mine.csv";  // read from memory
    const ReadFile read = [&](const std::string& path, std::string& why) -> std::optional<std::string> {
        if (path == mine) return kMine;
        return read_file_text(path, why);
    };
    CalcRequest r;
    r.equations = {{"anhydrite = Ca+2 + SO4-2", ""}, {"quartz = SiO2(aq)", ""}};
    r.temperatures = parse_temperatures("0:600:100");
    r.pressures = parse_pressures("psat,5kbar");
    r.catalogue = testing::source_path("data/catalogue");
    r.add = {mine};
    const PreparedCalculation own = prepare_calculation(r, read);
    const LoadedCatalogue loaded = load_catalogue(r.catalogue, r.add, read);
    ASSERT_EQ(loaded.notes.size(), 1u);
    EXPECT_EQ(own.header.warnings, loaded.notes);
    // The loaded catalogue stands for the request's folder and files.
    CalcRequest again = r;
    again.catalogue = "/nonexistent";
    again.add = {"/nonexistent/mine.csv"};
    const PreparedCalculation from_loaded = prepare_calculation(again, loaded, read);
    EXPECT_EQ(from_loaded.header.warnings, own.header.warnings);
    EXPECT_EQ(from_loaded.header.subjects, own.header.subjects);
    expect_same_rows(rows_of(from_loaded), rows_of(own));
    // And the faults of the request itself are found the same way.
    again.equations = {{"anhydrite = Ca+2", ""}};
    try {
        prepare_calculation(again, loaded, read_file_text);
        FAIL() << "an unbalanced reaction prepared";
    } catch (const CalcError& e) {
        EXPECT_EQ(exit_status(e.fault), kBadSpecies);
        EXPECT_EQ(e.fault, Fault::Unbalanced);
    }
}

TEST(CalcRequest, PairedPointsAreTheGridsPoints) {
    CalcRequest grid;
    grid.equations = {{"calcite + H+ = Ca+2 + HCO3-", ""}};
    grid.temperatures = parse_temperatures("25,300,400,1100");
    grid.pressures = parse_pressures("psat,500");
    grid.catalogue = testing::source_path("data/catalogue");
    const std::vector<ResultRow> all = rows_of(prepare_calculation(grid, read_file_text));
    // The same points in another order, each temperature with its pressure.
    CalcRequest paired = grid;
    const size_t order[] = {7, 0, 2, 5, 3, 1, 6, 4};  // pressure outer, temperature inner
    for (size_t k : order) paired.points.push_back({grid.temperatures[k % 4], grid.pressures[k / 4]});
    const std::vector<ResultRow> rows = rows_of(prepare_calculation(paired, read_file_text));
    std::vector<ResultRow> want;
    for (size_t k : order) want.push_back(all[k]);
    expect_same_rows(rows, want);
    EXPECT_EQ(rows[2].flags.text(), "no-psat");  // 400 degC at psat
    // A water file's records are its own points.
    paired.water = testing::source_path("data/NWATER.DAT");
    try {
        prepare_calculation(paired, read_file_text);
        FAIL() << "paired points with a water file";
    } catch (const CalcError& e) {
        EXPECT_EQ(e.fault, Fault::BadInput);
        EXPECT_NE(std::string(e.what()).find("paired points take the water equations only"), std::string::npos);
    }
}

// A folder where a file is expected, and requests too big to compute, are
// refused with one line before any work (a folder was read as a file of
// endless length, and 1e10 points ran out of memory).
TEST(CalcRequest, FoldersAndOversizedRequestsAreRefused) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "qelt_folder_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "catalogue" / "species.csv");
    const std::string folder = dir.string();
    std::string why;
    EXPECT_FALSE(read_file_text(folder, why));
    EXPECT_EQ(why, "is a folder, not a file");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--add", folder, "quartz = SiO2(aq)"}, "qelt-calc: --add " + folder + ": is a folder, not a file\n"},
        {{"--water", folder, "quartz = SiO2(aq)"}, "qelt-calc: --water " + folder + ": is a folder, not a file\n"},
        {{"--file", folder}, "qelt-calc: --file " + folder + ": is a folder, not a file\n"},
        {{"--catalogue", folder + "/catalogue", "quartz = SiO2(aq)"},
         "qelt-calc: the catalogue: " + folder + "/catalogue/species.csv is a folder, not a file (see --catalogue)\n"},
        {{"-T", "0:9999:1", "-P", "1:200:1", "quartz = SiO2(aq)"},
         "qelt-calc: the request has 2000000 (T, P) points, more than the 1000000 one request may have: split it\n"},
        {{"-T", "0:999:1", "-P", "1:1000:1", "quartz = SiO2(aq)", "quartz = SiO2(aq)", "quartz = SiO2(aq)",
          "quartz = SiO2(aq)", "quartz = SiO2(aq)", "quartz = SiO2(aq)", "quartz = SiO2(aq)", "quartz = SiO2(aq)",
          "quartz = SiO2(aq)", "quartz = SiO2(aq)", "calcite = Ca+2 + CO3-2"},
         "qelt-calc: the request has 11000000 rows (1000000 points x 11), more than the 10000000 one request may "
         "have: split it\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        const int status = run_calc_tool(c.args, out, err, read_file_text, testing::source_path("data/catalogue"));
        EXPECT_EQ(status, kBadInput) << c.args[0];
        EXPECT_EQ(err.str(), c.err);
        EXPECT_EQ(out.str(), "");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qelt::calc

namespace qelt::calc {
namespace {

// Many rows are formatted on several threads, a batch at a time: the text is
// row for row what each row gives alone, in order (CSV and JSON), across
// batch and thread boundaries.
TEST(CalcRequest, RowsFormattedOnThreadsAreInOrder) {
    CalcRequest r;
    r.equations = {{"quartz = SiO2(aq)", ""}, {"calcite + H+ = Ca+2 + HCO3-", ""}};
    r.temperatures = parse_temperatures("0:299:1");
    r.pressures = parse_pressures("psat,100:6000:100");
    r.catalogue = testing::source_path("data/catalogue");
    const PreparedCalculation c = prepare_calculation(r, read_file_text);
    const std::vector<ResultRow> rows = rows_of(c);
    ASSERT_GT(rows.size(), 30000u);  // two batches and more, each on several threads
    for (const Format f : {Format::Csv, Format::Json}) {
        const std::string all = write_results(c.header, rows, f, Units::Joule);
        const std::string none = write_results(c.header, {}, f, Units::Joule);
        std::string alone;
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string one = write_results(c.header, {rows[i]}, f, Units::Joule);
            if (f == Format::Csv) {
                alone += one.substr(none.size());
            } else {
                // "...\"rows\": [" + "\n  {...}" + "\n ]\n}\n": the row, with its separator.
                const size_t open = one.find("\"rows\": [") + 9, close = one.rfind("\n ]");
                alone += (i ? "," : "") + one.substr(open, close - open);
            }
        }
        if (f == Format::Csv) {
            EXPECT_TRUE(all == none + alone) << "CSV";
        } else {
            const size_t open = all.find("\"rows\": [") + 9, close = all.rfind("\n ]");
            EXPECT_TRUE(all.substr(open, close - open) == alone) << "JSON";
        }
    }
}

}  // namespace
}  // namespace qelt::calc

namespace qelt::calc {
namespace {

// A request without --add reads only the catalogue's rows its names name:
// the same species, the same header and the same rows as from the whole
// catalogue, for names by every key (a name in any case, an abbreviation, a
// formula, a state suffix, a qualifier after a comma, several phases, the
// electron); and a name not found gives the whole catalogue's message.
TEST(CalcRequest, TheRowsTheNamesNameAreTheWholeCatalogues) {
    const LoadedCatalogue whole = load_catalogue(testing::source_path("data/catalogue"), {}, read_file_text);
    CalcRequest r;
    r.species = {"calcite", "Cal", "QUARTZ", "quartz(cr)", "SiO2(aq)", "CO2(g)", "carbon dioxide", "HCO3-",
                 "Fe+3", "e-", "H2O", "albite,high", "microcline,maximum", "acetic acid", "Acetic Acid", "NaCl(aq)",
                 "K-feldspar", "H2(g)", "coesite", "ice", "pyrite", "CH4(aq)"};
    r.temperatures = parse_temperatures("0,25,150,300,500");
    r.pressures = parse_pressures("psat,1000,5000");
    r.catalogue = testing::source_path("data/catalogue");
    const PreparedCalculation named = prepare_calculation(r, read_file_text);
    const PreparedCalculation from_whole = prepare_calculation(r, whole, read_file_text);
    EXPECT_EQ(named.header.subjects, from_whole.header.subjects);
    EXPECT_EQ(named.header.warnings, from_whole.header.warnings);
    ASSERT_EQ(named.header.species.size(), from_whole.header.species.size());
    for (size_t i = 0; i < named.header.species.size(); ++i) {
        EXPECT_EQ(named.header.species[i].name, from_whole.header.species[i].name);
        EXPECT_EQ(named.header.species[i].state, from_whole.header.species[i].state);
        EXPECT_EQ(named.header.species[i].references, from_whole.header.species[i].references);
    }
    expect_same_rows(rows_of(named), rows_of(from_whole));
    // Not found or ambiguous: the whole catalogue's messages.
    for (const char* name : {"calcitee", "CO2", "CaCO3", "H4SiO4", "microcline", "nacl(aq)"}) {
        CalcRequest bad = r;
        bad.species = {name};
        std::string a, b;
        try {
            prepare_calculation(bad, read_file_text);
        } catch (const CalcError& e) {
            a = e.what();
        }
        try {
            prepare_calculation(bad, whole, read_file_text);
        } catch (const CalcError& e) {
            b = e.what();
        }
        EXPECT_FALSE(b.empty()) << name;
        EXPECT_EQ(a, b) << name;
    }
}

}  // namespace
}  // namespace qelt::calc
