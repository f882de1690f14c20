#include "tools/dbgen/dbgen_options.hpp"

#include <filesystem>

#include <CLI/CLI.hpp>

#include "calculation/calc_errors.hpp"
#include "calculation/number_text.hpp"
#include "calculation/point_list.hpp"
#include "databases/activity_model.hpp"

namespace qelt::dbgen {

namespace {

const char kExamples[] = R"EX(
Examples:
  qelt-dbgen --basis "H2O,H+,e-,Ca+2,Mg+2,Na+,K+,Cl-,SO4-2,HCO3-,SiO2(aq),Al+3,Fe+2" --output my.dat
  qelt-dbgen --basis "H2O,H+,Ca+2,HCO3-" -T 0:100 --step 10 -P 200 --output calcite.dat
  qelt-dbgen --basis "H2O,H+,e-,Fe+2,SO4-2,HCO3-" --organics --report fits.csv --output redox.dat
  qelt-dbgen --basis "H2O,H+,Na+,Cl-" --minerals halite --gases none --output nacl.dat
  qelt-dbgen --format data0 --elements "Ca,Mg,Na,K,Cl,S,C,Si" -P 1kbar -T 0:600 --step 25 --output 1kb.d0

Exit status: 0 the database written, 1 a bad command line, file or range,
2 an unknown basis or listed species, two basis species of one element, or an
element of a listed species missing from the basis, 3 an output that could not be written.
)EX";

double number_of(const std::string& text, const std::string& option) {
    const std::optional<double> v = calc::read_number(text);
    if (!v) throw DbgenError(Fault::BadInput, option + " " + text + ": not a number");
    return *v;
}

}  // namespace

DbgenOptions parse_dbgen_arguments(std::span<const std::string> args) {
    DbgenOptions o;
    DbgenRequest& r = o.request;
    CLI::App app{"qelt-dbgen: a PHREEQC database (or an EQ3/6 data0 file) from a basis, every log K computed by\n"
                 "QELT's models at one pressure, fitted over a temperature range (with a report of how well each fit\n"
                 "holds) or listed on its grid",
                 "qelt-dbgen"};
    app.set_help_flag();
    app.add_flag("-h,--help", o.help, "Show this text");
    app.footer(kExamples);
    app.add_option("--basis", r.basis, "H2O, H+, e- (for other oxidation states) and one species per element")
        ->type_name("LIST");
    app.add_flag("--organics", r.organics, "Include the organic species");
    app.add_option("--include", r.include_file, "Only these species (one name a line)")->type_name("FILE");
    app.add_option("--exclude", r.exclude_file, "Not these species (one name a line)")->type_name("FILE");
    app.add_option("--minerals", r.minerals, "none, all, or a list of minerals")->type_name("none|all|LIST")
        ->default_str("all");
    app.add_option("--gases", r.gases, "none, all, or a list of gases")->type_name("none|all|LIST")->default_str("all");
    std::string T = "0:300", step = "5", P = "psat";
    app.add_option("-T", T, "The fit's range, degC")->type_name("FROM:TO")->default_str("0:300");
    app.add_option("--step", step, "log K computed every STEP degC over the range")->type_name("STEP")->default_str("5");
    app.add_option("-P", P, "The pressure of the database: psat, or bar (MPa, kbar suffixes)")
        ->type_name("psat|BAR")
        ->default_str("psat");
    app.add_option("--water", r.water, "iapws95, or a water file of the console's layout")
        ->type_name("iapws95|FILE")
        ->default_str("iapws95");
    std::string activity = "bdot";
    bool gamma = false;
    app.add_option("--activity", activity,
                   "The activity model the database carries: bdot (-llnl_gamma and the LLNL model parameters), "
                   "truesdell-jones (-gamma a b) or davies (none)")
        ->type_name("bdot|truesdell-jones|davies")
        ->default_str("bdot");
    app.add_flag("--gamma", gamma, "The same as --activity truesdell-jones");
    std::string format = "phreeqc";
    app.add_option("--format", format, "The database's format: phreeqc, data0 (EQ3/6), gwb (jan19) or pflotran")
        ->check(CLI::IsMember({"phreeqc", "data0", "gwb", "pflotran"}))
        ->default_str("phreeqc");
    std::string elements;
    app.add_option("--elements", elements,
                   "In place of --basis: the elements, each with the basis species data0.com.V8.R6 gives it, and e-")
        ->type_name("LIST");
    std::string minerals = formats::mineral_data_name(r.sets.minerals);
    std::string nonelectrolytes = formats::nonelectrolytes_name(r.sets.nonelectrolytes);
    app.add_option("--mineral-data", minerals, "Which set serves the minerals both have: berman (1988) or hkf78")
        ->check(CLI::IsMember({"berman", "hkf78"}))
        ->default_str(minerals);
    app.add_option("--aqueous-nonelectrolytes", nonelectrolytes,
                   "Dissolved gases by revised HKF, or by Akinfiev-Diamond (2003): hkf or ad")
        ->check(CLI::IsMember({"hkf", "ad"}))
        ->default_str(nonelectrolytes);
    app.add_option("--report", o.report, "The fit report as CSV")->type_name("FILE");
    app.add_option("-o,--output", o.output, "The database (default: standard output)")->type_name("FILE");
    app.add_option("--catalogue", o.catalogue, "The catalogue folder (species.csv, references.csv, elements.csv)")
        ->type_name("DIR");

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        throw DbgenError(Fault::BadInput, e.what());
    }
    o.help_text = app.help();
    if (o.help) return o;
    if (!elements.empty()) {
        if (!r.basis.empty()) throw DbgenError(Fault::BadInput, "--elements and --basis: give one of them");
        r.elements = elements;
    } else if (r.basis.find_first_not_of(", \t") == std::string::npos) {
        throw DbgenError(Fault::BadInput, "--basis: no basis given (see --help)");
    }
    const size_t colon = T.find(':');
    if (colon == std::string::npos || T.find(':', colon + 1) != std::string::npos)
        throw DbgenError(Fault::BadInput, "-T " + T + ": give the range as FROM:TO (degC)");
    r.T_from = number_of(T.substr(0, colon), "-T");
    r.T_to = number_of(T.substr(colon + 1), "-T");
    r.T_step = number_of(step, "--step");
    std::vector<calc::Pressure> pressures;
    try {
        pressures = calc::parse_pressures(P);
    } catch (const calc::CalcError& e) {
        throw DbgenError(Fault::BadInput, e.what());
    }
    if (pressures.size() != 1) throw DbgenError(Fault::BadInput, "-P " + P + ": one pressure, psat or bar");
    if (!pressures[0].psat) r.pressure_bar = pressures[0].bar;
    const std::optional<formats::ActivityModel> model = activity_model_named(activity);
    if (!model)
        throw DbgenError(Fault::BadInput, "--activity " + activity + ": bdot, truesdell-jones or davies");
    r.activity = *model;
    if (gamma) {
        if (activity != "bdot" && r.activity != formats::ActivityModel::TruesdellJones)
            throw DbgenError(Fault::BadInput, "--gamma is --activity truesdell-jones, and --activity " + activity +
                                                  " asks for another");
        r.activity = formats::ActivityModel::TruesdellJones;
    }
    r.sets.minerals = *formats::mineral_data_named(minerals);
    r.sets.nonelectrolytes = *formats::nonelectrolytes_named(nonelectrolytes);
    r.format = format == "data0"      ? Format::Data0
               : format == "gwb"      ? Format::Gwb
               : format == "pflotran" ? Format::Pflotran
                                      : Format::Phreeqc;
    // The grid formats' own 8 points, the LLNL files', unless -T or --step asks for another.
    if (r.format != Format::Phreeqc && app.count("-T") == 0 && app.count("--step") == 0)
        r.temperatures = {r.format == Format::Data0 ? 0.01 : 0, 25, 60, 100, 150, 200, 250, 300};
    if (!o.report.empty() && !o.output.empty() && o.output != "-" && same_file(o.output, o.report))
        throw DbgenError(Fault::BadInput, "--output and --report name the same file: " + o.output);
    return o;
}

bool same_file(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ea, eb;
    if (fs::equivalent(a, b, ea)) return true;  // two names of one existing file
    const fs::path ca = fs::weakly_canonical(a, ea), cb = fs::weakly_canonical(b, eb);
    return !ea && !eb ? ca == cb : fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

}  // namespace qelt::dbgen
