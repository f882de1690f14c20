#include "formats/phreeqc_writer.hpp"

#include <charconv>
#include <cmath>
#include <map>

#include "formats/exact_decimal.hpp"

namespace qelt::formats::phreeqc {

namespace {

// Two significant digits: how well a fit holds, not a value to compute with.
std::string residual_text(double v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 2);
    (void)ec;
    return std::string(buffer, end);
}

std::vector<Term> terms(const std::vector<ReactionTerm>& side) {
    std::vector<Term> out;
    for (const ReactionTerm& t : side) out.push_back({t.coefficient, t.species});
    return out;
}

Entry entry(const FittedReaction& r, bool phase) {
    Entry e;
    if (phase) e.name = r.name;
    e.reaction = {terms(r.left), terms(r.right)};
    if (r.log_k) e.set({OptionKind::LogK, {*r.log_k}, {}, {}});
    if (r.delta_h_kj) e.set({OptionKind::DeltaH, {*r.delta_h_kj}, "kJ/mol", {}});
    if (r.fit) e.set({OptionKind::Analytic, std::vector<double>(r.fit->a.begin(), r.fit->a.end()), {}, {}});
    if (r.co2_model)
        e.set({OptionKind::Co2LlnlGamma, {}, {}, {}});
    else if (r.ion_size)
        e.set({OptionKind::LlnlGamma, {*r.ion_size}, {}, {}});
    if (r.gamma) e.set({OptionKind::Gamma, {r.gamma->first, r.gamma->second}, {}, {}});
    const std::string comment = fit_comment(r);
    if (!comment.empty()) e.add_comment("\t# " + comment);
    return e;
}

Block block(const char* keyword) {
    Block b;
    b.keyword = keyword;
    b.kind = block_kind(keyword);
    return b;
}

std::string number(double v) { return shortest_text(v); }

// PHREEQC's name of an element in a state: "Fe(+3)", "S(-2)".
std::string state_name(const std::string& element, int valence) {
    return element + "(" + (valence > 0 ? "+" : "") + std::to_string(valence) + ")";
}

std::string rounded(double v) { return shortest_text(std::round(v * 100) / 100); }

// The activity model, as the header says it.
std::string activity_line(const formats::Database& d) {
    const DatabaseFacts& f = d.facts;
    int published = 0, by_rule = 0, tj = 0;
    for (const FittedReaction& r : d.species) {
        if (r.ion_size && !r.co2_model) (r.ion_size_by_rule ? by_rule : published) += 1;
        if (r.gamma) ++tj;
    }
    switch (f.activity) {
    case ActivityModel::Bdot:
        return "activity coefficients: B-dot, the extended Debye-Hueckel equation of Helgeson (1969), as llnl.dat "
               "has it (the default since this version; before, no ion sizes were written and PHREEQC took Davies): "
               "LLNL_AQUEOUS_MODEL_PARAMETERS gives A = 1.82483e6 rho^0.5 (eps T)^-1.5 and B = 50.2916 rho^0.5 "
               "(eps T)^-0.5 of this database's water at its pressure on its temperatures, " + f.bdot_rule +
               ", and the Drummond (1981) CO2 coefficients as published; -llnl_gamma gives each species' ion size: " +
               std::to_string(published) + " from the catalogue (the LLNL set of data0.com.V8.R6), " +
               std::to_string(by_rule) + " " + f.ion_size_rule +
               "; CO2, H2 and O2 in water take the Drummond CO2 model (-co2_llnl_gamma)";
    case ActivityModel::TruesdellJones:
        return "activity coefficients: Truesdell-Jones, -gamma a b for the " + std::to_string(tj) +
               " species the catalogue has them for (WATEQ4F's, from phreeqc.dat); the others take PHREEQC's "
               "default (Davies)";
    case ActivityModel::Davies:
        break;
    }
    return "activity coefficients: PHREEQC's default (Davies); no per-species parameters are written";
}

// The lines of LLNL_AQUEOUS_MODEL_PARAMETERS: the temperatures, A, B and
// B-dot at each (points without water left out), and the Drummond
// coefficients.
std::vector<std::string> aqueous_model_lines(const DatabaseFacts& f) {
    std::vector<std::string> out;
    std::vector<const DebyeHuckelPoint*> points;
    for (const DebyeHuckelPoint& p : f.debye_huckel)
        if (std::isfinite(p.A) && std::isfinite(p.B)) points.push_back(&p);
    auto list = [&](const char* option, double DebyeHuckelPoint::*value) {
        out.push_back(option);
        for (size_t i = 0; i < points.size(); i += 8) {
            std::string line = "        ";
            for (size_t k = i; k < std::min(points.size(), i + 8); ++k) {
                line += ' ';
                line += shortest_text(points[k]->*value);
            }
            out.push_back(line);
        }
    };
    list("-temperatures", &DebyeHuckelPoint::T_C);
    out.push_back("#debye huckel a (adh)");
    list("-dh_a", &DebyeHuckelPoint::A);
    out.push_back("#debye huckel b (bdh)");
    list("-dh_b", &DebyeHuckelPoint::B);
    list("-bdot", &DebyeHuckelPoint::bdot);
    out.push_back("#cco2   (coefficients for the Drummond (1981) polynomial)");
    out.push_back("-co2_coefs");
    out.push_back("        -1.0312 0.0012806");
    out.push_back("          255.9 0.4445");
    out.push_back("      -0.001606");
    return out;
}

// What the header says, line by line.
std::vector<std::string> header_lines(const formats::Database& d) {
    const DatabaseFacts& f = d.facts;
    std::vector<std::string> h;
    h.push_back("PHREEQC database written by qelt-dbgen (QELT " + (f.version.empty() ? std::string("unknown version") : f.version) + ")");
    h.push_back("command: " + f.command_line);
    h.push_back("catalogue: " + (f.catalogue_dir.empty() ? std::string("QELT's") : f.catalogue_dir) +
                " (species.csv, references.csv, elements.csv), built from the OBIGT compilation of CHNOSZ 2.1.0 "
                "(J. M. Dick 2019, Front. Earth Sci. 7, 180, doi:10.3389/feart.2019.00180); element masses from its "
                "element table; each entry's comment names the references of its data (references.csv cites them)");
    h.push_back("models: revised HKF (aqueous species), heat-capacity polynomial with constant volume (gases, and "
                "minerals outside Berman's set); " + f.models + "; e- by the standard hydrogen electrode convention (H+ + e- = 1/2 H2(g) has log K 0 at every T and P); "
                "H2O(g) (steam) an ideal gas at 1 bar from the ideal-gas part of IAPWS-95, whatever the liquid's water model");
    h.push_back("water: " + f.water);
    h.push_back(f.pressure_bar ? "pressure: every log K is for " + number(*f.pressure_bar) +
                                     " bar; PHREEQC's analytical expressions carry no pressure, so use the database at that pressure"
                               : std::string("pressure: every log K is for psat (1 bar below 100 C, the saturation pressure above); "
                                             "PHREEQC's analytical expressions carry no pressure, so use the database along psat"));
    if (f.activity == ActivityModel::Bdot)
        h.push_back("PHREEQC's own pressure correction: with LLNL_AQUEOUS_MODEL_PARAMETERS PHREEQC corrects no log K for "
                    "pressure, with -pressure or without, so it computes this database's own log K at every T of the range "
                    "and the expressions carry no correction; the pressure of the log K is the one this header names");
    else
        h.push_back("PHREEQC's own pressure correction: given no -pressure, PHREEQC takes its saturation pressure above "
                    "about 100 C and corrects each log K by -dV (P - 1 atm)/(RT ln 10), dV counting 18.016/rho of water for "
                    "each H2O of the reaction (none of a phase's own formula); every expression here adds that correction "
                    "back, so PHREEQC computes this database's own log K at every T of the range. Do not set -pressure (in "
                    "SOLUTION, or REACTION_PRESSURE): it corrects every log K again, by up to 1.7 in log Kw at 5 kbar");
    h.push_back("temperatures: log K computed every " + number(f.T_step) + " C from " + number(f.T_from) + " to " +
                number(f.T_to) + " C and fitted as log K = A1 + A2 T + A3/T + A4 log10 T + A5/T^2 + A6 T^2 (T in K); "
                "outside that range the expressions are extrapolations");
    h.push_back("log_k and -delta_h: computed at 25 C (not the fit's); each comment gives the fit's largest and rms residual "
                "and its offset from log_k at 25 C");
    h.push_back(activity_line(d));
    h.push_back(f.electron ? "redox: e- is in the basis: every oxidation state with a species of its element alone is "
                             "a secondary master species"
                           : "redox: e- is not in the basis: only the basis species' oxidation states are written "
                             "(and H(0), O(0), whose H2 and O2 PHREEQC's redox of water uses)");
    if (f.pe_top) {
        // Water is stable from fH2 = 1 (pe = -pH, by the hydrogen electrode)
        // to fO2 = 1 (pe = -log K/4 - pH).
        std::string line = "pe: water is stable (O2 and H2 at no more than 1 atm) between pe = -pH and pe = " +
                           rounded(*f.pe_top) + " - pH at " + number(f.T_to) + " C";
        if (f.neutral_pH)
            line += " (at its neutral pH, " + rounded(*f.neutral_pH) + ", pe " + rounded(-*f.neutral_pH) + " to " +
                    rounded(*f.pe_top - *f.neutral_pH) + ")";
        line += "; a SOLUTION whose pe (PHREEQC's default is 4) lies above that range holds more O2 than water can, "
                "and may not converge: give a pe inside it, or a redox couple";
        h.push_back(line);
    }
    if (f.decoupled)
        h.push_back("Ntg and Mtg: dissolved N2 and CH4 kept apart from the redox of N and C, each an element of its own, "
                    "as in PHREEQC's own files (give N2 as Ntg and CH4 as Mtg; Ntg(g) and Mtg(g) dissolve as N2(g) and "
                    "CH4(g) do), so that the N2 of air-saturated water does not turn into nitrate");
    h.push_back(std::string("organic species: ") + (f.organics ? "included" : "left out (--organics includes them)") +
                "; organic: carbon other than in carbonate, CO2, CO, the cyanides and graphite (CH4, formate and acetate are "
                "organic)");
    h.push_back("two aqueous species of one formula: the first in the catalogue's order is kept");
    h.push_back(std::to_string(d.species.size()) + " aqueous species, " + std::to_string(d.phases.size()) + " phases");
    h.push_back("references of the data (" + std::to_string(f.references.size()) + "):");
    for (const std::string& r : f.references) h.push_back("  " + r);
    if (!f.zeroed.empty()) {
        std::string line = "parameters not given in the catalogue, taken as 0: ";
        for (size_t i = 0; i < f.zeroed.size(); ++i) line += (i ? "; " : "") + f.zeroed[i];
        h.push_back(line);
    }
    if (!f.left_out.empty()) {
        h.push_back("left out (" + std::to_string(f.left_out.size()) + "):");
        for (const std::string& l : f.left_out) h.push_back("  " + l);
    }
    return h;
}

}  // namespace

FittedDatabase phreeqc_rows(const formats::Database& d) {
    FittedDatabase db;
    db.header = header_lines(d);
    // e- counts 1 in alkalinity, as in PHREEQC's own files.
    db.masters.push_back({"E", "e-", 1, "0", 0.0});
    // The weight concentrations are read in: of the element, but carbon as
    // HCO3, sulfur as SO4 and silicon as SiO2, as in PHREEQC's own files.
    static const std::map<std::string, std::string> kWeighedAs = {{"C", "HCO3"}, {"S", "SO4"}, {"Si", "SiO2"}};
    for (const ElementMasters& e : d.elements) {
        if (e.decoupled) {
            db.masters.push_back({e.element, e.species, e.h_uptake, e.element, e.mass});
            continue;
        }
        // The elements of water: their own states always, weighed as nothing.
        const bool of_water = e.element == "H" || e.element == "O";
        const auto as = kWeighedAs.find(e.element);
        const std::string gfw = as == kWeighedAs.end() ? e.element : as->second;
        db.masters.push_back({e.element, e.species, e.h_uptake, gfw, e.mass});
        // Alkalinity as an entry of its own, in mg/L as CaCO3 (its weight a
        // number: the formula Ca0.5(CO3)0.5 would need calcium in the basis).
        if (e.element == "C") db.masters.push_back({"Alkalinity", e.species, e.h_uptake, "50.05", 50.05});
        // The primary species' own state: PHREEQC reads alkalinity through
        // C(+4), so carbon's is written without other states too.
        if (of_water || !e.secondary.empty() || e.element == "C")
            db.masters.push_back({state_name(e.element, e.valence), e.species, e.h_uptake, of_water ? "0" : gfw, std::nullopt});
        for (const MasterState& m : e.secondary)
            db.masters.push_back({state_name(e.element, m.valence), m.species, m.h_uptake, e.element, std::nullopt});
    }
    db.species = d.species;
    // Each species carries the parameters of the model asked for alone.
    for (FittedReaction& r : db.species) {
        if (d.facts.activity != ActivityModel::Bdot) {
            r.ion_size.reset();
            r.co2_model = false;
        }
        if (d.facts.activity != ActivityModel::TruesdellJones) r.gamma.reset();
    }
    if (d.facts.activity == ActivityModel::Bdot) db.aqueous_model = aqueous_model_lines(d.facts);
    db.phases = d.phases;
    return db;
}

std::string fit_comment(const FittedReaction& r) {
    std::string out;
    if (r.fit) {
        out = "log K fitted over " + shortest_text(r.fit->from_c) + "-" + shortest_text(r.fit->to_c) +
              " C: largest residual " + residual_text(r.fit->max_residual) + ", rms " +
              residual_text(r.fit->rms_residual);
        if (r.fit->offset_25) out += ", fit - log_k at 25 C " + residual_text(*r.fit->offset_25);
    }
    if (!r.references.empty()) {
        if (!out.empty()) out += "; ";
        out += "references: " + r.references;
    }
    return out;
}

Database to_phreeqc_database(const FittedDatabase& database) {
    Database db;
    // A line with line ends in it is several comment lines.
    for (const std::string& text : database.header) {
        size_t start = 0;
        while (true) {
            const size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            db.header.push_back({line.empty() ? "#" : "# " + line});
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    db.header.push_back({""});

    if (!database.aqueous_model.empty()) {
        Block model = block("LLNL_AQUEOUS_MODEL_PARAMETERS");
        model.raw = database.aqueous_model;
        db.blocks.push_back(std::move(model));
    }
    Block masters = block("SOLUTION_MASTER_SPECIES");
    masters.preamble.push_back({"#element    species alk gfw_formula     element_gfw"});
    for (const MasterRow& m : database.masters)
        masters.masters.push_back(MasterSpecies{m.element, m.species, m.alkalinity, m.gfw_formula, m.element_gfw, {}, 0});
    masters.masters.push_back(CommentLine{""});
    db.blocks.push_back(std::move(masters));

    Block species = block("SOLUTION_SPECIES");
    for (const FittedReaction& r : database.species) species.entries.push_back(entry(r, false));
    if (!species.entries.empty()) species.entries.back().add_comment("");
    db.blocks.push_back(std::move(species));

    Block phases = block("PHASES");
    for (const FittedReaction& r : database.phases) phases.entries.push_back(entry(r, true));
    if (!phases.entries.empty()) phases.entries.back().add_comment("");
    db.blocks.push_back(std::move(phases));

    db.blocks.push_back(block("END"));
    return db;
}

std::string write_phreeqc_database(const FittedDatabase& database) {
    return write_database(to_phreeqc_database(database));
}

std::string write_phreeqc_database(const formats::Database& database) {
    return write_phreeqc_database(phreeqc_rows(database));
}

}  // namespace qelt::formats::phreeqc
