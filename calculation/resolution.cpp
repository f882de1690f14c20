#include "calculation/resolution.hpp"

#include <cctype>
#include <vector>

#include "calculation/calc_errors.hpp"

namespace qelt::calc {

namespace {

bool is_electron(const formats::Species& s) { return s.name == "e-" && s.state == "aq"; }

std::string model_text(const ResolvedSpecies& r) {
    switch (r.kind) {
    case ModelKind::Water: return "water equations";
    case ModelKind::Electron: return "hydrogen electrode convention";
    default: return r.species->model_name;
    }
}

// Whether the text names a species, for the hints below.
bool names_species(const formats::Catalogue& catalogue, std::string_view text) {
    return names_water(text) || catalogue.find(text).found();
}

// What an unknown name says about the equation's syntax, if anything: a
// coefficient written against its species ("2H2O"), or terms joined without
// the spaces around "+" ("calcite+H+").
std::string syntax_hint(const formats::Catalogue& catalogue, std::string_view text) {
    const size_t digits = text.find_first_not_of("0123456789./");
    if (digits > 0 && digits != std::string_view::npos && names_species(catalogue, text.substr(digits)))
        return "write \"" + std::string(text.substr(0, digits)) + " " + std::string(text.substr(digits)) +
               "\": a coefficient and its species are separated by a space";
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == '+' && std::isalpha(static_cast<unsigned char>(text[i + 1]))) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    if (parts.empty()) return "";
    parts.push_back(text.substr(start));
    std::string joined;
    for (std::string_view p : parts) {
        if (!names_species(catalogue, p)) return "";
        joined += (joined.empty() ? "" : " + ") + std::string(p);
    }
    return "write \"" + joined + "\": the terms of an equation are separated by \" + \", a space on each side";
}

}  // namespace

bool names_water(std::string_view text) {
    return text == "H2O" || text == "H2O(liq)" || text == "H2O(l)" || text == "water" || text == "water(liq)";
}

ResolvedSpecies resolve_species(const formats::Catalogue& catalogue, std::string_view text) {
    ResolvedSpecies r;
    if (names_water(text)) {
        r.kind = ModelKind::Water;
        r.shown = "H2O";
        r.composition = {{{"H", 2}, {"O", 1}}, 0};
        return r;
    }
    if (text.find('\0') != std::string_view::npos)
        throw CalcError(Fault::BadSpecies, formats::shown_in_message(text) + ": a name cannot hold a NUL byte");
    const formats::Lookup found = catalogue.find(text);
    if (!found.found()) {
        // An equation written without its spaces: the rule, in place of names.
        const std::string hint = syntax_hint(catalogue, text);
        throw CalcError(Fault::BadSpecies, hint.empty() ? found.message : formats::shown_in_message(text) + ": " + hint);
    }
    const formats::Species& s = *found.species;
    r.species = &s;
    // Named as the catalogue names it, with the state where the name alone
    // is not enough.
    r.shown = s.name;
    if (const formats::Lookup again = catalogue.find(s.name); again.species != &s) {
        r.shown += '(';
        r.shown += formats::state_suffix(s);
        r.shown += ')';
    }
    const formats::FormulaResult& f = catalogue.formula(s);
    if (f.ok()) r.composition = {f.formula.elements, f.formula.charge};
    if (is_electron(s)) {
        r.kind = ModelKind::Electron;
        const formats::Lookup h2 = catalogue.find("H2(g)");
        if (!h2.found() || h2.species->model != formats::Model::Cgl || !catalogue.computable(*h2.species))
            r.unsupported = "the hydrogen electrode needs H2(g) of the CGL model in the catalogue";
        r.composition = {{}, -1};
        return r;
    }
    if (const std::optional<ModelKind> kind = model_kind_of(s))
        r.kind = *kind;
    else
        r.unsupported = "model " + s.model_name + " is not supported";
    if (r.unsupported.empty() && r.kind == ModelKind::Ad && !ad_gas(catalogue, s))
        r.unsupported = "the AD model needs the gas " + s.formula + " in the catalogue, one of that formula";
    if (r.unsupported.empty()) {
        for (const formats::Species* p : catalogue.phases(s)) {
            if (catalogue.computable(*p)) continue;
            r.unsupported = "cannot be computed (" + catalogue.status(*p) + ")";
            if (p != &s) r.unsupported.insert(0, p->state + " ");
            break;
        }
    }
    return r;
}

std::vector<std::string> joined_comma_names(const formats::Catalogue& catalogue, const std::vector<std::string>& pieces) {
    std::vector<std::string> out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i + 1 < pieces.size()) {
            const std::string both = pieces[i] + "," + pieces[i + 1];
            if (catalogue.find(both).found() && !names_species(catalogue, pieces[i + 1])) {
                out.push_back(both);
                ++i;
                continue;
            }
        }
        out.push_back(pieces[i]);
    }
    return out;
}

SpeciesInfo species_info(const formats::Catalogue& catalogue, const ResolvedSpecies& r) {
    SpeciesInfo info;
    info.model = model_text(r);
    if (r.kind == ModelKind::Water) {
        info = {"H2O", "liq", "H2O", info.model, {}};
        return info;
    }
    const formats::Species& s = *r.species;
    info.name = s.name;
    info.state = s.state;
    info.formula = s.formula;
    std::vector<const formats::Species*> rows = catalogue.phases(s);
    if (r.kind == ModelKind::Electron) {
        info.formula = "(Z-1)";
        rows.clear();
        if (const formats::Lookup h2 = catalogue.find("H2(g)"); h2.found()) rows.push_back(h2.species);
    }
    for (const formats::Species* p : rows) {
        for (const std::string* key : {&p->ref1, &p->ref2}) {
            if (key->empty()) continue;
            const formats::Reference* ref = catalogue.reference(*key);
            std::string text = *key;
            if (ref && !ref->citation.empty()) text += ": " + ref->citation;
            bool seen = false;
            for (const std::string& t : info.references) seen = seen || t == text;
            if (!seen) info.references.push_back(text);
        }
    }
    return info;
}

}  // namespace qelt::calc
