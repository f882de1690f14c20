#include "formats/water_grid.hpp"

#include <cstdio>
#include <string>

#include "physics/units.hpp"
#include "records/errors.hpp"
#include "records/records.hpp"

namespace qelt::formats {

namespace {

// A reader takes a title or an index line as its first 80 columns; a writer
// writes the titles whole and the indexes as numbers.
const Layout kTitle("(A80)");
const Layout kTitleText("(A)");
const Layout kCounts("(2I5)");
const Layout kRecord("(F8.3,F5.0,1X,E11.4,8(E11.3))");
const Layout kPressureIndexLine("(10I5)");
const Layout kTemperatureIndexLine("(24I5)");

// A value read from a file, as a message shows it.
std::string shown_real(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

WaterGridCounts read_water_grid_counts(LineSource& file) {
    Text<80> skipped;
    require_record(file, kTitle, {skipped}, "title line 1");
    require_record(file, kTitle, {skipped}, "title line 2");
    WaterGridCounts n{0, 0};
    require_record(file, kCounts, {n.NT, n.NP}, "the counts line (line 3)");
    return n;
}

void read_water_record(LineSource& file, int t, int p, WaterRecord& r) {
    require_record(file, kRecord, {r.P, r.t_C, r.G, r.eps, r.Q, r.X, r.Y, r.g, r.dgdT, r.dgdP, r.d2gdT2},
                   "the record of temperature index " + std::to_string(t) + " and pressure index " +
                       std::to_string(p));
    // The Born functions divide by it: 0 or less gives infinities and
    // nonsense in every aqueous property.
    if (!(r.eps > 0))
        throw RunError(file.name() + " line " + std::to_string(file.line_number()) +
                       ", columns 26-36: the dielectric constant " + shown_real(r.eps) + " is not positive");
}

WaterGrid read_water_grid_records(LineSource& file, WaterGridCounts counts) {
    if (counts.NT < 1 || counts.NP < 1)
        throw RunError(file.name() + " line 3: the numbers of temperatures (" + std::to_string(counts.NT) +
                       ") and pressures (" + std::to_string(counts.NP) + ") must be at least 1");
    WaterGrid grid;
    grid.NT = counts.NT;
    grid.NP = counts.NP;
    // The records in the order of at(), each added as it is read: counts
    // beyond the file's lines end in the message of the first record
    // missing, not in room set aside for them all.
    for (int p = 1; p <= grid.NP; ++p)
        for (int t = 1; t <= grid.NT; ++t) read_water_record(file, t, p, grid.records.emplace_back());
    require_record(file, kTitle, {grid.default_pressures}, "the default pressure-index line");
    require_record(file, kTitle, {grid.default_temperatures}, "the default temperature-index line");
    grid.t_C.resize(size_t(grid.NT));
    grid.T.resize(size_t(grid.NT));
    for (int t = 1; t <= grid.NT; ++t) {
        grid.t_C[size_t(t - 1)] = grid.at(t, grid.NP).t_C;
        grid.T[size_t(t - 1)] = grid.t_C[size_t(t - 1)] + physics::kCelsiusToKelvinGrid;
    }
    return grid;
}

WaterGrid read_water_grid(LineSource& file) { return read_water_grid_records(file, read_water_grid_counts(file)); }

water::SolventProps solvent_props(const WaterRecord& r) {
    return {r.eps, r.Q, r.X, r.Y, r.g, r.dgdT, r.dgdP, r.d2gdT2};
}

void write_water_grid(LineSink& file, const std::string& title1, const std::string& title2, int NT, int NP,
                      const std::vector<WaterRecord>& records, const std::vector<int16_t>& default_pressures,
                      const std::vector<int16_t>& default_temperatures) {
    write_record(file, kTitleText, {title1});
    write_record(file, kTitleText, {title2});
    write_record(file, kCounts, {NT, NP});
    for (const WaterRecord& r : records) {
        const Out values[] = {r.P, r.t_C, r.G, r.eps, r.Q, r.X, r.Y, r.g, r.dgdT, r.dgdP, r.d2gdT2};
        write_record(file, kRecord, values, NumberForm::Closest);
    }
    const std::vector<Out> pressures(default_pressures.begin(), default_pressures.end());
    const std::vector<Out> temperatures(default_temperatures.begin(), default_temperatures.end());
    write_record(file, kPressureIndexLine, pressures);
    write_record(file, kTemperatureIndexLine, temperatures);
}

}  // namespace qelt::formats
