#include "formats/data0_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "formats/exact_decimal.hpp"
#include "formats/llnl_entries.hpp"

namespace qelt::formats::data0 {

namespace {

constexpr double kJoulesPerCalorie = 4.184;
constexpr size_t kTitleWidth = 79;  // EQPT reads 80 columns

std::vector<std::string> wrapped(const std::string& text, size_t width, const std::string& indent = "") {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line = indent;
        }
        if (!line.empty() && line != indent) line += ' ';
        line += word;
    }
    if (!line.empty() && line != indent) lines.push_back(line);
    return lines;
}

std::string number(double v) { return shortest_text(v); }

const char* type_of(llnl::Section s) {
    switch (s) {
    case llnl::Section::Basis: return "basis";
    case llnl::Section::Auxiliary: return "aux";
    case llnl::Section::Aqueous: return "aqueous";
    case llnl::Section::Solid: return "solid";
    case llnl::Section::Gas: return "gas";
    }
    return "";
}

// An entry as a data0 species block.
Species block(const llnl::Entry& e) {
    Species s;
    s.name = e.name;
    s.type = type_of(e.section);
    s.revised = "qelt-dbgen";
    s.molecular_weight = e.molecular_weight;
    for (const auto& [element, count] : e.elements) s.elements.push_back({count, element});
    const FittedReaction* r = e.source;
    if (e.section == llnl::Section::Solid || e.section == llnl::Section::Gas) {
        s.V0PrTr = r ? r->molar_volume.value_or(0) : 0;
        s.V0PrTr_note = "cm**3/mol";
    } else {
        s.charge = e.charge.value_or(0);
    }
    for (const llnl::Term& t : e.reaction) s.reaction.push_back({t.coefficient, t.name});
    s.log_k = e.log_k;
    s.enthalpy = e.enthalpy;
    s.volume = e.volume;
    if (r && e.name != "O2(g)") {
        if (!r->catalogue_name.empty()) s.comments.push_back("*    catalogue: " + r->catalogue_name);
        if (!r->references.empty())
            for (const std::string& l : wrapped("references: " + r->references, kTitleWidth - 5, "     "))
                s.comments.push_back("*    " + l);
    }
    return s;
}

}  // namespace

std::vector<int> grid_ranges(int n) {
    const int intervals = std::max(1, n - 1);
    const int ranges = (intervals + 3) / 4;
    std::vector<int> out(size_t(ranges), intervals / ranges + 1);
    for (int k = ranges - 1, left = intervals % ranges; left > 0; --k, --left) out[size_t(k)] += 1;
    return out;
}

File data0_file(const formats::Database& d, std::vector<std::string>& notes) {
    const DatabaseFacts& f = d.facts;
    const size_t n = f.debye_huckel.size();
    File out;
    out.points_per_range = grid_ranges(int(n));
    out.enthalpy = out.volume = true;

    const llnl::Entries entries = llnl::llnl_entries(d, {}, notes);

    // The title: the grid's keywords and what the file's reader should know.
    out.title.push_back("data0.qelt");
    out.title.push_back("EQ3/6 data0 file written by qelt-dbgen (QELT " +
                        (f.version.empty() ? std::string("unknown version") : f.version) + ")");
    std::vector<std::string> facts = {
        "command: " + f.command_line,
        "water: " + f.water,
        "models: " + f.models,
        f.pressure_bar ? "pressure: every value is for " + number(*f.pressure_bar) + " bar (the pressure grid)"
                       : std::string("pressure: every value is for psat, the larger of 1 bar and the saturation "
                                     "pressure (1 bar up to 99.61 C), as the pressure grid lists: not the 1.013 bar "
                                     "of the LLNL files below 100 C"),
        "log K, enthalpy (kcal) and volume (cm3) of each reaction computed by QELT at each grid point; "
        "500.0000 where there is no value",
        "activity: B-dot; A and B of this water, A = 1.82483e6 rho^0.5 (eps T)^-1.5, B = 50.2916 rho^0.5 "
        "(eps T)^-0.5; their slopes A_H, A_V, B_H, B_V by differences of the water model; " + f.bdot_rule +
            ", and its slopes 0, as in the LLNL files; the Drummond (1981) CO2 coefficients as published",
        "ion sizes: the catalogue's (the LLNL set of data0.com.V8.R6), else " + f.ion_size_rule,
        "H2O(g): an ideal gas at 1 bar, from the ideal-gas part of IAPWS-95, whatever the liquid's water model",
        "pressure envelope half-width 0: the values hold at the grid's pressures",
        "names: data0.com.V8.R6's where the catalogue knows them (its llnl_names.csv), else the catalogue's",
    };
    for (const std::string& fact : facts)
        for (const std::string& l : wrapped(fact, kTitleWidth, "  ")) out.title.push_back(l);
    out.title.push_back("Standard data grid parameters:");
    char buf[128];
    std::snprintf(buf, sizeof buf, "   NO. OF TEMPERATURE RANGES = %2d", int(out.points_per_range.size()));
    out.title.push_back(buf);
    for (size_t i = 0; i < out.points_per_range.size(); ++i) {
        std::snprintf(buf, sizeof buf, "   NO. OF POINTS IN RANGE %-2d = %2d", int(i + 1), out.points_per_range[i]);
        out.title.push_back(buf);
    }
    out.title.push_back("Data grid flags:");
    out.title.push_back("   ENTHALPY  = ON");
    out.title.push_back("   VOLUME    = ON");
    out.title.push_back("");
    out.title.push_back("End of title");

    // The header grids.
    std::vector<double> T, P, zero(n, 0), A, B, A_H, A_V, B_H, B_V, bdot;
    for (const DebyeHuckelPoint& p : f.debye_huckel) {
        T.push_back(p.T_C);
        P.push_back(p.P);
        A.push_back(p.A);
        B.push_back(p.B);
        A_H.push_back(p.A_H);
        A_V.push_back(p.A_V);
        B_H.push_back(p.B_H);
        B_V.push_back(p.B_V);
        bdot.push_back(p.bdot);
    }
    auto known = [](std::vector<double> v) {
        for (double& x : v)
            if (!std::isfinite(x)) x = kNoData;
        return v;
    };
    out.T_min = T.front();
    out.T_max = T.back();
    out.grids = {{"Temperature grid (degC)", T},
                 {"Pressure grid (bars)", known(P)},
                 {"Pressure envelope half-width (bars)", zero},
                 {"Debye-Huckel A_gamma (kg**0.5/mol**0.5)", known(A)},
                 {"Debye-Huckel A_H (kcal*kg**0.5/mol**1.5)", known(A_H)},
                 {"Debye-Huckel A_V (cm**3*kg**0.5/mol**1.5)", known(A_V)},
                 {"Debye-Huckel B_gamma (kg**0.5/mol**0.5/cm (10**-8))", known(B)},
                 {"Debye-Huckel B_H (cal*kg**0.5/cm/mol**1.5 (10**-9)", known(B_H)},
                 {"Debye-Huckel B_V (cm**2*kg**0.5/mol**-1.5 (10**-6)", known(B_V)},
                 {"B-dot", known(bdot)},
                 {"B-dot_H", zero},
                 {"B-dot_V", zero},
                 {"Eh reaction: logKr (2H2O <===> O2,g + 4H+ + 4e-)",
                  llnl::grid_of(f.eh_points, n, &ReactionPoint::log_k, 1)},
                 {"Eh reaction: delH0r (kcal)", llnl::grid_of(f.eh_points, n, &ReactionPoint::delta_h_kj, 1 / kJoulesPerCalorie)},
                 {"Eh reaction: delV0r (cm**3)", llnl::grid_of(f.eh_points, n, &ReactionPoint::delta_v, 1)}};
    out.cco2 = {-1.0312, 0.0012806, 255.9, 0.4445, -0.001606};

    for (const ElementMasters* e : entries.elements) out.elements.emplace_back(e->element, e->mass.value_or(0));

    for (const llnl::Entry& e : entries.entries) {
        Species s = block(e);
        switch (e.section) {
        case llnl::Section::Basis: out.basis.push_back(std::move(s)); break;
        case llnl::Section::Auxiliary: out.auxiliary.push_back(std::move(s)); break;
        case llnl::Section::Aqueous: out.aqueous.push_back(std::move(s)); break;
        case llnl::Section::Solid: out.solids.push_back(std::move(s)); break;
        case llnl::Section::Gas: out.gases.push_back(std::move(s)); break;
        }
    }

    // The ion sizes of the aqueous species, and of H2O and O2(g) as the LLNL
    // files give them (3.0, the neutral rule).
    for (const llnl::Entry& e : entries.entries) {
        if (e.section != llnl::Section::Basis && e.section != llnl::Section::Auxiliary &&
            e.section != llnl::Section::Aqueous)
            continue;
        if (e.name == "H2O" || e.name == "O2(g)") {
            out.ion_sizes.push_back({e.name, 3.0, 0});
            continue;
        }
        if (e.source && e.source->ion_size) out.ion_sizes.push_back({e.name, *e.source->ion_size, e.source->co2_model ? -1 : 0});
    }

    out.references.push_back("References of the data (the catalogue's references.csv):");
    for (const std::string& ref : f.references)
        for (const std::string& l : wrapped(ref, kTitleWidth, "  ")) out.references.push_back(l);
    if (!f.left_out.empty()) {
        out.references.push_back("Left out:");
        for (const std::string& l : f.left_out)
            for (const std::string& part : wrapped(l, kTitleWidth - 2, "  ")) out.references.push_back("  " + part);
    }
    return out;
}

std::string write_data0_database(const formats::Database& database, std::vector<std::string>& notes) {
    const File f = data0_file(database, notes);
    return write(f, notes);
}

}  // namespace qelt::formats::data0
