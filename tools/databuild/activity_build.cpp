#include "tools/databuild/activity_build.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_map>

#include "formats/activity_table.hpp"
#include "formats/csv_text.hpp"
#include "formats/data0_file.hpp"
#include "formats/phreeqc_formula.hpp"
#include "tools/databuild/build_errors.hpp"

namespace qelt::databuild {

namespace {

// Elements and charge as one text, the elements in symbol order:
// "C1 Ca1 O3 |0".
std::string composition_key(std::vector<std::pair<std::string, double>> elements, double charge) {
    std::sort(elements.begin(), elements.end());
    std::string key;
    char buf[64];
    for (const auto& [symbol, count] : elements) {
        if (count == 0) continue;
        std::snprintf(buf, sizeof buf, "%s%.6g ", symbol.c_str(), count);
        key += buf;
    }
    std::snprintf(buf, sizeof buf, "|%.6g", charge == 0 ? 0.0 : charge);
    return key + buf;
}

std::string key_of(const formats::data0::Species& s) {
    std::vector<std::pair<std::string, double>> e;
    for (const formats::data0::Term& t : s.elements) e.emplace_back(t.name, t.coefficient);
    return composition_key(e, s.charge.value_or(0));
}

// A name folded for comparing solids: lower case, no blanks, '_' or '-'.
std::string folded_name(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != ' ' && c != '_' && c != '-') out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string trim(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return std::string(s.substr(a, b - a + 1));
}

// The SOLUTION_SPECIES of a PHREEQC database: each species defined (the
// first term on the right of its reaction) with the values of its option
// lines, by the option's name ("-llnl_gamma" -> "3").
struct PhreeqcSpecies {
    std::string name;
    std::unordered_map<std::string, std::vector<std::string>> options;
};

std::vector<PhreeqcSpecies> solution_species(std::string_view text) {
    std::vector<PhreeqcSpecies> out;
    bool inside = false;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(at, end - at));
        at = end + 1;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::string t = trim(line);
        if (t.empty()) continue;
        // A keyword starts a block: upper-case letters and '_' from column 1.
        if (!std::isspace(static_cast<unsigned char>(line[0])) &&
            std::all_of(t.begin(), t.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)) || c == '_'; })) {
            inside = t == "SOLUTION_SPECIES";
            continue;
        }
        if (!inside) continue;
        if (t[0] == '-') {
            if (out.empty()) continue;
            std::vector<std::string> words;
            size_t i = 0;
            while (i < t.size()) {
                while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
                const size_t s = i;
                while (i < t.size() && !std::isspace(static_cast<unsigned char>(t[i]))) ++i;
                if (i > s) words.push_back(t.substr(s, i - s));
            }
            const std::string option = words[0];
            words.erase(words.begin());
            out.back().options[option] = words;
            continue;
        }
        const size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        std::string right = trim(std::string_view(t).substr(eq + 1));
        // The first term: an optional coefficient, then the species.
        size_t i = 0;
        std::string first;
        while (i < right.size() && !std::isspace(static_cast<unsigned char>(right[i]))) first += right[i++];
        char* endp = nullptr;
        std::strtod(first.c_str(), &endp);
        if (endp && *endp == '\0' && !first.empty()) {
            while (i < right.size() && std::isspace(static_cast<unsigned char>(right[i]))) ++i;
            first.clear();
            while (i < right.size() && !std::isspace(static_cast<unsigned char>(right[i]))) first += right[i++];
        }
        out.push_back({first, {}});
    }
    return out;
}

std::optional<double> number_of(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

ActivityBuild build_activity(const formats::Catalogue& catalogue, std::string_view data0_text,
                             std::string_view llnl_text, std::string_view phreeqc_text) {
    formats::data0::File d0;
    try {
        d0 = formats::data0::read(data0_text, kData0File);
    } catch (const formats::FormatError& e) {
        throw BuildError(e.what());
    }
    ActivityBuild out;

    // data0: the aqueous species by composition (the first of a composition
    // kept), the ion sizes by name.
    struct Named {
        std::string name, section;
    };
    std::unordered_map<std::string, Named> aqueous_by_key;
    const std::pair<const char*, const std::vector<formats::data0::Species>*> aqueous_sections[] = {
        {"basis", &d0.basis}, {"auxiliary", &d0.auxiliary}, {"aqueous", &d0.aqueous}};
    for (const auto& [section, list] : aqueous_sections)
        for (const formats::data0::Species& s : *list) {
            if (s.name == "O2(g)") continue;  // the redox species of the basis is a gas
            aqueous_by_key.emplace(key_of(s), Named{s.name, section});
        }
    std::unordered_map<std::string, double> ion_size;
    for (const formats::data0::IonSize& z : d0.ion_sizes) ion_size.emplace(z.name, z.a0);
    std::unordered_multimap<std::string, const formats::data0::Species*> solids_by_key, gases_by_key,
        liquids_by_key;
    for (const formats::data0::Species& s : d0.solids) solids_by_key.emplace(key_of(s), &s);
    for (const formats::data0::Species& s : d0.gases) gases_by_key.emplace(key_of(s), &s);
    for (const formats::data0::Species& s : d0.liquids) liquids_by_key.emplace(key_of(s), &s);
    for (const formats::data0::Species& s : d0.basis)
        if (s.name == "O2(g)") gases_by_key.emplace(key_of(s), &s);

    // llnl.dat and phreeqc.dat by the composition of the species defined.
    auto by_key = [](std::string_view text, const char* option, size_t values) {
        std::unordered_map<std::string, std::vector<double>> found;
        for (const PhreeqcSpecies& s : solution_species(text)) {
            auto it = s.options.find(option);
            if (it == s.options.end() || it->second.size() < values) continue;
            const formats::FormulaResult f = formats::phreeqc::parse_formula(s.name);
            if (!f.ok()) continue;
            std::vector<double> v;
            for (size_t i = 0; i < values; ++i)
                if (const std::optional<double> x = number_of(it->second[i])) v.push_back(*x);
            if (v.size() == values) found.insert_or_assign(composition_key(f.formula.elements, f.formula.charge), v);
        }
        return found;
    };
    const auto llnl_gamma = by_key(llnl_text, "-llnl_gamma", 1);
    const auto wateq_gamma = by_key(phreeqc_text, "-gamma", 2);

    std::vector<formats::ActivityRow> activity;
    std::vector<formats::LlnlNameRow> names;
    std::set<std::string> names_used;
    std::vector<std::string> without;
    int from_data0 = 0, from_llnl = 0, from_wateq = 0;

    // The solids of one composition in the catalogue, to tell whether a
    // formula alone is enough to name one.
    std::unordered_map<std::string, int> catalogue_solids;
    for (const formats::Species& s : catalogue.species()) {
        if (s.state != "cr" || !catalogue.formula(s).ok()) continue;
        const formats::Formula& f = catalogue.formula(s).formula;
        ++catalogue_solids[composition_key(f.elements, f.charge)];
    }

    for (const formats::Species& s : catalogue.species()) {
        if (!catalogue.formula(s).ok() || s.name == "e-") continue;
        const formats::Formula& f = catalogue.formula(s).formula;
        const std::string key = composition_key(f.elements, f.charge);
        auto name_it = [&](const std::string& llnl, const std::string& section) {
            if (!names_used.insert(llnl).second) return;  // an isomer: the first in the catalogue's order
            names.push_back({s.name, s.state, llnl, section});
        };
        if (s.state == "aq") {
            formats::ActivityRow a;
            a.name = s.name;
            a.state = s.state;
            a.formula = s.formula;
            const auto d0_it = aqueous_by_key.find(key);
            if (d0_it != aqueous_by_key.end()) {
                name_it(d0_it->second.name, d0_it->second.section);
                if (auto z = ion_size.find(d0_it->second.name); z != ion_size.end()) {
                    a.a0 = z->second;
                    a.a0_source = "data0.com.V8.R6";
                    ++from_data0;
                }
            }
            if (!a.a0) {
                if (auto l = llnl_gamma.find(key); l != llnl_gamma.end()) {
                    a.a0 = l->second[0];
                    a.a0_source = "llnl.dat";
                    ++from_llnl;
                }
            }
            if (auto w = wateq_gamma.find(key); w != wateq_gamma.end()) {
                a.tj_a = w->second[0];
                a.tj_b = w->second[1];
                a.tj_source = "phreeqc.dat";
                ++from_wateq;
            }
            if (!a.a0) without.push_back(s.name);
            activity.push_back(std::move(a));
        } else if (s.state == "gas" || s.state == "liq" || s.state == "cr") {
            const auto& pool = s.state == "gas" ? gases_by_key : s.state == "liq" ? liquids_by_key : solids_by_key;
            const auto [lo, hi] = pool.equal_range(key);
            const formats::data0::Species* chosen = nullptr;
            std::set<std::string> distinct;  // O2(g) stands in the basis and among the gases
            for (auto it = lo; it != hi; ++it) {
                distinct.insert(it->second->name);
                if (folded_name(it->second->name) == folded_name(s.name)) chosen = it->second;
            }
            const size_t candidates = distinct.size();
            // A formula alone names a gas or liquid of its own, and a solid
            // where neither side has another of that formula.
            if (!chosen && candidates == 1 && (s.state != "cr" || catalogue_solids[key] == 1)) chosen = lo->second;
            if (chosen)
                name_it(chosen->name, s.state == "gas" ? "gas" : s.state == "liq" ? "liquid" : "solid");
        }
    }
    out.files[formats::kCatalogueActivityFile] = formats::write_activity_table(activity);
    out.files[formats::kCatalogueLlnlNamesFile] = formats::write_llnl_names_table(names);
    out.notes.push_back(std::to_string(activity.size()) + " aqueous species: a0 for " +
                        std::to_string(from_data0 + from_llnl) + " (" + std::to_string(from_data0) + " from " +
                        kData0File + ", " + std::to_string(from_llnl) + " from " + kLlnlFile +
                        "), Truesdell-Jones a and b for " + std::to_string(from_wateq) + " (" + kPhreeqcFile +
                        "); " + std::to_string(without.size()) + " without an a0");
    out.notes.push_back(std::to_string(names.size()) + " species named as " + kData0File + " names them");
    return out;
}

}  // namespace qelt::databuild
