// The species of an equation or of --species, found in the catalogue: names,
// abbreviations and formulas with an optional state suffix, H2O as the water
// model, e- as the electron of the standard hydrogen electrode convention.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/catalogue.hpp"
#include "calculation/balance.hpp"
#include "calculation/result_row.hpp"
#include "calculation/species_model.hpp"

namespace qelt::calc {

struct ResolvedSpecies {
    ModelKind kind = ModelKind::Water;
    const formats::Species* species = nullptr;  // the catalogue's row (a solid's first phase); null for water
    std::string shown;        // as the results name it: "calcite", "CO2(aq)", "H2O"
    Composition composition;  // elements and charge, for the balance
    // Empty when it can be computed; else why not ("unsupported model H2O",
    // "incomplete:G,H,S"), and the rows that need it are left empty.
    std::string unsupported;
};

// The water model's names: "H2O" is liquid water at the point.
bool names_water(std::string_view text);

// Throws CalcError (kBadSpecies) with the catalogue's message for a name
// that is unknown or ambiguous.
ResolvedSpecies resolve_species(const formats::Catalogue& catalogue, std::string_view text);

// Names split at commas, joined again where a comma belongs to a name: of
// two neighbours a and b, "a,b" is one name where the catalogue has it and
// has no species b ("albite,high,quartz" is albite,high and quartz).
std::vector<std::string> joined_comma_names(const formats::Catalogue& catalogue, const std::vector<std::string>& pieces);

// What the results list about it: name, state, formula, model, references.
SpeciesInfo species_info(const formats::Catalogue& catalogue, const ResolvedSpecies& r);

}  // namespace qelt::calc
