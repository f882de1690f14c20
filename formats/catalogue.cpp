#include "formats/catalogue.hpp"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "formats/csv_text.hpp"

namespace qelt::formats {

namespace {

// The class of a state, as a suffix selects it: "aq", "gas", "cr" (every solid
// phase), "liq".
std::string state_class(const Species& s) { return s.is_solid() ? "cr" : s.state; }

// The optimal string alignment distance (edits and swaps of neighbours).
size_t distance(std::string_view a, std::string_view b) {
    const size_t n = a.size(), m = b.size();
    std::vector<size_t> d((n + 1) * (m + 1));
    auto at = [&](size_t i, size_t j) -> size_t& { return d[i * (m + 1) + j]; };
    for (size_t i = 0; i <= n; ++i) at(i, 0) = i;
    for (size_t j = 0; j <= m; ++j) at(0, j) = j;
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            size_t v = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) v = std::min(v, at(i - 2, j - 2) + 1);
            at(i, j) = v;
        }
    return at(n, m);
}

// The items joined by sep.
std::string joined(const std::vector<std::string>& items, const char* sep) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += sep;
        out += items[i];
    }
    return out;
}

// "A", "A or B", "A, B or C".
std::string alternatives(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? " or " : ", ";
        out += items[i];
    }
    return out;
}

}  // namespace

std::string shown_in_message(std::string_view text) {
    constexpr size_t kMost = 80;
    std::string out;
    for (char c : text.substr(0, kMost)) out += c == '\0' ? std::string("\\0") : std::string(1, c);
    if (text.size() > kMost) out += "... (" + std::to_string(text.size()) + " characters)";
    return out;
}

SuffixedName split_state_suffix(std::string_view text) {
    static const std::pair<std::string_view, std::string_view> kSuffixes[] = {
        {"(aq)", "aq"}, {"(g)", "gas"}, {"(gas)", "gas"}, {"(cr)", "cr"}, {"(liq)", "liq"}, {"(l)", "liq"}};
    for (const auto& [suffix, state] : kSuffixes)
        if (text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix)
            return {text.substr(0, text.size() - suffix.size()), state};
    return {text, {}};
}

std::string case_folded(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

std::string state_suffix(const Species& s) {
    if (s.is_solid()) return "cr";
    if (s.state == "gas") return "g";
    return s.state;
}

namespace {

// The key of a row among the others: its name and state, the name's length
// first so that no two pairs give one key ("7:calcitecr").
std::string row_key(const Species& s) { return std::to_string(s.name.size()) + ':' + s.name + s.state; }

}  // namespace

std::vector<std::string> Catalogue::add(std::vector<Species> rows) {
    // The table's own rows first, so that a table refused changes nothing:
    // the first row whose name and state came before is the fault.
    std::string keys;
    std::vector<size_t> ends;
    ends.reserve(rows.size());
    for (const Species& s : rows) {
        keys += row_key(s);
        ends.push_back(keys.size());
    }
    std::vector<std::pair<std::string_view, size_t>> entries;
    entries.reserve(rows.size());
    for (size_t r = 0, at = 0; r < rows.size(); at = ends[r++])
        entries.emplace_back(std::string_view(keys).substr(at, ends[r] - at), r);
    NameIndex in_table;
    in_table.build(entries);
    std::pair<size_t, size_t> twice = {rows.size(), 0};  // (second row, first row)
    in_table.for_each([&](std::string_view, std::span<const size_t> r) {
        if (r.size() > 1) twice = std::min(twice, std::pair(r[1], r[0]));
    });
    if (twice.first < rows.size())
        throw FormatError(rows[twice.first].origin + ": " + rows[twice.first].name + " (" + rows[twice.first].state +
                          ") is there twice, first at " + rows[twice.second].origin);
    std::vector<std::string> notes;
    if (species_.empty()) {
        species_ = std::move(rows);
    } else {
        // A row already there is replaced in its place, the others appended:
        // the few rows there are looked up among the many new ones, and the
        // notes follow the order of the table.
        std::vector<std::pair<size_t, size_t>> replaced;  // (new row, old row)
        for (size_t i = 0; i < species_.size(); ++i)
            if (const std::span<const size_t> r = in_table.find(row_key(species_[i])); !r.empty())
                replaced.emplace_back(r[0], i);
        std::sort(replaced.begin(), replaced.end());
        std::vector<bool> placed(rows.size(), false);
        for (const auto& [r, i] : replaced) {
            notes.push_back(rows[r].name + " (" + rows[r].state + ") of " + species_[i].origin + " replaced by " +
                            rows[r].origin);
            species_[i] = std::move(rows[r]);
            placed[r] = true;
        }
        species_.reserve(species_.size() + rows.size() - replaced.size());
        for (size_t r = 0; r < rows.size(); ++r)
            if (!placed[r]) species_.push_back(std::move(rows[r]));
    }
    update();
    return notes;
}

void Catalogue::use_model_set(std::vector<Species> rows) {
    // A solid is one species over all its phases: a set's mineral takes the
    // place of every phase of that name.
    auto kind = [](const Species& s) { return s.is_solid() ? std::string("cr") : s.state; };
    std::unordered_map<std::string, size_t> incoming;
    for (size_t r = 0; r < rows.size(); ++r) incoming.emplace(rows[r].name + '\t' + kind(rows[r]), r);
    std::vector<bool> placed(rows.size(), false);
    std::vector<Species> kept;
    kept.reserve(species_.size() + rows.size());
    for (Species& s : species_) {
        const auto it = incoming.find(s.name + '\t' + kind(s));
        if (it == incoming.end()) {
            kept.push_back(std::move(s));
        } else if (!placed[it->second]) {
            kept.push_back(std::move(rows[it->second]));
            placed[it->second] = true;
        }
    }
    for (size_t r = 0; r < rows.size(); ++r)
        if (!placed[r]) kept.push_back(std::move(rows[r]));
    species_ = std::move(kept);
    update();
}

void Catalogue::set_elements(std::vector<Element> elements) {
    elements_ = std::move(elements);
    element_index_.clear();
    for (size_t i = 0; i < elements_.size(); ++i) element_index_.emplace(elements_[i].symbol, i);
    update();
}

void Catalogue::set_references(std::vector<Reference> references) {
    references_ = std::move(references);
    reference_index_.clear();
    for (size_t i = 0; i < references_.size(); ++i) reference_index_.emplace(references_[i].key, i);
}

namespace {
std::string name_state_key(const std::string& name, const std::string& state) { return name + '\t' + state; }
}  // namespace

void Catalogue::set_activity(std::vector<ActivityRow> rows) {
    activity_.clear();
    for (ActivityRow& r : rows) {
        std::string key = name_state_key(r.name, r.state);
        activity_.insert_or_assign(std::move(key), std::move(r));
    }
}

void Catalogue::set_llnl_names(std::vector<LlnlNameRow> rows) {
    llnl_names_.clear();
    for (LlnlNameRow& r : rows) {
        std::string key = name_state_key(r.name, r.state);
        llnl_names_.insert_or_assign(std::move(key), std::move(r));
    }
}

const ActivityRow* Catalogue::activity(const Species& s) const {
    auto it = activity_.find(name_state_key(s.name, s.state));
    return it == activity_.end() ? nullptr : &it->second;
}

const LlnlNameRow* Catalogue::llnl_name(const Species& s) const {
    auto it = llnl_names_.find(name_state_key(s.name, s.state));
    return it == llnl_names_.end() ? nullptr : &it->second;
}

const Reference* Catalogue::reference(std::string_view key) const {
    auto it = reference_index_.find(std::string(key));
    return it == reference_index_.end() ? nullptr : &references_[it->second];
}

const Element* Catalogue::element(std::string_view symbol) const {
    auto it = element_index_.find(std::string(symbol));
    return it == element_index_.end() ? nullptr : &elements_[it->second];
}

std::vector<const Species*> Catalogue::phases(const Species& s) const {
    std::vector<const Species*> out;
    const std::vector<size_t>& p = phases_[head_[index(s)]];
    if (p.empty()) return {&s};  // not a solid: the row alone
    for (size_t i : p) out.push_back(&species_[i]);
    return out;
}

const FormulaResult& Catalogue::formula(const Species& s) const { return formulas_[index(s)]; }

const std::string& Catalogue::status(const Species& s) const { return status_[index(s)]; }

bool Catalogue::computable(const Species& s) const { return computable_[index(s)]; }

std::optional<double> Catalogue::element_entropy(const Species& s) const {
    const FormulaResult& f = formula(s);
    if (!f.ok()) return std::nullopt;
    double sum = 0;
    auto add = [&](const std::string& symbol, double count) {
        const Element* e = element(symbol);
        if (!e || !e->S) return false;
        sum += count * (*e->S / e->n);
        return true;
    };
    for (const auto& [symbol, count] : f.formula.elements)
        if (!add(symbol, count)) return std::nullopt;
    if (f.formula.charge != 0 && !add("Z", f.formula.charge)) return std::nullopt;
    return sum;
}

void Catalogue::update() {
    const size_t n = species_.size();
    formulas_.assign(n, {});
    for (size_t i = 0; i < n; ++i) formulas_[i] = parse_formula(species_[i].formula);

    // The phases of each solid, by name, in the order of their numbers; the
    // first is the head that stands for the solid.
    head_.assign(n, 0);
    phases_.assign(n, {});
    std::unordered_map<std::string_view, std::vector<size_t>> solids;  // views of the rows' names
    solids.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        head_[i] = i;
        if (species_[i].is_solid())
            solids[species_[i].name].push_back(i);
        else if (species_[i].limit == Limit::Upper)
            species_[i].limit = Limit::Stability;
    }
    for (auto& [name, p] : solids) {
        std::stable_sort(p.begin(), p.end(),
                         [&](size_t a, size_t b) { return species_[a].phase() < species_[b].phase(); });
        for (size_t i : p) head_[i] = p.front();
        phases_[p.front()] = std::move(p);
    }
    // A positive z.T of an OBIGT row: a transition when a next phase follows.
    std::vector<bool> phase_gap(n, false), no_transition(n, false);
    for (size_t i = 0; i < n; ++i) {
        if (head_[i] != i || !species_[i].is_solid()) continue;
        const std::vector<size_t>& p = phases_[i];
        for (size_t k = 0; k < p.size(); ++k) {
            Species& s = species_[p[k]];
            const bool next = k + 1 < p.size();
            if (s.limit == Limit::Upper) s.limit = next ? Limit::Transition : Limit::Stability;
            if (next && s.limit != Limit::Transition) no_transition[p[k]] = true;
            if (s.phase() != int(k) + 1) phase_gap[p[k]] = true;
        }
    }

    // One missing G, H or S from the other two: G = H - Tr (S - S_elements).
    status_.assign(n, {});
    computable_.assign(n, false);
    for (size_t i = 0; i < n; ++i) {
        Species& s = species_[i];
        if (s.filled == 'G') s.G.reset();
        if (s.filled == 'H') s.H.reset();
        if (s.filled == 'S') s.S.reset();
        s.filled = 0;
        // An AD species takes G, H and S from its gas: its own are not needed.
        const int missing = s.model == Model::Ad ? 0 : !s.G + !s.H + !s.S;
        std::optional<double> Se = element_entropy(s);
        if (missing == 1 && Se) {
            if (!s.G) {
                s.G = *s.H - kCatalogueTr * (*s.S - *Se);
                s.filled = 'G';
            } else if (!s.H) {
                s.H = *s.G + kCatalogueTr * (*s.S - *Se);
                s.filled = 'H';
            } else {
                s.S = (*s.H - *s.G) / kCatalogueTr + *Se;
                s.filled = 'S';
            }
        }

        std::vector<std::string> flags;
        bool stop = false;
        if (s.model == Model::Other) {
            flags.push_back("unsupported-model:" + s.model_name);
            stop = true;
        }
        const FormulaResult& f = formulas_[i];
        if (!f.ok()) {
            flags.push_back("bad-formula");
            stop = true;
        } else if (!Se) {
            std::string which = "Z", flag = "unknown-element:";
            for (const auto& [symbol, count] : f.formula.elements)
                if (!element(symbol)) {
                    which = symbol;
                    break;
                } else if (!element(symbol)->S) {
                    which = symbol;
                    flag = "no-element-entropy:";
                }
            flags.push_back(flag + which);
            if (missing == 1) stop = true;  // only the fill needs the elements
        }
        // The Born function is computed with the row's z, as the compilation
        // gives it; where that is not the formula's charge (and omega is not
        // 0, so that z counts) the status says so.
        if (f.ok() && s.model == Model::Hkf && s.hkf.z && *s.hkf.z != f.formula.charge && s.hkf.omega &&
            *s.hkf.omega != 0)
            flags.push_back("charge-mismatch");
        if (missing >= 2) {
            std::vector<std::string> which;
            if (!s.G) which.push_back("G");
            if (!s.H) which.push_back("H");
            if (!s.S) which.push_back("S");
            flags.push_back("incomplete:" + joined(which, ","));
            stop = true;
        } else if (missing == 1 && !s.filled) {
            stop = true;
        }
        if (s.filled) flags.push_back(std::string("computed:") + s.filled);
        std::vector<std::string> m = missing_parameters(s);
        if (!m.empty()) flags.push_back("missing:" + joined(m, ","));
        if (no_transition[i]) {
            flags.push_back("no-transition");
            stop = true;
        }
        if (phase_gap[i]) {
            flags.push_back("missing-phase");
            stop = true;
        }
        status_[i] = flags.empty() ? "ok" : joined(flags, ";");
        computable_[i] = !stop;
    }

    // The indexes of the lookup: every key to the heads it names, once each,
    // in the order of their first rows.
    std::vector<std::pair<std::string_view, size_t>> keys;
    keys.reserve(3 * n);
    for (size_t i = 0; i < n; ++i) {
        const Species& s = species_[i];
        keys.emplace_back(s.name, head_[i]);
        if (!s.abbrv.empty()) keys.emplace_back(s.abbrv, head_[i]);
        if (!s.formula.empty()) keys.emplace_back(s.formula, head_[i]);
    }
    exact_.build(keys);
    std::vector<std::string> lowered;
    lowered.reserve(n);
    keys.clear();
    for (size_t i = 0; i < n; ++i)
        if (species_[i].name != species_[i].formula) lowered.push_back(case_folded(species_[i].name));
    for (size_t i = 0, k = 0; i < n; ++i)
        if (species_[i].name != species_[i].formula) keys.emplace_back(lowered[k++], head_[i]);
    lower_.build(keys);
}

Lookup Catalogue::find(std::string_view text) const {
    Lookup out;
    // The state suffix, when what comes before it is a key.
    const SuffixedName split = split_state_suffix(text);
    std::string_view key = split.key;
    std::string wanted(split.state);
    auto heads_for = [&](std::string_view k) {
        std::vector<size_t> heads;
        const std::span<const size_t> exact = exact_.find(k);
        heads.assign(exact.begin(), exact.end());
        if (heads.empty()) {
            const std::span<const size_t> any_case = lower_.find(case_folded(k));
            heads.assign(any_case.begin(), any_case.end());
        }
        return heads;
    };
    std::vector<size_t> heads = heads_for(key);
    if (heads.empty() && !wanted.empty()) {  // a name that ends in what looks like a suffix
        std::vector<size_t> whole = heads_for(text);
        if (!whole.empty()) {
            heads = whole;
            key = text;
            wanted.clear();
        }
    }
    const std::string shown = shown_in_message(text);
    if (!heads.empty() && !wanted.empty()) {
        std::vector<size_t> kept;
        for (size_t h : heads)
            if (state_class(species_[h]) == wanted) kept.push_back(h);
        if (kept.empty()) {
            std::vector<std::string> there;
            for (size_t h : heads) there.push_back(std::string(key) + "(" + state_suffix(species_[h]) + ")");
            std::sort(there.begin(), there.end());
            there.erase(std::unique(there.begin(), there.end()), there.end());
            out.message = shown + ": no species in state " + wanted + "; there is " + alternatives(there);
            for (size_t h : heads) out.candidates.push_back(&species_[h]);
            return out;
        }
        heads = kept;
    }
    if (wanted.empty() && heads.size() > 1) {
        // A liquid is named with its state, "benzene(liq)": a bare name that
        // other rows share names those, as it did before the liquids came.
        std::vector<size_t> not_liquid;
        for (size_t h : heads)
            if (state_class(species_[h]) != "liq") not_liquid.push_back(h);
        if (!not_liquid.empty()) heads = not_liquid;
    }
    if (heads.size() > 1) {
        // Rows of one state that the key names by name and by formula (a
        // user's row whose formula is a catalogue name): the name wins.
        std::vector<size_t> named;
        bool one_state = true;
        for (size_t h : heads) {
            if (species_[h].name == key) named.push_back(h);
            one_state = one_state && state_class(species_[h]) == state_class(species_[heads.front()]);
        }
        if (one_state && named.size() == 1) heads = named;
    }
    if (heads.size() == 1) {
        out.result = Lookup::Result::Found;
        out.species = &species_[heads[0]];
        return out;
    }
    if (!heads.empty()) {
        // Each written so that it names that one species: the key with its
        // state where that is enough, else its name (with its state where
        // the name is shared).
        static const std::map<std::string, int> kOrder = {{"aq", 0}, {"cr", 1}, {"gas", 2}, {"liq", 3}};
        std::map<std::string, int> per_class;
        for (size_t h : heads) ++per_class[state_class(species_[h])];
        std::vector<std::pair<std::pair<int, std::string>, size_t>> shown_as;
        for (size_t h : heads) {
            const Species& s = species_[h];
            const std::string c = state_class(s);
            std::string as;
            if (per_class[c] == 1) {
                as = std::string(key) + "(" + state_suffix(s) + ")";
            } else {
                // Its name, with its state unless the name alone names it
                // (looked up in the indexes, not by find: a name may be
                // another row's formula, and find would come back here).
                as = s.name;
                if (heads_for(s.name).size() != 1) as += "(" + state_suffix(s) + ")";
            }
            auto order = kOrder.find(c);
            shown_as.push_back({{order == kOrder.end() ? 4 : order->second, as}, h});
        }
        std::sort(shown_as.begin(), shown_as.end());
        std::vector<std::string> names;
        bool states_only = true;  // every one is the key with a state
        for (const auto& [order_and_name, h] : shown_as) {
            names.push_back(order_and_name.second);
            states_only = states_only && order_and_name.second.starts_with(std::string(key) + "(");
            out.candidates.push_back(&species_[h]);
        }
        out.message = shown + " is " + alternatives(names) + (states_only ? ": add the state" : ": write one of these");
        out.result = Lookup::Result::Ambiguous;
        return out;
    }

    // Unknown. A name the catalogue writes another way says so.
    static const std::map<std::string, std::string> kSynonyms = {
        {"H4SiO4", "SiO2(aq)"}, {"Si(OH)4", "SiO2(aq)"}, {"H2CO3", "CO2(aq)"}, {"H2CO3(aq)", "CO2(aq)"}};
    if (auto it = kSynonyms.find(shown); it != kSynonyms.end()) {
        const Lookup there = find(it->second);
        if (there.found()) {
            out.candidates.push_back(there.species);
            out.message = shown + ": the catalogue writes it " + it->second;
            return out;
        }
    }
    // The suggestions keep the state the name was given with.
    const std::string state_given = key.size() < text.size() ? std::string(text.substr(key.size())) : std::string();
    const std::string k = case_folded(key);
    std::vector<std::pair<std::string, size_t>> nearest;
    // Names with a qualifier after a comma come first: "microcline" is
    // "microcline,maximum" or "microcline,intermediate".
    lower_.for_each([&](std::string_view name, std::span<const size_t> hs) {
        if (name.size() > k.size() + 1 && name.substr(0, k.size()) == k && name[k.size()] == ',')
            nearest.push_back({species_[hs.front()].name, hs.front()});
    });
    if (nearest.empty()) {
        // Else the nearest keys, compared without regard to case.
        const size_t limit = std::max<size_t>(1, std::min<size_t>(3, k.size() / 4 + 1));
        size_t best = limit + 1;
        exact_.for_each([&](std::string_view candidate, std::span<const size_t> hs) {
            if (candidate.size() > k.size() + best || k.size() > candidate.size() + best) return;
            const size_t d = distance(k, case_folded(candidate));
            if (d > best) return;
            if (d < best) {
                best = d;
                nearest.clear();
            }
            // The species of that key in the state given, where it has one.
            size_t h = hs.front();
            for (size_t x : hs)
                if (!wanted.empty() && state_class(species_[x]) == wanted) h = x;
            nearest.push_back({std::string(candidate), h});
        });
    }
    if (nearest.empty()) {
        out.message = shown + ": unknown species";
        return out;
    }
    std::sort(nearest.begin(), nearest.end());
    if (nearest.size() > 4) nearest.resize(4);
    std::vector<std::string> names;
    for (const auto& [name, h] : nearest) {
        const Species& s = species_[h];
        names.push_back(state_given.empty() ? name
                        : state_class(s) == wanted ? name + state_given
                                                   : name + "(" + state_suffix(s) + ")");
        out.candidates.push_back(&s);
    }
    out.message = shown + ": did you mean " + alternatives(names) + "?";
    return out;
}

}  // namespace qelt::formats
