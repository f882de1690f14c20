#include "calculation/calculation_request.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "calculation/balance.hpp"
#include "calculation/equation.hpp"
#include "calculation/file_lines.hpp"
#include "calculation/number_text.hpp"
#include "calculation/resolution.hpp"
#include "calculation/water_models.hpp"
#include "formats/catalogue_files.hpp"
#include "formats/model_sets.hpp"

namespace qelt::calc {

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += (s.empty() ? "" : "\n") + l;
    return s;
}

// The disagreement of a row's G, H and S beyond which it is said, cal/mol.
constexpr double kMostGhsMismatch = 100;

// A count as a whole number while it is one ("10000000"), else shortest.
std::string count_text(double n) {
    if (n < 1e15) return std::to_string(static_cast<long long>(n));
    return shortest(n);
}

// The catalogue of a folder: all of it, or (keys not null) the rows the keys name.
formats::Catalogue read_catalogue_texts(const std::string& folder, const ReadFile& read_file,
                                        const std::vector<std::string>* keys, const formats::ModelSets& sets) {
    std::string texts[3];
    const char* names[3] = {formats::kCatalogueSpeciesFile, formats::kCatalogueReferencesFile,
                            formats::kCatalogueElementsFile};
    for (int i = 0; i < 3; ++i) {
        std::string why;
        const std::string path = folder + "/" + names[i];
        std::optional<std::string> text = read_file(path, why);
        if (!text) throw CalcError(Fault::BadInput, "the catalogue: " + path + " " + why + " (see --catalogue)");
        texts[i] = std::move(*text);
    }
    // The model sets of the folder, where it has them. The species a set
    // serves are many and the same every run: the header's models line says
    // which set serves them, not one note each.
    auto with_sets = [&](formats::Catalogue c) {
        // Of the rows the keys name, only those (as of species.csv).
        formats::apply_model_sets(c, sets, folder, [&](const std::string& path) {
            std::string why;
            std::optional<std::string> text = read_file(path, why);
            if (text && keys) text = formats::named_rows_text(*text, *keys);
            return text;
        });
        return c;
    };
    try {
        if (keys) return with_sets(formats::read_catalogue_named(texts[0], texts[1], texts[2], folder, *keys));
        formats::Catalogue c = with_sets(formats::read_catalogue(texts[0], texts[1], texts[2], folder));
        // The activity-model data and the LLNL names, where the folder has
        // them (the databases' writers use them; a calculation does not).
        std::optional<std::string> extras[2];
        const char* extra_names[2] = {formats::kCatalogueActivityFile, formats::kCatalogueLlnlNamesFile};
        for (int i = 0; i < 2; ++i) {
            std::string why;
            extras[i] = read_file(folder + "/" + extra_names[i], why);
        }
        formats::set_catalogue_extras(c, extras[0] ? &*extras[0] : nullptr, extras[1] ? &*extras[1] : nullptr, folder);
        return c;
    } catch (const formats::FormatError& e) {
        throw CalcError(Fault::BadInput, std::string("the catalogue: ") + e.what());
    }
}

// The keys the catalogue looks the names up by: each as written, without
// its state suffix, and H2 for the electron's hydrogen gas.
std::vector<std::string> lookup_keys(const std::vector<std::string>& names) {
    std::vector<std::string> keys = {"H2"};
    for (const std::string& n : names) {
        keys.push_back(n);
        const std::string_view key = formats::split_state_suffix(n).key;
        if (key.size() != n.size()) keys.emplace_back(key);
    }
    return keys;
}

}  // namespace

formats::Catalogue read_catalogue_of(const std::string& folder, const ReadFile& read_file,
                                     const formats::ModelSets& sets) {
    return read_catalogue_texts(folder, read_file, nullptr, sets);
}

LoadedCatalogue load_catalogue(const std::string& folder, const std::vector<std::string>& add,
                               const ReadFile& read_file, const formats::ModelSets& sets) {
    LoadedCatalogue loaded{read_catalogue_of(folder, read_file, sets), {}};
    for (const std::string& file : add) {
        std::string why;
        const std::optional<std::string> text = read_file(file, why);
        if (!text) throw CalcError(Fault::BadInput, "--add " + file + ": " + why);
        try {
            for (std::string& note : formats::add_species_file(loaded.catalogue, *text, file))
                loaded.notes.push_back(std::move(note));
        } catch (const formats::FormatError& e) {
            throw CalcError(Fault::BadInput, std::string("--add ") + e.what());
        }
        // G, H and S of one row hold G = H - 298.15 (S - S_elements): a row
        // whose three disagree beyond the compilation's rounding (the 100
        // cal/mol of its own check) has a typing error in one of them.
        const std::string from = file + " line ";
        for (const formats::Species& s : loaded.catalogue.species()) {
            if (s.filled || !s.G || !s.H || !s.S || s.origin.compare(0, from.size(), from) != 0) continue;
            const std::optional<double> Se = loaded.catalogue.element_entropy(s);
            if (!Se) continue;
            const double off = *s.G - (*s.H - formats::kCatalogueTr * (*s.S - *Se));
            if (std::abs(off) > kMostGhsMismatch)
                loaded.notes.push_back(s.origin + ": " + s.name + " (" + s.state + "): its G, H and S disagree by " +
                                       std::to_string(std::lround(off)) + " cal/mol (G - (H - 298.15 (S - S_elements)), " +
                                       "more than " + std::to_string(std::lround(kMostGhsMismatch)) +
                                       "): check them");
        }
    }
    return loaded;
}

namespace {

// given: the catalogue loaded before, or null to load the request's after
// the water (whose faults come first). Without --add, the rows the request
// names are enough where every name is found (a fraction of the time of
// reading the whole); where one is not, the whole catalogue is read again
// (whole) and gives the messages, with their suggestions.
PreparedCalculation prepare(const CalcRequest& request, const LoadedCatalogue* given, const ReadFile& read_file,
                            bool whole = false) {
    const CalcRequest& o = request;
    std::vector<Equation> equations;
    for (const SourcedEquation& e : o.equations) {
        try {
            equations.push_back(parse_equation(e.text));
        } catch (const CalcError& x) {
            throw CalcError(x.fault, e.where + x.what());
        }
    }

    // The size of the request, before any work: every temperature at every
    // pressure (or the paired points), each for every reaction or species.
    const double n_points = o.points.empty() ? double(o.temperatures.size()) * double(o.pressures.size())
                                             : double(o.points.size());
    const double n_subjects = double(o.species.empty() ? o.equations.size() : o.species.size());
    // A water model by its name; else a water file, whose records are the points.
    const water::WaterModel* model = water_model(o.water);
    if (model && n_points > kMostPoints)
        throw CalcError(Fault::BadInput, "the request has " + count_text(n_points) + " (T, P) points, more than the " +
                                       count_text(kMostPoints) + " one request may have: split it");
    if (model && n_points * n_subjects > kMostRows)
        throw CalcError(Fault::BadInput, "the request has " + count_text(n_points * n_subjects) + " rows (" +
                                       count_text(n_points) + " points x " + count_text(n_subjects) +
                                       "), more than the " + count_text(kMostRows) + " one request may have: split it");
    if (o.points.empty() && model && (o.temperatures.empty() || o.pressures.empty()))
        throw CalcError(Fault::BadInput, o.temperatures.empty() ? "-T: no temperature given" : "-P: no pressure given");

    // The water first: a bad water file is a bad command line.
    PreparedCalculation c;
    bool born_from_file = false;
    std::string water_text = model ? model->provenance() : std::string();
    if (!o.points.empty() && !model)
        throw CalcError(Fault::BadInput, "--water " + o.water + ": paired points take the water equations only");
    if (!o.points.empty()) {
        c.points.reserve(o.points.size());
        for (const auto& [t, p] : o.points) c.points.push_back(water_point(*model, t, p));
    } else if (!model) {
        std::string why;
        const std::optional<std::string> text = read_file(o.water, why);
        if (!text) throw CalcError(Fault::BadInput, "--water " + o.water + ": " + why);
        c.points = file_grid(*text, o.water, o.temperatures_given ? &o.temperatures : nullptr,
                             o.pressures_given ? &o.pressures : nullptr, c.born, born_from_file);
        water_text = o.water + " (G of water, dielectric constant, Born functions and g of its records); "
                     "density, H, S, Cp and V of water from IAPWS-95";
    } else {
        c.points = water_grid(*model, o.temperatures, o.pressures);
    }
    if (!born_from_file) c.born = model ? born_reference(*model) : equations_born_reference();
    water_text += born_from_file                          ? "; Born reference: its 25 C, 1 bar record"
                  : !model || model == &equations_water() ? "; Born reference: the water equations at 25 C, 1 bar"
                                                          : "; Born reference: the model at its reference point";

    LoadedCatalogue own;
    const bool named_rows = !given && !whole && o.add.empty();
    if (named_rows) {
        std::vector<std::string> names = o.species;
        for (const Equation& e : equations)
            for (const auto* side : {&e.left, &e.right})
                for (const EquationTerm& t : *side) names.push_back(t.species);
        const std::vector<std::string> keys = lookup_keys(names);
        own.catalogue = read_catalogue_texts(o.catalogue, read_file, &keys, o.sets);
    } else if (!given) {
        own = load_catalogue(o.catalogue, o.add, read_file, o.sets);
    }
    const LoadedCatalogue& loaded = given ? *given : own;
    const formats::Catalogue& catalogue = loaded.catalogue;
    ResultHeader& header = c.header;
    header.species_mode = !o.species.empty();
    header.water = water_text;
    header.models = formats::model_sets_text(o.sets);
    header.warnings = loaded.notes;

    // Every name, each species once.
    std::vector<CalcSpecies>& species = c.species;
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
    std::vector<Subject>& subjects = c.subjects;
    if (header.species_mode) {
        for (const std::string& name : o.species) {
            const auto i = species_index(name, "");
            if (!i) continue;
            subjects.push_back({{{1.0, *i}}});
            header.subjects.push_back(species[*i].resolved.shown);
        }
    } else {
        for (size_t k = 0; k < equations.size(); ++k) {
            const Equation& e = equations[k];
            Subject s;
            bool resolved = true;
            for (const auto* side : {&e.left, &e.right})
                for (const EquationTerm& t : *side) {
                    const auto i = species_index(t.species, o.equations[k].where);
                    if (!i) {
                        resolved = false;
                        continue;
                    }
                    s.terms.push_back({side == &e.left ? -t.coefficient : t.coefficient, *i});
                }
            if (!resolved) continue;
            // The reaction is labelled as it was typed, so that a caller
            // finds it by the text it gave; the species list names the species.
            const std::string label(trimmed(o.equations[k].text));
            subjects.push_back(std::move(s));
            header.subjects.push_back(label);
        }
    }
    if (!species_errors.empty()) {
        if (named_rows) return prepare(request, nullptr, read_file, true);
        throw CalcError(Fault::BadSpecies, joined(species_errors));
    }

    // The balance of every reaction.
    if (!header.species_mode) {
        std::vector<std::string> unbalanced;
        for (size_t k = 0; k < subjects.size(); ++k) {
            std::vector<BalanceTerm> terms;
            for (const auto& [nu, i] : subjects[k].terms) terms.push_back({nu, &species[i].resolved.composition});
            const std::string problem = balance_problem(terms);
            if (problem.empty()) continue;
            const std::string m = o.equations[k].where + "\"" + header.subjects[k] + "\" is not balanced: " + problem;
            if (o.unbalanced)
                header.warnings.push_back(m + " (computed all the same: --unbalanced)");
            else
                unbalanced.push_back(m + " (--unbalanced computes it all the same)");
        }
        if (!unbalanced.empty()) throw CalcError(Fault::Unbalanced, joined(unbalanced));
    }

    // The models, and what they could not take from the catalogue.
    for (CalcSpecies& s : species) {
        const ResolvedSpecies& r = s.resolved;
        if (!r.unsupported.empty()) {
            c.unsupported.push_back(r.shown + ": " + r.unsupported + "; its rows are left empty");
            SpeciesInfo info = species_info(catalogue, r);
            info.model += " (unsupported)";
            header.species.push_back(std::move(info));
            continue;
        }
        s.model = make_model(catalogue, r.kind, r.species, c.born);
        if (!s.model.zeroed.empty()) header.warnings.push_back(r.shown + ": " + s.model.zeroed + " not given: taken as 0");
        if (!s.model.held.empty())
            header.warnings.push_back(r.shown + ": no parameters for " + s.model.held +
                                      ": the tabulated value held constant at every T and P");
        header.species.push_back(species_info(catalogue, r));
    }
    // The resolved species point into the catalogue; the models hold their
    // own data, so nothing refers to it from here on.
    for (CalcSpecies& s : species) s.resolved.species = nullptr;
    return c;
}

}  // namespace

PreparedCalculation prepare_calculation(const CalcRequest& request, const ReadFile& read_file) {
    return prepare(request, nullptr, read_file);
}

PreparedCalculation prepare_calculation(const CalcRequest& request, const LoadedCatalogue& catalogue,
                                        const ReadFile& read_file) {
    return prepare(request, &catalogue, read_file);
}

void compute_rows(const PreparedCalculation& c, const std::function<void(const ResultRow&)>& emit) {
    compute_rows(c.species, c.subjects, c.header.species_mode, c.points, c.born, emit);
}

}  // namespace qelt::calc
