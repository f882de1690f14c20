#include "tools/calc/calc_tool.hpp"

#include <algorithm>
#include <map>
#include <ostream>

#include "formats/catalogue_files.hpp"
#include "formats/csv_text.hpp"
#include "tools/calc/calc_errors.hpp"
#include "tools/calc/calculation.hpp"
#include "tools/calc/command_line.hpp"
#include "tools/calc/equation.hpp"
#include "tools/calc/number_text.hpp"
#include "tools/calc/water_grid.hpp"

namespace qelt::calc {

namespace {

const char kEquationsWater[] =
    "IAPWS-95 (Wagner and Pruss 2002); dielectric constant: Johnson and Norton 1991; g: Shock et al. 1992";

// An equation with where it came from, for messages ("r.txt line 3: ").
struct SourcedEquation {
    Equation equation;
    std::string where;
};

formats::Catalogue read_catalogue_of(const std::string& folder, const ReadFile& read_file) {
    std::string texts[3];
    const char* names[3] = {formats::kCatalogueSpeciesFile, formats::kCatalogueReferencesFile,
                            formats::kCatalogueElementsFile};
    for (int i = 0; i < 3; ++i) {
        std::string why;
        const std::string path = folder + "/" + names[i];
        std::optional<std::string> text = read_file(path, why);
        if (!text) throw CalcError(kBadInput, "the catalogue: " + path + " " + why + " (see --catalogue)");
        texts[i] = std::move(*text);
    }
    try {
        return formats::read_catalogue(texts[0], texts[1], texts[2], folder);
    } catch (const formats::FormatError& e) {
        throw CalcError(kBadInput, std::string("the catalogue: ") + e.what());
    }
}

std::string coefficient_text(double nu) { return nu == 1 ? std::string() : shortest(nu) + " "; }

}  // namespace

std::vector<FileEquation> equations_of_file(const std::string& text) {
    std::vector<FileEquation> out;
    size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string s = text.substr(start, end - start);
        start = end + 1;
        if (const size_t hash = s.find('#'); hash != std::string::npos) s.erase(hash);
        if (!s.empty() && s.back() == '\r') s.pop_back();
        const size_t first = s.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
        out.push_back({line, s});
    }
    return out;
}

int run_calc_tool(std::span<const std::string> args, std::ostream& out, std::ostream& err, const ReadFile& read_file,
                  const std::string& default_catalogue) {
    auto say = [&](const std::string& message) { err << "qelt-calc: " << message << "\n"; };
    try {
        const CalcOptions o = parse_arguments(args);
        if (o.help) {
            out << o.help_text << std::flush;
            return out ? kDone : kBadInput;
        }
        std::vector<SourcedEquation> equations;
        for (const std::string& e : o.equations) equations.push_back({parse_equation(e), ""});
        if (!o.file.empty()) {
            std::string why;
            const std::optional<std::string> text = read_file(o.file, why);
            if (!text) throw CalcError(kBadInput, "--file " + o.file + ": " + why);
            for (const FileEquation& e : equations_of_file(*text)) {
                const std::string where = o.file + " line " + std::to_string(e.line) + ": ";
                try {
                    equations.push_back({parse_equation(e.text), where});
                } catch (const CalcError& x) {
                    throw CalcError(x.status, where + x.what());
                }
            }
            if (equations.empty()) throw CalcError(kBadInput, "--file " + o.file + ": no equation in it");
        }

        // The water first: a bad water file is a bad command line.
        BornReference born{};
        bool born_from_file = false;
        std::vector<GridPoint> points;
        std::string water_text = kEquationsWater;
        const bool water_file = o.water != "iapws95";
        if (water_file) {
            std::string why;
            const std::optional<std::string> text = read_file(o.water, why);
            if (!text) throw CalcError(kBadInput, "--water " + o.water + ": " + why);
            points = file_grid(*text, o.water, o.temperatures_given ? &o.temperatures : nullptr,
                               o.pressures_given ? &o.pressures : nullptr, born, born_from_file);
            water_text = o.water + " (G of water, dielectric constant, Born functions and g of its records); "
                         "density, H, S, Cp and V of water from IAPWS-95";
        } else {
            points = water_grid(o.temperatures, o.pressures);
        }
        if (!born_from_file) born = equations_born_reference();
        water_text += born_from_file ? "; Born reference: its 25 C, 1 bar record"
                                     : "; Born reference: the water equations at 25 C, 1 bar";

        formats::Catalogue catalogue =
            read_catalogue_of(o.catalogue.empty() ? default_catalogue : o.catalogue, read_file);
        ResultHeader header;
        header.species_mode = !o.species.empty();
        header.water = water_text;
        for (const std::string& file : o.add) {
            std::string why;
            const std::optional<std::string> text = read_file(file, why);
            if (!text) throw CalcError(kBadInput, "--add " + file + ": " + why);
            try {
                for (std::string& note : formats::add_species_file(catalogue, *text, file))
                    header.warnings.push_back(std::move(note));
            } catch (const formats::FormatError& e) {
                throw CalcError(kBadInput, std::string("--add ") + e.what());
            }
        }

        // Every name, each species once.
        std::vector<CalcSpecies> species;
        std::map<std::pair<int, const formats::Species*>, size_t> index_of;
        std::vector<std::string> species_errors;
        auto species_index = [&](const std::string& text, const std::string& where) -> std::optional<size_t> {
            try {
                ResolvedSpecies r = resolve_species(catalogue, text);
                const auto key = std::make_pair(int(r.kind), r.species);
                if (auto it = index_of.find(key); it != index_of.end()) return it->second;
                index_of[key] = species.size();
                species.push_back({std::move(r), {}});
                return species.size() - 1;
            } catch (const CalcError& e) {
                const std::string m = where + e.what();
                if (std::find(species_errors.begin(), species_errors.end(), m) == species_errors.end())
                    species_errors.push_back(m);
                return std::nullopt;
            }
        };
        std::vector<Subject> subjects;
        if (header.species_mode) {
            for (const std::string& name : o.species) {
                const auto i = species_index(name, "");
                if (!i) continue;
                subjects.push_back({{{1.0, *i}}});
                header.subjects.push_back(species[*i].resolved.shown);
            }
        } else {
            for (const SourcedEquation& e : equations) {
                Subject s;
                bool resolved = true;
                for (const auto* side : {&e.equation.left, &e.equation.right})
                    for (const EquationTerm& t : *side) {
                        const auto i = species_index(t.species, e.where);
                        if (!i) {
                            resolved = false;
                            continue;
                        }
                        s.terms.push_back({side == &e.equation.left ? -t.coefficient : t.coefficient, *i});
                    }
                if (!resolved) continue;
                std::string label;
                size_t term = 0;
                for (const auto* side : {&e.equation.left, &e.equation.right}) {
                    if (side == &e.equation.right) label += " = ";
                    for (size_t j = 0; j < side->size(); ++j, ++term) {
                        if (j) label += " + ";
                        label += coefficient_text((*side)[j].coefficient) +
                                 species[s.terms[term].second].resolved.shown;
                    }
                }
                subjects.push_back(std::move(s));
                header.subjects.push_back(label);
            }
        }
        if (!species_errors.empty()) {
            for (const std::string& m : species_errors) say(m);
            return kBadSpecies;
        }

        // The balance of every reaction.
        if (!header.species_mode) {
            bool unbalanced = false;
            for (size_t k = 0; k < subjects.size(); ++k) {
                std::vector<BalanceTerm> terms;
                for (const auto& [nu, i] : subjects[k].terms) terms.push_back({nu, &species[i].resolved.composition});
                const std::string problem = balance_problem(terms);
                if (problem.empty()) continue;
                const std::string m = equations[k].where + "\"" + header.subjects[k] + "\" is not balanced: " + problem;
                if (o.unbalanced) {
                    header.warnings.push_back(m + " (computed all the same: --unbalanced)");
                } else {
                    say(m + " (--unbalanced computes it all the same)");
                    unbalanced = true;
                }
            }
            if (unbalanced) return kUnbalanced;
        }

        // The models, and what they could not take from the catalogue.
        bool unsupported = false;
        for (CalcSpecies& s : species) {
            const ResolvedSpecies& r = s.resolved;
            if (!r.unsupported.empty()) {
                say(r.shown + ": " + r.unsupported + "; its rows are left empty");
                unsupported = true;
                SpeciesInfo info = species_info(catalogue, r);
                info.model += " (unsupported)";
                header.species.push_back(std::move(info));
                continue;
            }
            if (r.kind == ModelKind::Hkf) s.model = hkf_model(*r.species, born);
            if (r.kind == ModelKind::Cgl) s.model = cgl_model(catalogue, *r.species);
            if (r.kind == ModelKind::Electron) {
                s.model = cgl_model(catalogue, *catalogue.find("H2(g)").species);
                s.model.kind = ModelKind::Electron;
            }
            if (!s.model.zeroed.empty())
                header.warnings.push_back(r.shown + ": " + s.model.zeroed + " not given: taken as 0");
            header.species.push_back(species_info(catalogue, r));
        }

        ResultWriter writer(out, o.format, o.units);
        writer.begin(header);
        compute_rows(species, subjects, header.species_mode, points, born,
                     [&](const ResultRow& row) { writer.row(row); });
        writer.end();
        if (!out) {
            say("the results could not be written to standard output");
            return kBadInput;
        }
        return unsupported ? kBadSpecies : kDone;
    } catch (const CalcError& e) {
        say(e.what());
        return e.status;
    }
}

}  // namespace qelt::calc
