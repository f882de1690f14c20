// What goes into a database: the basis (one species per element, with the
// oxidation state it holds the element in), and every aqueous species,
// mineral and gas of the catalogue made of the basis elements (and H and O),
// narrowed by the user's lists, each under the name it is written with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/catalogue.hpp"
#include "formats/formula.hpp"

namespace qelt::dbgen {

enum class Kind { Aqueous, Mineral, Gas };

struct Candidate {
    const formats::Species* species = nullptr;  // the catalogue row (a solid's first phase)
    Kind kind = Kind::Aqueous;
    // As written: an aqueous species by its name or abbreviation where that
    // is its formula as PHREEQC reads it ("CaHCO3+" of Ca(HCO3)+), else by
    // its formula ("C2H3O2-" of acetate); a mineral by
    // the catalogue's name (blanks as '_'), a gas as FORMULA(g) ("CO2(g)").
    std::string name;
    // The catalogue formula as the reader of the database parses it, ':' for
    // the '*' of hydrates: a phase's formula in its reaction.
    std::string formula;
    formats::Formula composition;  // elements and charge
    // Asked for (not narrowed away by --include); an aqueous species that is
    // not may still be written as a master species.
    bool listed = true;
};

struct BasisSpecies {
    std::string element;  // "Ca"; "" for H+ (H) and H2O (O)
    Candidate candidate;
    int valence = 0;      // the element's oxidation state in it (H +1, O -2 counted)
};

struct Basis {
    std::vector<BasisSpecies> species;  // in the order given, H2O, H+ and e- left out
    bool electron = false;              // e- was given: other oxidation states are written
    const BasisSpecies* of(std::string_view element) const;  // nullptr when not in the basis
    bool has(std::string_view element) const { return element == "H" || element == "O" || of(element); }
};

// The names of one list of species: an --include or --exclude file, or the
// items of --minerals/--gases, each with where it stands for messages
// ("inc.txt line 3").
struct NamedItem {
    std::string name, where;
};
// The lines of a file, '#' starting a comment, blank lines skipped.
std::vector<NamedItem> names_of_file(const std::string& text, const std::string& file);
std::vector<NamedItem> names_of_list(std::string_view list, const std::string& option);

struct SelectionOptions {
    bool organics = false;
    std::optional<std::vector<NamedItem>> include;  // only these (besides the basis and the master species)
    std::vector<NamedItem> exclude;
    // none, all, or only these
    enum class Which { None, All, List };
    Which minerals = Which::All, gases = Which::All;
    std::vector<NamedItem> mineral_list, gas_list;
};

// One fault a line for each of: a basis name the catalogue does not know or
// that is not an aqueous species, two basis species of one element, a basis
// species with more than one element besides H and O, H2O or H+ missing.
// Throws DbgenError (kBadSpecies) with them joined by line ends.
Basis parse_basis(const formats::Catalogue& catalogue, std::string_view list);

// The basis of a list of elements ("Ca,C,Na,Cl"): H2O, H+, e- and, for each
// element, the catalogue's species that data0.com.V8.R6 has as its strict
// basis species (llnl_names.csv, section basis), as parse_basis reads it.
// An element without one is a DbgenError (kBadSpecies) naming it.
std::string llnl_basis(const formats::Catalogue& catalogue, std::string_view elements);

struct Selection {
    std::vector<Candidate> aqueous, minerals, gases;  // in the catalogue's order, the basis first among aqueous
    std::vector<std::string> left_out;                // "name: why", one a species
};

// Throws DbgenError (kBadSpecies) naming the list and the name for a listed
// name the catalogue does not know, or whose elements the basis lacks.
Selection select_species(const formats::Catalogue& catalogue, const Basis& basis, const SelectionOptions& options);

// The organic species: a formula with carbon other than in carbonate (C
// written before O3: HCO3-, CaCO3, Mg2(OH)2(CO3):3H2O), CO2, CO, the
// cyanides (C before N: CN-, OCN-, SCN-) and graphite (the formula C).
// Formate (HCO2-), CH4 and acetate are organic. A formula without hydrogen
// whose oxygen is at least three for each carbon is a carbonate however it
// is written (Berman's dolomite, MgCaC2O6; meionite, Ca4Al6Si6O27C).
bool is_organic(std::string_view formula);

// The PHREEQC spelling of a catalogue formula: '*' of a hydrate as ':'.
std::string phreeqc_formula_text(std::string_view formula);

}  // namespace qelt::dbgen
