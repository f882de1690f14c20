// The species catalogue of the calculators, built from the tables of the
// OBIGT compilation: species.csv, references.csv and elements.csv in QELT's
// catalogue format (formats/catalogue_files.hpp).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qelt::databuild {

// The species tables, in the order they are read: a row of a later table
// replaces a row of the same name and state of an earlier one. SUPCRT92.csv
// comes before inorganic_cr.csv, so that inorganic_cr.csv's boehmite and
// gibbsite (Hemingway et al. 1991 and Robie et al. 1978, revised by Zimmer et
// al. 2016) replace those of Helgeson et al. (1978).
extern const std::vector<std::string> kObigtSpeciesFiles;
inline constexpr const char* kObigtReferencesFile = "refs.csv";
inline constexpr const char* kObigtElementsFile = "element.csv";

// The catalogue files, by name (species.csv, references.csv, elements.csv
// and the model sets berman.csv and ad.csv), and the notes of the rows replaced.
struct CatalogueFiles {
    std::map<std::string, std::string> files;
    std::vector<std::string> notes;
};

// texts: each table of kObigtSpeciesFiles, kObigtReferencesFile,
// kObigtElementsFile and of the model sets (model_sets_build.hpp) by its name. Throws BuildError naming the file, line and
// column of a cell that cannot be read.
CatalogueFiles build_catalogue(const std::map<std::string, std::string>& texts);

}  // namespace qelt::databuild
