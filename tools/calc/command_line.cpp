#include "tools/calc/command_line.hpp"

#include <CLI/CLI.hpp>

#include "calculation/calc_errors.hpp"

namespace qelt::calc {

namespace {

const char kExamples[] = R"EX(
Examples:
  qelt-calc "calcite + H+ = Ca+2 + HCO3-"                  log K and Delta G, H, S, Cp, V on the default points
  qelt-calc -T 25,100:300:50 -P psat "quartz = SiO2(aq)"   degC, ranges FROM:TO:STEP inclusive
  qelt-calc -T 298.15K,373.15K -P 1,500 "H2O = H+ + OH-"   kelvin with K; pressures in bar
  qelt-calc -P 500,1:5:2kbar,50MPa "quartz = SiO2(aq)"    bar, kbar and MPa; every T at every P
  qelt-calc "anhydrite = Ca+2 + SO4-2" "1/2 O2(aq) + H2(aq) = H2O"   several reactions; 0.5 or 1/2
  qelt-calc --file reactions.txt                           one equation a line, # comments
  qelt-calc --species calcite "CO2(aq)" H2O                the standard properties of species
  qelt-calc --format csv "CO2(g) = CO2(aq)"                also --format json, --format table (default)
  qelt-calc --units cal "CO2(g) = CO2(aq)"                 calories in place of joules
  qelt-calc --water iapws95 "H2O = H+ + OH-"               water from the equations (default)
  qelt-calc --water NWATER.DAT "H2O = H+ + OH-"            water from a file of the console's layout
  qelt-calc --add my_species.csv "mine = Ca+2 + SO4-2"     species of a file of your own
  qelt-calc --unbalanced "calcite = Ca+2"                  compute an unbalanced reaction all the same
  qelt-calc --catalogue my/catalogue "quartz = SiO2(aq)"  the catalogue of another folder

Exit status: 0 done (flags allowed), 1 a bad command line, file or range,
2 an unknown, ambiguous or unsupported species or an unbalanced reaction,
3 an output not written, 4 no row of the request has a value.
)EX";

}  // namespace

CalcOptions parse_arguments(std::span<const std::string> args) {
    CalcOptions o;
    CLI::App app{"qelt-calc: log K and Delta G, H, S, Cp, V of reactions, or the standard properties of species,\n"
                 "at any temperature and pressure, from the species catalogue",
                 "qelt-calc"};
    app.set_help_flag();  // --help is read below, so that it works with any other argument
    app.add_flag("-h,--help", o.help, "Show this text");
    app.footer(kExamples);
    app.add_option("equations", o.equations, "Reactions: \"calcite + H+ = Ca+2 + HCO3-\"");
    app.add_option("--file", o.file, "A file of equations, one a line, # comments")->type_name("FILE");
    app.add_option("--species", o.request.species, "The standard properties of these species")->type_name("NAME");
    // -T and -P may be given more than once: the lists are joined, as if
    // written with commas ("-T 25 -T 100" is "-T 25,100"). One list an
    // occurrence, so that an equation after it stays an equation.
    std::vector<std::string> T_lists, P_lists;
    auto* t_opt = app.add_option("-T", T_lists, "Temperatures, degC (K suffix for kelvin), ranges FROM:TO:STEP; again: more of them")
                      ->type_name("LIST")
                      ->allow_extra_args(false)
                      ->default_str(std::string(kDefaultTemperatures));
    auto* p_opt = app.add_option("-P", P_lists, "Pressures, bar (MPa, kbar suffixes) or psat; again: more of them")
                      ->type_name("LIST")
                      ->allow_extra_args(false)
                      ->default_str(std::string(kDefaultPressures));
    std::string format = "table", units = "J";
    app.add_option("--format", format, "table, csv or json")->check(CLI::IsMember({"table", "csv", "json"}))
        ->default_str("table");
    app.add_option("--units", units, "J or cal")->check(CLI::IsMember({"J", "cal"}))->default_str("J");
    app.add_option("--water", o.request.water, "iapws95, or a water file of the console's layout")
        ->type_name("iapws95|FILE")
        ->default_str("iapws95");
    app.add_option("--add", o.request.add, "Species of your own (OBIGT or catalogue format), added or replacing; repeatable")
        ->type_name("FILE")
        ->allow_extra_args(false);
    app.add_option("--catalogue", o.request.catalogue, "The catalogue folder (species.csv, references.csv, elements.csv)")
        ->type_name("DIR");
    app.add_flag("--unbalanced", o.request.unbalanced, "Compute an unbalanced reaction, with a warning");
    std::string minerals = formats::mineral_data_name(o.request.sets.minerals);
    std::string nonelectrolytes = formats::nonelectrolytes_name(o.request.sets.nonelectrolytes);
    app.add_option("--mineral-data", minerals, "Which set serves the minerals both have: berman (1988) or hkf78")
        ->check(CLI::IsMember({"berman", "hkf78"}))
        ->default_str(minerals);
    app.add_option("--aqueous-nonelectrolytes", nonelectrolytes,
                   "Dissolved gases by revised HKF, or by Akinfiev-Diamond (2003): hkf or ad")
        ->check(CLI::IsMember({"hkf", "ad"}))
        ->default_str(nonelectrolytes);

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        throw CalcError(Fault::BadInput, e.what());
    }
    o.help_text = app.help();
    if (o.help) return o;
    o.request.temperatures_given = t_opt->count() > 0;
    o.request.pressures_given = p_opt->count() > 0;
    auto joined = [](const std::vector<std::string>& lists, std::string_view fallback) {
        if (lists.empty()) return std::string(fallback);
        std::string s;
        for (const std::string& l : lists) s += (s.empty() ? "" : ",") + l;
        return s;
    };
    o.request.temperatures = parse_temperatures(joined(T_lists, kDefaultTemperatures));
    o.request.pressures = parse_pressures(joined(P_lists, kDefaultPressures));
    o.request.sets.minerals = *formats::mineral_data_named(minerals);
    o.request.sets.nonelectrolytes = *formats::nonelectrolytes_named(nonelectrolytes);
    o.format = format == "csv" ? Format::Csv : format == "json" ? Format::Json : Format::Table;
    o.units = units == "cal" ? Units::Calorie : Units::Joule;
    const int modes = !o.equations.empty() + !o.file.empty() + !o.request.species.empty();
    if (modes == 0) throw CalcError(Fault::BadInput, "no equation, --file or --species given (see --help)");
    if (modes > 1) throw CalcError(Fault::BadInput, "give equations, --file or --species, one of them");
    return o;
}

}  // namespace qelt::calc
