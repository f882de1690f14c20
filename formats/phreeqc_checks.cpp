#include "formats/phreeqc_checks.hpp"

#include <cmath>
#include <map>
#include <set>

#include "formats/exact_decimal.hpp"
#include "formats/phreeqc_formula.hpp"

namespace qelt::formats::phreeqc {

namespace {

constexpr double kTolerance = 1e-6;

// A sum as a reader wants it: rounded to 1e-9, so that 2.9999999999 shows as 3.
std::string sum_text(double v) {
    double r = std::round(v * 1e9) / 1e9;
    return r == 0 ? "0" : shortest_text(r);
}

class Checker {
public:
    Checker(const Database& db, std::string_view file) : db_(db), file_(file) {}

    std::vector<std::string> run() {
        masters();
        defined_species();
        phase_names();
        for (const Entry* e : db_.species()) species_entry(*e);
        for (const Entry* e : db_.phases()) phase_entry(*e);
        master_species_defined();
        return std::move(messages_);
    }

private:
    void say(int line, const std::string& what) {
        messages_.push_back(std::string(file_) + " line " + std::to_string(line) + ": " + what);
    }

    void masters() {
        for (const MasterSpecies* m : db_.master_species()) {
            auto [it, fresh] = elements_.emplace(m->element, m);
            if (!fresh)
                say(m->line, "element " + m->element + " has a second master species row (the first is at line " +
                                 std::to_string(it->second->line) + ")");
        }
    }

    void defined_species() {
        for (const Entry* e : db_.species()) {
            if (e->reaction.right.empty()) continue;
            auto [it, fresh] = species_.emplace(species_key(e->species()), e);
            if (!fresh)
                say(e->line, "species " + e->species() + " is defined a second time (first at line " +
                                 std::to_string(it->second->line) + ")");
        }
    }

    void phase_names() {
        std::map<std::string, int> seen;
        for (const Entry* e : db_.phases()) {
            auto [it, fresh] = seen.emplace(e->name, e->line);
            if (!fresh)
                say(e->line, "phase " + e->name + " is defined a second time (first at line " +
                                 std::to_string(it->second) + ")");
        }
    }

    // Adds coefficient x the formula's elements and charge; false (said) when
    // the formula does not parse.
    bool add(const Entry& e, const Term& t, double sign, std::map<std::string, double>& elements, double& charge) {
        FormulaResult f = parse_formula(t.species);
        if (!f.ok()) {
            say(e.line, reaction_text(e.reaction) + ": " + f.error);
            return false;
        }
        for (const auto& [symbol, n] : f.formula.elements) {
            elements[symbol] += sign * t.coefficient * n;
            if (!elements_.count(symbol) && reported_elements_.insert(symbol).second)
                say(e.line, "element " + symbol + " of " + t.species + " has no master species");
        }
        charge += sign * t.coefficient * f.formula.charge;
        return true;
    }

    void balance(const Entry& e) {
        std::map<std::string, double> left, right;
        double left_charge = 0, right_charge = 0;
        bool parsed = true;
        for (const Term& t : e.reaction.left) parsed = add(e, t, 1, left, left_charge) && parsed;
        for (const Term& t : e.reaction.right) parsed = add(e, t, 1, right, right_charge) && parsed;
        if (!parsed || e.find(OptionKind::NoCheck)) return;
        std::set<std::string> symbols;
        for (const auto& [s, n] : left) symbols.insert(s);
        for (const auto& [s, n] : right) symbols.insert(s);
        // In the order of the formulas, not of the alphabet: the first term's elements first.
        std::vector<std::string> order;
        for (const auto* side : {&e.reaction.left, &e.reaction.right})
            for (const Term& t : *side) {
                FormulaResult f = parse_formula(t.species);
                for (const auto& [s, n] : f.formula.elements)
                    if (symbols.erase(s)) order.push_back(s);
            }
        for (const std::string& s : order) {
            const double l = left[s], r = right[s];
            if (std::abs(l - r) > kTolerance)
                say(e.line, reaction_text(e.reaction) + ": " + s + " does not balance: " + sum_text(l) +
                                " on the left, " + sum_text(r) + " on the right");
        }
        if (std::abs(left_charge - right_charge) > kTolerance)
            say(e.line, reaction_text(e.reaction) + ": the charge does not balance: " + sum_text(left_charge) +
                            " on the left, " + sum_text(right_charge) + " on the right");
    }

    void defined(const Entry& e, const Term& t) {
        if (!species_.count(species_key(t.species)))
            say(e.line, reaction_text(e.reaction) + ": " + t.species + " is not defined in SOLUTION_SPECIES");
    }

    void species_entry(const Entry& e) {
        for (const Term& t : e.reaction.left) defined(e, t);
        for (size_t k = 1; k < e.reaction.right.size(); ++k) defined(e, e.reaction.right[k]);
        balance(e);
    }

    void phase_entry(const Entry& e) {
        if (e.reaction.left.empty()) {
            say(e.line, "phase " + e.name + " has no reaction");
            return;
        }
        for (size_t k = 1; k < e.reaction.left.size(); ++k) defined(e, e.reaction.left[k]);
        for (const Term& t : e.reaction.right) defined(e, t);
        balance(e);
    }

    void master_species_defined() {
        for (const MasterSpecies* m : db_.master_species()) {
            auto it = species_.find(species_key(m->species));
            if (it == species_.end()) {
                say(m->line, "the master species " + m->species + " of " + m->element +
                                 " is not defined in SOLUTION_SPECIES");
                continue;
            }
            const bool primary = m->element.find('(') == std::string::npos;
            if (primary && !it->second->is_identity())
                say(m->line, "the master species " + m->species + " of " + m->element +
                                 " is not defined by its identity reaction " + m->species + " = " + m->species);
        }
    }

    const Database& db_;
    std::string_view file_;
    std::map<std::string, const MasterSpecies*> elements_;
    std::map<std::string, const Entry*> species_;  // by species_key
    std::set<std::string> reported_elements_;
    std::vector<std::string> messages_;
};

}  // namespace

std::vector<std::string> check_database(const Database& database, std::string_view file) {
    return Checker(database, file).run();
}

}  // namespace qelt::formats::phreeqc
