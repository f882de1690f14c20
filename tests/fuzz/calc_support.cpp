#include "tests/fuzz/calc_support.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <set>
#include <string_view>

#include "formats/catalogue_files.hpp"
#include "physics/units.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace qelt::fuzz {

namespace {

std::string catalogue_folder() { return source_dir() + "/data/catalogue"; }

[[noreturn]] void fail(const calc::PreparedCalculation& c, const calc::ResultRow& row, const char* why) {
    std::fprintf(stderr, "row of \"%s\" at %.17g C, %.17g bar (status \"%s\"): %s\n"
                         "  logK %.17g G %.17g H %.17g S %.17g Cp %.17g V %.17g\n",
                 c.header.subjects.at(size_t(row.subject)).c_str(), row.T_C, row.P_bar, row.flags.text().c_str(), why,
                 row.logK, row.G, row.H, row.S, row.Cp, row.V);
    std::abort();
}

}  // namespace

const calc::LoadedCatalogue& shipped_catalogue() {
    static const calc::LoadedCatalogue catalogue = calc::load_catalogue(catalogue_folder(), {}, calc::read_file_text);
    return catalogue;
}

const calc::LoadedCatalogue& small_catalogue() {
    static const calc::LoadedCatalogue catalogue = [] {
        const std::set<std::string> names = {
            "e-", "H+", "OH-", "H2", "O2", "Na+", "K+", "Ca+2", "Mg+2", "Cl-", "CO2", "HCO3-", "CO3-2", "SiO2",
            "HS-", "SO4-2", "Fe+2", "Fe+3", "NaCl", "calcite", "quartz", "halite", "pyrite", "hematite",
            "magnetite", "sulfur", "methane", "ethane", "carbon dioxide", "hydrogen", "oxygen", "water"};
        std::string why;
        const std::string folder = catalogue_folder();
        const auto text = [&](const char* name) {
            const auto t = calc::read_file_text(folder + "/" + name, why);
            if (!t) {
                std::fprintf(stderr, "%s/%s %s\n", folder.c_str(), name, why.c_str());
                std::abort();
            }
            return *t;
        };
        // The rows whose name (the first field, never quoted for these) is one of the above.
        const std::string all = text(formats::kCatalogueSpeciesFile);
        std::string species;
        for (size_t at = 0; at < all.size();) {
            size_t end = all.find('\n', at);
            end = end == std::string::npos ? all.size() : end + 1;
            const std::string_view line = std::string_view(all).substr(at, end - at);
            if (at == 0 || names.count(std::string(line.substr(0, line.find(','))))) species += line;
            at = end;
        }
        return calc::LoadedCatalogue{formats::read_catalogue(species, text(formats::kCatalogueReferencesFile),
                                                             text(formats::kCatalogueElementsFile), folder),
                                     {}};
    }();
    return catalogue;
}

calc::ReadFile memory_files(const std::map<std::string, std::string>& files) {
    return [files](const std::string& path, std::string& why) -> std::optional<std::string> {
        if (auto it = files.find(path); it != files.end()) return it->second;
        why = "cannot be opened";
        return std::nullopt;
    };
}

void check_rows(const calc::PreparedCalculation& c) {
    const size_t n_points = c.points.size();
    size_t index = 0;
    calc::compute_rows(c, [&](const calc::ResultRow& row) {
        const calc::GridPoint& point = c.points.at(index++ % n_points);
        const calc::Flags& f = row.flags;
        const bool empties = f.has(calc::Flag::NoPsat) || f.has(calc::Flag::Unsupported) ||
                             f.has(calc::Flag::LowDensity) || f.has(calc::Flag::NotFinite) ||
                             f.has(calc::Flag::Vapour) || f.has(calc::Flag::ZeroBornRadius);
        if (std::isnan(row.G)) {
            if (!empties && !f.has(calc::Flag::OutsideWaterRange)) fail(c, row, "no values, and no flag that says why");
            for (double v : {row.logK, row.H, row.S, row.Cp, row.V})
                if (!std::isnan(v)) fail(c, row, "G is NaN, but not every value");
            return;
        }
        if (empties) fail(c, row, "values under a flag that empties the row");
        if (!std::isfinite(row.G * calc::kJoulesPerCalorie)) fail(c, row, "values, but G not finite in J");
        if (c.header.species_mode) {
            if (!std::isnan(row.logK)) fail(c, row, "a species' row with a log K");
            return;
        }
        if (row.flags.empty() && !std::isfinite(row.logK)) fail(c, row, "status ok, but log K not finite");
        const double expected = -row.G / (std::numbers::ln10 * physics::kGasConstantCalExact * point.T);
        if (std::isfinite(expected) || std::isfinite(row.logK)) {
            if (!(std::abs(row.logK - expected) <= 1e-9 * std::abs(expected) + 1e-300))
                fail(c, row, "log K is not -G / (R T ln 10)");
        }
    });
}

}  // namespace qelt::fuzz
