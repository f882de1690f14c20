#include "tools/databuild/catalogue_build.hpp"

#include <algorithm>

#include "formats/catalogue_files.hpp"
#include "formats/model_sets.hpp"
#include "formats/species_table.hpp"
#include "tools/databuild/build_errors.hpp"
#include "tools/databuild/model_sets_build.hpp"
#include "water/reference_state.hpp"
#include "water/water_properties.hpp"

namespace qelt::databuild {

const std::vector<std::string> kObigtSpeciesFiles = {
    "H2O_aq.csv",   "inorganic_aq.csv", "organic_aq.csv",    "SUPCRT92.csv",
    "inorganic_cr.csv", "organic_cr.csv", "inorganic_gas.csv", "organic_gas.csv", "organic_liq.csv"};

namespace {

// The source of the elements' entropies, which refs.csv does not list.
const formats::Reference kElementsSource = {
    "CWM89", "J. D. Cox, D. D. Wagman and V. A. Medvedev", "1989",
    "CODATA Key Values for Thermodynamics. Hemisphere, New York", ""};

// The source of steam, which the compilation does not carry as a gas.
const formats::Reference kSteamSource = {
    "WP02", "W. Wagner and A. Pruss", "2002",
    "The IAPWS formulation 1995 for the thermodynamic properties of ordinary water substance for general and "
    "scientific use. J. Phys. Chem. Ref. Data 31, 387-535",
    "https://doi.org/10.1063/1.1461829"};

// Steam, H2O(g): the ideal gas at 1 bar of the ideal-gas part of IAPWS-95, on
// the anchors of liquid water's apparent properties. Its G, H, S and Cp at 25
// degC are the model's own, for the tables; the calculators compute it from
// the model at every point.
formats::Species steam_row() {
    const water::IdealGasWater g = water::ideal_gas_water(water::kTr);
    formats::Species s;
    s.name = "steam";
    s.formula = "H2O";
    s.state = "gas";
    s.model = formats::Model::WaterVapour;
    s.model_name = formats::kWaterVapourModel;
    s.ref1 = kSteamSource.key;
    s.G = g.G;
    s.H = g.H;
    s.S = g.S;
    s.Cp = g.Cp;
    s.origin = "qelt-databuild (IAPWS-95 ideal-gas part)";
    return s;
}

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
        for (const formats::Reference* own : {&kElementsSource, &kSteamSource})
            if (std::none_of(references.begin(), references.end(),
                             [own](const formats::Reference& r) { return r.key == own->key; }))
                references.push_back(*own);
        catalogue.set_references(references);
        for (const std::string& name : kObigtSpeciesFiles) {
            std::vector<std::string> notes = catalogue.add(formats::read_obigt_table(text(name), name));
            out.notes.insert(out.notes.end(), notes.begin(), notes.end());
        }
        std::vector<std::string> notes = catalogue.add({steam_row()});
        out.notes.insert(out.notes.end(), notes.begin(), notes.end());
        out.files[formats::kCatalogueSpeciesFile] = formats::write_catalogue_species(catalogue);
        out.files[formats::kCatalogueReferencesFile] = formats::write_references_table(catalogue.references());
        out.files[formats::kCatalogueElementsFile] = formats::write_elements_table(catalogue.elements());
        out.files[formats::kCatalogueBermanFile] = build_berman_table(catalogue, texts, out.notes);
        out.files[formats::kCatalogueAdFile] = build_ad_table(catalogue, texts, out.notes);
    } catch (const formats::FormatError& e) {
        throw BuildError(e.what());
    }
    return out;
}

}  // namespace qelt::databuild
