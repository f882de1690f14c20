// Oxidation states. Each element of the basis is held in the state of its
// basis species; an aqueous species of one element besides H and O (H +1,
// O -2 counted) holds it in the state its charge leaves; a species of more
// holds all of them in their basis states but one, which takes the rest of
// the charge: the first of its elements, in the order of its formula, for
// which that is a whole state some species of that element alone holds
// (FeCl+2: Fe(+3); FeHS+: S(-2)). Water's own elements: H2 is H(0); a
// species of H and O alone holds H at +1 and O in what the charge leaves
// (O2: O(0), H2O2: O(-1)).
//
// Each state other than the basis species' has a secondary master species:
// of the species of that element alone in that state, the one with the
// fewest atoms of the element, then the fewest O, then the fewest H, then
// the first in the catalogue's order (Fe(+3): Fe+3, S(-2): HS-, C(-4):
// CH4); H(0) and O(0) are H2 and O2.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/formula.hpp"
#include "databases/selection.hpp"

namespace qelt::dbgen {

using State = std::pair<std::string, int>;  // element, oxidation state

// The states of the elements of a formula, H and O included, each element
// once; or nothing when no whole state can be given to every element.
// known: the states that species of one element besides H and O hold.
std::optional<std::vector<State>> states_of(const formats::Formula& f, const Basis& basis,
                                            const std::map<State, size_t>* known);

// The state of the one element of a species of one element besides H and O
// (or of H and O alone: H2 -> H 0, O2 -> O 0), when whole.
std::optional<State> single_element_state(const formats::Formula& f);

// "Fe(+3)", "S(-2)", "O(0)".
std::string state_name(const State& s);

// The secondary master species: for each state other than a basis species'
// (H +1 and O -2 are H+ and H2O), the index in aqueous of its master.
std::map<State, size_t> secondary_masters(const std::vector<Candidate>& aqueous, const Basis& basis);

}  // namespace qelt::dbgen
