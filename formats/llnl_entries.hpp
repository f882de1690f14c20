// A database's entries as the codes that take the LLNL data's layout list
// them (EQ3/6's data0, GWB, PFLOTRAN): a strict basis of H2O, H+ and one
// species per element in the order of the elements (O first, then the
// others by symbol), with a redox species in place of e- (O2(g) or O2(aq));
// the other oxidation states as auxiliary basis species; every species and
// phase with its dissociation reaction (itself first, with -1), e- replaced
// through the redox species' reaction 2 H2O = O2 + 4 H+ + 4 e-, and its log K,
// enthalpy (kcal/mol) and volume (cm3/mol) of reaction on the database's
// temperatures. Names are those of data0.com.V8.R6 where the catalogue knows
// them, else the catalogue's (blanks as '_', 24 characters at most), each
// once.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/database.hpp"

namespace qelt::formats::llnl {

// A value that means "no data" on a grid.
inline constexpr double kNoData = 500.0;

enum class Section { Basis, Auxiliary, Aqueous, Solid, Gas };

struct Term {
    double coefficient = 0;
    std::string name;
};

struct Entry {
    Section section = Section::Aqueous;
    std::string name;
    const FittedReaction* source = nullptr;  // null for H2O, H+ and the redox species
    std::vector<std::pair<std::string, double>> elements;  // by symbol
    std::optional<double> charge;            // aqueous species
    std::optional<double> molecular_weight;  // g/mol
    std::vector<Term> reaction;              // itself first, -1; empty for a strict basis species
    // On the grid, kNoData where there is none: of the reaction; of a strict
    // basis species its own enthalpy of formation and volume.
    std::vector<double> log_k, enthalpy, volume;
};

struct Options {
    std::string redox = "O2(g)";  // the redox species of the basis: O2(g) or O2(aq)
    // Names that a format gives otherwise ("H2O(g)" -> "Steam").
    std::map<std::string, std::string> renamed;
};

struct Entries {
    std::vector<const ElementMasters*> elements;  // O first, then by symbol
    std::vector<Entry> entries;                   // the strict basis (redox species last), then the others
    size_t points = 0;                            // the grid's
};

// notes: what is left out, and why.
Entries llnl_entries(const Database& database, const Options& options, std::vector<std::string>& notes);

// One value of each point (times scale) as a grid of n, kNoData where the
// point is missing or its value is not finite.
std::vector<double> grid_of(const std::vector<ReactionPoint>& points, size_t n, double ReactionPoint::*value,
                            double scale);

}  // namespace qelt::formats::llnl
