#include "databases/formation.hpp"

#include <cmath>

#include "formats/exact_decimal.hpp"

namespace qelt::dbgen {

namespace {

// Coefficients a whole number or a fraction are written as they compute;
// the sums below are of a few small numbers, so that 1e-12 is the noise.
double cleaned(double v) {
    const double r = std::round(v * 1e6) / 1e6;
    return std::abs(v - r) < 1e-9 ? r : v;
}

}  // namespace

Reaction formation_reaction(const std::string& target, const formats::Formula& f, const std::vector<Source>& sources) {
    std::vector<formats::ReactionTerm> left;
    double o = f.count("O"), h = f.count("H"), charge = f.charge;
    for (const Source& s : sources) {
        const double nu = cleaned(f.count(s.element) / s.composition->count(s.element));
        left.push_back({nu, s.name});
        o -= nu * s.composition->count("O");
        h -= nu * s.composition->count("H");
        charge -= nu * s.composition->charge;
    }
    const double water = cleaned(o);
    const double proton = cleaned(h - 2 * water);
    const double electron = cleaned(proton - charge);  // the left's charge less the target's
    Reaction r;
    r.right.push_back({1, target});
    auto place = [&](double nu, const std::string& name) {
        if (nu > 0) r.left.push_back({nu, name});
        if (nu < 0) r.right.push_back({-nu, name});
    };
    for (const formats::ReactionTerm& t : left) place(t.coefficient, t.species);
    place(water, "H2O");
    place(proton, "H+");
    place(electron, "e-");
    return r;
}

Reaction dissolution_reaction(const std::string& target, const formats::Formula& f, const std::vector<Source>& sources) {
    const Reaction formation = formation_reaction(target, f, sources);
    Reaction r;
    r.left.push_back({1, target});
    for (size_t i = 1; i < formation.right.size(); ++i) r.left.push_back(formation.right[i]);
    r.right = formation.left;
    return r;
}

std::string reaction_text(const Reaction& r) {
    std::string s;
    for (const auto* side : {&r.left, &r.right}) {
        if (side == &r.right) s += " = ";
        for (size_t i = 0; i < side->size(); ++i) {
            if (i) s += " + ";
            const formats::ReactionTerm& t = (*side)[i];
            if (t.coefficient != 1) s += formats::shortest_text(t.coefficient) + " ";
            s += t.species;
        }
    }
    return s;
}

}  // namespace qelt::dbgen
