#include "tools/diagram/diagram_tool.hpp"

#include <CLI/CLI.hpp>

#include <ostream>

#include "calculation/calc_errors.hpp"
#include "calculation/front_seams.hpp"
#include "calculation/number_text.hpp"
#include "calculation/point_list.hpp"
#include "diagrams/predominance.hpp"

namespace qelt::diagram {

namespace {

using calc::CalcError;
using calc::Fault;

const char kExamples[] = R"EX(
Examples:
  qelt-diagram --basis "Fe+2,H2O,H+,e-" --species "Fe+2,Fe+3,FeOH+,FeOH+2,hematite,magnetite" \
      --activity aq=-6 -x pH=0:14 -y Eh=-1:1.2 --grid 71,56 -T 25 -P psat --svg fe.svg --csv fe.csv
  qelt-diagram --basis "Al+3,K+,SiO2(aq),H2O,H+" --species "gibbsite,kaolinite,muscovite,K-feldspar" \
      -x "SiO2(aq)=-6:-2" -y "K+=0:8" --svg kals.svg        log a K+ with pH 0: log(aK+/aH+)
  qelt-diagram --basis "Fe+2,H2O,H+,e-" --elements --activity aq=-6 -x pH=0:14 -y pe=-15:20 --svg fe_pe.svg
  qelt-diagram --basis "Fe+2,H2O,H+,e-" --species "Fe+2,hematite,magnetite" -x T=25:300 -y pH=2:10 \
      --activity "e-=-5" -P 500 --csv t.csv                  T along an axis at one pressure

Exit status: 0 done, 1 a bad command line, range or point, 2 a bad or
unknown species, 3 an output not written.
)EX";

std::vector<std::string> list_of(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(start, end - start);
        const size_t a = item.find_first_not_of(" \t"), b = item.find_last_not_of(" \t");
        if (a != std::string::npos) out.push_back(item.substr(a, b - a + 1));
        start = end + 1;
    }
    return out;
}

struct Options {
    DiagramRequest request;
    std::string svg, csv;
    bool help = false;
    std::string help_text;
};

Options parse(std::span<const std::string> args) {
    Options o;
    DiagramRequest& r = o.request;
    CLI::App app{"qelt-diagram: which species or mineral predominates where, on a grid of two basis variables "
                 "(pH, Eh, pe, T, log activities), at any T and P",
                 "qelt-diagram"};
    app.set_help_flag();
    app.add_flag("-h,--help", o.help, "Show this text");
    app.footer(kExamples);
    std::string basis, species, activities, x, y, grid = "256,256", T = "25", P = "psat", minerals = "berman",
                                                nonelectrolytes = "hkf";
    app.add_option("--basis", basis, "One species per element, H2O, H+ and e- (for Eh or pe); the first with an "
                                     "element other than H and O is the balanced one")
        ->type_name("LIST");
    app.add_option("--balance", r.balance, "The basis species whose element is balanced")->type_name("NAME");
    app.add_option("--species", species, "The candidates: aqueous species, minerals, gases")->type_name("LIST");
    app.add_flag("--elements", r.all_of_elements, "Every catalogue species of the basis elements as candidates");
    app.add_option("--activity", activities,
                   "Log activities (fugacities for gases): aq=-6 for every aqueous candidate, NAME=VALUE; repeatable")
        ->type_name("LIST")
        ->take_all();
    app.add_option("-x", x, "The x axis: pH, Eh (V), pe, T (degC) or a basis species' log activity")->type_name("NAME=FROM:TO");
    app.add_option("-y", y, "The y axis, as -x")->type_name("NAME=FROM:TO");
    app.add_option("--grid", grid, "Grid points along x and y, ends included")->type_name("NX,NY")->default_str("256,256");
    app.add_option("-T", T, "Temperature, degC (K suffix for kelvin)")->default_str("25");
    app.add_option("-P", P, "Pressure: psat, or bar (MPa, kbar suffixes)")->default_str("psat");
    app.add_option("--water", r.water, "iapws95, or a water file of the console's layout")->default_str("iapws95");
    app.add_option("--mineral-data", minerals, "berman or hkf78")->check(CLI::IsMember({"berman", "hkf78"}))
        ->default_str("berman");
    app.add_option("--aqueous-nonelectrolytes", nonelectrolytes, "hkf or ad")->check(CLI::IsMember({"hkf", "ad"}))
        ->default_str("hkf");
    app.add_option("--catalogue", r.catalogue, "The catalogue folder")->type_name("DIR");
    app.add_option("--svg", o.svg, "The diagram as an SVG picture")->type_name("FILE");
    app.add_option("--csv", o.csv, "The grid as CSV (the axes' values and the predominant candidate)")->type_name("FILE");
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        throw CalcError(Fault::BadInput, e.what());
    }
    o.help_text = app.help();
    if (o.help) return o;
    r.basis = list_of(basis);
    if (r.basis.empty()) throw CalcError(Fault::BadInput, "--basis: no basis given (see --help)");
    r.species = list_of(species);
    if (r.all_of_elements && !r.species.empty()) throw CalcError(Fault::BadInput, "--species and --elements: give one");
    for (const std::string& item : list_of(activities)) {
        const size_t eq = item.rfind('=');
        const std::optional<double> v =
            eq == std::string::npos ? std::nullopt : calc::read_number(std::string_view(item).substr(eq + 1));
        if (eq == 0 || !v || !std::isfinite(*v))
            throw CalcError(Fault::BadInput, "--activity " + item + ": give NAME=LOG_ACTIVITY (aq=-6, Fe+2=-4)");
        const std::string name = item.substr(0, eq);
        if (name == "aq")
            r.aqueous_log_activity = *v;
        else
            r.activities.push_back({name, *v});
    }
    if (x.empty() || y.empty()) throw CalcError(Fault::BadInput, "-x and -y: give both axes (see --help)");
    r.x = parse_axis(x, "-x");
    r.y = parse_axis(y, "-y");
    const std::vector<std::string> g = list_of(grid);
    const std::optional<double> gx = g.size() == 2 ? calc::read_number(g[0]) : std::nullopt;
    const std::optional<double> gy = g.size() == 2 ? calc::read_number(g[1]) : std::nullopt;
    if (!gx || !gy || *gx != std::floor(*gx) || *gy != std::floor(*gy) || *gx < 2 || *gy < 2 ||
        *gx > kMostGridPoints || *gy > kMostGridPoints)
        throw CalcError(Fault::BadInput, "--grid " + grid + ": two whole numbers NX,NY from 2 to " +
                                             std::to_string(kMostGridPoints));
    r.nx = int(*gx);
    r.ny = int(*gy);
    const std::vector<calc::Temperature> ts = calc::parse_temperatures(T);
    if (ts.size() != 1) throw CalcError(Fault::BadInput, "-T " + T + ": one temperature");
    r.T = ts[0];
    const std::vector<calc::Pressure> ps = calc::parse_pressures(P);
    if (ps.size() != 1) throw CalcError(Fault::BadInput, "-P " + P + ": one pressure, psat or bar");
    r.P = ps[0];
    r.sets.minerals = *formats::mineral_data_named(minerals);
    r.sets.nonelectrolytes = *formats::nonelectrolytes_named(nonelectrolytes);
    if (o.svg.empty() && o.csv.empty()) throw CalcError(Fault::BadInput, "--svg or --csv: no output asked for");
    if (!o.svg.empty() && o.svg == o.csv) throw CalcError(Fault::BadInput, "--svg and --csv name the same file");
    return o;
}

}  // namespace

int run_diagram_tool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                     const calc::ReadFile& read_file, const std::string& default_catalogue) {
    auto say = [&](const std::string& message) {
        size_t start = 0;
        while (start <= message.size()) {
            size_t end = message.find('\n', start);
            if (end == std::string::npos) end = message.size();
            err << "qelt-diagram: " << message.substr(start, end - start) << "\n";
            start = end + 1;
        }
    };
    try {
        Options o = parse(args);
        if (o.help) {
            out << o.help_text << std::flush;
            return out ? calc::kDone : calc::kBadInput;
        }
        if (o.request.catalogue.empty()) o.request.catalogue = default_catalogue;
        const formats::PredominanceDiagram d = compute_diagram(o.request, read_file);
        // Each file asked for, each text made only for its file.
        auto save = [&](const std::string& path, auto&& text) {
            std::string why;
            if (path.empty() || calc::replace_file(path, text(), why)) return true;
            say(path + ": cannot be written: " + why);
            return false;
        };
        if (!save(o.svg, [&] { return formats::diagram_svg(d); }) || !save(o.csv, [&] { return formats::diagram_csv(d); }))
            return calc::kNoOutput;
        return calc::kDone;
    } catch (const CalcError& e) {
        say(e.what());
        return calc::exit_status(e.fault);
    }
}

}  // namespace qelt::diagram
