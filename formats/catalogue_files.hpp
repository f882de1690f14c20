// QELT's catalogue on disk: a folder of three CSV files written by
// qelt-databuild, species.csv (species_table.hpp), references.csv (key,
// author, year, citation, url) and elements.csv (symbol, state, source,
// mass(g/mol), S(cal/(mol K)), n); and the two matching tables of the OBIGT
// format, refs.csv and element.csv.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/catalogue.hpp"
#include "formats/csv_text.hpp"
#include "formats/model_sets.hpp"

namespace qelt::formats {

inline constexpr const char* kCatalogueSpeciesFile = "species.csv";
inline constexpr const char* kCatalogueReferencesFile = "references.csv";
inline constexpr const char* kCatalogueElementsFile = "elements.csv";

// The tables; file names the table in messages. Throw FormatError naming
// the file, line and column.
std::vector<Element> read_elements_table(std::string_view text, const std::string& file);
std::vector<Reference> read_references_table(std::string_view text, const std::string& file);
std::vector<Element> read_obigt_elements(std::string_view text, const std::string& file);   // element.csv
std::vector<Reference> read_obigt_references(std::string_view text, const std::string& file);  // refs.csv

std::string write_elements_table(const std::vector<Element>& elements);
std::string write_references_table(const std::vector<Reference>& references);
// species.csv of the catalogue's species, each with its status.
std::string write_catalogue_species(const Catalogue& catalogue);

// The catalogue of the three texts; folder names them in messages
// ("data/catalogue/species.csv line 12, column G(cal/mol): ...").
Catalogue read_catalogue(std::string_view species, std::string_view references, std::string_view elements,
                         const std::string& folder);

// The catalogue of the rows of species that one of keys names (by its name,
// in any case, its abbreviation or its formula), every other row left out
// but its lines counted: what find() looks up for those keys it finds as in
// the whole catalogue (every row it could answer with is there), read in a
// fraction of the time. A key it does not find is for the whole catalogue,
// whose suggestions name the rows left out.
Catalogue read_catalogue_named(std::string_view species, std::string_view references, std::string_view elements,
                               const std::string& folder, const std::vector<std::string>& keys);

// A table of species.csv's layout (a model set's too) cut as
// read_catalogue_named cuts it: the header and the rows one of keys names
// (with every phase of their names); every other row's line ends kept.
std::string named_rows_text(std::string_view table, const std::vector<std::string>& keys);

// The activity-model data and LLNL names of the folder's activity.csv and
// llnl_names.csv (formats/activity_table.hpp), given as texts; a null text is
// a table the folder does not have.
void set_catalogue_extras(Catalogue& catalogue, const std::string* activity, const std::string* llnl_names,
                          const std::string& folder);

// The catalogue of a folder on disk, with its activity.csv and
// llnl_names.csv where it has them; a file that cannot be read is a
// FormatError naming it and the reason.
// The model sets (berman.csv, ad.csv) are applied as sets asks; without
// sets, the folder's species.csv alone.
Catalogue read_catalogue_folder(const std::string& folder, const ModelSets* sets = nullptr);

// A user's species table (the OBIGT format or QELT's species.csv) added to
// the catalogue: its rows add to or replace the rows of the same name and
// state. Returns the notes of the rows replaced. Throws FormatError (the
// catalogue is then unchanged).
std::vector<std::string> add_species_file(Catalogue& catalogue, std::string_view text, const std::string& file);
std::vector<std::string> add_species_file(Catalogue& catalogue, const std::string& path);

}  // namespace qelt::formats
