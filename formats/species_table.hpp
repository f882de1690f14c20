// The two table formats that hold species: OBIGT's CSV format (the columns
// name, abbrv, formula, state, ref1, ref2, date, model, E_units, G, H, S, Cp,
// V, a1.a, a2.b, a3.c, a4.d, c1.e, c2.f, omega.lambda, z.T, with OBIGT's scale
// factors and units), and QELT's catalogue format (species.csv: plain units,
// one column a value, the unit in its header). Both readers return species in
// plain units (see species.hpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/csv_text.hpp"
#include "formats/species.hpp"

namespace qelt::formats {

// The header of QELT's species.csv, in order.
extern const std::vector<std::string> kSpeciesColumns;
// The further columns of the model sets' tables, after the status column:
// a Berman mineral's parameters in the model's own units (berman.csv; its G,
// H, S and V are these, the columns in cal empty) and an Akinfiev-Diamond
// species' three (ad.csv). A table may have either, and a row of another
// model leaves them empty.
extern const std::vector<std::string> kBermanColumns;
extern const std::vector<std::string> kAdColumns;

// Reads a table in OBIGT's format; file names the table in messages and in
// each row's origin. NA (or an empty cell) is "not given". Columns may come
// in any order; name, formula, state and model must be there, a missing other
// column is not given throughout, and a column of neither format is an error.
// HKF rows: a1 x 10^-1, a2 x 10^2, a4 x 10^4, c2 x 10^4, omega x 10^5, z.T the
// charge. CGL rows: a..f, lambda unscaled, z.T > 0 an upper temperature
// (a transition or the limit of stability), z.T < 0 minus the Cp equation's
// limit. E_units J: the energy-bearing values are divided by 4.184.
// Throws FormatError naming the file, line and column.
std::vector<Species> read_obigt_table(std::string_view text, const std::string& file);

// Reads a table in QELT's species.csv format (the status column is ignored:
// the catalogue works it out again). Same rules for columns as above, with
// empty for "not given".
std::vector<Species> read_species_table(std::string_view text, const std::string& file);

// Either format, told by its header (E_units: OBIGT's; source_units or a
// header with units in brackets: QELT's).
std::vector<Species> read_any_species_table(std::string_view text, const std::string& file);

// QELT's species.csv for these species, with their status column, and the
// model columns asked for after it.
enum class ModelColumns { None, Berman, Ad };
std::string write_species_table(const std::vector<Species>& species, const std::vector<std::string>& status,
                                ModelColumns extra = ModelColumns::None);

}  // namespace qelt::formats
