#include "formats/model_sets.hpp"

#include <unordered_set>

#include "formats/species_table.hpp"

namespace qelt::formats {

std::optional<MineralData> mineral_data_named(std::string_view name) {
    if (name == "berman") return MineralData::Berman;
    if (name == "hkf78") return MineralData::Hkf78;
    return std::nullopt;
}

std::optional<Nonelectrolytes> nonelectrolytes_named(std::string_view name) {
    if (name == "hkf") return Nonelectrolytes::Hkf;
    if (name == "ad") return Nonelectrolytes::Ad;
    return std::nullopt;
}

const char* mineral_data_name(MineralData m) { return m == MineralData::Berman ? "berman" : "hkf78"; }
const char* nonelectrolytes_name(Nonelectrolytes n) { return n == Nonelectrolytes::Ad ? "ad" : "hkf"; }

std::string model_sets_text(const ModelSets& sets) {
    std::string s = sets.minerals == MineralData::Berman
                        ? "minerals: Berman (1988) and its revisions where it has them, else Helgeson et al. (1978)"
                        : "minerals: Helgeson et al. (1978) where it has them, else Berman (1988) and its revisions";
    s += sets.nonelectrolytes == Nonelectrolytes::Ad
             ? "; aqueous non-electrolytes: Akinfiev and Diamond (2003) where it has them, else revised HKF"
             : "; aqueous non-electrolytes: revised HKF";
    return s;
}

void apply_model_sets(Catalogue& catalogue, const ModelSets& sets, const std::string& folder, const ReadTable& read) {
    const std::string berman_file = folder + "/" + kCatalogueBermanFile;
    if (const std::optional<std::string> text = read(berman_file)) {
        std::vector<Species> rows = read_species_table(*text, berman_file);
        if (sets.minerals == MineralData::Hkf78) {
            // Only the set's minerals of names the catalogue lacks.
            std::unordered_set<std::string> there;
            for (const Species& s : catalogue.species())
                if (s.is_solid()) there.insert(s.name);
            std::erase_if(rows, [&](const Species& r) { return there.count(r.name) > 0; });
        }
        catalogue.use_model_set(std::move(rows));
    }
    if (sets.nonelectrolytes != Nonelectrolytes::Ad) return;
    const std::string ad_file = folder + "/" + kCatalogueAdFile;
    if (const std::optional<std::string> text = read(ad_file)) catalogue.use_model_set(read_species_table(*text, ad_file));
}

}  // namespace qelt::formats
