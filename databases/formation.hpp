// Reactions from master species: a species' formation reaction, with the
// species first on the right, and a phase's dissolution reaction, with the
// phase's formula first on the left. Each element comes from the master
// species of its state; H2O balances the oxygen, H+ the hydrogen and e- the
// charge; a term of a negative coefficient moves to the other side.
#pragma once

#include <string>
#include <vector>

#include "formats/fitted_database.hpp"
#include "formats/formula.hpp"

namespace qelt::dbgen {

// A species a reaction is written from, with its composition.
struct Source {
    std::string name;
    const formats::Formula* composition;
    std::string element;  // the element it brings
};

struct Reaction {
    std::vector<formats::ReactionTerm> left, right;
};

// sources: for each element of target whose state is not its basis
// species' (H +1: H+, O -2: H2O), the master species the element comes from,
// in the order of the target's formula.
Reaction formation_reaction(const std::string& target, const formats::Formula& composition,
                            const std::vector<Source>& sources);

// The formation reaction turned round: target first on the left.
Reaction dissolution_reaction(const std::string& target, const formats::Formula& composition,
                              const std::vector<Source>& sources);

// "Fe+2 = Fe+3 + e-", coefficients of 1 left out.
std::string reaction_text(const Reaction& r);

}  // namespace qelt::dbgen
