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

std::vector<std::string> apply_model_sets(Catalogue& catalogue, const ModelSets& sets, const std::string* berman,
                                          const std::string* ad, const std::string& folder) {
    std::vector<std::string> notes;
    auto use = [&](const std::string* text, const char* file, bool serve) {
        if (!text) return;
        std::vector<Species> rows = read_species_table(*text, folder + "/" + file);
        if (!serve) {
            // Only the set's species of names the catalogue lacks.
            std::unordered_set<std::string> there;
            for (const Species& s : catalogue.species()) there.insert(s.name + '\t' + (s.is_solid() ? "cr" : s.state));
            std::vector<Species> own;
            for (Species& r : rows)
                if (!there.count(r.name + '\t' + (r.is_solid() ? "cr" : r.state))) own.push_back(std::move(r));
            rows = std::move(own);
        }
        std::vector<std::string> n = catalogue.use_model_set(std::move(rows));
        if (serve) notes.insert(notes.end(), n.begin(), n.end());
    };
    use(berman, kCatalogueBermanFile, sets.minerals == MineralData::Berman);
    if (sets.nonelectrolytes == Nonelectrolytes::Ad) use(ad, kCatalogueAdFile, true);
    return notes;
}

std::vector<std::string> apply_model_sets(Catalogue& catalogue, const ModelSets& sets, const std::string& folder,
                                          const ReadTable& read) {
    const std::optional<std::string> berman = read(folder + "/" + kCatalogueBermanFile);
    const std::optional<std::string> ad =
        sets.nonelectrolytes == Nonelectrolytes::Ad ? read(folder + "/" + kCatalogueAdFile) : std::nullopt;
    return apply_model_sets(catalogue, sets, berman ? &*berman : nullptr, ad ? &*ad : nullptr, folder);
}

}  // namespace qelt::formats
