#include "databases/redox.hpp"

#include <cmath>
#include <tuple>

namespace qelt::dbgen {

namespace {

bool whole(double v) { return std::abs(v - std::round(v)) < 1e-9; }

int basis_state(const Basis& basis, const std::string& element) {
    if (element == "H") return 1;
    if (element == "O") return -2;
    return basis.of(element)->valence;
}

}  // namespace

std::string state_name(const State& s) {
    return s.first + "(" + (s.second > 0 ? "+" : "") + std::to_string(s.second) + ")";
}

std::optional<State> single_element_state(const formats::Formula& f) {
    const double h = f.count("H"), o = f.count("O");
    std::string other;
    for (const auto& [element, n] : f.elements) {
        if (element == "H" || element == "O") continue;
        if (!other.empty()) return std::nullopt;
        other = element;
    }
    if (other.empty()) {
        if (o > 0) {
            const double v = (f.charge - h) / o;
            return whole(v) ? std::optional<State>(State{"O", int(std::lround(v))}) : std::nullopt;
        }
        if (h > 0 && whole(f.charge / h)) return State{"H", int(std::lround(f.charge / h))};
        return std::nullopt;
    }
    const double v = (f.charge - h + 2 * o) / f.count(other);
    if (!whole(v)) return std::nullopt;
    return State{other, int(std::lround(v))};
}

std::optional<std::vector<State>> states_of(const formats::Formula& f, const Basis& basis,
                                            const std::map<State, size_t>* known) {
    std::vector<State> out;
    std::vector<std::string> others;
    for (const auto& [element, n] : f.elements)
        if (element != "H" && element != "O") others.push_back(element);
    if (others.size() <= 1) {
        const std::optional<State> s = single_element_state(f);
        if (!s) return std::nullopt;
        for (const auto& [element, n] : f.elements)
            out.push_back(element == s->first ? *s : State{element, basis_state(basis, element)});
        return out;
    }
    double rest = f.charge;
    for (const auto& [element, n] : f.elements) rest -= n * basis_state(basis, element);
    for (const auto& [element, n] : f.elements) out.push_back({element, basis_state(basis, element)});
    if (std::abs(rest) < 1e-9) return out;
    for (State& s : out) {
        if (s.first == "H" || s.first == "O") continue;
        const double v = s.second + rest / f.count(s.first);
        if (!whole(v)) continue;
        const State candidate{s.first, int(std::lround(v))};
        if (candidate.second != basis_state(basis, s.first) && (!known || !known->count(candidate))) continue;
        s = candidate;
        return out;
    }
    return std::nullopt;
}

std::map<State, size_t> secondary_masters(const std::vector<Candidate>& aqueous, const Basis& basis) {
    std::map<State, size_t> out;
    auto rank = [&](size_t i, const std::string& element) {
        const formats::Formula& f = aqueous[i].composition;
        return std::make_tuple(f.count(element), f.count("O"), f.count("H"), i);
    };
    for (size_t i = 0; i < aqueous.size(); ++i) {
        const std::optional<State> s = single_element_state(aqueous[i].composition);
        if (!s || s->second == basis_state(basis, s->first)) continue;
        // Water's own: H2 and O2, as PHREEQC's redox of water takes them.
        if ((*s == State{"H", 0} && aqueous[i].name != "H2") || (*s == State{"O", 0} && aqueous[i].name != "O2")) continue;
        auto [it, inserted] = out.emplace(*s, i);
        if (!inserted && rank(i, s->first) < rank(it->second, s->first)) it->second = i;
    }
    return out;
}

}  // namespace qelt::dbgen
