// The species catalogue: the species of QELT's catalogue files and of users'
// tables, found by name, abbreviation or formula, with each solid's phases
// linked, each formula parsed into elements and charge, and one missing G, H
// or S computed from the other two.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/activity_table.hpp"
#include "formats/formula.hpp"
#include "formats/name_index.hpp"
#include "formats/species.hpp"
#include "water/reference_state.hpp"

namespace qelt::formats {

// The standard temperature of the tabulated G, H, S (K).
inline constexpr double kCatalogueTr = water::kTr;

// An element in its reference state.
struct Element {
    std::string symbol;  // "O"; "Z" is the charge
    std::string state;   // of the reference state: "gas", "cr", "liq", "aq"
    std::string source;  // reference key of the values
    std::optional<double> mass;  // g/mol of atoms
    std::optional<double> S;     // cal/(mol K), of the reference state's formula unit (O2 for O)
    double n = 1;                // atoms in that formula unit (2 for O2)
};

struct Reference {
    std::string key, author, year, citation, url;
};

// What a name in an equation stands for.
struct Lookup {
    enum class Result { Found, Ambiguous, Unknown };
    Result result = Result::Unknown;
    const Species* species = nullptr;        // Found: the species (of a solid, its first phase)
    std::vector<const Species*> candidates;  // Ambiguous: one species each (a solid by its first phase);
                                             // Unknown: the nearest species, if any
    // Ambiguous: "CO2: CO2(aq), CO2(g)"; Unknown: "calcitee: did you mean
    // calcite?", "calcite(aq): no species in state aq; there is calcite(cr)"
    // or "xyz: unknown species".
    std::string message;
    bool found() const { return result == Result::Found; }
};

class Catalogue {
public:
    // Adds the rows of one table in order: a row replaces the row of the same
    // name (exactly as written) and state, keeping its place, or is appended.
    // Two rows of one name and state in the same table are a FormatError
    // naming both lines. Returns a note for each row replaced ("boehmite (cr)
    // of SUPCRT92.csv line 29 replaced by inorganic_cr.csv line 132").
    std::vector<std::string> add(std::vector<Species> rows);
    // Rows of a model set (the Berman minerals, the Akinfiev-Diamond species)
    // that serve their names in place of the catalogue's: each takes the
    // place of every row of its name and state (of a solid, every phase), or
    // is appended.
    void use_model_set(std::vector<Species> rows);
    // The elements (the first row of a symbol is the one used) and the
    // references; set the elements before adding rows or after: either way
    // the missing G, H or S are filled from them.
    void set_elements(std::vector<Element> elements);
    void set_references(std::vector<Reference> references);
    // The activity-model data and the LLNL names (formats/activity_table.hpp),
    // keyed by name and state; a row whose species is not here is kept all
    // the same, and a species without a row has none.
    void set_activity(std::vector<ActivityRow> rows);
    void set_llnl_names(std::vector<LlnlNameRow> rows);
    const ActivityRow* activity(const Species& s) const;  // nullptr when none
    const LlnlNameRow* llnl_name(const Species& s) const;  // nullptr when none

    const std::vector<Species>& species() const { return species_; }
    const std::vector<Element>& elements() const { return elements_; }
    const std::vector<Reference>& references() const { return references_; }
    const Reference* reference(std::string_view key) const;  // nullptr when not there
    const Element* element(std::string_view symbol) const;   // nullptr when not there

    // The phases of a solid in order (cr, cr2, ...), the species itself for
    // any other state. s must be a species of this catalogue.
    std::vector<const Species*> phases(const Species& s) const;

    // The formula as elements and charge; a formula that does not parse has
    // its message in error.
    const FormulaResult& formula(const Species& s) const;

    // The sum over the formula of the elements' entropies, per atom (the
    // charge counted as Z), cal/(mol K); nothing when the formula does not
    // parse or names an element without an entropy.
    std::optional<double> element_entropy(const Species& s) const;

    // What stands in the way of computing the species, or "ok": flags joined
    // by ';', in this order:
    //   unsupported-model:NAME  a model other than HKF and CGL (stops)
    //   bad-formula             the formula does not parse (stops)
    //   unknown-element:X, no-element-entropy:X
    //                           the elements' entropy cannot be summed (stops
    //                           only where a G, H or S must be filled)
    //   charge-mismatch         an HKF z that is not the formula's charge while
    //                           omega is not 0: a note (the row's z is used)
    //   incomplete:G,H          two or three of G, H, S not given (stops)
    //   computed:H              one of G, H, S computed from the other two: a note
    //   missing:a1,a2           parameters the model needs and lacks: a note, left
    //                           to the model's rule
    //   no-transition           a solid phase followed by another without a
    //                           transition temperature (stops)
    //   missing-phase           a phase after a gap, cr3 without cr2 (stops)
    const std::string& status(const Species& s) const;
    // True when the status holds no flag that stops the computation.
    bool computable(const Species& s) const;

    // Finds a species by name (case-insensitive for a name that is not also
    // the species' formula), abbreviation or formula (case-sensitive), with an
    // optional state suffix (aq), (g) or (gas), (cr), (liq). A liquid that
    // shares its name with rows of other states is found with (liq) only.
    Lookup find(std::string_view text) const;

private:
    void update();  // phases, limits, filled G/H/S, status, the indexes
    size_t index(const Species& s) const { return size_t(&s - species_.data()); }

    std::vector<Species> species_;
    std::vector<Element> elements_;
    std::vector<Reference> references_;
    std::unordered_map<std::string, size_t> element_index_;
    std::unordered_map<std::string, size_t> reference_index_;
    std::vector<FormulaResult> formulas_;
    std::vector<std::string> status_;
    std::vector<bool> computable_;
    std::vector<size_t> head_;                          // a solid's first phase; else the row itself
    std::vector<std::vector<size_t>> phases_;           // by a solid's head: the rows of its phases, in order
    NameIndex exact_;  // name, abbrv, formula -> heads
    NameIndex lower_;  // lower-case name -> heads
    std::unordered_map<std::string, ActivityRow> activity_;   // by name '\t' state
    std::unordered_map<std::string, LlnlNameRow> llnl_names_;  // by name '\t' state
};

// A name as messages show it: its first 80 characters ("..." and the length
// after them), a NUL byte as "\0".
std::string shown_in_message(std::string_view text);

// The state suffix written after a name for a state: "aq", "g", "cr", "liq".
std::string state_suffix(const Species& s);

// A name read with the state suffix it may end in, as find() reads it:
// "Quartz(cr)" is the key "Quartz" and the state class "cr"; (g) and (gas)
// select "gas", (liq) and (l) "liq". A text without one, or one that is
// only a suffix, is its own key with no state.
struct SuffixedName {
    std::string_view key;
    std::string_view state;  // "aq", "gas", "cr", "liq" or empty
};
SuffixedName split_state_suffix(std::string_view text);

// A name as find() compares it in any case: A-Z lowered, all else as it is.
std::string case_folded(std::string_view text);

}  // namespace qelt::formats
