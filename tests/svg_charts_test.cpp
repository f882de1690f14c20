// The geometry of qelt-export's charts, read back from the SVG text itself:
// tick labels at round values and at their grid lines, larger log K higher on
// the page, every series with its line, its markers and its legend, every
// point where its value maps through the printed ticks; and the bars of the
// difference chart from zero to their value. Then the plot qelt-export draws
// from a run, each pressure's line through its table's t and log K.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_support.hpp"
#include "tools/export/export_tool.hpp"
#include "tools/export/svg_charts.hpp"
#include "tools/export/testing/external_programs.hpp"

namespace qelt::exporter {
namespace {

struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string content;  // of a <text>
    double number(const std::string& attribute) const { return std::stod(attributes.at(attribute)); }
};

std::vector<Element> elements_of(const std::string& svg) {
    std::vector<Element> all;
    static const std::regex tag(R"re(<([a-z]+)((?:\s+[a-z0-9:-]+="[^"]*")*)\s*(/?)>)re");
    static const std::regex attribute(R"re(([a-z0-9:-]+)="([^"]*)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator(); ++it) {
        Element e;
        e.name = (*it)[1];
        const std::string attrs = (*it)[2];
        for (auto a = std::sregex_iterator(attrs.begin(), attrs.end(), attribute); a != std::sregex_iterator(); ++a)
            e.attributes[(*a)[1]] = (*a)[2];
        if (e.name == "text" && (*it)[3] != "/") {
            const size_t start = size_t(it->position(0) + it->length(0));
            e.content = svg.substr(start, svg.find("</text>", start) - start);
        }
        all.push_back(e);
    }
    return all;
}

std::vector<std::pair<double, double>> points_of(const std::string& list) {
    std::vector<std::pair<double, double>> points;
    static const std::regex point(R"re((-?[0-9.]+),(-?[0-9.]+))re");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), point); it != std::sregex_iterator(); ++it)
        points.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    return points;
}

// An axis as printed: tick value (its label) at pixel (its grid line).
struct Axis {
    std::vector<std::string> labels;
    std::vector<double> values, pixels;
    // The pixel of a value, through the first and last printed ticks.
    double pixel(double v) const {
        return pixels.front() + (v - values.front()) / (values.back() - values.front()) * (pixels.back() - pixels.front());
    }
};

const LineChart kChart = {
    "calcite + 2 H+ = Ca+2 + H2O + CO2(g)",
    "at x = 0.1",
    "Temperature (deg C)",
    "log K",
    {{"1 bar", {{25, 9.659}, {100, 9.126}, {200, 9.496}, {300, 10.4}}},
     {"1000 bar", {{25, 10.271}, {100, 9.639}, {200, 9.265}}},
     {"2000 bar", {{150, 9.13}}}},
};

// The plot area (the framed rectangle) and the two axes as printed: the x
// tick labels under it, the y tick labels left of it.
struct Plot {
    double left = 0, top = 0, right = 0, bottom = 0;
    Axis x, y;
    std::vector<double> x_grid, y_grid;  // the grid lines, vertical and horizontal
};

Plot plot_of(const std::vector<Element>& all) {
    Plot plot;
    for (const Element& e : all)
        if (e.name == "rect" && e.attributes.count("stroke")) {
            plot.left = e.number("x");
            plot.top = e.number("y");
            plot.right = plot.left + e.number("width");
            plot.bottom = plot.top + e.number("height");
        }
    for (const Element& e : all)
        if (e.name == "line" && e.attributes.at("stroke") == "#d3dae3") {
            if (e.number("x1") == e.number("x2")) plot.x_grid.push_back(e.number("x1"));
            if (e.number("y1") == e.number("y2")) plot.y_grid.push_back(e.number("y1"));
        }
    for (const Element& e : all) {
        if (e.name != "text") continue;
        if (e.number("y") > plot.bottom && e.number("y") < plot.bottom + 30 && e.attributes.at("text-anchor") == "middle") {
            plot.x.labels.push_back(e.content);
            plot.x.values.push_back(std::stod(e.content));
            plot.x.pixels.push_back(e.number("x"));
        }
        if (e.number("x") < plot.left && e.number("x") > plot.left - 20 && e.attributes.at("text-anchor") == "end") {
            plot.y.labels.push_back(e.content);
            plot.y.values.push_back(std::stod(e.content));
            plot.y.pixels.push_back(e.number("y") - 4);  // the label's baseline sits 4 px below its line
        }
    }
    return plot;
}

TEST(LineChartSvg, TicksMappingDirectionAndSeries) {
    const std::vector<Element> all = elements_of(line_chart_svg(kChart).text);
    const Plot plot = plot_of(all);
    const double left = plot.left, top = plot.top, right = plot.right, bottom = plot.bottom;
    const Axis &x = plot.x, &y = plot.y;
    ASSERT_GT(right, left);
    ASSERT_GT(bottom, top);
    // Round values covering the data: 25 to 300 deg C, log K 9.126 to 10.4;
    // each label at its grid line.
    EXPECT_EQ(x.labels, (std::vector<std::string>{"0", "100", "200", "300"}));
    EXPECT_EQ(y.labels, (std::vector<std::string>{"9.0", "9.2", "9.4", "9.6", "9.8", "10.0", "10.2", "10.4"}));
    EXPECT_EQ(x.pixels, plot.x_grid);
    EXPECT_EQ(y.pixels, plot.y_grid);
    ASSERT_EQ(x.pixels.size(), 4u);
    ASSERT_EQ(y.pixels.size(), 8u);
    // The axes span the plot area: the lowest tick at the left and at the
    // bottom, the highest at the right and at the top; larger log K higher on
    // the page, evenly.
    EXPECT_NEAR(x.pixels.front(), left, 0.05);
    EXPECT_NEAR(x.pixels.back(), right, 0.05);
    EXPECT_NEAR(y.pixels.front(), bottom, 0.05);
    EXPECT_NEAR(y.pixels.back(), top, 0.05);
    for (size_t k = 1; k < y.pixels.size(); ++k) {
        EXPECT_LT(y.pixels[k], y.pixels[k - 1]);
        EXPECT_NEAR(y.pixels[k] - y.pixels[k - 1], (top - bottom) / 7, 0.06);
    }
    for (size_t k = 1; k < x.pixels.size(); ++k) EXPECT_NEAR(x.pixels[k] - x.pixels[k - 1], (right - left) / 3, 0.06);

    // Every series: its line through its points (one point draws no line), a
    // marker at each point, its legend label.
    std::vector<std::vector<std::pair<double, double>>> lines;
    for (const Element& e : all)
        if (e.name == "polyline") lines.push_back(points_of(e.attributes.at("points")));
    ASSERT_EQ(lines.size(), 2u);
    std::vector<std::string> texts;
    for (const Element& e : all)
        if (e.name == "text") texts.push_back(e.content);
    for (size_t s = 0; s < kChart.series.size(); ++s) {
        const Series& series = kChart.series[s];
        EXPECT_NE(std::find(texts.begin(), texts.end(), series.label), texts.end()) << series.label;
        if (s < lines.size()) {
            ASSERT_EQ(lines[s].size(), series.points.size()) << series.label;
            for (size_t p = 0; p < series.points.size(); ++p) {
                EXPECT_NEAR(lines[s][p].first, x.pixel(series.points[p].first), 0.06) << series.label << " " << p;
                EXPECT_NEAR(lines[s][p].second, y.pixel(series.points[p].second), 0.06) << series.label << " " << p;
            }
        }
    }
    // The circles of the first series, the squares of the second, the
    // triangle of the third; each set with one more marker in its legend.
    std::vector<std::pair<double, double>> circles, squares, triangles;
    for (const Element& e : all) {
        if (e.name == "circle") circles.push_back({e.number("cx"), e.number("cy")});
        if (e.name == "rect" && e.attributes.at("width") == "7.6")
            squares.push_back({e.number("x") + 3.8, e.number("y") + 3.8});
        if (e.name == "polygon") {
            auto corners = points_of(e.attributes.at("points"));
            triangles.push_back({corners[0].first, corners[0].second + 5.5});
        }
    }
    const std::vector<std::pair<double, double>>* markers[] = {&circles, &squares, &triangles};
    for (size_t s = 0; s < kChart.series.size(); ++s) {
        const Series& series = kChart.series[s];
        ASSERT_EQ(markers[s]->size(), series.points.size() + 1) << series.label;
        for (size_t p = 0; p < series.points.size(); ++p) {
            EXPECT_NEAR((*markers[s])[p].first, x.pixel(series.points[p].first), 0.11) << series.label << " " << p;
            EXPECT_NEAR((*markers[s])[p].second, y.pixel(series.points[p].second), 0.11) << series.label << " " << p;
        }
        // The legend marker lies right of the plot.
        EXPECT_GT(markers[s]->back().first, right);
    }
}

TEST(DifferenceChartSvg, BarsRunFromZeroToTheirValue) {
    DifferenceChart chart{"Database differences", "", "new - stored log K", {"25 C", "100 C"}, {}};
    chart.entries = {{"calcite", {0.03, -0.012}}, {"quartz", {std::nullopt, 0.021}}};
    const std::vector<Element> all = elements_of(difference_chart_svg(chart).text);
    // The tick labels above the plot give the x axis; the plot starts 92 px down.
    Axis x;
    for (const Element& e : all)
        if (e.name == "text" && e.number("y") == 85) {
            x.labels.push_back(e.content);
            x.values.push_back(std::stod(e.content));
            x.pixels.push_back(e.number("x"));
        }
    EXPECT_EQ(x.labels, (std::vector<std::string>{"-0.015", "-0.010", "-0.005", "0.000", "0.005", "0.010", "0.015",
                                                      "0.020", "0.025", "0.030"}));
    for (size_t k = 1; k < x.pixels.size(); ++k) EXPECT_GT(x.pixels[k], x.pixels[k - 1]);
    // The bars in order: calcite's two, then quartz's one (its first missing).
    std::vector<const Element*> bars;
    for (const Element& e : all)
        if (e.name == "rect" && e.attributes.count("fill") && e.attributes.at("fill") != "#f3f6fa" &&
            e.attributes.at("fill") != "#e6ebf2" && e.attributes.at("fill") != "#ffffff" &&
            e.attributes.at("fill") != "none" && e.attributes.at("height") != "12")
            bars.push_back(&e);
    const double values[] = {0.03, -0.012, 0.021};
    ASSERT_EQ(bars.size(), 3u);
    for (size_t b = 0; b < 3; ++b) {
        const double x0 = bars[b]->number("x"), x1 = x0 + bars[b]->number("width");
        EXPECT_NEAR(std::min(x0, x1), std::min(x.pixel(0), x.pixel(values[b])), 0.11) << b;
        EXPECT_NEAR(std::max(x0, x1), std::max(x.pixel(0), x.pixel(values[b])), 0.11) << b;
    }
    // calcite above quartz.
    EXPECT_LT(bars[0]->number("y"), bars[2]->number("y"));
}

// The plot of a reaction as qelt-export draws it from a run: one line per
// pressure, through that table's t and log K as reactions.csv lists them.
TEST(ExportedReactionPlot, EachPressureLineRunsThroughItsTable) {
    const std::string answers = "n\nn\n1 2/\n1 2 3 4 5/\n\nn\nCalcite\n\n3 1 1\ny\n1 5 1  1 14 1  -1 1 1\ny\n"
                                "-1 1 1\ny\ncalcite\n-1 1\nn\ny\nn\n";
    const auto run = qelt::testing::run_session(qelt::testing::fixture_files("basic"), answers);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string in = testing::fresh_folder("qelt-plot-run"), out = testing::fresh_folder("qelt-plot-out");
    for (const char* f : {"QELTOUT.DAT", "KLOG.DAT", "KDIFF.DAT"}) testing::write_file(in + "/" + f, run.file(f));
    std::ostringstream o, e;
    const std::vector<std::string> args = {in, "-o", out};
    ASSERT_EQ(run_export_tool(args, o, e), 0) << e.str();

    // t and log K of reaction 1, by pressure index, from reactions.csv.
    std::map<int, std::vector<std::pair<double, double>>> tables;
    std::istringstream csv(testing::read_file(out + "/reactions.csv"));
    std::string line;
    std::getline(csv, line);
    ASSERT_EQ(line.substr(0, 59), "reaction,title,pressure index,t (degC),P (bar),Delta G act=");
    while (std::getline(csv, line)) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
        ASSERT_GE(f.size(), 7u) << line;
        if (f[0] == "1") tables[std::stoi(f[2])].push_back({std::stod(f[3]), std::stod(f[6])});
    }
    ASSERT_EQ(tables.size(), 2u);
    ASSERT_EQ(tables[1].size(), 5u);
    ASSERT_EQ(tables[2].size(), 5u);

    const std::vector<Element> all = elements_of(testing::read_file(out + "/logk_reaction_001.svg"));
    const Plot plot = plot_of(all);
    ASSERT_GE(plot.y.pixels.size(), 2u);
    EXPECT_GT(plot.y.pixels.front(), plot.y.pixels.back()) << "larger log K lower on the page";
    std::vector<std::vector<std::pair<double, double>>> lines;
    for (const Element& el : all)
        if (el.name == "polyline") lines.push_back(points_of(el.attributes.at("points")));
    ASSERT_EQ(lines.size(), 2u);
    for (int p = 1; p <= 2; ++p) {
        const auto& table = tables[p];
        const auto& drawn = lines[size_t(p - 1)];
        ASSERT_EQ(drawn.size(), table.size()) << "pressure " << p;
        for (size_t k = 0; k < table.size(); ++k) {
            EXPECT_NEAR(drawn[k].first, plot.x.pixel(table[k].first), 0.11) << "pressure " << p << " row " << k;
            EXPECT_NEAR(drawn[k].second, plot.y.pixel(table[k].second), 0.11) << "pressure " << p << " row " << k;
        }
    }
}

}  // namespace
}  // namespace qelt::exporter
