#include "databases/database_generation.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "formats/csv_text.hpp"
#include "formats/exact_decimal.hpp"
#include "calculation/calc_errors.hpp"
#include "calculation/resolution.hpp"
#include "calculation/water_models.hpp"
#include "databases/activity_model.hpp"
#include "databases/fitting.hpp"
#include "databases/formation.hpp"
#include "databases/redox.hpp"
#include "databases/selection.hpp"
#include "water/activity_parameters.hpp"

namespace qelt::dbgen {

namespace {


// The critical temperature of water (C): psat ends there.
constexpr double kCriticalC = 373.946;

// The pH at which the alkalinity of a master species is counted: the end
// point of a carbonate titration.
constexpr double kAlkalinityPH = 4.5;

std::string number(double v) { return formats::shortest_text(v); }

std::string joined(const std::vector<std::string>& lines, const char* by = "\n") {
    std::string s;
    for (const std::string& l : lines) s += (s.empty() ? "" : by) + l;
    return s;
}

std::vector<calc::Temperature> range_temperatures(const DbgenRequest& r) {
    if (!r.temperatures.empty()) {
        std::vector<calc::Temperature> out;
        try {
            for (double t : r.temperatures) {
                if (!out.empty() && !(t > out.back().celsius))
                    throw DbgenError(Fault::BadInput, "-T: the temperatures must rise (" + number(t) + " C)");
                out.push_back(calc::checked_temperature(t, false, number(t)));
            }
        } catch (const calc::CalcError& e) {
            throw DbgenError(Fault::BadInput, e.what());
        }
        if (out.size() < 2) throw DbgenError(Fault::BadInput, "-T: a grid of at least 2 temperatures");
        if (!r.pressure_bar && out.back().celsius > kCriticalC)
            throw DbgenError(Fault::BadInput, "-T: psat ends at the critical point (373.946 C); give -P in bar");
        return out;
    }
    if (!(r.T_step > 0)) throw DbgenError(Fault::BadInput, "--step " + number(r.T_step) + ": must be above 0");
    if (!(r.T_to > r.T_from)) throw DbgenError(Fault::BadInput, "-T " + number(r.T_from) + ":" + number(r.T_to) + ": FROM must be below TO");
    try {
        calc::checked_temperature(r.T_from, false, number(r.T_from));
    } catch (const calc::CalcError& e) {
        throw DbgenError(Fault::BadInput, e.what());
    }
    // A step so small that the grid would not fit in memory is a mistake, not a request.
    constexpr double kMostTemperatures = 10000;
    if ((r.T_to - r.T_from) / r.T_step + 1 > kMostTemperatures)
        throw DbgenError(Fault::BadInput, "-T " + number(r.T_from) + ":" + number(r.T_to) + " --step " + number(r.T_step) +
                                        ": more than 10000 temperatures");
    std::vector<calc::Temperature> out;
    for (int k = 0;; ++k) {
        const double t = r.T_from + k * r.T_step;
        if (t > r.T_to + 1e-9 * r.T_step) break;
        out.push_back(calc::checked_temperature(t, false, number(t)));
    }
    if (out.back().celsius < r.T_to - 1e-9 * r.T_step) out.push_back(calc::checked_temperature(r.T_to, false, number(r.T_to)));
    if (out.size() < 6 && r.format == Format::Phreeqc)
        throw DbgenError(Fault::BadInput, "-T " + number(r.T_from) + ":" + number(r.T_to) + " --step " + number(r.T_step) +
                                        ": the six-term fit needs at least 6 temperatures, this gives " +
                                        std::to_string(out.size()));
    if (!r.pressure_bar && r.T_to > kCriticalC)
        throw DbgenError(Fault::BadInput, "-T " + number(r.T_from) + ":" + number(r.T_to) +
                                        ": psat ends at the critical point (373.946 C); give -P in bar");
    return out;
}

Grid make_grid(const DbgenRequest& r, const ReadFile& read_file, std::string& water_text) {
    Grid g;
    const std::vector<calc::Temperature> temperatures = range_temperatures(r);
    g.from_c = temperatures.front().celsius;
    g.to_c = temperatures.back().celsius;
    const std::vector<calc::Pressure> pressures{
        r.pressure_bar ? calc::Pressure{false, *r.pressure_bar} : calc::Pressure{true, 0}};
    std::optional<size_t> at_25;
    for (size_t i = 0; i < temperatures.size(); ++i)
        if (temperatures[i].celsius == 25) at_25 = i;
    const std::vector<calc::Temperature> t25{{25, 298.15}};
    bool born_from_file = false;
    // A water model by its name; else a water file.
    const water::WaterModel* model = calc::water_model(r.water);
    try {
        if (model) {
            g.points = calc::water_grid(*model, temperatures, pressures);
            if (!at_25) {
                const std::vector<calc::GridPoint> p = calc::water_grid(*model, t25, pressures);
                g.points.insert(g.points.end(), p.begin(), p.end());
            }
            water_text = model->provenance();
        } else {
            std::string why;
            const std::optional<std::string> text = read_file(r.water, why);
            if (!text) throw DbgenError(Fault::BadInput, "--water " + r.water + ": " + why);
            g.points = calc::file_grid(*text, r.water, &temperatures, &pressures, g.born, born_from_file);
            if (!at_25) {
                calc::BornReference unused{};
                bool unused_flag = false;
                const std::vector<calc::GridPoint> p = calc::file_grid(*text, r.water, &t25, &pressures, unused, unused_flag);
                g.points.insert(g.points.end(), p.begin(), p.end());
            }
            water_text = r.water + " (G of water, dielectric constant, Born functions and g of its records); "
                         "density, H, S, Cp and V of water from IAPWS-95";
        }
    } catch (const calc::CalcError& e) {
        throw DbgenError(Fault::BadInput, std::string(e.what()).find("--water") == 0 ? e.what()
                                                                                : "--water " + r.water + ": " + e.what());
    }
    if (!born_from_file) g.born = model ? calc::born_reference(*model) : calc::equations_born_reference();
    water_text += born_from_file ? "; Born reference: its 25 C, 1 bar record"
                  : !model || model == &calc::equations_water() ? "; Born reference: the water equations at 25 C, 1 bar"
                                                                 : "; Born reference: the model at its reference point";
    g.range_points = temperatures.size();
    g.at_25 = at_25 ? *at_25 : temperatures.size();
    return g;
}

SelectionOptions::Which which_of(const formats::Catalogue& catalogue, const std::string& text, const char* option,
                                  std::vector<NamedItem>& list) {
    if (text == "none") return SelectionOptions::Which::None;
    if (text == "all") return SelectionOptions::Which::All;
    // The compilation's names may hold a comma (albite,high).
    std::vector<std::string> pieces;
    for (const NamedItem& n : names_of_list(text, option)) pieces.push_back(n.name);
    list.clear();
    for (std::string& name : calc::joined_comma_names(catalogue, pieces)) list.push_back({std::move(name), option});
    if (list.empty()) throw DbgenError(Fault::BadInput, std::string(option) + ": none, all or a list of names");
    return SelectionOptions::Which::List;
}

std::vector<NamedItem> list_file(const std::string& path, const char* option, const ReadFile& read_file) {
    std::string why;
    const std::optional<std::string> text = read_file(path, why);
    if (!text) throw DbgenError(Fault::BadInput, std::string(option) + " " + path + ": " + why);
    return names_of_file(*text, std::string(option) + " " + path);
}

// One entry of the database.
struct Item {
    enum class Role { Identity, Master, Species, Phase };
    Role role = Role::Species;
    const Candidate* candidate = nullptr;  // null for H2O, H+, e-
    std::string name;
    const formats::Formula* composition = nullptr;
    Reaction reaction;
    std::vector<size_t> depends;   // the items of its secondary master species
    std::optional<State> state;    // Master: the state it is the master of
    size_t calc = 0;               // its index among the calculator's species
    std::optional<size_t> subject;
    std::optional<size_t> own_subject;  // an identity's own properties (not e-)
    std::string why_not;  // left out: why
    bool used = false;    // a master species some written entry uses
    std::string decoupled;  // Ntg or Mtg: the element of its own it stands for (its identity and gas)
    ReactionValues values;
    formats::LogKFit fit;
    double largest_at_c = 0;
};

std::string references_of(const formats::Species* s) {
    if (!s) return {};
    std::string out = s->ref1;
    if (!s->ref2.empty()) out += (out.empty() ? "" : ", ") + s->ref2;
    return out;
}

// The written name, and the catalogue's where it is another.
std::string shown(const Candidate& c) {
    const std::string row = c.species->name + "(" + formats::state_suffix(*c.species) + ")";
    if (c.name != c.species->name) return c.name + " (" + row + ")";
    return c.kind == Kind::Aqueous ? c.name : row;
}

// The steps of a database, in order, each working on what the ones before
// made: the grid and the selection, the calculator's species and the
// entries (identities, master species, species, phases, the decoupled
// elements), every reaction at every point, the fits and the report, and
// the database's facts.
struct DatabaseBuild {
    DatabaseBuild(const DbgenRequest& request, const formats::Catalogue& catalogue, const ReadFile& read_file)
        : r(request), catalogue(catalogue), read_file(read_file) {}

    const DbgenRequest& r;
    const formats::Catalogue& catalogue;
    const ReadFile& read_file;

    DbgenResult result;
    std::string water_text;
    Grid grid;
    Basis basis;
    SelectionOptions options;
    Selection selection;
    std::map<State, size_t> masters;  // the secondary master species, as aqueous indexes
    std::vector<calc::CalcSpecies> species;  // the calculator's: water, H+ and e- first
    std::vector<std::string> zeroed;
    std::vector<Item> items;
    std::map<std::string, size_t> item_of;  // aqueous name -> item
    std::deque<Candidate> decoupled;        // the items point at these
    std::vector<calc::Subject> subjects;
    std::optional<size_t> oxygen_subject, oxygen_own_subject;
    std::vector<ReactionValues> values;
    std::map<std::string, std::vector<const Item*>> secondary_masters_written;  // element -> them

    void select();
    void add_calculator_species();
    size_t add_species(const Candidate& c);
    void identity(const std::string& name, const formats::Formula* f, size_t calc, const Candidate* c);
    std::string sources_of(const std::vector<State>& states, const Candidate& self, std::vector<Source>& sources,
                           std::vector<size_t>& depends, std::optional<State>& master_of);
    // An entry's secondary master species (as aqueous indexes) as items, or
    // why it is left out.
    void link_masters(Item& it, const std::vector<size_t>& depends,
                      const std::vector<std::optional<size_t>>& item_of_aqueous) const;
    void add_items();
    void add_decoupled();
    void compute();
    void leave_out_unused();
    void fit();
    double alkalinity(const Item& master, const std::string& element) const;
    std::optional<double> mass_of(const std::string& element) const;
    // An element, its primary master species and the secondary ones written.
    formats::ElementMasters element_masters(const std::string& element, const std::string& master, int valence,
                                            double h_uptake);
    void activity_of(const Item& it, formats::FittedReaction& fr) const;
    void make_database();
};

// The grid, the basis, the species selected and the secondary master species.
void DatabaseBuild::select() {
    grid = make_grid(r, read_file, water_text);
    // A GWB dataset lists exactly 8 temperatures.
    if (r.format == Format::Gwb && grid.range_points != 8)
        throw DbgenError(Fault::BadInput, "-T: a GWB dataset has exactly 8 temperatures; this grid has " +
                                              std::to_string(grid.range_points) +
                                              " (leave -T and --step out for 0, 25, 60, 100, 150, 200, 250, 300 C)");
    basis = parse_basis(catalogue, r.elements.empty() ? r.basis : llnl_basis(catalogue, r.elements));
    // GWB names its basis species as the LLNL data do.
    if (r.format == Format::Gwb) {
        std::vector<std::string> unnamed;
        for (const BasisSpecies& b : basis.species)
            if (!catalogue.llnl_name(*b.candidate.species)) unnamed.push_back(b.candidate.name);
        if (!unnamed.empty())
            throw DbgenError(Fault::BadSpecies, "--basis: " + joined(unnamed, ", ") +
                                                    " has no LLNL name (data/catalogue/llnl_names.csv), which a GWB "
                                                    "dataset's basis needs");
    }

    options.organics = r.organics;
    if (!r.include_file.empty()) options.include = list_file(r.include_file, "--include", read_file);
    if (!r.exclude_file.empty()) options.exclude = list_file(r.exclude_file, "--exclude", read_file);
    options.minerals = which_of(catalogue, r.minerals, "--minerals", options.mineral_list);
    options.gases = which_of(catalogue, r.gases, "--gases", options.gas_list);
    selection = select_species(catalogue, basis, options);
    result.left_out = selection.left_out;

    // The secondary master species: every state but the basis species' with
    // e-; H(0) and O(0) (H2, O2) always, for PHREEQC's redox of water.
    masters = secondary_masters(selection.aqueous, basis);
    if (!basis.electron)
        std::erase_if(masters, [](const auto& m) {
            return !(m.first == State{"H", 0} || m.first == State{"O", 0});
        });
}

// The calculator's species: water, H+ and e- first.
void DatabaseBuild::add_calculator_species() {
    try {
        for (const char* name : {"H2O", "H+", "e-"}) {
            calc::CalcSpecies s{calc::resolve_species(catalogue, name), {}};
            if (!s.resolved.unsupported.empty())
                throw DbgenError(Fault::BadSpecies, std::string(name) + ": " + s.resolved.unsupported);
            s.model = calc::make_model(catalogue, s.resolved.kind, s.resolved.species, grid.born);
            species.push_back(std::move(s));
        }
    } catch (const calc::CalcError& e) {
        throw DbgenError(Fault::BadSpecies, e.what());
    }
}

size_t DatabaseBuild::add_species(const Candidate& c) {
    calc::CalcSpecies s;
    s.resolved.species = c.species;
    s.resolved.shown = c.name;
    s.resolved.composition = {c.composition.elements, c.composition.charge};
    s.resolved.kind = calc::model_kind_of(*c.species).value_or(calc::ModelKind::Cgl);  // selected: HKF or CGL
    s.model = calc::make_model(catalogue, s.resolved.kind, c.species, grid.born);
    if (!s.model.zeroed.empty()) zeroed.push_back(c.name + ": " + s.model.zeroed);
    species.push_back(std::move(s));
    return species.size() - 1;
}

void DatabaseBuild::identity(const std::string& name, const formats::Formula* f, size_t calc, const Candidate* c) {
    Item it;
    it.role = Item::Role::Identity;
    it.candidate = c;
    it.name = name;
    it.composition = f;
    it.reaction = {{{1, name}}, {{1, name}}};
    it.calc = calc;
    item_of[name] = items.size();
    items.push_back(std::move(it));
}

// The sources of an entry of the given states, or the reason there are none.
std::string DatabaseBuild::sources_of(const std::vector<State>& states, const Candidate& self,
                                      std::vector<Source>& sources, std::vector<size_t>& depends,
                                      std::optional<State>& master_of) {
    for (const State& s : states) {
        const int basis_valence = s.first == "H" ? 1 : s.first == "O" ? -2 : basis.of(s.first)->valence;
        if (s.second == basis_valence) {
            if (s.first != "H" && s.first != "O") {
                const Candidate& b = basis.of(s.first)->candidate;
                sources.push_back({b.name, &b.composition, s.first});
            }
            continue;
        }
        const auto m = masters.find(s);
        if (m == masters.end())
            return basis.electron ? "no species of " + s.first + " alone holds " + state_name(s) +
                                        " to be its master species"
                                  : "holds " + state_name(s) + ", another oxidation state than its basis species' " +
                                        "(e- is not in --basis)";
        const Candidate& master = selection.aqueous[m->second];
        if (&master == &self) {
            master_of = s;
            if (s.first != "H" && s.first != "O") {
                const Candidate& b = basis.of(s.first)->candidate;
                sources.push_back({b.name, &b.composition, s.first});
            }
            continue;
        }
        sources.push_back({master.name, &master.composition, s.first});
        depends.push_back(m->second);  // an aqueous index, turned into an item below
    }
    return {};
}

void DatabaseBuild::link_masters(Item& it, const std::vector<size_t>& depends,
                                 const std::vector<std::optional<size_t>>& item_of_aqueous) const {
    for (size_t d : depends) {
        if (!item_of_aqueous[d]) {
            it.why_not = "its master species " + selection.aqueous[d].name + " is left out";
            continue;
        }
        it.depends.push_back(*item_of_aqueous[d]);
    }
}

// The entries: identities, secondary masters, species, phases.
void DatabaseBuild::add_items() {
    static const formats::Formula water_formula{{{"H", 2}, {"O", 1}}, 0}, proton_formula{{{"H", 1}}, 1},
        electron_formula{{}, -1};
    identity("H2O", &water_formula, 0, nullptr);
    identity("H+", &proton_formula, 1, nullptr);
    identity("e-", &electron_formula, 2, nullptr);
    for (const BasisSpecies& b : basis.species)
        identity(b.candidate.name, &b.candidate.composition, add_species(b.candidate), &b.candidate);

    std::vector<std::optional<size_t>> item_of_aqueous(selection.aqueous.size());
    for (int pass = 0; pass < 2; ++pass) {  // the masters first, then the others
        for (size_t i = 0; i < selection.aqueous.size(); ++i) {
            const Candidate& c = selection.aqueous[i];
            bool is_master = false;
            for (const auto& [state, index] : masters) is_master = is_master || index == i;
            if (is_master != (pass == 0)) continue;
            if (!is_master && !c.listed) continue;
            Item it;
            it.candidate = &c;
            it.name = c.name;
            it.composition = &c.composition;
            const std::optional<std::vector<State>> states = states_of(c.composition, basis, &masters);
            if (!states) {
                std::string why = "its elements are in no whole oxidation states that have master species";
                std::vector<std::string> others;
                for (const auto& [element, n] : c.composition.elements)
                    if (element != "H" && element != "O") others.push_back(element);
                if (others.size() == 1) {
                    const formats::Formula& f = c.composition;
                    const double average = (f.charge - f.count("H") + 2 * f.count("O")) / f.count(others[0]);
                    why = others[0] + " is at " + formats::shortest_text(std::round(average * 1000) / 1000) +
                          " on average, no whole oxidation state";
                }
                result.left_out.push_back(shown(c) + ": " + why);
                continue;
            }
            std::vector<Source> sources;
            std::vector<size_t> depends;
            const std::string why = sources_of(*states, c, sources, depends, it.state);
            if (!why.empty()) {
                result.left_out.push_back(shown(c) + ": " + why);
                continue;
            }
            it.role = it.state ? Item::Role::Master : Item::Role::Species;
            link_masters(it, depends, item_of_aqueous);
            it.reaction = formation_reaction(c.name, c.composition, sources);
            it.calc = add_species(c);
            item_of_aqueous[i] = items.size();
            item_of[c.name] = items.size();
            items.push_back(std::move(it));
        }
    }
    for (const std::vector<Candidate>* list : {&selection.minerals, &selection.gases})
        for (const Candidate& c : *list) {
            Item it;
            it.role = Item::Role::Phase;
            it.candidate = &c;
            it.name = c.name;
            it.composition = &c.composition;
            std::vector<Source> sources;
            std::vector<size_t> depends;
            std::optional<State> unused;
            const std::optional<std::vector<State>> states = states_of(c.composition, basis, &masters);
            std::string why = states ? sources_of(*states, c, sources, depends, unused) : "no whole oxidation states";
            if (!why.empty() && basis.electron) {
                // Written from the basis species and e-, as a phase may be.
                why.clear();
                sources.clear();
                depends.clear();
                for (const auto& [element, n] : c.composition.elements) {
                    if (element == "H" || element == "O") continue;
                    const Candidate& b = basis.of(element)->candidate;
                    sources.push_back({b.name, &b.composition, element});
                }
            }
            if (!why.empty()) {
                result.left_out.push_back(shown(c) + ": " + why);
                continue;
            }
            link_masters(it, depends, item_of_aqueous);
            it.reaction = dissolution_reaction(c.formula, c.composition, sources);
            it.calc = add_species(c);
            items.push_back(std::move(it));
        }
}

void DatabaseBuild::add_decoupled() {
    // Dissolved N2 and CH4 apart from the redox of N and C, as PHREEQC's own
    // files hold them: Ntg and Mtg, each an element of its own, and the gas
    // that dissolves as it (Ntg(g): N2(g) = N2(aq)). Written where e- is in
    // the basis, which would otherwise turn the N2 of air-saturated water
    // into nitrate; not where --include narrows the species, and without
    // their gases where --gases is none.
    if (basis.electron && !options.include && r.format == Format::Phreeqc) {
        static const struct {
            const char *element, *name, *aqueous, *gas;
        } kDecoupled[] = {{"N", "Ntg", "N2(aq)", "N2(g)"}, {"C", "Mtg", "CH4(aq)", "CH4(g)"}};
        for (const auto& d : kDecoupled) {
            if (!basis.of(d.element)) continue;
            const formats::Lookup aqueous = catalogue.find(d.aqueous), gas = catalogue.find(d.gas);
            if (!aqueous.found() || !gas.found() || !catalogue.computable(*aqueous.species) ||
                !catalogue.computable(*gas.species))
                continue;
            const formats::Formula own{{{d.name, 1}}, 0};
            const Candidate& a = decoupled.emplace_back(Candidate{aqueous.species, Kind::Aqueous, d.name, d.name, own});
            const Candidate& g =
                decoupled.emplace_back(Candidate{gas.species, Kind::Gas, std::string(d.name) + "(g)", d.name, own});
            identity(d.name, &a.composition, add_species(a), &a);
            items.back().decoupled = d.name;
            if (options.gases == SelectionOptions::Which::None) continue;
            Item it;
            it.role = Item::Role::Phase;
            it.candidate = &g;
            it.name = g.name;
            it.composition = &g.composition;
            it.reaction = {{{1, d.name}}, {{1, d.name}}};
            it.calc = add_species(g);
            it.decoupled = d.name;
            items.push_back(std::move(it));
        }
    }
}

void DatabaseBuild::compute() {
    // Every reaction at every point, and each master species' own
    // properties.
    for (Item& it : items) {
        // (the own properties only for a format that lists them: data0)
        if (r.format == Format::Data0 && it.role == Item::Role::Identity && it.name != "e-" && it.why_not.empty()) {
            it.own_subject = subjects.size();
            subjects.push_back({{{1.0, it.calc}}});
        }
        if (it.role == Item::Role::Identity || !it.why_not.empty()) continue;
        calc::Subject s;
        for (const auto* side : {&it.reaction.left, &it.reaction.right}) {
            const double sign = side == &it.reaction.left ? -1 : 1;
            for (size_t j = 0; j < side->size(); ++j) {
                const formats::ReactionTerm& t = (*side)[j];
                const bool target = it.role == Item::Role::Phase ? side == &it.reaction.left && j == 0
                                                                 : side == &it.reaction.right && j == 0;
                s.terms.push_back({sign * t.coefficient, target ? it.calc : items[item_of.at(t.species)].calc});
            }
        }
        it.subject = subjects.size();
        subjects.push_back(std::move(s));
    }
    // 2 H2O = O2(g) + 4 H+ + 4 e- over the range: at its top, the pe range
    // in which water is stable, said in the header; at every point, the Eh
    // reaction of a data0 file. And O2(g)'s own properties.
    if (const formats::Lookup o2 = catalogue.find("O2(g)"); o2.found() && catalogue.computable(*o2.species)) {
        const Candidate& g = decoupled.emplace_back(
            Candidate{o2.species, Kind::Gas, "O2(g)", "O2", catalogue.formula(*o2.species).formula});
        const size_t oxygen = add_species(g);
        oxygen_subject = subjects.size();
        subjects.push_back({{{-2.0, 0}, {1.0, oxygen}, {4.0, 1}, {4.0, 2}}});
        if (r.format == Format::Data0) {
            oxygen_own_subject = subjects.size();
            subjects.push_back({{{1.0, oxygen}}});
        }
    }
    // The basis species themselves first: a range they cannot be computed
    // over is a bad request.
    {
        std::vector<calc::Subject> own;
        for (const Item& it : items)
            if (it.role == Item::Role::Identity && it.name != "H2O" && it.decoupled.empty())
                own.push_back({{{1.0, it.calc}}});
        // One line: the species and the first point where any fails.
        std::vector<std::string> failing;
        std::string where;
        std::set<int> seen;
        calc::compute_rows(species, own, true, grid.points, grid.born, [&](const calc::ResultRow& row) {
            const bool ok = std::isfinite(row.G) && (row.flags.empty() || row.flags.entries().front().flag == calc::Flag::BeyondCpLimit);
            if (ok || !seen.insert(row.subject).second) return;
            failing.push_back(species[own[size_t(row.subject)].terms[0].second].resolved.shown);
            if (where.empty()) where = number(row.T_C) + " C (" + row.flags.text() + ")";
        });
        std::vector<std::string> faults;
        if (!failing.empty())
            faults.push_back("the basis species " + joined(failing, ", ") + " cannot be computed at " + where +
                             ": narrow -T or change -P");
        if (!faults.empty()) throw DbgenError(Fault::BadInput, joined(faults));
    }
    values = compute_reactions(species, subjects, grid);
    for (Item& it : items) {
        if (it.role == Item::Role::Identity) continue;
        if (it.subject) {
            it.values = values[*it.subject];
            if (it.why_not.empty() && !it.values.problem.empty())
                it.why_not = "cannot be computed over the range: " + it.values.problem;
        }
        for (size_t d : it.depends)
            if (it.why_not.empty() && !items[d].why_not.empty())
                it.why_not = "its master species " + items[d].name + " is left out";
        if (!it.why_not.empty()) {
            // A master species not asked for is left out silently: what
            // needs it says so.
            if (it.candidate->listed) result.left_out.push_back(shown(*it.candidate) + ": " + it.why_not);
            continue;
        }
        if (!it.values.note.empty()) result.warnings.push_back(it.name + ": " + it.values.note + " (computed on)");
        for (size_t d : it.depends) items[d].used = true;
    }
}

void DatabaseBuild::leave_out_unused() {
    // A decoupled element whose gas cannot be computed over the range is
    // left out whole.
    for (const Item& gas : items)
        if (gas.role == Item::Role::Phase && !gas.decoupled.empty() && !gas.why_not.empty())
            for (Item& it : items)
                if (it.role == Item::Role::Identity && it.decoupled == gas.decoupled) it.why_not = gas.why_not;
    // A master species that is not listed is written only where used; H2
    // and O2 always.
    for (Item& it : items)
        if (it.role == Item::Role::Master && !it.candidate->listed && !it.used && it.why_not.empty() &&
            it.name != "H2" && it.name != "O2")
            it.why_not = "not listed";
}

void DatabaseBuild::fit() {
    // The fits.
    for (Item& it : items) {
        if (!it.subject || !it.why_not.empty()) continue;
        // The water of the reaction, as PHREEQC counts it for its pressure
        // correction: a phase's own formula is not water, even steam's H2O;
        // and with the LLNL model parameters (B-dot) PHREEQC corrects no
        // log K at all.
        double net_water = 0;
        if (r.activity != formats::ActivityModel::Bdot) {
            for (const formats::ReactionTerm& t : it.reaction.right) net_water += t.species == "H2O" ? t.coefficient : 0;
            const size_t own = it.role == Item::Role::Phase ? 1 : 0;
            for (size_t j = own; j < it.reaction.left.size(); ++j)
                if (it.reaction.left[j].species == "H2O") net_water -= it.reaction.left[j].coefficient;
        }
        it.fit = fit_reaction(it.values, grid, net_water, &it.largest_at_c);
        ReportRow row;
        row.name = it.name;
        row.kind = it.role == Item::Role::Master ? "master" : it.role == Item::Role::Phase ? "phase" : "species";
        row.catalogue_name = it.candidate->species->name + "(" + formats::state_suffix(*it.candidate->species) + ")";
        row.reaction = reaction_text(it.reaction);
        row.log_k_25 = it.values.log_k_25;
        row.delta_h_25_kj = it.values.delta_h_25_kj;
        row.largest = it.fit.max_residual;
        row.largest_at_c = it.largest_at_c;
        row.rms = it.fit.rms_residual;
        row.offset_25 = it.fit.offset_25.value_or(0);
        if (row.largest > kFitWarning)
            result.warnings.push_back(it.name + ": the fit's largest residual " + formats::shortest_text(std::round(row.largest * 1e4) / 1e4) +
                                      " (at " + number(row.largest_at_c) + " C) is above " + number(kFitWarning) +
                                      " log units over " + number(grid.from_c) + "-" + number(grid.to_c) + " C");
        result.report.push_back(std::move(row));
    }
}

// The alkalinity of a master species: how many H+ it takes up on the way
// to the form of its element and state that dominates at pH 4.5 at 25 C
// (by the log K written), among the master and the species of one atom of
// the element written from it alone (HCO3-: CO2, 1; HS-: H2S, 1; Fe+3:
// Fe(OH)2+, -2).
double DatabaseBuild::alkalinity(const Item& master, const std::string& element) const {
    double best = 0, charge = master.composition->charge;
    for (const Item& it : items) {
        if (it.role != Item::Role::Species || !it.why_not.empty() || it.reaction.left.size() < 1) continue;
        bool only = it.composition->count(element) == master.composition->count(element);
        double proton = 0;
        for (const formats::ReactionTerm& t : it.reaction.left) {
            if (t.species == "H+") proton += t.coefficient;
            else if (t.species != "H2O" && t.species != master.name) only = false;
        }
        for (size_t j = 1; j < it.reaction.right.size(); ++j) {
            const formats::ReactionTerm& t = it.reaction.right[j];
            if (t.species == "H+") proton -= t.coefficient;
            else if (t.species != "H2O") only = false;
        }
        bool from_master = false;
        for (const formats::ReactionTerm& t : it.reaction.left) from_master = from_master || t.species == master.name;
        if (!only || !from_master) continue;
        const double ratio = it.values.log_k_25 - kAlkalinityPH * proton;
        if (ratio > best) {
            best = ratio;
            charge = it.composition->charge;
        }
    }
    return charge - master.composition->charge;
}

std::optional<double> DatabaseBuild::mass_of(const std::string& element) const {
    const formats::Element* e = catalogue.element(element);
    return e ? e->mass : std::nullopt;
}

formats::ElementMasters DatabaseBuild::element_masters(const std::string& element, const std::string& master,
                                                        int valence, double h_uptake) {
    formats::ElementMasters e{element, master, valence, h_uptake, mass_of(element), {}, false};
    for (const Item* m : secondary_masters_written[element])
        e.secondary.push_back({m->state->second, m->name, alkalinity(*m, element)});
    return e;
}

// The activity-model parameters of an aqueous entry: its ion size (the
// catalogue's, else by the rule by charge), its Truesdell-Jones a and b where
// the catalogue has them, and whether it takes the Drummond CO2 model.
void DatabaseBuild::activity_of(const Item& it, formats::FittedReaction& fr) const {
    if (it.name == "H2O" || it.name == "e-" || !it.composition) return;
    const formats::Species* row = it.candidate ? it.candidate->species : nullptr;
    if (!row) {
        const formats::Lookup l = catalogue.find(it.name);
        if (l.found()) row = l.species;
    }
    const formats::Formula& f = *it.composition;
    fr.charge = f.charge;
    const formats::ActivityRow* a = row ? catalogue.activity(*row) : nullptr;
    if (a && a->a0) {
        fr.ion_size = *a->a0;
    } else {
        fr.ion_size = ion_size_by_charge(f.charge);
        fr.ion_size_by_rule = true;
    }
    if (a && a->tj_a && a->tj_b) fr.gamma = std::make_pair(*a->tj_a, *a->tj_b);
    // Dissolved CO2, H2 and O2 (the LLNL files' -co2_llnl_gamma species).
    auto only = [&](std::initializer_list<std::pair<const char*, double>> elements) {
        if (f.charge != 0 || f.elements.size() != elements.size()) return false;
        for (const auto& [e, n] : elements)
            if (f.count(e) != n) return false;
        return true;
    };
    fr.co2_model = only({{"C", 1}, {"O", 2}}) || only({{"H", 2}}) || only({{"O", 2}});
}

// The database's facts, and its text.
void DatabaseBuild::make_database() {
    formats::Database& db = result.database;
    std::map<std::string, std::vector<const Item*>>& secondary = secondary_masters_written;
    for (const Item& it : items)
        if (it.role == Item::Role::Master && it.why_not.empty()) secondary[it.state->first].push_back(&it);
    // H+ takes up -1 H+, as in PHREEQC's own files.
    db.elements.push_back(element_masters("H", "H+", 1, -1));
    db.elements.push_back(element_masters("O", "H2O", -2, 0));
    for (const BasisSpecies& b : basis.species)
        db.elements.push_back(element_masters(b.element, b.candidate.name, b.valence,
                                              alkalinity(items[item_of.at(b.candidate.name)], b.element)));
    // The decoupled elements, each its own master species.
    for (const Item& it : items)
        if (it.role == Item::Role::Identity && !it.decoupled.empty() && it.why_not.empty()) {
            double mass = 0;
            for (const auto& [element, n] : catalogue.formula(*it.candidate->species).formula.elements)
                mass += n * mass_of(element).value_or(NAN);
            db.elements.push_back({it.name, it.name, 0, 0, mass, {}, true});
        }

    for (const Item& it : items) {
        if (!it.why_not.empty()) continue;
        formats::FittedReaction fr;
        fr.name = it.name;
        fr.left = it.reaction.left;
        fr.right = it.reaction.right;
        fr.references = references_of(it.candidate ? it.candidate->species : nullptr);
        if (it.composition) fr.elements = it.composition->elements;
        if (it.candidate && it.candidate->species) {
            fr.catalogue_name = it.candidate->species->name;
            fr.catalogue_key = fr.catalogue_name + "(" + formats::state_suffix(*it.candidate->species) + ")";
            if (const formats::LlnlNameRow* n = catalogue.llnl_name(*it.candidate->species)) fr.llnl_name = n->llnl_name;
        }
        if (it.own_subject) fr.formation = values[*it.own_subject].points;
        if (it.role == Item::Role::Phase && it.candidate) {
            fr.gas = it.candidate->kind == Kind::Gas;
            fr.molar_volume = fr.gas ? 0.0 : it.candidate->species->V.value_or(0);
        }
        if (it.role != Item::Role::Phase) activity_of(it, fr);
        if (it.role == Item::Role::Identity) {
            fr.log_k = 0;
            if (it.name == "e-" || it.name == "H+") fr.references.clear();
        } else {
            fr.log_k = it.values.log_k_25;
            fr.delta_h_kj = it.values.delta_h_25_kj;
            fr.fit = it.fit;
            fr.points = it.values.points;
        }
        (it.role == Item::Role::Phase ? db.phases : db.species).push_back(std::move(fr));
    }

    // What the header is to say.
    formats::DatabaseFacts& f = db.facts;
    f.version = r.version;
    f.command_line = r.command_line;
    f.catalogue_dir = r.catalogue_dir;
    f.water = water_text;
    f.models = formats::model_sets_text(r.sets);
    f.pressure_bar = r.pressure_bar;
    f.T_from = r.T_from;
    f.T_to = r.T_to;
    f.T_step = r.T_step;
    f.activity = r.activity;
    f.ion_size_rule = kIonSizeRule;
    if (oxygen_subject) f.eh_points = values[*oxygen_subject].points;
    if (oxygen_own_subject) f.o2_formation = values[*oxygen_own_subject].points;
    const water::WaterModel* model = calc::water_model(r.water);
    f.bdot_rule = water::kBdotRule;
    for (size_t i = 0; i < grid.range_points; ++i) {
        const calc::GridPoint& p = grid.points[i];
        formats::DebyeHuckelPoint dh{p.T_C, p.P, NAN, NAN, water::bdot_helgeson(p.T_C)};
        if (p.water && std::isfinite(p.water->rho)) {
            const water::DebyeHuckel w = water::debye_huckel(p.water->rho, p.water->solvent.eps, p.T);
            dh.A = w.A;
            dh.B = w.B;
            if (model && r.format == Format::Data0) {  // only data0 lists the slopes
                try {
                    const water::DebyeHuckelSlopes sl = water::debye_huckel_slopes(*model, p.T, p.P);
                    dh.A_H = sl.A_H;
                    dh.A_V = sl.A_V;
                    dh.B_H = sl.B_H;
                    dh.B_V = sl.B_V;
                } catch (const std::exception&) {
                    // No slopes where the water next to the point has no answer.
                }
            }
        }
        f.debye_huckel.push_back(dh);
    }
    f.organics = r.organics;
    f.electron = basis.electron;
    if (oxygen_subject && !values[*oxygen_subject].log_k.empty() && std::isfinite(values[*oxygen_subject].log_k.back())) {
        f.pe_top = -values[*oxygen_subject].log_k.back() / 4;
        if (const auto oh = item_of.find("OH-"); oh != item_of.end() && !items[oh->second].values.log_k.empty())
            f.neutral_pH = -items[oh->second].values.log_k.back() / 2;
    }
    for (const Item& it : items) f.decoupled = f.decoupled || (!it.decoupled.empty() && it.why_not.empty());
    // The references of every entry written, cited once each.
    std::set<std::string> keys;
    for (const Item& it : items) {
        if (!it.why_not.empty() || !it.candidate) continue;
        for (const std::string* key : {&it.candidate->species->ref1, &it.candidate->species->ref2}) {
            if (key->empty() || !keys.insert(*key).second) continue;
            const formats::Reference* ref = catalogue.reference(*key);
            std::string line = *key;
            if (ref) line += ": " + ref->author + (ref->year.empty() ? "" : " (" + ref->year + ")") +
                             (ref->citation.empty() ? "" : ", " + ref->citation);
            f.references.push_back(line);
        }
    }
    std::sort(f.references.begin(), f.references.end());
    f.zeroed = zeroed;
    f.left_out = result.left_out;
    std::vector<std::string> notes;
    result.database_text = write(db, r.format, notes);
    for (const std::string& n : notes) result.warnings.push_back(n);
}

}  // namespace

DbgenResult generate_database(const DbgenRequest& request, const formats::Catalogue& catalogue,
                              const ReadFile& read_file) {
    DatabaseBuild b(request, catalogue, read_file);
    b.select();
    b.add_calculator_species();
    b.add_items();
    b.add_decoupled();
    b.compute();
    b.leave_out_unused();
    b.fit();
    b.make_database();
    return std::move(b.result);
}

namespace {


}  // namespace

std::string report_csv(const std::vector<ReportRow>& rows) {
    std::string out =
        "name,kind,catalogue_name,reaction,log_k_25C,delta_h_25C(kJ/mol),largest_residual,largest_at(C),rms_residual,"
        "fit_minus_log_k_25C,warning\n";
    for (const ReportRow& r : rows) {
        out += formats::csv_field(r.name) + "," + r.kind + "," + formats::csv_field(r.catalogue_name) + "," + formats::csv_field(r.reaction) + "," + number(r.log_k_25) + "," + number(r.delta_h_25_kj) + "," +
               number(r.largest) + "," + number(r.largest_at_c) + "," + number(r.rms) + "," + number(r.offset_25) + "," +
               (r.largest > kFitWarning ? "largest residual above 0.02" : "") + "\n";
    }
    return out;
}

}  // namespace qelt::dbgen
