#include "tools/export/html_index.hpp"

#include "tools/export/svg_charts.hpp"

namespace qelt::exporter {

namespace {

constexpr int kShownWidth = 600;  // a reaction plot on the page (px); the file keeps its own size

void figure(std::string& html, const IndexFigure& f, int shown_width) {
    const int shown_height = f.width > 0 ? f.height * shown_width / f.width : f.height;
    const std::string file = xml_text(f.file);
    html += "<figure><a href=\"" + file + "\"><img src=\"" + file + "\" width=\"" + std::to_string(shown_width) +
            "\" height=\"" + std::to_string(shown_height) + "\" alt=\"" + xml_text(f.caption) +
            "\"></a><figcaption>" + xml_text(f.caption) + "</figcaption></figure>\n";
}

}  // namespace

std::string index_html(const std::string& source, const std::vector<IndexLink>& tables,
                       const std::vector<IndexFigure>& reaction_plots, const std::optional<IndexFigure>& difference_plot) {
    std::string html;
    html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<title>QELT results: " + xml_text(source) + "</title>\n";
    html +=
        "<style>\n"
        "body { font-family: 'DejaVu Sans', 'Liberation Sans', Arial, Helvetica, sans-serif; margin: 24px; "
        "background: #e9edf2; color: #1d232a; }\n"
        "h1 { font-size: 22px; } h2 { font-size: 18px; margin-top: 28px; }\n"
        "ul { background: #ffffff; padding: 12px 32px; display: inline-block; }\n"
        ".plots { display: flex; flex-wrap: wrap; gap: 16px; }\n"
        "figure { margin: 0; } figure img { display: block; border: 1px solid #b9c2cc; }\n"
        "figcaption { font-size: 13px; margin-top: 4px; max-width: 600px; }\n"
        "</style>\n</head>\n<body>\n";
    html += "<h1>QELT results</h1>\n<p>Read from <code>" + xml_text(source) + "</code>.</p>\n";
    html += "<h2>Tables</h2>\n<ul>\n";
    for (const IndexLink& t : tables)
        html += "<li><a href=\"" + xml_text(t.file) + "\">" + xml_text(t.file) + "</a>: " + xml_text(t.description) +
                "</li>\n";
    html += "</ul>\n";
    // The differences of the database first: one chart for the whole run, then
    // a plot for each reaction table.
    if (difference_plot) {
        html += "<h2>Recomputed database entries</h2>\n<div class=\"plots\">\n";
        figure(html, *difference_plot, difference_plot->width);
        html += "</div>\n";
    }
    if (!reaction_plots.empty()) {
        html += "<h2>log K against temperature</h2>\n<div class=\"plots\">\n";
        for (const IndexFigure& f : reaction_plots) figure(html, f, kShownWidth);
        html += "</div>\n";
    }
    html += "</body>\n</html>\n";
    return html;
}

}  // namespace qelt::exporter
