// The thermo dataset of The Geochemist's Workbench, format jan19, as the
// LLNL-derived datasets lay it out: header lines (the format, the activity
// and fugacity models), comment lines starting with '*', grids of 8 values 4 a
// line after a "* name" line (temperatures, pressures, debye huckel a (adh)
// and b (bdh), bdot, c co2 1-4, c h2o 1-4; 500.0000 for none), then the
// sections, each opened by its count line ("   24 elements") and closed by
// "-end-": elements, basis species, redox couples, aqueous species, free
// electron, minerals, gases, oxides. A species block is its name, its
// properties (charge, ion size, mole weight; a mineral's type, formula and
// mole volume; a gas's critical data), its elements (a basis species) or its
// reaction from the basis species and redox couples (3 coefficient-name
// pairs a line), and its 8 log K, 4 a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qelt::formats::gwb {

inline constexpr int kPoints = 8;  // the grid's temperatures, always 8

struct Term {
    double coefficient = 0;
    std::string name;
};

struct Element {
    std::string name, symbol;
    double weight = 0;  // g/mol
};

struct Species {
    std::string name;
    std::string type, formula;  // a mineral's
    std::optional<double> charge, ion_size;  // an aqueous species' (ion size in angstrom)
    std::optional<double> mole_weight;       // g/mol
    std::optional<double> mole_volume;       // a mineral's, cm3/mol
    std::vector<std::string> gas_lines;      // a gas's chi= and Pcrit= lines, as written
    std::vector<Term> elements;              // a basis species'
    std::vector<Term> reaction;              // the others': the species = sum of these
    std::vector<double> log_k;               // 8; none for a basis species or an oxide
};

struct File {
    std::vector<std::string> header;  // the lines before the first grid, as written
    std::vector<std::pair<std::string, std::vector<double>>> grids;  // "temperatures", ...
    std::vector<Element> elements;
    std::vector<Species> basis, redox, aqueous, electron, minerals, gases, oxides;
    std::vector<std::string> trailer;  // the lines after the last section, as written

    const std::vector<double>* grid(std::string_view name) const;
};

// The dataset; file names it in messages. A count that is not the number of
// entries, a block cut short or a number that does not read is a
// FormatError naming the file and the line.
File read(std::string_view text, const std::string& file);

std::string write(const File& f);

}  // namespace qelt::formats::gwb
