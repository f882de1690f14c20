// qelt-diagram: boundaries against lines a geochemist writes by hand from
// the calculator's log K, the refusals, and the SVG held to its own data:
// labels inside their fields, axes and ticks the right way round, the water
// lines where their equations put them, and the page as a renderer draws it.
#include "diagrams/predominance.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "calculation/number_text.hpp"
#include "formats/diagram_files.hpp"
#include "tests/calc_support.hpp"
#include "tools/diagram/diagram_tool.hpp"
#include "tools/export/testing/external_programs.hpp"
#include "tools/export/testing/png_image.hpp"

namespace qelt::diagram {
namespace {

const calc::LoadedCatalogue& shipped() {
    static const calc::LoadedCatalogue c =
        calc::load_catalogue(calc::testing::source_path("data/catalogue"), {}, calc::read_file_text);
    return c;
}

// log K of a reaction at 25 C, psat, by qelt-calc's library.
double log_k(const std::string& equation, const std::string& T = "25") {
    const auto rows = calc::testing::calc_rows({"-T", T, equation});
    EXPECT_EQ(rows.size(), 1u);
    return rows.at(0).number("logK");
}

// Volts per pe at T (K): RT ln 10 / F.
double volts_per_pe(double T) { return 8.314462618 * T * std::numbers::ln10 / 96485.33212; }

DiagramRequest fe_request(std::vector<std::string> species) {
    DiagramRequest r;
    r.basis = {"Fe+2", "H2O", "H+", "e-"};
    r.species = std::move(species);
    r.aqueous_log_activity = -6;
    r.x = parse_axis("pH=0:14", "-x");
    r.y = parse_axis("Eh=-1:1.2", "-y");
    r.nx = 141;
    r.ny = 221;  // 0.1 pH and 0.01 V a step
    return r;
}

// Along column i, the y where the field turns from below to above
// (midway between the two grid points), or NaN.
double boundary_in_column(const formats::PredominanceDiagram& d, size_t i, int below, int above) {
    for (size_t j = 0; j + 1 < d.y.values.size(); ++j)
        if (d.at(i, j) == below && d.at(i, j + 1) == above) return (d.y.values[j] + d.y.values[j + 1]) / 2;
    return NAN;
}

size_t column_of(const formats::PredominanceDiagram& d, double x) {
    size_t best = 0;
    for (size_t i = 0; i < d.x.values.size(); ++i)
        if (std::abs(d.x.values[i] - x) < std::abs(d.x.values[best] - x)) best = i;
    return best;
}

// 3 Fe2O3 + 2 H+ + 2 e- = 2 Fe3O4 + H2O: Eh = (RT ln10/F)(log K/2 - pH), a
// slope of -0.0592 V per pH unit at 25 C.
TEST(Diagram, HematiteMagnetiteBoundary) {
    const formats::PredominanceDiagram d = compute_diagram(fe_request({"hematite", "magnetite"}), shipped(),
                                                           calc::read_file_text);
    const double k = log_k("3 hematite + 2 H+ + 2 e- = 2 magnetite + H2O");
    const double v = volts_per_pe(298.15);
    EXPECT_NEAR(v, 0.05916, 1e-5);
    const double step = d.y.values[1] - d.y.values[0];
    for (double pH : {2.0, 7.0, 12.0}) {
        const size_t i = column_of(d, pH);
        const double found = boundary_in_column(d, i, 1, 0);  // magnetite below, hematite above
        EXPECT_NEAR(found, v * (k / 2 - d.x.values[i]), step) << "pH " << pH;
    }
}

// 2 Fe+2 + 3 H2O = Fe2O3 + 6 H+ + 2 e- at a(Fe+2) = 1e-6:
// pe = 6 - 3 pH - log K / 2.
TEST(Diagram, FerrousIronHematiteBoundaryAtMicromolar) {
    const formats::PredominanceDiagram d =
        compute_diagram(fe_request({"Fe+2", "hematite"}), shipped(), calc::read_file_text);
    const double k = log_k("2 Fe+2 + 3 H2O = hematite + 6 H+ + 2 e-");
    const double v = volts_per_pe(298.15);
    const double step = d.y.values[1] - d.y.values[0];
    for (double pH : {2.5, 4.0, 6.0}) {
        const size_t i = column_of(d, pH);
        const double found = boundary_in_column(d, i, 0, 1);  // Fe+2 below, hematite above
        EXPECT_NEAR(found, v * (6 - 3 * d.x.values[i] - k / 2), step) << "pH " << pH;
    }
}

// On log a K+ (pH 0, so log(aK+/aH+)) against log a SiO2(aq):
// 2 K-feldspar + 2 H+ + H2O = kaolinite + 2 K+ + 4 SiO2(aq): y = (log K - 4 x)/2;
// 2 muscovite + 2 H+ + 3 H2O = 3 kaolinite + 2 K+: y = log K / 2.
TEST(Diagram, KaoliniteFeldsparAndMuscoviteKaoliniteLines) {
    DiagramRequest r;
    r.basis = {"Al+3", "K+", "SiO2(aq)", "H2O", "H+"};
    r.species = {"gibbsite", "kaolinite", "muscovite", "K-feldspar"};
    r.x = parse_axis("SiO2(aq)=-6:-2", "-x");
    r.y = parse_axis("K+=0:8", "-y");
    r.nx = 201;
    r.ny = 401;
    const formats::PredominanceDiagram d = compute_diagram(r, shipped(), calc::read_file_text);
    const double step = d.y.values[1] - d.y.values[0];
    const double k1 = log_k("2 K-feldspar + 2 H+ + H2O = kaolinite + 2 K+ + 4 SiO2(aq)");
    const double k2 = log_k("2 muscovite + 2 H+ + 3 H2O = 3 kaolinite + 2 K+");
    for (double x : {-3.5, -3.0, -2.5}) {
        const size_t i = column_of(d, x);
        EXPECT_NEAR(boundary_in_column(d, i, 1, 3), (k1 - 4 * d.x.values[i]) / 2, step) << x;
    }
    for (double x : {-5.0, -4.6, -4.2}) {
        const size_t i = column_of(d, x);
        EXPECT_NEAR(boundary_in_column(d, i, 1, 2), k2 / 2, step) << x;
    }
}

// On a T axis, each column is its own temperature: the hematite-magnetite
// line at 25 and 250 C (500 bar), as the log K there puts it.
TEST(Diagram, TemperatureAxis) {
    DiagramRequest r = fe_request({"hematite", "magnetite"});
    r.x = parse_axis("T=25:250", "-x");
    r.y = parse_axis("pe=-15:5", "-y");
    r.activities = {{"H+", -7}};
    r.P = {false, 500};
    r.nx = 10;
    r.ny = 401;
    const formats::PredominanceDiagram d = compute_diagram(r, shipped(), calc::read_file_text);
    const double step = d.y.values[1] - d.y.values[0];
    for (size_t i : {size_t(0), size_t(9)}) {
        const double T = d.x.values[i];
        const auto rows = calc::testing::calc_rows(
            {"-T", calc::shortest(T), "-P", "500", "3 hematite + 2 H+ + 2 e- = 2 magnetite + H2O"});
        const double k = rows.at(0).number("logK");
        EXPECT_NEAR(boundary_in_column(d, i, 1, 0), k / 2 - 7, step) << T;
    }
}

TEST(Diagram, Refusals) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::vector<std::string> fe = {"--basis", "Fe+2,H2O,H+,e-", "--species", "Fe+2,hematite", "--csv", "/dev/null"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> a = fe;
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    const Case cases[] = {
        {with({"-x", "pH=0:14", "-y", "SO4-2=-3:0"}), 1, "-y SO4-2: not a basis variable"},
        {with({"-x", "pH=0:14", "-y", "Eh=1:1"}), 1, "-y Eh=1:1: FROM and TO are two different numbers"},
        {with({"-x", "pH", "-y", "Eh=-1:1"}), 1, "-x pH: give the axis as NAME=FROM:TO"},
        {with({"-x", "pH=0:14", "-y", "Eh=-1:1", "-T", "150", "-P", "1"}), 1,
         "the water model gives no liquid water at 150 C, 1 bar (vapour)"},
        {with({"-x", "pH=0:14", "-y", "pH=0:14"}), 1, "-x and -y: one variable on both axes"},
        {with({"-x", "T=25:300", "-y", "Eh=-1:1"}), 1, "-P psat: a temperature axis takes -P as a pressure"},
        {with({"-x", "pH=0:14", "-y", "Eh=-1:1", "--grid", "1,5"}), 1, "--grid 1,5: two whole numbers"},
        {with({"-x", "pH=0:14", "-y", "Eh=-1:1", "--activity", "Mg+2=-3"}), 1,
         "--activity Mg+2: neither a basis species nor a candidate"},
        {{"--basis", "Fe+2,H2O,H+,e-,Fe+2", "--species", "hematite", "-x", "pH=0:14", "-y", "Eh=-1:1", "--csv",
          "/dev/null"},
         1, "--basis: Fe+2 is there twice"},
        {{"--basis", "Fe+2,H2O,H+,e-", "--species", "pyrite,hematite", "-x", "pH=0:14", "-y", "Eh=-1:1", "--csv",
          "/dev/null"},
         2, "pyrite: holds S, which no basis species brings"},
        {{"--basis", "Fe+2,SO4-2,H2O,H+,e-", "--species", "SO4-2,hematite", "-x", "pH=0:14", "-y", "Eh=-1:1",
          "--csv", "/dev/null"},
         2, "SO4-2: holds no Fe, the balanced element"},
        {{"--basis", "Fe+2,H2O,H+", "--species", "Fe+3,hematite", "-x", "pH=0:14", "-y", "Eh=-1:1", "--csv",
          "/dev/null"},
         2, "Fe+3: cannot be written from the basis species"},
        {{"--basis", "Fe+2,H2O,H+", "--species", "Fe+2,FeOH+", "-x", "pH=0:14", "-y", "Eh=-1:1", "--csv",
          "/dev/null"},
         1, "-y Eh: e- is not in the basis"},
        {with({"-x", "pH=0:14", "-y", "Eh=-1:1", "-T", "33", "--water", calc::testing::source_path("data/NWATER.DAT")}),
         1, "NWATER.DAT has no record at that temperature"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(run_diagram_tool(c.args, out, err, calc::read_file_text, calc::testing::source_path("data/catalogue")),
                  c.status)
            << err.str();
        const std::string e = err.str();
        EXPECT_NE(e.find(c.message), std::string::npos) << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    }
}

// The picture of the Fe-O-H diagram: every label where its field is, the
// water lines at their equations' heights at both ends of the pH axis, ticks
// rising upward on Eh, and the CSV the same grid.
TEST(Diagram, SvgHoldsItsOwnDiagram) {
    DiagramRequest r = fe_request({"Fe+2", "Fe+3", "FeOH+", "FeOH+2", "HFeO2-", "hematite", "magnetite"});
    r.nx = 71;
    r.ny = 56;
    const formats::PredominanceDiagram d = compute_diagram(r, shipped(), calc::read_file_text);
    const formats::DiagramFrame f;
    const std::string svg = formats::diagram_svg(d, f);
    auto to_x = [&](double px) {
        return d.x.values.front() + (px - f.left) / f.plot_width * (d.x.values.back() - d.x.values.front());
    };
    auto to_y = [&](double px) {
        return d.y.values.front() + (f.top + f.plot_height - px) / f.plot_height * (d.y.values.back() - d.y.values.front());
    };
    const std::regex label(R"re(<text class="label" x="([-0-9.]+)" y="([-0-9.]+)"[^>]*>([^<]+)</text>)re");
    int labels = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label); it != std::sregex_iterator(); ++it) {
        const double x = to_x(std::stod((*it)[1])), y = to_y(std::stod((*it)[2]) - 4);
        const size_t i = column_of(d, x);
        size_t j = 0;
        for (size_t k = 0; k < d.y.values.size(); ++k)
            if (std::abs(d.y.values[k] - y) < std::abs(d.y.values[j] - y)) j = k;
        ASSERT_GE(d.at(i, j), 0);
        EXPECT_EQ(d.names[size_t(d.at(i, j))], (*it)[3].str());
        ++labels;
    }
    EXPECT_GE(labels, 4);
    // O2/H2O: Eh = 1.229 - 0.0592 pH at 25 C; H2O/H2: Eh = -0.0592 pH.
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_NEAR(d.lines[0].intercept, 1.229, 0.002);
    EXPECT_NEAR(d.lines[0].slope, -0.05916, 1e-5);
    EXPECT_EQ(d.lines[1].intercept, 0);
    const std::regex water(R"re(<line class="water" x1="([-0-9.]+)" y1="([-0-9.]+)" x2="([-0-9.]+)" y2="([-0-9.]+)")re");
    int lines = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), water); it != std::sregex_iterator(); ++it, ++lines) {
        const formats::DiagramLine& l = d.lines[size_t(lines)];
        EXPECT_NEAR(to_x(std::stod((*it)[1])), 0, 1e-2);
        EXPECT_NEAR(to_y(std::stod((*it)[2])), l.intercept, 1e-2);
        EXPECT_NEAR(to_x(std::stod((*it)[3])), 14, 1e-2);
        EXPECT_NEAR(to_y(std::stod((*it)[4])), l.intercept + 14 * l.slope, 1e-2);
    }
    EXPECT_EQ(lines, 2);
    // Ticks on Eh: higher values higher up the page (smaller px).
    const std::regex ytick(R"re(<text class="ytick" x="[-0-9.]+" y="([-0-9.]+)"[^>]*>([^<]+)</text>)re");
    double last_px = INFINITY, last_v = -INFINITY;
    int ticks = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), ytick); it != std::sregex_iterator(); ++it, ++ticks) {
        const double px = std::stod((*it)[1]), v = std::stod((*it)[2]);
        EXPECT_LT(px, last_px);
        EXPECT_GT(v, last_v);
        EXPECT_NEAR(to_y(px - 4), v, 1e-2);
        last_px = px;
        last_v = v;
    }
    EXPECT_GE(ticks, 4);
    // The CSV: a header with the axes' units, one row a grid point.
    const std::string csv = formats::diagram_csv(d);
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "pH,Eh(V),predominant");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 71 * 56 + 1);
    // Drawn by an SVG renderer as a user would see it: the picture's size and
    // more than one colour of field in it.
    namespace ext = exporter::testing;
    const std::string rsvg = ext::find_program("rsvg-convert");
    if (rsvg.empty()) GTEST_SKIP() << "rsvg-convert (Debian package librsvg2-bin) is not installed";
    const std::string dir = ext::fresh_folder("diagram");
    ext::write_file(dir + "/fe.svg", svg);
    ASSERT_EQ(ext::run_program({rsvg, dir + "/fe.svg", "-o", dir + "/fe.png"}, dir + "/rsvg.log", 60), 0);
    const ext::Image png = ext::decode_png(ext::read_file(dir + "/fe.png"));
    EXPECT_EQ(png.width, 720);
    EXPECT_EQ(png.height, 600);
    // The fields' fills where the diagram has them: hematite's at pH 10, Eh
    // 0.8 and Fe+2's at pH 2, Eh 0.
    auto pixel = [&](double x, double y) {
        return png.at(int(formats::svg_x(d, f, x)), int(formats::svg_y(d, f, y)));
    };
    const ext::Pixel h = pixel(10, 0.8), fe = pixel(2, 0);
    EXPECT_NE(std::tie(h.r, h.g, h.b), std::tie(fe.r, fe.g, fe.b));
    EXPECT_FALSE(h.r == 255 && h.g == 255 && h.b == 255);
}

}  // namespace
}  // namespace qelt::diagram

namespace qelt::diagram {
namespace {

// The README's three diagrams are what qelt-diagram draws with the commands
// of docs/diagrams.sh: each line of the script run again here.
TEST(Diagram, DocsDiagramsAreWhatTheProgramDraws) {
    std::ifstream in(calc::testing::source_path("docs/diagrams.sh"));
    ASSERT_TRUE(in);
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string fe = "Fe+2,Fe+3,FeOH+,FeOH+2,FeO+,HFeO2,FeO2-,FeO(aq),HFeO2-,hematite,magnetite";
    ASSERT_NE(script.find("FE=\"" + fe + "\""), std::string::npos);
    struct Case {
        std::string file;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"docs/diagram_fe_25C.svg",
         {"--basis", "Fe+2,H2O,H+,e-", "--species", fe, "--activity", "aq=-6", "-x", "pH=0:14", "-y", "Eh=-1:1.2", "-T", "25"}},
        {"docs/diagram_fe_250C.svg",
         {"--basis", "Fe+2,H2O,H+,e-", "--species", fe, "--activity", "aq=-6", "-x", "pH=0:14", "-y", "Eh=-1:1.2", "-T", "250"}},
        {"docs/diagram_kalsi_25C.svg",
         {"--basis", "Al+3,K+,SiO2(aq),H2O,H+", "--species", "gibbsite,kaolinite,muscovite,K-feldspar,pyrophyllite",
          "-x", "SiO2(aq)=-6:-2", "-y", "K+=0:8", "-T", "25"}},
    };
    for (const Case& c : cases) {
        EXPECT_NE(script.find("--svg " + c.file), std::string::npos) << c.file;
        const std::string out = exporter::testing::fresh_folder("docs_diagram") + "/d.svg";
        std::vector<std::string> args = c.args;
        args.push_back("--svg");
        args.push_back(out);
        std::ostringstream o, e;
        ASSERT_EQ(run_diagram_tool(args, o, e, calc::read_file_text, calc::testing::source_path("data/catalogue")), 0)
            << e.str();
        EXPECT_TRUE(exporter::testing::read_file(out) == exporter::testing::read_file(calc::testing::source_path(c.file)))
            << c.file << " is not what docs/diagrams.sh draws: run it again";
    }
}

}  // namespace
}  // namespace qelt::diagram

namespace qelt::diagram {
namespace {

// The Fe-O-H picture in the headless browser the export tests use: the page
// at the picture's size, hematite's and Fe+2's fills where the grid has them,
// and the dashed water lines' blue over the fields.
TEST(Diagram, SvgInHeadlessChromium) {
    namespace ext = exporter::testing;
    std::string chromium = ext::find_program("chromium");
    if (chromium.empty()) chromium = ext::find_program("chromium-browser");
    if (chromium.empty()) GTEST_SKIP() << "chromium is not installed (Debian package chromium)";
    DiagramRequest r = fe_request({"Fe+2", "Fe+3", "FeOH+", "HFeO2-", "hematite", "magnetite"});
    r.nx = 71;
    r.ny = 56;
    const formats::PredominanceDiagram d = compute_diagram(r, shipped(), calc::read_file_text);
    const formats::DiagramFrame f;
    const std::string dir = ext::fresh_folder("diagram-browser");
    ext::write_file(dir + "/fe.svg", formats::diagram_svg(d, f));
    std::vector<std::string> command = {chromium, "--headless", "--disable-gpu", "--no-first-run",
                                        "--disable-background-networking", "--disable-component-update",
                                        "--disable-sync", "--hide-scrollbars", "--force-device-scale-factor=1",
                                        "--user-data-dir=" + dir + "/profile", "--window-size=720,600",
                                        "--screenshot=" + dir + "/fe.png"};
    if (ext::running_as_root()) command.push_back("--no-sandbox");
    command.push_back("file://" + dir + "/fe.svg");
    ASSERT_EQ(ext::run_program(command, dir + "/chromium.log", 60), 0) << ext::read_file(dir + "/chromium.log");
    const ext::Image image = ext::decode_png(ext::read_file(dir + "/fe.png"));
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 600);
    auto pixel = [&](double x, double y) {
        return image.at(int(formats::svg_x(d, f, x)), int(formats::svg_y(d, f, y)));
    };
    auto hex = [](const ext::Pixel& p) {
        char b[8];
        std::snprintf(b, sizeof b, "#%02x%02x%02x", p.r, p.g, p.b);
        return std::string(b);
    };
    // Fills in the order of the candidates: Fe+2 the first, hematite the fifth.
    EXPECT_EQ(hex(pixel(2, 0)), "#f4cccc");
    EXPECT_EQ(hex(pixel(10, 0.8)), "#d0e0e3");
    // The O2/H2O line near pH 7 (1.229 - 0.414 = 0.815 V): blue within a
    // pixel or two of it, over a dash's length either side.
    int blue = 0;
    const double x7 = formats::svg_x(d, f, 7);
    for (int dx = -10; dx <= 10; ++dx) {
        const double pH = 7 + dx * 14.0 / f.plot_width;
        const int y = int(formats::svg_y(d, f, d.lines[0].intercept + pH * d.lines[0].slope));
        for (int dy = -2; dy <= 2; ++dy) {
            const ext::Pixel& p = image.at(int(x7) + dx, y + dy);
            blue += p.b > p.r + 60 && p.b > p.g + 20;
        }
    }
    EXPECT_GT(blue, 5);
}

}  // namespace
}  // namespace qelt::diagram

namespace qelt::diagram {
namespace {

// The Fe-O-H Eh-pH diagram at a(Fe) = 1e-6 and 25 C of Garrels and Christ
// (1965, Solutions, Minerals and Equilibria), the textbook one of Fe+3,
// Fe+2, hematite and magnetite: two triple points, Fe+3/Fe+2/hematite at
// low pH and high Eh, Fe+2/hematite/magnetite near neutral pH below 0 V,
// and no other. The fields meeting at each are its fields.
TEST(Diagram, TriplePointsOfTheFeOHDiagram) {
    DiagramRequest r = fe_request({"Fe+3", "Fe+2", "hematite", "magnetite"});
    const formats::PredominanceDiagram d = compute_diagram(r, shipped(), calc::read_file_text);
    std::vector<std::pair<std::set<std::string>, std::pair<double, double>>> triples;
    for (size_t j = 0; j + 1 < d.y.values.size(); ++j)
        for (size_t i = 0; i + 1 < d.x.values.size(); ++i) {
            std::set<std::string> s;
            for (size_t a : {i, i + 1})
                for (size_t b : {j, j + 1}) s.insert(d.names[size_t(d.at(a, b))]);
            if (s.size() >= 3) triples.push_back({s, {d.x.values[i], d.y.values[j]}});
        }
    ASSERT_FALSE(triples.empty());
    std::set<std::set<std::string>> kinds;
    for (const auto& [s, at] : triples) {
        kinds.insert(s);
        if (s.count("Fe+3")) {
            EXPECT_LT(at.first, 4) << "pH";
            EXPECT_GT(at.second, 0.5) << "Eh";
        } else {
            EXPECT_GT(at.first, 5) << "pH";
            EXPECT_LT(at.second, 0) << "Eh";
        }
    }
    EXPECT_EQ(kinds, (std::set<std::set<std::string>>{{"Fe+3", "Fe+2", "hematite"}, {"Fe+2", "hematite", "magnetite"}}));
}

}  // namespace
}  // namespace qelt::diagram

namespace qelt::diagram {
namespace {

// --elements: every catalogue species of Fe, O and H, on pe-pH, where the
// water lines are pe = -pH - log K/4 and pe = -pH.
TEST(Diagram, ElementsOnPePh) {
    DiagramRequest r = fe_request({});
    r.all_of_elements = true;
    r.y = parse_axis("pe=-15:20", "-y");
    r.nx = 29;
    r.ny = 36;
    const formats::PredominanceDiagram d = compute_diagram(r, shipped(), calc::read_file_text);
    for (const char* name : {"Fe+2", "Fe+3", "hematite", "magnetite", "goethite", "iron"})
        EXPECT_NE(std::find_if(d.names.begin(), d.names.end(),
                               [&](const std::string& n) { return n.rfind(name, 0) == 0; }),
                  d.names.end())
            << name;
    for (const std::string& n : d.names) EXPECT_EQ(n.find('S'), std::string::npos) << n;
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_NEAR(d.lines[0].intercept, -log_k("2 H2O = O2(g) + 4 H+ + 4 e-") / 4, 1e-12);
    EXPECT_EQ(d.lines[0].slope, -1);
    EXPECT_EQ(d.y.name, "pe");
    // A field at every point.
    for (int f : d.field) EXPECT_GE(f, 0);
}

}  // namespace
}  // namespace qelt::diagram
