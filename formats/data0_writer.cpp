#include "formats/data0_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "formats/exact_decimal.hpp"

namespace qelt::formats::data0 {

namespace {

constexpr double kJoulesPerCalorie = 4.184;
constexpr size_t kNameWidth = 24;
constexpr size_t kTitleWidth = 79;  // EQPT reads 80 columns
constexpr const char* kRedox = "O2(g)";

// A name as EQPT reads one: no blanks, 24 characters at most.
std::string data0_name(std::string text) {
    for (char& c : text)
        if (c == ' ') c = '_';
    return text.substr(0, std::min(text.size(), kNameWidth));
}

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
        line += (line.empty() || line == indent ? "" : " ") + word;
    }
    if (!line.empty() && line != indent) lines.push_back(line);
    return lines;
}

void add_term(std::vector<Term>& terms, const std::string& name, double c) {
    for (Term& t : terms)
        if (t.name == name) {
            t.coefficient += c;
            return;
        }
    terms.push_back({c, name});
}

std::string number(double v) { return shortest_text(v); }

// A grid of one value a point, "no data" where there is none.
std::vector<double> grid_of(const std::vector<ReactionPoint>& points, size_t n, double ReactionPoint::*value,
                            double scale) {
    std::vector<double> out(n, kNoData);
    for (size_t i = 0; i < std::min(n, points.size()); ++i) {
        const double v = points[i].*value * scale;
        if (std::isfinite(v)) out[i] = v;
    }
    return out;
}

// The writer's state: the names, the Eh reaction, the element masses.
struct Writer {
    const formats::Database& d;
    std::vector<std::string>& notes;
    size_t n = 0;
    std::map<std::string, std::string> species_name = {};  // the database's species -> data0 names
    std::set<std::string> used = {};
    std::set<std::string> decoupled = {};
    std::map<std::string, double> mass = {};

    std::string unique(const std::string& wanted) {
        const std::string base = data0_name(wanted);
        if (used.insert(base).second) return base;
        for (int k = 2;; ++k) {
            const std::string suffix = "_" + std::to_string(k);
            const std::string name = base.substr(0, std::min(base.size(), kNameWidth - suffix.size())) + suffix;
            if (used.insert(name).second) return name;
        }
    }

    std::optional<double> molecular_weight(const std::vector<std::pair<std::string, double>>& elements) const {
        double w = 0;
        for (const auto& [e, count] : elements) {
            const auto it = mass.find(e);
            if (it == mass.end()) return std::nullopt;
            w += count * it->second;
        }
        return w;
    }

    bool uses_decoupled(const FittedReaction& r) const {
        for (const auto* side : {&r.left, &r.right})
            for (const ReactionTerm& t : *side)
                if (decoupled.count(t.species)) return true;
        return decoupled.count(r.name) > 0;
    }

    // The dissociation reaction of a species (formation reaction written from
    // its master species: the species first on the right) or of a phase (its
    // formula first on the left), with e- replaced through the Eh reaction.
    bool dissociation(const FittedReaction& r, bool phase, const std::string& self, Species& s) {
        std::vector<Term> terms = {{-1, self}};
        const double sign = phase ? 1 : -1;
        std::vector<double> log_k = grid_of(r.points, n, &ReactionPoint::log_k, sign);
        std::vector<double> h = grid_of(r.points, n, &ReactionPoint::delta_h_kj, sign / kJoulesPerCalorie);
        std::vector<double> v = grid_of(r.points, n, &ReactionPoint::delta_v, sign);
        double electrons = 0;
        auto take = [&](const std::vector<ReactionTerm>& side, size_t from, double c) -> bool {
            for (size_t j = from; j < side.size(); ++j) {
                const ReactionTerm& t = side[j];
                if (t.species == "e-") {
                    electrons += c * t.coefficient;
                    continue;
                }
                const auto it = species_name.find(t.species);
                if (it == species_name.end()) {
                    notes.push_back(self + ": " + t.species + " of its reaction is not written; " + self +
                                    " is left out of the data0 file");
                    return false;
                }
                add_term(terms, it->second, c * t.coefficient);
            }
            return true;
        };
        if (phase ? !(take(r.left, 1, -1) && take(r.right, 0, 1)) : !(take(r.left, 0, 1) && take(r.right, 1, -1)))
            return false;
        if (electrons != 0) {
            // R - (c/4) (2 H2O = O2(g) + 4 H+ + 4 e-), c the electrons of R.
            if (d.facts.eh_points.size() < n) {
                notes.push_back(self + ": no O2(g) to write its electrons with; left out of the data0 file");
                return false;
            }
            const double k = electrons / 4;
            add_term(terms, "H2O", 2 * k);
            add_term(terms, kRedox, -k);
            add_term(terms, "H+", -4 * k);
            const std::vector<ReactionPoint>& eh = d.facts.eh_points;
            for (size_t i = 0; i < n; ++i) {
                if (log_k[i] != kNoData) log_k[i] -= k * eh[i].log_k;
                if (h[i] != kNoData) h[i] -= k * eh[i].delta_h_kj / kJoulesPerCalorie;
                if (v[i] != kNoData) v[i] -= k * eh[i].delta_v;
            }
        }
        std::erase_if(terms, [](const Term& t) { return std::fabs(t.coefficient) < 1e-12; });
        s.reaction = terms;
        s.log_k = log_k;
        s.enthalpy = h;
        s.volume = v;
        return true;
    }

    Species block(const std::string& name, const char* type, const FittedReaction* r,
                  const std::vector<std::pair<std::string, double>>& elements) {
        Species s;
        s.name = name;
        s.type = type;
        s.revised = "qelt-dbgen";
        s.molecular_weight = molecular_weight(elements);
        for (const auto& [e, count] : elements) s.elements.push_back({count, e});
        std::sort(s.elements.begin(), s.elements.end(), [](const Term& a, const Term& b) { return a.name < b.name; });
        if (r) {
            if (!r->catalogue_name.empty()) s.comments.push_back("*    catalogue: " + r->catalogue_name);
            if (!r->references.empty())
                for (const std::string& l : wrapped("references: " + r->references, kTitleWidth - 5, "     "))
                    s.comments.push_back("*    " + l);
        }
        return s;
    }
};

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
    Writer w{d, notes};
    w.n = f.debye_huckel.size();
    const size_t n = w.n;
    File out;
    out.points_per_range = grid_ranges(int(n));
    out.enthalpy = out.volume = true;

    // The elements: O first (H2O's), the others by symbol.
    std::vector<const ElementMasters*> elements;
    for (const ElementMasters& e : d.elements) {
        if (e.decoupled) {
            w.decoupled.insert(e.species);
            continue;
        }
        if (e.mass) w.mass[e.element] = *e.mass;
        elements.push_back(&e);
    }
    std::stable_sort(elements.begin(), elements.end(), [](const ElementMasters* a, const ElementMasters* b) {
        if ((a->element == "O") != (b->element == "O")) return a->element == "O";
        return a->element < b->element;
    });

    // The names, the strict basis first.
    std::map<std::string, const FittedReaction*> by_name;
    for (const FittedReaction& r : d.species) by_name[r.name] = &r;
    w.species_name["H2O"] = w.unique("H2O");
    w.species_name["H+"] = w.unique("H+");
    w.used.insert(kRedox);
    std::set<std::string> auxiliary;
    for (const ElementMasters* e : elements)
        for (const MasterState& m : e->secondary) auxiliary.insert(m.species);
    for (const FittedReaction& r : d.species) {
        if (r.name == "e-" || w.species_name.count(r.name) || w.uses_decoupled(r)) continue;
        w.species_name[r.name] = w.unique(!r.llnl_name.empty() ? r.llnl_name
                                          : !r.catalogue_name.empty() ? r.catalogue_name
                                                                      : r.name);
    }

    // The title: the grid's keywords and what the file's reader should know.
    out.title.push_back("data0.qelt");
    out.title.push_back("EQ3/6 data0 file written by qelt-dbgen (QELT " +
                        (f.version.empty() ? std::string("unknown version") : f.version) + ")");
    std::vector<std::string> facts = {
        "command: " + f.command_line,
        "water: " + f.water,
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
                  grid_of(f.eh_points, n, &ReactionPoint::log_k, 1)},
                 {"Eh reaction: delH0r (kcal)", grid_of(f.eh_points, n, &ReactionPoint::delta_h_kj, 1 / kJoulesPerCalorie)},
                 {"Eh reaction: delV0r (cm**3)", grid_of(f.eh_points, n, &ReactionPoint::delta_v, 1)}};
    out.cco2 = {-1.0312, 0.0012806, 255.9, 0.4445, -0.001606};

    for (const ElementMasters* e : elements) out.elements.emplace_back(e->element, e->mass.value_or(0));

    // The strict basis: each element's species in the elements' order, O2(g) last.
    for (const ElementMasters* e : elements) {
        const std::string& own = e->element == "O" ? std::string("H2O") : e->element == "H" ? std::string("H+") : e->species;
        const FittedReaction* r = by_name.count(own) ? by_name.at(own) : nullptr;
        const std::vector<std::pair<std::string, double>> composition =
            own == "H2O" ? std::vector<std::pair<std::string, double>>{{"H", 2}, {"O", 1}}
            : own == "H+" ? std::vector<std::pair<std::string, double>>{{"H", 1}}
            : r ? r->elements : std::vector<std::pair<std::string, double>>{};
        Species s = w.block(w.species_name.at(own), "basis", r, composition);
        s.charge = own == "H2O" ? 0.0 : own == "H+" ? 1.0 : r && r->charge ? *r->charge : 0.0;
        if (r) {
            s.enthalpy = grid_of(r->formation, n, &ReactionPoint::delta_h_kj, 1 / kJoulesPerCalorie);
            s.volume = grid_of(r->formation, n, &ReactionPoint::delta_v, 1);
        }
        out.basis.push_back(std::move(s));
    }
    {
        Species o2 = w.block(kRedox, "basis", nullptr, {{"O", 2}});
        o2.charge = 0.0;
        o2.enthalpy = grid_of(f.o2_formation, n, &ReactionPoint::delta_h_kj, 1 / kJoulesPerCalorie);
        o2.volume = grid_of(f.o2_formation, n, &ReactionPoint::delta_v, 1);
        out.basis.push_back(std::move(o2));
    }

    // The other species: the other oxidation states' masters, then the rest.
    std::set<std::string> strict;
    for (const ElementMasters* e : elements) strict.insert(e->species);
    strict.insert("H2O");
    strict.insert("H+");
    strict.insert("e-");
    for (const FittedReaction& r : d.species) {
        if (strict.count(r.name) || !w.species_name.count(r.name)) continue;
        const bool aux = auxiliary.count(r.name) > 0;
        const std::string& name = w.species_name.at(r.name);
        Species s = w.block(name, aux ? "aux" : "aqueous", &r, r.elements);
        s.charge = r.charge.value_or(0);
        if (!w.dissociation(r, false, name, s)) continue;
        (aux ? out.auxiliary : out.aqueous).push_back(std::move(s));
    }
    for (const FittedReaction& r : d.phases) {
        if (w.uses_decoupled(r)) continue;
        if (r.llnl_name == kRedox) continue;  // the redox species of the basis
        const std::string name = w.unique(!r.llnl_name.empty() ? r.llnl_name
                                          : !r.catalogue_name.empty() ? r.catalogue_name
                                                                      : r.name);
        Species s = w.block(name, r.gas ? "gas" : "solid", &r, r.elements);
        s.V0PrTr = r.molar_volume.value_or(0);
        s.V0PrTr_note = "cm**3/mol";
        if (!w.dissociation(r, true, name, s)) continue;
        (r.gas ? out.gases : out.solids).push_back(std::move(s));
    }

    // The ion sizes of the aqueous species, and of H2O and O2(g) as the LLNL
    // files give them (3.0, the neutral rule).
    for (const std::vector<Species>* section : {&out.basis, &out.auxiliary, &out.aqueous})
        for (const Species& s : *section) {
            if (s.name == "H2O" || s.name == kRedox) {
                out.ion_sizes.push_back({s.name, 3.0, 0});
                continue;
            }
            const FittedReaction* r = nullptr;
            for (const auto& [db_name, written] : w.species_name)
                if (written == s.name && by_name.count(db_name)) r = by_name.at(db_name);
            if (!r || !r->ion_size) continue;
            out.ion_sizes.push_back({s.name, *r->ion_size, r->co2_model ? -1 : 0});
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
