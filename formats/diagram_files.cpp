#include "formats/diagram_files.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "formats/csv_text.hpp"
#include "formats/exact_decimal.hpp"

namespace qelt::formats {

namespace {

std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

std::string xml(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// Pale fills, one a field, in the order of the candidates.
const char* const kFills[] = {"#f4cccc", "#fce5cd", "#fff2cc", "#d9ead3", "#d0e0e3", "#cfe2f3", "#d9d2e9", "#ead1dc",
                              "#e6b8af", "#f9cb9c", "#ffe599", "#b6d7a8", "#a2c4c9", "#9fc5e8", "#b4a7d6", "#d5a6bd"};

// Tick values: a step of 1, 2 or 5 times a power of ten, 4 to 10 ticks.
std::vector<double> ticks(double a, double b) {
    const double lo = std::min(a, b), hi = std::max(a, b), span = hi - lo;
    double step = std::pow(10.0, std::floor(std::log10(span)));
    for (double m : {5.0, 2.0, 1.0, 0.5, 0.2, 0.1})
        if (span / (step * m) >= 4) {
            step *= m;
            break;
        }
    std::vector<double> t;
    for (double v = std::ceil(lo / step - 1e-9) * step; v <= hi + 1e-9 * span; v += step)
        t.push_back(std::abs(v) < 1e-12 * span ? 0 : v);
    return t;
}

std::string tick_text(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// Where a grid point's cell begins and ends along one axis (px): halfway to
// its neighbours, the ends at the axis's ends.
std::vector<double> cell_edges(const std::vector<double>& v, auto&& to_px) {
    std::vector<double> e;
    e.push_back(to_px(v.front()));
    for (size_t i = 0; i + 1 < v.size(); ++i) e.push_back(to_px((v[i] + v[i + 1]) / 2));
    e.push_back(to_px(v.back()));
    return e;
}

}  // namespace

std::string diagram_csv(const PredominanceDiagram& d) {
    std::string out = csv_line({d.x.name, d.y.name, "predominant"});
    for (size_t j = 0; j < d.y.values.size(); ++j)
        for (size_t i = 0; i < d.x.values.size(); ++i) {
            const int f = d.at(i, j);
            out += csv_line({shortest_text(d.x.values[i]), shortest_text(d.y.values[j]),
                             f < 0 ? std::string() : d.names[size_t(f)]});
        }
    return out;
}

double svg_x(const PredominanceDiagram& d, const DiagramFrame& f, double x) {
    const double a = d.x.values.front(), b = d.x.values.back();
    return f.left + (x - a) / (b - a) * f.plot_width;
}

double svg_y(const PredominanceDiagram& d, const DiagramFrame& f, double y) {
    const double a = d.y.values.front(), b = d.y.values.back();
    return f.top + f.plot_height - (y - a) / (b - a) * f.plot_height;
}

std::string diagram_svg(const PredominanceDiagram& d, const DiagramFrame& f) {
    const size_t nx = d.x.values.size(), ny = d.y.values.size();
    auto X = [&](double x) { return svg_x(d, f, x); };
    auto Y = [&](double y) { return svg_y(d, f, y); };
    const std::vector<double> ex = cell_edges(d.x.values, X), ey = cell_edges(d.y.values, Y);
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(f.width) + "\" height=\"" +
                    num(f.height) + "\" viewBox=\"0 0 " + num(f.width) + " " + num(f.height) +
                    "\" font-family=\"sans-serif\">\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    for (size_t k = 0; k < d.title.size(); ++k)
        s += "<text class=\"title\" x=\"" + num(f.width / 2) + "\" y=\"" + num(22 + 18.0 * double(k)) +
             "\" text-anchor=\"middle\" font-size=\"" + (k == 0 ? "15" : "11") + "\">" + xml(d.title[k]) + "</text>\n";
    s += "<defs><clipPath id=\"plot\"><rect x=\"" + num(f.left) + "\" y=\"" + num(f.top) + "\" width=\"" +
         num(f.plot_width) + "\" height=\"" + num(f.plot_height) + "\"/></clipPath></defs>\n";

    // The fields: one rectangle a run of equal cells along each row.
    s += "<g class=\"fields\" shape-rendering=\"crispEdges\">\n";
    for (size_t j = 0; j < ny; ++j) {
        size_t i = 0;
        while (i < nx) {
            const int field = d.at(i, j);
            size_t k = i;
            while (k < nx && d.at(k, j) == field) ++k;
            if (field >= 0) {
                const double x0 = ex[i], x1 = ex[k], y0 = ey[j + 1], y1 = ey[j];
                s += "<rect x=\"" + num(x0) + "\" y=\"" + num(y0) + "\" width=\"" + num(x1 - x0) + "\" height=\"" +
                     num(y1 - y0) + "\" fill=\"" + kFills[size_t(field) % std::size(kFills)] + "\"/>\n";
            }
            i = k;
        }
    }
    s += "</g>\n";

    // The boundaries: between neighbouring grid points of two fields, on
    // the edge of their cells.
    std::string path;
    // M x y, then a vertical (V) or horizontal (H) line to the given end.
    auto segment = [&](double x, double y, char line, double to) {
        path += 'M';
        path += num(x);
        path += ' ';
        path += num(y);
        path += line;
        path += num(to);
    };
    for (size_t j = 0; j < ny; ++j)
        for (size_t i = 0; i + 1 < nx; ++i)
            if (d.at(i, j) != d.at(i + 1, j)) segment(ex[i + 1], ey[j], 'V', ey[j + 1]);
    for (size_t j = 0; j + 1 < ny; ++j)
        for (size_t i = 0; i < nx; ++i)
            if (d.at(i, j) != d.at(i, j + 1)) segment(ex[i], ey[j + 1], 'H', ex[i + 1]);
    if (!path.empty())
        s += "<path class=\"boundaries\" d=\"" + path + "\" stroke=\"black\" stroke-width=\"1.2\" fill=\"none\"/>\n";

    // The dashed lines, clipped to the plot.
    for (const DiagramLine& l : d.lines) {
        const double xa = d.x.values.front(), xb = d.x.values.back();
        s += "<line class=\"water\" x1=\"" + num(X(xa)) + "\" y1=\"" + num(Y(l.intercept + l.slope * xa)) + "\" x2=\"" +
             num(X(xb)) + "\" y2=\"" + num(Y(l.intercept + l.slope * xb)) +
             "\" stroke=\"#1f4e9c\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\" clip-path=\"url(#plot)\"><title>" +
             xml(l.label) + "</title></line>\n";
    }

    // Each field's label, at the cell of the field nearest the field's centroid.
    std::vector<double> sx(d.names.size()), sy(d.names.size());
    std::vector<size_t> n(d.names.size());
    for (size_t j = 0; j < ny; ++j)
        for (size_t i = 0; i < nx; ++i)
            if (const int field = d.at(i, j); field >= 0) {
                sx[size_t(field)] += double(i);
                sy[size_t(field)] += double(j);
                ++n[size_t(field)];
            }
    for (size_t c = 0; c < d.names.size(); ++c) {
        if (n[c] == 0) continue;
        const double ci = sx[c] / double(n[c]), cj = sy[c] / double(n[c]);
        size_t bi = 0, bj = 0;
        double best = INFINITY;
        for (size_t j = 0; j < ny; ++j)
            for (size_t i = 0; i < nx; ++i)
                if (d.at(i, j) == int(c)) {
                    const double r = (double(i) - ci) * (double(i) - ci) + (double(j) - cj) * (double(j) - cj);
                    if (r < best) {
                        best = r;
                        bi = i;
                        bj = j;
                    }
                }
        s += "<text class=\"label\" x=\"" + num(X(d.x.values[bi])) + "\" y=\"" + num(Y(d.y.values[bj]) + 4) +
             "\" text-anchor=\"middle\" font-size=\"12\">" + xml(d.names[c]) + "</text>\n";
    }

    // The frame, the ticks and the axis labels.
    s += "<rect class=\"frame\" x=\"" + num(f.left) + "\" y=\"" + num(f.top) + "\" width=\"" + num(f.plot_width) +
         "\" height=\"" + num(f.plot_height) + "\" fill=\"none\" stroke=\"black\"/>\n";
    const double bottom = f.top + f.plot_height;
    for (double t : ticks(d.x.values.front(), d.x.values.back()))
        s += "<line class=\"xtick\" x1=\"" + num(X(t)) + "\" y1=\"" + num(bottom) + "\" x2=\"" + num(X(t)) + "\" y2=\"" +
             num(bottom + 6) + "\" stroke=\"black\"/><text class=\"xtick\" x=\"" + num(X(t)) + "\" y=\"" +
             num(bottom + 20) + "\" text-anchor=\"middle\" font-size=\"11\">" + tick_text(t) + "</text>\n";
    for (double t : ticks(d.y.values.front(), d.y.values.back()))
        s += "<line class=\"ytick\" x1=\"" + num(f.left - 6) + "\" y1=\"" + num(Y(t)) + "\" x2=\"" + num(f.left) +
             "\" y2=\"" + num(Y(t)) + "\" stroke=\"black\"/><text class=\"ytick\" x=\"" + num(f.left - 9) + "\" y=\"" +
             num(Y(t) + 4) + "\" text-anchor=\"end\" font-size=\"11\">" + tick_text(t) + "</text>\n";
    s += "<text class=\"xlabel\" x=\"" + num(f.left + f.plot_width / 2) + "\" y=\"" + num(bottom + 44) +
         "\" text-anchor=\"middle\" font-size=\"13\">" + xml(d.x.label) + "</text>\n";
    const double ly = f.top + f.plot_height / 2;
    s += "<text class=\"ylabel\" x=\"" + num(f.left - 56) + "\" y=\"" + num(ly) + "\" text-anchor=\"middle\" " +
         "font-size=\"13\" transform=\"rotate(-90 " + num(f.left - 56) + " " + num(ly) + ")\">" + xml(d.y.label) +
         "</text>\n";
    s += "</svg>\n";
    return s;
}

}  // namespace qelt::formats
