// The catalogue's model sets (formats/model_sets.hpp), built from the OBIGT
// compilation's optional tables: berman.csv from Berman_cr.csv and the
// parameter files of Berman/, and ad.csv from AD.csv.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "formats/catalogue.hpp"

namespace qelt::databuild {

// The Berman parameter files, oldest first: where a mineral is in several,
// the youngest file's row holds (the year is the file name's last part).
extern const std::vector<std::string> kObigtBermanFiles;
inline constexpr const char* kObigtBermanList = "Berman_cr.csv";
inline constexpr const char* kObigtAdFile = "AD.csv";

// The species Akinfiev and Diamond's table has that the catalogue keeps under
// other formulas (Si(OH)4 for SiO2(aq) + 2 H2O, As(OH)3 as the HKF row's
// species): left out of ad.csv, with their gas rows, and listed.
extern const std::vector<std::string> kAdLeftOut;

// berman.csv: each mineral of Berman_cr.csv with the parameters of the
// youngest file that has it. base gives the elements (for the status
// column). Throws BuildError.
std::string build_berman_table(const formats::Catalogue& base, const std::map<std::string, std::string>& texts,
                               std::vector<std::string>& notes);

// ad.csv: the AD rows of AD.csv (of two rows of one name and state, the later
// one), each under the name of the catalogue's aqueous species of that name
// (its formula the same), and the gas rows of AD.csv for them. Throws
// BuildError.
std::string build_ad_table(const formats::Catalogue& base, const std::map<std::string, std::string>& texts,
                           std::vector<std::string>& notes);

}  // namespace qelt::databuild
