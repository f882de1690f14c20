#include "databases/selection.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_set>

#include "formats/phreeqc_formula.hpp"
#include "calculation/file_lines.hpp"
#include "calculation/resolution.hpp"
#include "databases/dbgen_errors.hpp"

namespace qelt::dbgen {

namespace {

std::string trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t\r") - first + 1));
}

// The same elements with the same counts, and the same charge.
bool same_composition(const formats::Formula& a, const formats::Formula& b) {
    if (a.elements.size() != b.elements.size() || std::abs(a.charge - b.charge) > 1e-9) return false;
    for (const auto& [element, n] : a.elements)
        if (std::abs(b.count(element) - n) > 1e-9) return false;
    return true;
}

bool is_electron(const formats::Species& s) { return s.name == "e-" && s.state == "aq"; }

// What the catalogue's models cannot compute about a species (every phase of
// a solid), or "".
std::string unsupported(const formats::Catalogue& catalogue, const formats::Species& s) {
    if (!calc::model_kind_of(s)) return "model " + s.model_name + " is not supported";
    for (const formats::Species* p : catalogue.phases(s))
        if (!catalogue.computable(*p))
            return (p != &s ? p->state + " " : std::string()) + "cannot be computed (" + catalogue.status(*p) + ")";
    return {};
}

// The candidate of a catalogue row, or the reason it cannot be written.
std::optional<Candidate> candidate_of(const formats::Catalogue& catalogue, const formats::Species& s, Kind kind,
                                      std::string& why) {
    Candidate c;
    c.species = &s;
    c.kind = kind;
    c.composition = catalogue.formula(s).formula;
    c.formula = phreeqc_formula_text(s.formula);
    if (kind == Kind::Aqueous) {
        // The catalogue's name or abbreviation where it is the formula as
        // PHREEQC reads it (CaHCO3+ for Ca(HCO3)+), else the formula.
        c.name = c.formula;
        for (const std::string* text : {&s.name, &s.abbrv}) {
            if (text->empty() || *text == c.formula) continue;
            const formats::FormulaResult read = formats::phreeqc::parse_formula(*text);
            if (read.ok() && same_composition(read.formula, c.composition)) {
                c.name = *text;
                break;
            }
        }
    } else if (kind == Kind::Gas) {
        c.name = c.formula + "(g)";
    } else {
        c.name = s.name;
        std::replace_if(c.name.begin(), c.name.end(), [](char ch) { return ch == ' ' || ch == '\t'; }, '_');
    }
    const formats::FormulaResult read = formats::phreeqc::parse_formula(c.formula);
    if (!read.ok() || !same_composition(read.formula, c.composition)) {
        why = "its formula " + s.formula + " is not read by PHREEQC's rules as " +
              (kind == Kind::Aqueous ? "its name" : "the phase's formula");
        return std::nullopt;
    }
    return c;
}

std::string shown(const formats::Species& s) { return s.name + "(" + formats::state_suffix(s) + ")"; }

// The species a listed name stands for: one, or each of an ambiguous name's.
std::vector<const formats::Species*> listed_species(const formats::Catalogue& catalogue, const NamedItem& item) {
    const formats::Lookup found = catalogue.find(item.name);
    if (found.found()) return {found.species};
    if (found.result == formats::Lookup::Result::Ambiguous) return found.candidates;
    throw DbgenError(Fault::BadSpecies, item.where + ": " + found.message);
}

void require_basis_elements(const formats::Catalogue& catalogue, const Basis& basis, const NamedItem& item,
                            const formats::Species& s) {
    for (const auto& [element, n] : catalogue.formula(s).formula.elements)
        if (!basis.has(element))
            throw DbgenError(Fault::BadSpecies, item.where + ": " + item.name + " holds " + element +
                                              ", an element not in --basis");
}

}  // namespace

const BasisSpecies* Basis::of(std::string_view element) const {
    for (const BasisSpecies& b : species)
        if (b.element == element) return &b;
    return nullptr;
}

std::string phreeqc_formula_text(std::string_view formula) {
    std::string s(formula);
    std::replace(s.begin(), s.end(), '*', ':');
    return s;
}

namespace {

// No hydrogen, and three oxygens or more for each carbon.
bool carbonate_by_count(std::string_view f) {
    const formats::FormulaResult r = formats::parse_formula(f);
    if (!r.ok()) return false;
    double C = 0, O = 0;
    for (const auto& [element, n] : r.formula.elements) {
        if (element == "H") return false;
        if (element == "C") C = n;
        if (element == "O") O = n;
    }
    return C > 0 && O >= 3 * C;
}

}  // namespace

bool is_organic(std::string_view f) {
    if (f == "C" || f == "CO" || f == "CO2") return false;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != 'C' || (i + 1 < f.size() && std::islower(static_cast<unsigned char>(f[i + 1])))) continue;
        const std::string_view after = f.substr(i + 1);
        if (!after.starts_with("O3") && !after.starts_with("N")) return !carbonate_by_count(f);
    }
    return false;
}

std::vector<NamedItem> names_of_file(const std::string& text, const std::string& file) {
    std::vector<NamedItem> out;
    for (calc::FileLine& l : calc::lines_of_file(text))
        out.push_back({std::move(l.text), file + " line " + std::to_string(l.line)});
    return out;
}

std::vector<NamedItem> names_of_list(std::string_view list, const std::string& option) {
    std::vector<NamedItem> out;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        const std::string s = trimmed(list.substr(start, end - start));
        if (!s.empty()) out.push_back({s, option});
        start = end + 1;
    }
    return out;
}

std::string llnl_basis(const formats::Catalogue& catalogue, std::string_view elements) {
    std::string basis = "H2O,H+,e-";
    std::vector<std::string> faults;
    for (const NamedItem& e : names_of_list(elements, "--elements")) {
        if (e.name == "H" || e.name == "O") continue;
        const formats::Species* found = nullptr;
        for (const formats::Species& s : catalogue.species()) {
            const formats::LlnlNameRow* n = catalogue.llnl_name(s);
            if (!n || n->section != "basis" || !catalogue.formula(s).ok()) continue;
            const formats::Formula& f = catalogue.formula(s).formula;
            if (f.count(e.name) == 0) continue;
            bool only = true;
            for (const auto& [symbol, count] : f.elements) only = only && (symbol == e.name || symbol == "H" || symbol == "O");
            if (only) {
                found = &s;
                break;
            }
        }
        if (!found) {
            faults.push_back("--elements: " + e.name + " has no basis species of data0.com.V8.R6 in the catalogue");
            continue;
        }
        basis += ",";
        basis += found->name + "(aq)";
    }
    if (!faults.empty()) {
        std::string text;
        for (const std::string& f : faults) text += (text.empty() ? "" : "\n") + f;
        throw DbgenError(Fault::BadSpecies, text);
    }
    return basis;
}

Basis parse_basis(const formats::Catalogue& catalogue, std::string_view list) {
    Basis basis;
    std::vector<std::string> faults;
    bool water = false, proton = false;
    const std::vector<NamedItem> items = names_of_list(list, "--basis");
    if (items.empty()) throw DbgenError(Fault::BadInput, "--basis: no basis given (see --help)");
    for (const NamedItem& item : items) {
        if (calc::names_water(item.name)) {
            water = true;
            continue;
        }
        if (item.name == "e-") {
            basis.electron = true;
            continue;
        }
        const formats::Lookup found = catalogue.find(item.name);
        if (!found.found()) {
            faults.push_back("--basis: " + found.message);
            continue;
        }
        const formats::Species& s = *found.species;
        if (s.state != "aq" || is_electron(s)) {
            faults.push_back("--basis: " + item.name + " is " + shown(s) + ", not an aqueous species");
            continue;
        }
        std::string why;
        std::optional<Candidate> c = candidate_of(catalogue, s, Kind::Aqueous, why);
        if (!catalogue.formula(s).ok() || !c) {
            faults.push_back("--basis: " + item.name + ": " + (why.empty() ? "its formula does not parse" : why));
            continue;
        }
        if (const std::string u = unsupported(catalogue, s); !u.empty()) {
            faults.push_back("--basis: " + item.name + ": " + u);
            continue;
        }
        const formats::Formula& f = c->composition;
        if (c->name == "H+") {
            proton = true;
            continue;
        }
        std::vector<std::string> others;
        for (const auto& [element, n] : f.elements)
            if (element != "H" && element != "O") others.push_back(element);
        if (others.size() != 1) {
            faults.push_back("--basis: " + item.name + ": a basis species holds one element besides H and O (it holds " +
                             std::to_string(others.size()) + ")");
            continue;
        }
        const double n = f.count(others[0]);
        const double valence = (f.charge - f.count("H") + 2 * f.count("O")) / n;
        if (std::abs(valence - std::round(valence)) > 1e-9) {
            faults.push_back("--basis: " + item.name + ": " + others[0] + " is not in a whole oxidation state in it");
            continue;
        }
        if (const BasisSpecies* b = basis.of(others[0])) {
            faults.push_back("--basis: " + b->candidate.name + " and " + c->name + " are both species of " + others[0] +
                             ": give one species per element");
            continue;
        }
        basis.species.push_back({others[0], std::move(*c), int(std::lround(valence))});
    }
    // A species not found or not fit for a basis is a bad species; a basis
    // short of H2O or H+ (or of any name: --basis ",") a bad command line.
    const Fault fault = faults.empty() ? Fault::BadInput : Fault::BadSpecies;
    if (!water) faults.push_back("--basis: H2O is missing (the basis holds H2O, H+ and one species per element)");
    if (!proton) faults.push_back("--basis: H+ is missing (the basis holds H2O, H+ and one species per element)");
    if (!faults.empty()) {
        std::string m;
        for (const std::string& f : faults) m += (m.empty() ? "" : "\n") + f;
        throw DbgenError(fault, m);
    }
    return basis;
}

Selection select_species(const formats::Catalogue& catalogue, const Basis& basis, const SelectionOptions& o) {
    // The listed names first: an unknown one, or one of elements the basis
    // lacks, stops the run.
    std::unordered_set<const formats::Species*> included, excluded, minerals, gases;
    if (o.include)
        for (const NamedItem& item : *o.include)
            for (const formats::Species* s : listed_species(catalogue, item)) {
                require_basis_elements(catalogue, basis, item, *s);
                included.insert(s);
            }
    for (const NamedItem& item : o.exclude)
        for (const formats::Species* s : listed_species(catalogue, item)) excluded.insert(s);
    auto phase_list = [&](const std::vector<NamedItem>& items, bool solid, std::unordered_set<const formats::Species*>& into) {
        for (const NamedItem& item : items)
            for (const formats::Species* s : listed_species(catalogue, item)) {
                if (s->is_solid() != solid || (!solid && s->state != "gas"))
                    throw DbgenError(Fault::BadSpecies, item.where + ": " + item.name + " is " + shown(*s) + ", not a " +
                                                      (solid ? "mineral" : "gas"));
                require_basis_elements(catalogue, basis, item, *s);
                into.insert(s);
            }
    };
    phase_list(o.mineral_list, true, minerals);
    phase_list(o.gas_list, false, gases);

    Selection out;
    std::map<std::string, std::string> aqueous_keys, phase_names;  // written name -> the catalogue row kept
    for (const BasisSpecies& b : basis.species)
        aqueous_keys[formats::phreeqc::species_key(b.candidate.name)] = shown(*b.candidate.species);
    for (const char* fixed : {"H+", "H2O", "e-"}) aqueous_keys[fixed] = fixed;

    for (const formats::Species& s : catalogue.species()) {
        Kind kind;
        if (s.state == "aq" && !is_electron(s))
            kind = Kind::Aqueous;
        else if (s.state == "gas")
            kind = Kind::Gas;
        else if (s.phase() == 1)
            kind = Kind::Mineral;
        else
            continue;
        // The protein groups of group additivity ([Ala], [Gly]) are parts of
        // species, not species.
        if (s.name.starts_with("[")) continue;
        const formats::FormulaResult& f = catalogue.formula(s);
        if (!f.ok()) continue;
        bool within = true;
        for (const auto& [element, n] : f.formula.elements) within = within && basis.has(element);
        if (!within || f.formula.elements.empty()) continue;
        if (!o.organics && is_organic(s.formula)) {
            if (included.count(&s) || minerals.count(&s) || gases.count(&s))
                out.left_out.push_back(shown(s) + ": organic (--organics includes the organic species)");
            continue;
        }
        if (kind == Kind::Mineral && (o.minerals == SelectionOptions::Which::None ||
                                      (o.minerals == SelectionOptions::Which::List && !minerals.count(&s))))
            continue;
        if (kind == Kind::Gas && (o.gases == SelectionOptions::Which::None ||
                                  (o.gases == SelectionOptions::Which::List && !gases.count(&s))))
            continue;
        if (excluded.count(&s)) continue;
        bool is_basis = false;
        for (const BasisSpecies& b : basis.species) is_basis = is_basis || b.candidate.species == &s;
        if (is_basis || (kind == Kind::Aqueous && s.formula == "H+")) continue;
        const bool listed = !o.include || included.count(&s);
        // An aqueous species that is not listed may still be a master species.
        if (!listed && kind != Kind::Aqueous) continue;
        if (const std::string u = unsupported(catalogue, s); !u.empty()) {
            if (listed) out.left_out.push_back(shown(s) + ": " + u);
            continue;
        }
        std::string why;
        std::optional<Candidate> c = candidate_of(catalogue, s, kind, why);
        if (!c) {
            if (listed) out.left_out.push_back(shown(s) + ": " + why);
            continue;
        }
        // Phases by their name in any case, as PHREEQC finds them.
        std::string key = kind == Kind::Aqueous ? formats::phreeqc::species_key(c->name) : c->name;
        if (kind != Kind::Aqueous)
            std::transform(key.begin(), key.end(), key.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
        std::map<std::string, std::string>& keys = kind == Kind::Aqueous ? aqueous_keys : phase_names;
        if (const auto [at, inserted] = keys.emplace(key, shown(s)); !inserted) {
            if (listed)
                out.left_out.push_back(shown(s) + ": " + c->name + " is written for " + at->second +
                                       ", the first in the catalogue's order");
            continue;
        }
        c->listed = listed;
        (kind == Kind::Aqueous ? out.aqueous : kind == Kind::Gas ? out.gases : out.minerals).push_back(std::move(*c));
    }
    return out;
}

}  // namespace qelt::dbgen
