#include "tools/export/svg_charts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "records/fields.hpp"

namespace qelt::exporter {

namespace {

constexpr int kWidth = 800;            // of every chart (px)
constexpr int kLineChartHeight = 500;  // (px)
constexpr int kPlotLeft = 80, kPlotRight = 590, kPlotTop = 78;  // plot area of the line chart (px)
constexpr int kPlotBottomMargin = 72;  // below the plot area: tick labels and the axis title (px)
constexpr int kLegendLeft = 612;       // (px)
constexpr int kTickCount = 6;          // about this many ticks an axis
constexpr double kCharWidth = 0.58;    // average glyph width of the sans-serif font, in font sizes
constexpr const char* kFont = "DejaVu Sans, Liberation Sans, Arial, Helvetica, sans-serif";
constexpr const char* kPlotFill = "#f3f6fa";
constexpr const char* kGridColor = "#d3dae3";
constexpr const char* kFrameColor = "#56606b";

// Line colours that stay apart for the common kinds of colour blindness.
constexpr const char* kSeriesColors[] = {"#0072B2", "#D55E00", "#009E73", "#CC79A7", "#E69F00", "#56B4E9"};
constexpr int kSeriesColorCount = 6;
// Cool to warm, for the temperature columns of the difference chart.
constexpr const char* kColumnColors[] = {"#313695", "#4575b4", "#74add1", "#8fc3d9",
                                         "#fdae61", "#f46d43", "#d73027", "#a50026"};
constexpr int kColumnColorCount = 8;

std::string n1(double v) { return number_text(v, 1); }

void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The code point of the UTF-8 sequence at s[i]; 0 and no advance when the
// bytes there are not one.
uint32_t utf8_at(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return uint8_t(s[k]); };
    const uint8_t b = byte(i);
    const int more = b >= 0xF0 && b <= 0xF4 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
    if (more < 0 || i + size_t(more) >= s.size()) return 0;
    uint32_t cp = b & (more == 1 ? 0x1F : more == 2 ? 0x0F : 0x07);
    for (int k = 1; k <= more; ++k) {
        if ((byte(i + size_t(k)) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + size_t(k)) & 0x3F);
    }
    const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    i += size_t(more);
    return cp;
}

std::string font_size_for(std::string_view text, int largest, int room) {
    double fits = double(room) / (kCharWidth * double(std::max<size_t>(text.size(), 1)));
    return number_text(std::max(8.0, std::min(double(largest), std::floor(fits))), 0);
}

void svg_start(std::string& svg, int width, int height, std::string_view title) {
    const std::string w = std::to_string(width), h = std::to_string(height);
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w +
           " " + h + "\" font-family=\"" + kFont + "\">\n";
    svg += "<title>" + xml_text(title) + "</title>\n";
    svg += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
}

void svg_titles(std::string& svg, int width, const std::string& title_1, const std::string& title_2) {
    const std::string middle = std::to_string(width / 2);
    svg += "<text x=\"" + middle + "\" y=\"30\" text-anchor=\"middle\" font-size=\"" +
           font_size_for(title_1, 17, width - 40) + "\" font-weight=\"bold\">" + xml_text(title_1) + "</text>\n";
    if (!title_2.empty())
        svg += "<text x=\"" + middle + "\" y=\"52\" text-anchor=\"middle\" font-size=\"" +
               font_size_for(title_2, 14, width - 40) + "\" fill=\"#333333\">" + xml_text(title_2) + "</text>\n";
}

void text_at(std::string& svg, double x, double y, const char* anchor, int size, std::string_view text,
             std::string_view extra = "") {
    svg += "<text x=\"" + n1(x) + "\" y=\"" + n1(y) + "\" text-anchor=\"" + anchor + "\" font-size=\"" +
           std::to_string(size) + "\"" + std::string(extra) + ">" + xml_text(text) + "</text>\n";
}

void line_at(std::string& svg, double x1, double y1, double x2, double y2, const char* color, double width) {
    svg += "<line x1=\"" + n1(x1) + "\" y1=\"" + n1(y1) + "\" x2=\"" + n1(x2) + "\" y2=\"" + n1(y2) +
           "\" stroke=\"" + color + "\" stroke-width=\"" + n1(width) + "\"/>\n";
}

// Marker k of the series: circle, square, triangles and diamond in turn.
void marker(std::string& svg, int k, double x, double y) {
    auto polygon = [&](std::initializer_list<std::pair<double, double>> corners) {
        svg += "<polygon points=\"";
        bool first = true;
        for (auto [dx, dy] : corners) {
            if (!first) svg += ' ';
            svg += n1(x + dx) + "," + n1(y + dy);
            first = false;
        }
        svg += "\"/>\n";
    };
    switch (k % 5) {
        case 0:
            svg += "<circle cx=\"" + n1(x) + "\" cy=\"" + n1(y) + "\" r=\"4.2\"/>\n";
            break;
        case 1:
            svg += "<rect x=\"" + n1(x - 3.8) + "\" y=\"" + n1(y - 3.8) + "\" width=\"7.6\" height=\"7.6\"/>\n";
            break;
        case 2:
            polygon({{0, -5.5}, {5, 3.5}, {-5, 3.5}});
            break;
        case 3:
            polygon({{0, -5.5}, {5.5, 0}, {0, 5.5}, {-5.5, 0}});
            break;
        default:
            polygon({{0, 5.5}, {5, -3.5}, {-5, -3.5}});
            break;
    }
}

}  // namespace

std::string xml_text(std::string_view raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        const uint8_t b = uint8_t(raw[i]);
        uint32_t cp = b;
        if (b >= 0x80) {
            uint32_t decoded = utf8_at(raw, i);
            cp = decoded ? decoded : b;  // else a Latin-1 character
        }
        switch (cp) {
            case '&': out += "&amp;"; continue;
            case '<': out += "&lt;"; continue;
            case '>': out += "&gt;"; continue;
            case '"': out += "&quot;"; continue;
            case '\'': out += "&apos;"; continue;
        }
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0xFFFE || cp == 0xFFFF) cp = '?';
        append_utf8(out, cp);
    }
    return out;
}

std::string number_text(double value, int decimals) {
    std::string field;
    put_fixed(field, 40, decimals, value);
    std::string s = field.substr(field.find_first_not_of(' '));
    if (decimals == 0 && !s.empty() && s.back() == '.') s.pop_back();
    if (s.find_first_not_of("-0.") == std::string::npos && !s.empty() && s[0] == '-') s.erase(0, 1);
    if (s.empty() || s == ".") return std::string(1, '0');
    return s;
}

Ticks round_ticks(double low, double high, int about) {
    if (!(high > low)) {
        const double pad = std::max(1.0, std::fabs(low) * 0.1);
        low -= pad;
        high += pad;
    }
    // Of the round steps near the one that gives `about` intervals, the one
    // whose ticks cover the range most tightly, with 3 to 10 intervals; of
    // two as tight, the larger step.
    const double raw = (high - low) / std::max(1, about);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    Ticks best;
    double best_span = 0;
    for (double m : {magnitude / 10, magnitude, magnitude * 10})
        for (double f : {1.0, 2.0, 5.0}) {
            const double step = f * m;
            const double first = std::floor(low / step + 1e-9), last = std::ceil(high / step - 1e-9);
            const double intervals = last - first;
            if (intervals < 3 || intervals > 10) continue;
            const double span = intervals * step;
            if (!best.values.empty() && span > best_span * (1 + 1e-9)) continue;
            if (!best.values.empty() && span > best_span * (1 - 1e-9) && step < best.step) continue;
            best = Ticks{};
            best.step = step;
            best.low = first * step;
            best.high = last * step;
            for (double n = first; n <= last + 0.5; n += 1) best.values.push_back(n * step);
            best.decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
            best_span = span;
        }
    if (best.values.empty()) {  // not met for about = 6; kept for other counts
        best.step = raw;
        best.low = low;
        best.high = high;
        best.values = {low, high};
        best.decimals = 3;
    }
    return best;
}

Svg line_chart_svg(const LineChart& chart) {
    const int plot_bottom = kLineChartHeight - kPlotBottomMargin;
    double x_lo = 0, x_hi = 0, y_lo = 0, y_hi = 0;
    bool any = false;
    for (const Series& s : chart.series)
        for (auto [x, y] : s.points) {
            if (!any) {
                x_lo = x_hi = x;
                y_lo = y_hi = y;
                any = true;
            }
            x_lo = std::min(x_lo, x);
            x_hi = std::max(x_hi, x);
            y_lo = std::min(y_lo, y);
            y_hi = std::max(y_hi, y);
        }
    if (!any) {
        x_hi = 1;
        y_hi = 1;
    }
    const Ticks xt = round_ticks(x_lo, x_hi, kTickCount), yt = round_ticks(y_lo, y_hi, kTickCount);
    auto px = [&](double x) { return kPlotLeft + (x - xt.low) / (xt.high - xt.low) * (kPlotRight - kPlotLeft); };
    auto py = [&](double y) { return plot_bottom - (y - yt.low) / (yt.high - yt.low) * (plot_bottom - kPlotTop); };

    Svg out;
    out.width = kWidth;
    out.height = kLineChartHeight;
    std::string& svg = out.text;
    svg_start(svg, kWidth, kLineChartHeight, chart.title_1 + (chart.title_2.empty() ? "" : " / " + chart.title_2));
    svg_titles(svg, kWidth, chart.title_1, chart.title_2);
    svg += "<rect x=\"" + std::to_string(kPlotLeft) + "\" y=\"" + std::to_string(kPlotTop) + "\" width=\"" +
           std::to_string(kPlotRight - kPlotLeft) + "\" height=\"" + std::to_string(plot_bottom - kPlotTop) +
           "\" fill=\"" + kPlotFill + "\"/>\n";
    for (double v : xt.values) {
        line_at(svg, px(v), kPlotTop, px(v), plot_bottom, kGridColor, 1);
        text_at(svg, px(v), plot_bottom + 18, "middle", 12, number_text(v, xt.decimals));
    }
    for (double v : yt.values) {
        line_at(svg, kPlotLeft, py(v), kPlotRight, py(v), kGridColor, 1);
        text_at(svg, kPlotLeft - 8, py(v) + 4, "end", 12, number_text(v, yt.decimals));
    }
    svg += "<rect x=\"" + std::to_string(kPlotLeft) + "\" y=\"" + std::to_string(kPlotTop) + "\" width=\"" +
           std::to_string(kPlotRight - kPlotLeft) + "\" height=\"" + std::to_string(plot_bottom - kPlotTop) +
           "\" fill=\"none\" stroke=\"" + kFrameColor + "\" stroke-width=\"1\"/>\n";
    text_at(svg, (kPlotLeft + kPlotRight) / 2.0, kLineChartHeight - 24, "middle", 14, chart.x_title);
    text_at(svg, 24, (kPlotTop + plot_bottom) / 2.0, "middle", 14, chart.y_title,
            " transform=\"rotate(-90 24 " + n1((kPlotTop + plot_bottom) / 2.0) + ")\"");
    if (!any) text_at(svg, (kPlotLeft + kPlotRight) / 2.0, (kPlotTop + plot_bottom) / 2.0, "middle", 14, "no values to plot");

    for (size_t k = 0; k < chart.series.size(); ++k) {
        const Series& s = chart.series[k];
        const char* color = kSeriesColors[k % kSeriesColorCount];
        if (s.points.size() > 1) {
            svg += "<polyline fill=\"none\" stroke=\"" + std::string(color) +
                   "\" stroke-width=\"2\" stroke-linejoin=\"round\" points=\"";
            for (size_t p = 0; p < s.points.size(); ++p) {
                if (p > 0) svg += ' ';
                svg += n1(px(s.points[p].first));
                svg += ',';
                svg += n1(py(s.points[p].second));
            }
            svg += "\"/>\n";
        }
        svg += "<g fill=\"" + std::string(color) + "\">\n";
        for (auto [x, y] : s.points) marker(svg, int(k), px(x), py(y));
        // Its legend line.
        const double ly = kPlotTop + 14 + 24.0 * double(k);
        line_at(svg, kLegendLeft, ly, kLegendLeft + 30, ly, color, 2);
        marker(svg, int(k), kLegendLeft + 15, ly);
        svg += "</g>\n";
        text_at(svg, kLegendLeft + 38, ly + 4.5, "start", 13, s.label);
    }
    svg += "</svg>\n";
    return out;
}

Svg difference_chart_svg(const DifferenceChart& chart) {
    constexpr int kLeft = 120, kRight = 590, kTop = 92;  // plot area (px)
    constexpr int kWidestBand = 60;                      // of an entry, when few share the chart (px)
    const int columns = std::max<int>(1, int(chart.column_labels.size()));
    const int entries = std::max<int>(1, int(chart.entries.size()));
    const int legend_height = 14 + 22 * columns;
    // One entry's band holds its bars; a few entries fill the legend's height.
    const int band = std::max({20, 5 * columns + 8, std::min(kWidestBand, legend_height / entries)});
    const int bottom = kTop + band * entries;
    const int height = std::max(bottom, kTop + legend_height) + kPlotBottomMargin;

    double lo = 0, hi = 0;
    for (const auto& e : chart.entries)
        for (const auto& v : e.values)
            if (v) {
                lo = std::min(lo, *v);
                hi = std::max(hi, *v);
            }
    const Ticks xt = round_ticks(lo, hi, kTickCount);
    auto px = [&](double x) { return kLeft + (x - xt.low) / (xt.high - xt.low) * (kRight - kLeft); };
    auto color_of = [&](int c) {
        int k = columns == 1 ? 0 : int(std::lround(double(c) * (kColumnColorCount - 1) / double(columns - 1)));
        return kColumnColors[std::clamp(k, 0, kColumnColorCount - 1)];
    };

    Svg out;
    out.width = kWidth;
    out.height = height;
    std::string& svg = out.text;
    svg_start(svg, kWidth, height, chart.title_1);
    svg_titles(svg, kWidth, chart.title_1, chart.title_2);
    svg += "<rect x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(kTop) + "\" width=\"" +
           std::to_string(kRight - kLeft) + "\" height=\"" + std::to_string(bottom - kTop) + "\" fill=\"" + kPlotFill +
           "\"/>\n";
    for (int e = 1; e < int(chart.entries.size()); e += 2)
        svg += "<rect x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(kTop + e * band) + "\" width=\"" +
               std::to_string(kRight - kLeft) + "\" height=\"" + std::to_string(band) + "\" fill=\"#e6ebf2\"/>\n";
    for (double v : xt.values) {
        line_at(svg, px(v), kTop, px(v), bottom, kGridColor, 1);
        // Above and below: a long list of entries is read from the top.
        text_at(svg, px(v), kTop - 7, "middle", 12, number_text(v, xt.decimals));
        text_at(svg, px(v), bottom + 18, "middle", 12, number_text(v, xt.decimals));
    }
    line_at(svg, px(0), kTop, px(0), bottom, kFrameColor, 1.5);
    if (chart.entries.empty()) text_at(svg, (kLeft + kRight) / 2.0, kTop + band / 2.0 + 5, "middle", 13, "no entries");

    const double bar = double(band - 6) / columns;
    for (size_t e = 0; e < chart.entries.size(); ++e) {
        const auto& entry = chart.entries[e];
        const double top = kTop + double(e) * band;
        text_at(svg, kLeft - 8, top + band / 2.0 + 4.5, "end", 13, entry.name);
        for (int c = 0; c < int(entry.values.size()) && c < columns; ++c) {
            if (!entry.values[size_t(c)]) continue;
            const double v = *entry.values[size_t(c)];
            const double y = top + 3 + c * bar;
            const double x0 = std::min(px(0), px(v)), x1 = std::max(px(0), px(v));
            svg += "<rect x=\"" + n1(x0) + "\" y=\"" + n1(y) + "\" width=\"" + n1(x1 - x0) + "\" height=\"" +
                   n1(std::max(1.0, bar - 1)) + "\" fill=\"" + color_of(c) + "\"/>\n";
            svg += "<circle cx=\"" + n1(px(v)) + "\" cy=\"" + n1(y + bar / 2) + "\" r=\"" +
                   n1(std::min(3.0, std::max(1.5, bar / 2))) + "\" fill=\"" + color_of(c) + "\"/>\n";
        }
    }
    svg += "<rect x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(kTop) + "\" width=\"" +
           std::to_string(kRight - kLeft) + "\" height=\"" + std::to_string(bottom - kTop) +
           "\" fill=\"none\" stroke=\"" + kFrameColor + "\" stroke-width=\"1\"/>\n";
    text_at(svg, (kLeft + kRight) / 2.0, bottom + 46, "middle", 14, chart.x_title);
    for (int c = 0; c < int(chart.column_labels.size()); ++c) {
        const double ly = kTop + 14 + 22.0 * c;
        svg += "<rect x=\"" + std::to_string(kLegendLeft) + "\" y=\"" + n1(ly - 6) + "\" width=\"24\" height=\"12\" fill=\"" +
               color_of(c) + "\"/>\n";
        text_at(svg, kLegendLeft + 32, ly + 4.5, "start", 13, chart.column_labels[size_t(c)]);
    }
    svg += "</svg>\n";
    return out;
}

}  // namespace qelt::exporter
