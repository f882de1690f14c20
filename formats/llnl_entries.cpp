#include "formats/llnl_entries.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace qelt::formats::llnl {

namespace {

constexpr double kJoulesPerCalorie = 4.184;
constexpr size_t kNameWidth = 24;

// A name as the codes read one: no blanks, 24 characters at most.
std::string llnl_name(std::string text) {
    for (char& c : text)
        if (c == ' ') c = '_';
    return text.substr(0, std::min(text.size(), kNameWidth));
}

void add_term(std::vector<Term>& terms, const std::string& name, double c) {
    for (Term& t : terms)
        if (t.name == name) {
            t.coefficient += c;
            return;
        }
    terms.push_back({c, name});
}


struct Builder {
    const Database& d;
    const Options& options;
    std::vector<std::string>& notes;
    size_t n = 0;
    std::map<std::string, std::string> species_name = {};  // the database's species -> written names
    std::set<std::string> used = {};
    std::set<std::string> decoupled = {};
    std::map<std::string, double> mass = {};
    const std::vector<ReactionPoint>* redox_points = nullptr;  // 2 H2O = redox + 4 H+ + 4 e-

    std::string unique(const std::string& wanted) {
        const auto renamed = options.renamed.find(wanted);
        const std::string base = llnl_name(renamed == options.renamed.end() ? wanted : renamed->second);
        if (used.insert(base).second) return base;
        for (int k = 2;; ++k) {
            std::string suffix(1, '_');
            suffix += std::to_string(k);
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

    Entry entry(Section section, const std::string& name, const FittedReaction* r,
                std::vector<std::pair<std::string, double>> elements) const {
        Entry e;
        e.section = section;
        e.name = name;
        e.source = r;
        std::sort(elements.begin(), elements.end());
        e.molecular_weight = molecular_weight(elements);
        e.elements = std::move(elements);
        return e;
    }

    // The dissociation reaction of a species (formation reaction written from
    // its master species: the species first on the right) or of a phase (its
    // formula first on the left), with e- replaced through the redox species.
    bool dissociation(const FittedReaction& r, bool phase, Entry& e) {
        std::vector<Term> terms = {{-1, e.name}};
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
                    notes.push_back(e.name + ": " + t.species + " of its reaction is not written; " + e.name +
                                    " is left out");
                    return false;
                }
                add_term(terms, it->second, c * t.coefficient);
            }
            return true;
        };
        if (phase ? !(take(r.left, 1, -1) && take(r.right, 0, 1)) : !(take(r.left, 0, 1) && take(r.right, 1, -1)))
            return false;
        if (electrons != 0) {
            // R - (c/4) (2 H2O = redox + 4 H+ + 4 e-), c the electrons of R.
            if (!redox_points || redox_points->size() < n) {
                notes.push_back(e.name + ": no " + options.redox + " to write its electrons with; left out");
                return false;
            }
            const double k = electrons / 4;
            add_term(terms, "H2O", 2 * k);
            add_term(terms, options.redox, -k);
            add_term(terms, "H+", -4 * k);
            const std::vector<ReactionPoint>& eh = *redox_points;
            for (size_t i = 0; i < n; ++i) {
                if (log_k[i] != kNoData) log_k[i] -= k * eh[i].log_k;
                if (h[i] != kNoData) h[i] -= k * eh[i].delta_h_kj / kJoulesPerCalorie;
                if (v[i] != kNoData) v[i] -= k * eh[i].delta_v;
            }
        }
        std::erase_if(terms, [](const Term& t) { return std::fabs(t.coefficient) < 1e-12; });
        e.reaction = terms;
        e.log_k = log_k;
        e.enthalpy = h;
        e.volume = v;
        return true;
    }
};

}  // namespace

Entries llnl_entries(const Database& d, const Options& options, std::vector<std::string>& notes) {
    const DatabaseFacts& f = d.facts;
    Builder b{d, options, notes};
    b.n = f.debye_huckel.size();
    const size_t n = b.n;
    Entries out;
    out.points = n;
    const bool aqueous_redox = options.redox == "O2(aq)";

    for (const ElementMasters& e : d.elements) {
        if (e.decoupled) {
            b.decoupled.insert(e.species);
            continue;
        }
        if (e.mass) b.mass[e.element] = *e.mass;
        out.elements.push_back(&e);
    }
    std::stable_sort(out.elements.begin(), out.elements.end(), [](const ElementMasters* a, const ElementMasters* c) {
        if ((a->element == "O") != (c->element == "O")) return a->element == "O";
        return a->element < c->element;
    });

    // The names, the strict basis first; the database's O2 (O(0)) is the
    // redox species itself where that is O2(aq).
    std::map<std::string, const FittedReaction*> by_name;
    for (const FittedReaction& r : d.species) by_name[r.name] = &r;
    b.species_name["H2O"] = b.unique("H2O");
    b.species_name["H+"] = b.unique("H+");
    b.used.insert(options.redox);
    if (aqueous_redox) {
        b.species_name["O2"] = options.redox;
        if (by_name.count("O2")) b.redox_points = &by_name.at("O2")->points;
    } else {
        b.redox_points = &f.eh_points;
    }
    std::set<std::string> auxiliary;
    for (const ElementMasters* e : out.elements)
        for (const MasterState& m : e->secondary) auxiliary.insert(m.species);
    for (const FittedReaction& r : d.species) {
        if (r.name == "e-" || b.species_name.count(r.name) || b.uses_decoupled(r)) continue;
        b.species_name[r.name] = b.unique(!r.llnl_name.empty() ? r.llnl_name
                                          : !r.catalogue_name.empty() ? r.catalogue_name
                                                                      : r.name);
    }

    // The strict basis: each element's species in the elements' order, the redox species last.
    for (const ElementMasters* e : out.elements) {
        const std::string own = e->element == "O" ? "H2O" : e->element == "H" ? "H+" : e->species;
        const FittedReaction* r = by_name.count(own) ? by_name.at(own) : nullptr;
        const std::vector<std::pair<std::string, double>> composition =
            own == "H2O" ? std::vector<std::pair<std::string, double>>{{"H", 2}, {"O", 1}}
            : own == "H+" ? std::vector<std::pair<std::string, double>>{{"H", 1}}
            : r ? r->elements : std::vector<std::pair<std::string, double>>{};
        Entry s = b.entry(Section::Basis, b.species_name.at(own), r, composition);
        s.charge = own == "H2O" ? 0.0 : own == "H+" ? 1.0 : r && r->charge ? *r->charge : 0.0;
        if (r) {
            s.enthalpy = grid_of(r->formation, n, &ReactionPoint::delta_h_kj, 1 / kJoulesPerCalorie);
            s.volume = grid_of(r->formation, n, &ReactionPoint::delta_v, 1);
        }
        out.entries.push_back(std::move(s));
    }
    {
        const FittedReaction* o2 = aqueous_redox && by_name.count("O2") ? by_name.at("O2") : nullptr;
        Entry redox = b.entry(Section::Basis, options.redox, o2, {{"O", 2}});
        redox.charge = 0.0;
        redox.enthalpy = aqueous_redox ? std::vector<double>(n, kNoData)
                                       : grid_of(f.o2_formation, n, &ReactionPoint::delta_h_kj, 1 / kJoulesPerCalorie);
        redox.volume = aqueous_redox ? std::vector<double>(n, kNoData) : grid_of(f.o2_formation, n, &ReactionPoint::delta_v, 1);
        out.entries.push_back(std::move(redox));
    }

    // The other species: the other oxidation states' masters, then the rest.
    std::set<std::string> strict = {"H2O", "H+", "e-"};
    for (const ElementMasters* e : out.elements) strict.insert(e->species);
    if (aqueous_redox) strict.insert("O2");
    for (const FittedReaction& r : d.species) {
        if (strict.count(r.name) || !b.species_name.count(r.name)) continue;
        const bool aux = auxiliary.count(r.name) > 0;
        Entry s = b.entry(aux ? Section::Auxiliary : Section::Aqueous, b.species_name.at(r.name), &r, r.elements);
        s.charge = r.charge.value_or(0);
        if (b.dissociation(r, false, s)) out.entries.push_back(std::move(s));
    }
    for (const FittedReaction& r : d.phases) {
        if (b.uses_decoupled(r)) continue;
        if (r.llnl_name == options.redox) continue;  // the redox species of the basis
        const std::string name = b.unique(!r.llnl_name.empty() ? r.llnl_name
                                          : !r.catalogue_name.empty() ? r.catalogue_name
                                                                      : r.name);
        Entry s = b.entry(r.gas ? Section::Gas : Section::Solid, name, &r, r.elements);
        if (b.dissociation(r, true, s)) out.entries.push_back(std::move(s));
    }
    return out;
}

std::vector<double> grid_of(const std::vector<ReactionPoint>& points, size_t n, double ReactionPoint::*value,
                            double scale) {
    std::vector<double> out(n, kNoData);
    for (size_t i = 0; i < std::min(n, points.size()); ++i) {
        const double v = points[i].*value * scale;
        if (std::isfinite(v)) out[i] = v;
    }
    return out;
}

}  // namespace qelt::formats::llnl
