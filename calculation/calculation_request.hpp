// A calculation as a caller asks for it (the reactions or species, the
// points, the water, the catalogue and the user's files) and as it stands
// ready to compute: each species resolved and modelled once, each reaction
// balanced, water at every point. The command line and the Python module
// both start here, so that they refuse and compute alike.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/catalogue.hpp"
#include "formats/model_sets.hpp"
#include "calculation/calc_errors.hpp"
#include "records/read_file.hpp"
#include "calculation/calculation.hpp"
#include "calculation/point_list.hpp"
#include "calculation/result_row.hpp"
#include "calculation/water_grid.hpp"

namespace qelt::calc {

// Files are read through the one seam of records/.
using qelt::read_file_text;
using qelt::ReadFile;

// An equation with where it came from, for messages ("r.txt line 3: ").
struct SourcedEquation {
    std::string text;
    std::string where;
};

// The most (T, P) points, and rows (points x reactions or species), of one
// request: more is refused before any work.
inline constexpr double kMostPoints = 1e6;
inline constexpr double kMostRows = 1e7;

struct CalcRequest {
    std::vector<SourcedEquation> equations;
    std::vector<std::string> species;  // species mode when not empty
    std::vector<Temperature> temperatures;
    std::vector<Pressure> pressures;
    bool temperatures_given = false, pressures_given = false;  // select among a water file's records
    std::string water = "iapws95";  // or a water file
    std::string catalogue;          // the catalogue's folder
    std::vector<std::string> add;   // the user's species files
    formats::ModelSets sets;        // which model sets serve the names they have
    bool unbalanced = false;        // compute unbalanced reactions, with a warning
    // Points each of one temperature and its own pressure, in place of every
    // temperature at every pressure, when not empty (the water equations only).
    std::vector<std::pair<Temperature, Pressure>> points;
};

struct PreparedCalculation {
    ResultHeader header;
    std::vector<CalcSpecies> species;
    std::vector<Subject> subjects;
    std::vector<GridPoint> points;
    BornReference born{};
    // Species of a model that cannot be computed: their rows are left empty
    // and the run ends with kBadSpecies. One line each.
    std::vector<std::string> unsupported;
};

// The catalogue of a folder. Throws CalcError (bad input) naming the file.
formats::Catalogue read_catalogue_of(const std::string& folder, const ReadFile& read_file,
                                     const formats::ModelSets& sets = {});

// The catalogue of a folder with the user's species files added in order,
// and the notes of the rows they replaced. Throws CalcError (bad input)
// naming the file.
struct LoadedCatalogue {
    formats::Catalogue catalogue;
    std::vector<std::string> notes;
};
LoadedCatalogue load_catalogue(const std::string& folder, const std::vector<std::string>& add,
                               const ReadFile& read_file, const formats::ModelSets& sets = {});

// Throws CalcError with one line a fault (joined by line ends) and the exit
// status of the first kind found: a bad file or equation, then unknown or
// ambiguous species, then unbalanced reactions.
PreparedCalculation prepare_calculation(const CalcRequest& request, const ReadFile& read_file);
// The same from a catalogue loaded before (request.catalogue and request.add
// are not read; the catalogue's notes stand for those of the add files), for
// a caller that computes many times from one catalogue.
PreparedCalculation prepare_calculation(const CalcRequest& request, const LoadedCatalogue& catalogue,
                                        const ReadFile& read_file);

// Every row of a prepared calculation, reactions (or species) outer, points inner.
void compute_rows(const PreparedCalculation& c, const std::function<void(const ResultRow&)>& emit);

}  // namespace qelt::calc
