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
#include "formats/phreeqc_database.hpp"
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

    // llnl.dat and phreeqc.dat by the composition of the species defined
    // (the first term on the right of each reaction), with the values of
    // the option's last line.
    auto by_key = [](std::string_view text, const char* file, formats::phreeqc::OptionKind option) {
        std::unordered_map<std::string, std::vector<double>> found;
        const formats::phreeqc::ReadResult read = formats::phreeqc::read_database(text, file);
        for (const formats::phreeqc::Entry* e : read.database.species()) {
            const formats::phreeqc::Option* o = e->find(option);
            if (!o) continue;
            const formats::FormulaResult f = formats::phreeqc::parse_formula(e->species());
            if (f.ok()) found.insert_or_assign(composition_key(f.formula.elements, f.formula.charge), o->values);
        }
        return found;
    };
    const auto llnl_gamma = by_key(llnl_text, kLlnlFile, formats::phreeqc::OptionKind::LlnlGamma);
    const auto wateq_gamma = by_key(phreeqc_text, kPhreeqcFile, formats::phreeqc::OptionKind::Gamma);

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
