// The catalogue's model sets: species of other models that serve names the
// catalogue also has, chosen per run. berman.csv holds the minerals of
// Berman (1988) and its revisions, which serve the rock-forming silicates,
// oxides and carbonates in place of the Helgeson et al. (1978) rows by
// default (--mineral-data hkf78 keeps those); ad.csv holds the aqueous
// non-electrolytes of Akinfiev and Diamond (2003), which serve in place of
// the HKF rows of the same name only when asked for (--aqueous-nonelectrolytes
// ad). The Berman minerals of names the catalogue lacks are there either way;
// the Akinfiev-Diamond table (with the gases of its own it needs) only when
// asked for.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/catalogue.hpp"

namespace qelt::formats {

inline constexpr const char* kCatalogueBermanFile = "berman.csv";
inline constexpr const char* kCatalogueAdFile = "ad.csv";

enum class MineralData { Berman, Hkf78 };
enum class Nonelectrolytes { Hkf, Ad };

struct ModelSets {
    MineralData minerals = MineralData::Berman;
    Nonelectrolytes nonelectrolytes = Nonelectrolytes::Hkf;
    bool operator==(const ModelSets&) const = default;
};

// The programs' default: the Berman minerals, revised HKF for the gases.
inline constexpr ModelSets kDefaultModelSets{};

// "berman", "hkf78"; "hkf", "ad": the names the options take.
std::optional<MineralData> mineral_data_named(std::string_view name);
std::optional<Nonelectrolytes> nonelectrolytes_named(std::string_view name);
const char* mineral_data_name(MineralData m);
const char* nonelectrolytes_name(Nonelectrolytes n);

// The sets' words for an output's header: "minerals: Berman (1988) and its
// revisions where it has them, else Helgeson et al. (1978); aqueous
// non-electrolytes: revised HKF".
std::string model_sets_text(const ModelSets& sets);

// The tables of the folder that sets needs, read by read (a path's text,
// or nothing where the folder has no such table: berman.csv always, ad.csv
// only when its species are asked for), applied to the catalogue as sets
// chooses; folder names them in messages. Throws FormatError.
using ReadTable = std::function<std::optional<std::string>(const std::string& path)>;
void apply_model_sets(Catalogue& catalogue, const ModelSets& sets, const std::string& folder, const ReadTable& read);

}  // namespace qelt::formats
