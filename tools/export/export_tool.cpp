#include "tools/export/export_tool.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>

#include "records/errors.hpp"
#include "records/replace_file.hpp"
#include "tools/export/csv_tables.hpp"
#include "tools/export/database_files_reader.hpp"
#include "tools/export/html_index.hpp"
#include "tools/export/results_reader.hpp"
#include "tools/export/svg_charts.hpp"

namespace qelt::exporter {

const char kUsage[] =
    "Usage: qelt-export [RUN] [-o FOLDER] [--klog FILE] [--kdiff FILE]\n"
    "\n"
    "Turns the result files of a qelt run into CSV files, SVG plots of log K\n"
    "against temperature and an index.html that shows them.\n"
    "\n"
    "  RUN               the folder where qelt ran (default: the current folder),\n"
    "                    or the path of its results file QELTOUT.DAT\n"
    "  -o, --output FOLDER\n"
    "                    where to write (default: export); made when missing\n"
    "  --klog FILE       the KLOG.DAT to read (default: KLOG.DAT beside the\n"
    "                    results file, when it is there)\n"
    "  --kdiff FILE      the KDIFF.DAT to read (default: likewise)\n"
    "  -h, --help        show this text\n"
    "\n"
    "Written into FOLDER, and nowhere else: reactions.csv, species.csv,\n"
    "gases.csv, minerals.csv, kdiff.csv (when KDIFF.DAT lists entries), one\n"
    "logk_reaction_NNN.svg for each reaction table, kdiff.svg, and index.html,\n"
    "which shows every plot and links every CSV file. Numbers are copied as the\n"
    "tables print them.\n";

namespace {

namespace fs = std::filesystem;

constexpr const char* kResultsName = "QELTOUT.DAT";
constexpr const char* kKlogName = "KLOG.DAT";
constexpr const char* kKdiffName = "KDIFF.DAT";
constexpr const char* kIndexName = "index.html";
constexpr const char* kDifferencePlot = "kdiff.svg";

// A printed number without the zeros that end its decimals: "1000.0000" as
// "1000", "15.5490" as "15.549", "25." as "25".
std::string short_number(std::string text) {
    if (text.find('.') == std::string::npos || text.find_first_of("Ee") != std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text.empty() || text == "-") text = "0";
    return text;
}

// The legend of one pressure: its value, or the range of its values when the
// pressure of the table follows the temperature.
std::string pressure_label(const std::vector<const ReactionRow*>& rows) {
    const ReactionRow *lowest = nullptr, *highest = nullptr;
    for (const ReactionRow* r : rows) {
        if (!r->P.known) continue;
        if (!lowest || r->P.number < lowest->P.number) lowest = r;
        if (!highest || r->P.number > highest->P.number) highest = r;
    }
    if (!lowest) return "P not printed";
    const std::string lo = short_number(lowest->P.text), hi = short_number(highest->P.text);
    if (lo == hi) return "P = " + lo + " bar";
    return "P = " + lo + "\u2013" + hi + " bar";
}

LineChart reaction_chart(const Reaction& reaction, const std::vector<ReactionRow>& rows) {
    LineChart chart;
    if (reaction.database_entry) {
        chart.title_1 = reaction.title();
        chart.title_2 = "log K of the reaction that turns one unit of it into its components";
    } else {
        chart.title_1 = reaction.title_1.empty() ? "Reaction " + std::to_string(reaction.number) : reaction.title_1;
        chart.title_2 = reaction.title_2;
    }
    chart.x_title = "t (\u00B0C)";
    chart.y_title = "log K";
    int pressures = 0;
    for (const ReactionRow& r : rows)
        if (r.reaction == reaction.number) pressures = std::max(pressures, r.pressure);
    for (int p = 1; p <= pressures; ++p) {
        std::vector<const ReactionRow*> table;
        for (const ReactionRow& r : rows)
            if (r.reaction == reaction.number && r.pressure == p) table.push_back(&r);
        Series s;
        s.label = pressure_label(table);
        for (const ReactionRow* r : table)
            if (r->t.known && r->log_K.known) s.points.push_back({r->t.number, r->log_K.number});
        chart.series.push_back(std::move(s));
    }
    return chart;
}

double largest_difference(const DifferenceEntry& e) {
    double largest = 0;
    for (const DifferenceColumn& c : e.columns)
        if (c.difference.known) largest = std::max(largest, std::fabs(c.difference.number));
    return largest;
}

DifferenceChart difference_chart(const std::vector<DifferenceEntry>& entries, const std::string& kdiff_name) {
    DifferenceChart chart;
    chart.title_1 = "Recomputed minus stored log K";
    chart.title_2 = "from " + kdiff_name + ", the entries with the largest difference first";
    chart.x_title = "new log K \u2212 stored log K";
    size_t columns = 0;
    for (const DifferenceEntry& e : entries) columns = std::max(columns, e.columns.size());
    for (size_t c = 0; c < columns; ++c) {
        std::string label = "column " + std::to_string(c + 1);
        for (const DifferenceEntry& e : entries)
            if (c < e.columns.size() && e.columns[c].t.known) {
                label = "t = " + short_number(e.columns[c].t.text) + " \u00B0C";
                break;
            }
        chart.column_labels.push_back(label);
    }
    std::vector<const DifferenceEntry*> sorted;
    for (const DifferenceEntry& e : entries) sorted.push_back(&e);
    std::stable_sort(sorted.begin(), sorted.end(), [](const DifferenceEntry* a, const DifferenceEntry* b) {
        return largest_difference(*a) > largest_difference(*b);
    });
    for (const DifferenceEntry* e : sorted) {
        DifferenceChart::Entry row;
        row.name = e->name;
        for (const DifferenceColumn& c : e->columns)
            row.values.push_back(c.difference.known ? std::optional<double>(c.difference.number) : std::nullopt);
        chart.entries.push_back(std::move(row));
    }
    return chart;
}

std::string rows(size_t n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
std::string rows(size_t n, const std::string& one) { return rows(n, one, one + "s"); }

bool write_file(const fs::path& path, const std::string& text, std::string& why) {
    return replace_file(path.string(), text, why);
}

// An input file: read when it is there; an explicit one must be there.
bool load_optional(const std::string& path, bool required, TextFile& file) {
    std::error_code ec;
    if (!required && !fs::exists(path, ec)) return false;
    std::string why;
    if (!load_text_file(path, file, why)) throw RunError("cannot read " + path + ": " + why);
    return true;
}

bool holds_lines(const TextFile& file) {
    for (size_t i = 0; i < file.size(); ++i)
        if (!file.blank(i)) return true;
    return false;
}

}  // namespace

ExportOptions parse_arguments(std::span<const std::string> args) {
    ExportOptions o;
    bool have_run = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        auto value = [&](const std::string& option) -> std::string {
            const std::string prefix = option + "=";
            if (a.rfind(prefix, 0) == 0) return a.substr(prefix.size());
            if (k + 1 >= args.size()) throw ArgumentError(option + " needs a value");
            return args[++k];
        };
        auto is = [&](const char* option) { return a == option || a.rfind(std::string(option) + "=", 0) == 0; };
        if (a == "-h" || a == "--help") {
            o.help = true;
        } else if (a == "-o" || is("--output")) {
            o.output = value(a == "-o" ? "-o" : "--output");
        } else if (is("--klog")) {
            o.klog = value("--klog");
        } else if (is("--kdiff")) {
            o.kdiff = value("--kdiff");
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            throw ArgumentError("unknown option " + a);
        } else if (have_run) {
            throw ArgumentError("more than one run folder or results file: " + o.run + " and " + a);
        } else {
            o.run = a;
            have_run = true;
        }
    }
    if (o.output.empty()) throw ArgumentError("the output folder is empty");
    return o;
}

std::string plot_file_name(int reaction) {
    std::string n = std::to_string(reaction);
    while (n.size() < 3) n.insert(n.begin(), '0');
    return "logk_reaction_" + n + ".svg";
}

std::map<std::string, std::string> export_files(const std::string& source, const ResultTables& results,
                                                const std::vector<DifferenceEntry>& differences) {
    std::map<std::string, std::string> files;
    std::vector<IndexLink> tables;
    files["reactions.csv"] = reactions_csv(results);
    tables.push_back({"reactions.csv", "Delta G, log K and log(K/Q) of every reaction, " +
                                           rows(results.reaction_rows.size(), "row")});
    files["species.csv"] = species_csv(results);
    tables.push_back({"species.csv", "G, H, S, Cp and V of the aqueous species, " +
                                         rows(results.species_rows.size(), "row")});
    files["gases.csv"] = gases_csv(results);
    tables.push_back({"gases.csv", "free energies of the gases at one bar, " + rows(results.gas_rows.size(), "row")});
    files["minerals.csv"] = minerals_csv(results);
    tables.push_back({"minerals.csv", "free energies of the minerals, " + rows(results.mineral_rows.size(), "row")});
    if (!differences.empty()) {
        files["kdiff.csv"] = kdiff_csv(differences);
        tables.push_back({"kdiff.csv", "stored and recomputed log K of " + rows(differences.size(), "database entry", "database entries")});
    }

    std::vector<IndexFigure> plots;
    for (const Reaction& r : results.reactions) {
        if (!r.has_reaction_table) continue;
        const Svg svg = line_chart_svg(reaction_chart(r, results.reaction_rows));
        const std::string name = plot_file_name(r.number);
        files[name] = svg.text;
        plots.push_back({name, "Reaction " + std::to_string(r.number) + ": " + r.title(), svg.width, svg.height});
    }
    std::optional<IndexFigure> difference_plot;
    if (!differences.empty()) {
        const Svg svg = difference_chart_svg(difference_chart(differences, kKdiffName));
        files[kDifferencePlot] = svg.text;
        difference_plot = IndexFigure{kDifferencePlot, "New minus stored log K of " +
                                                           rows(differences.size(), "recomputed entry", "recomputed entries"),
                                      svg.width, svg.height};
    }
    files[kIndexName] = index_html(source, tables, plots, difference_plot);
    return files;
}

int run_export_tool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    ExportOptions o;
    try {
        o = parse_arguments(args);
    } catch (const ArgumentError& e) {
        err << "qelt-export: " << e.what() << "\n" << kUsage;
        return 1;
    }
    if (o.help) {
        out << kUsage;
        return 0;
    }

    std::error_code ec;
    const bool run_is_folder = fs::is_directory(o.run, ec);
    const fs::path folder = run_is_folder ? fs::path(o.run) : fs::path(o.run).parent_path();
    const std::string results_path = run_is_folder ? (fs::path(o.run) / kResultsName).string() : o.run;
    auto beside = [&](const char* name) { return (folder.empty() ? fs::path(name) : folder / name).string(); };
    const std::string klog_path = o.klog.empty() ? beside(kKlogName) : o.klog;
    const std::string kdiff_path = o.kdiff.empty() ? beside(kKdiffName) : o.kdiff;

    std::map<std::string, std::string> files;
    try {
        TextFile results_file;
        load_optional(results_path, true, results_file);
        const ResultTables results = read_results_file(results_file);
        if (results.reaction_rows.empty()) {
            err << "qelt-export: " << results_path << " holds no reaction table; nothing written\n";
            return 1;
        }
        std::vector<DifferenceEntry> differences;
        TextFile kdiff, klog;
        // KDIFF.DAT is needed when KLOG.DAT is named: it holds the differences.
        if (load_optional(kdiff_path, !o.kdiff.empty() || !o.klog.empty(), kdiff) && holds_lines(kdiff)) {
            if (!load_optional(klog_path, !o.klog.empty(), klog))
                throw RunError(kdiff_path + " lists recomputed entries, but " + klog_path +
                               ", which holds their new log K, is missing");
            differences = read_database_files(klog, kdiff, results);
        }
        files = export_files(results_path, results, differences);
    } catch (const RunError& e) {
        err << "qelt-export: " << e.what() << "\n";
        return 1;
    }

    const fs::path target(o.output);
    fs::create_directories(target, ec);
    if (ec || !fs::is_directory(target)) {
        err << "qelt-export: cannot make the output folder " << o.output << (ec ? ": " + ec.message() : "") << "\n";
        return 1;
    }
    for (const auto& [name, text] : files) {
        std::string why;
        if (!write_file(target / name, text, why)) {
            err << "qelt-export: " << (target / name).string() << ": cannot be written: " << why << "\n";
            return 3;
        }
    }
    int csv = 0, svg = 0;
    for (const auto& [name, text] : files) {
        csv += name.ends_with(".csv");
        svg += name.ends_with(".svg");
    }
    out << "qelt-export: wrote " << rows(size_t(csv), "CSV file") << ", " << rows(size_t(svg), "SVG plot") << " and "
        << kIndexName << " to " << o.output << "\n";
    return 0;
}

}  // namespace qelt::exporter
