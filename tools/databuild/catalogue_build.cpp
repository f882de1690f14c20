#include "tools/databuild/catalogue_build.hpp"

#include <algorithm>

#include "formats/catalogue_files.hpp"
#include "formats/species_table.hpp"
#include "tools/databuild/build_errors.hpp"

namespace qelt::databuild {

const std::vector<std::string> kObigtSpeciesFiles = {
    "H2O_aq.csv",   "inorganic_aq.csv", "organic_aq.csv",    "SUPCRT92.csv",
    "inorganic_cr.csv", "organic_cr.csv", "inorganic_gas.csv", "organic_gas.csv"};

namespace {

// The source of the elements' entropies, which refs.csv does not list.
const formats::Reference kElementsSource = {
    "CWM89", "J. D. Cox, D. D. Wagman and V. A. Medvedev", "1989",
    "CODATA Key Values for Thermodynamics. Hemisphere, New York", ""};

}  // namespace

CatalogueFiles build_catalogue(const std::map<std::string, std::string>& texts) {
    auto text = [&](const std::string& name) -> const std::string& {
        auto it = texts.find(name);
        if (it == texts.end()) throw BuildError("the table " + name + " is missing");
        return it->second;
    };
    CatalogueFiles out;
    try {
        formats::Catalogue catalogue;
        catalogue.set_elements(formats::read_obigt_elements(text(kObigtElementsFile), kObigtElementsFile));
        std::vector<formats::Reference> references =
            formats::read_obigt_references(text(kObigtReferencesFile), kObigtReferencesFile);
        if (std::none_of(references.begin(), references.end(),
                         [](const formats::Reference& r) { return r.key == kElementsSource.key; }))
            references.push_back(kElementsSource);
        catalogue.set_references(references);
        for (const std::string& name : kObigtSpeciesFiles) {
            std::vector<std::string> notes = catalogue.add(formats::read_obigt_table(text(name), name));
            out.notes.insert(out.notes.end(), notes.begin(), notes.end());
        }
        out.files[formats::kCatalogueSpeciesFile] = formats::write_catalogue_species(catalogue);
        out.files[formats::kCatalogueReferencesFile] = formats::write_references_table(catalogue.references());
        out.files[formats::kCatalogueElementsFile] = formats::write_elements_table(catalogue.elements());
    } catch (const formats::FormatError& e) {
        throw BuildError(e.what());
    }
    return out;
}

}  // namespace qelt::databuild
