// The data0 file of EQ3/6, as its preprocessor EQPT reads it: a title whose
// keywords set the temperature grid and the enthalpy and volume grids, the
// header grids (temperatures, pressures, the Debye-Hueckel parameters, B-dot,
// the Drummond CO2 coefficients, log K of the Eh reaction), the ion sizes of
// the B-dot equation, the elements, and the species in their sections, each
// a block with its elements, its dissociation reaction and its grids.
//
// Lines with '*' in column 1 are comments; only 80 columns are read. Grid
// values are (5x, n f10.4), n the count on the first line of the
// temperatures (1 to 6); a value written without its decimal point, or out
// of its column, reads as another number, so the writer places every value
// at its column with its four decimals and the reader reads by column.
//
// Both layouts of the header are read: the classic one ("temperatures",
// "debye huckel a (adh)", ...) and the one of files with enthalpy and volume
// grids ("Temperature grid (degC)", "Debye-Huckel A_gamma (kg**0.5/mol**0.5)",
// ..., "Eh reaction: delV0r (cm**3)"). The writer writes the second.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qelt::formats::data0 {

// A value that means "no data" on a grid.
inline constexpr double kNoData = 500.0;

// One header grid: its label line as written and its values.
struct Grid {
    std::string label;
    std::vector<double> values;
};

// Coefficient and name: an element of a species, or a term of a reaction.
struct Term {
    double coefficient = 0;
    std::string name;
};

struct Species {
    std::string name;       // columns 1-24
    std::string note;       // the rest of the name line (a solid's formula), trimmed
    std::string type;       // sp.type: basis, aux, aqueous, solid, liquid, gas (with what follows)
    std::string revised;    // the revised = line's value
    std::optional<double> molecular_weight;  // g/mol, from the "mol.wt." comment
    std::optional<double> charge;            // aqueous species
    std::optional<double> V0PrTr;            // cm3/mol, solids, liquids and gases
    std::string V0PrTr_note;                 // what follows the value ("cm**3/mol [source: ...]")
    std::vector<Term> elements;
    std::vector<Term> reaction;              // the species itself first, negative; empty for a strict basis species
    std::vector<double> log_k;               // none for a strict basis species
    std::vector<double> enthalpy;            // kcal/mol: Delta H of the reaction (of formation for a strict basis species)
    std::vector<double> volume;              // cm3/mol: Delta V of the reaction (V of a strict basis species)
    std::vector<std::string> comments;       // the comment lines after the grids, as written
};

// An ion size of the B-dot equation: (a24,7x,f7.1,4x,i2).
struct IonSize {
    std::string name;
    double a0 = 0;  // angstrom
    int neutral = 0;  // EQ3/6's flag for a neutral species
};

struct File {
    std::vector<std::string> title;  // the lines before the first "+---" line
    // From the title's keywords.
    std::vector<int> points_per_range;  // default 4 and 5
    bool enthalpy = false, volume = false;

    double T_min = 0, T_max = 0;  // degC
    std::vector<Grid> grids;      // temperatures, pressures, ..., in the file's order (the Drummond coefficients apart)
    std::vector<double> cco2;     // the 5 coefficients of the Drummond (1981) polynomial
    std::vector<IonSize> ion_sizes;
    std::vector<std::pair<std::string, double>> elements;  // symbol, atomic weight (g/mol)
    std::vector<Species> basis, auxiliary, aqueous, solids, liquids, gases;
    std::vector<std::string> solid_solutions;  // the section's lines, as written
    std::vector<std::string> references;       // the section's lines, as written

    int grid_points() const;  // the points of the temperature ranges, shared end points once
    // The header grid whose label starts with one of these (case folded); null when none.
    const Grid* grid(std::initializer_list<std::string_view> labels) const;
};

// The file; text is named file in messages. A block, a number or a line that
// EQPT would read as something else is a FormatError naming the file, the
// line and what was expected.
File read(std::string_view text, const std::string& file);

// The file's text; values that do not fit their field with four decimals
// are written as 500.0000, and told in notes.
std::string write(const File& f, std::vector<std::string>& notes);

// A grid value as the writer puts it: f10.4.
std::string grid_value(double v);

}  // namespace qelt::formats::data0
