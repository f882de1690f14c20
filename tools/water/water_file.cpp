#include "tools/water/water_file.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "formats/file_limits.hpp"
#include "formats/water_grid.hpp"
#include "records/channels.hpp"
#include "records/fields.hpp"
#include "records/fixed_arrays.hpp"
#include "records/records.hpp"
#include "tools/water/argument_error.hpp"
#include "water/dielectric.hpp"
#include "water/iapws95.hpp"
#include "water/saturation.hpp"
#include "water/water_errors.hpp"
#include "water/water_properties.hpp"

namespace qelt::water {

namespace {

// The default temperature-index line is kept to 80 columns by QELT: room
// for 16 fields of 5.
constexpr int kMaxDefaultTemperatures = 16;
// Below it the aqueous model is not meant to be used, g/cm3.
constexpr double kLowDensity = 0.35;

// Widths and implied decimals of the temperature and pressure fields.
constexpr int kTemperatureWidth = 5, kTemperatureDecimals = 0;
constexpr int kPressureWidth = 8, kPressureDecimals = 3;

const char kTitle1[] = "H2O: IAPWS-95 (1995/2018); DIEL: Johnson & Norton 1991; g: Shock et al. 1992";
const char kTitle2[] = "Columns 81-91 hold dg/dT, 92-102 dg/dP; G cal/mol (-56687.7 at 25 C, 1 bar)";

// The value QELT reads back from a field of width w and d implied decimals
// that holds value in its closest form; empty when it does not fit.
std::optional<double> as_written(double value, int w, int d) {
    std::string text;
    put_closest(text, w, d, value);
    double back;
    if (text.find('*') != std::string::npos || !get_real(text, d, back)) return std::nullopt;
    return back;
}

std::string celsius_text(double t) { return message_number(t) + " degC"; }

struct Column {
    bool saturation;
    double bar;  // as written, for a column of given pressure
};

void check_indexes(const std::vector<int16_t>& list, size_t most, int top, const char* what) {
    if (list.empty() || list.size() > most)
        throw ArgumentError(std::string("the default ") + what + " need 1 to " + std::to_string(most) +
                            " indexes, not " + std::to_string(list.size()));
    for (int16_t i : list)
        if (i < 1 || i > top)
            throw ArgumentError(std::string("default ") + what + " index " + std::to_string(i) +
                                " is outside 1 to " + std::to_string(top));
}

}  // namespace

WaterGrid shipped_water_grid() {
    WaterGrid grid;
    grid.temperatures = {0, 25, 50, 60, 75, 100, 125, 150, 175, 200, 225, 250, 275, 300, 325, 350};
    grid.pressures = {{true, 0}, {false, 500}, {false, 1000}, {false, 2000}, {false, 5000}};
    grid.default_pressures = {1};
    grid.default_temperatures = {1, 2, 4, 6, 8, 10, 12, 14};
    return grid;
}

WaterFile make_water_file(const WaterGrid& grid) {
    const size_t NT = grid.temperatures.size(), NP = grid.pressures.size();
    if (NT < 1 || NT > size_t(kMaxTemperatures))
        throw ArgumentError("give 1 to " + std::to_string(kMaxTemperatures) + " temperatures, not " +
                            std::to_string(NT));
    if (NP < 1 || NP > size_t(kMaxPressures))
        throw ArgumentError("give 1 to " + std::to_string(kMaxPressures) + " pressures, not " + std::to_string(NP));
    check_indexes(grid.default_pressures, NP, int(NP), "pressures");
    check_indexes(grid.default_temperatures, std::min(NT, size_t(kMaxDefaultTemperatures)), int(NT), "temperatures");

    WaterFile file;
    bool any_saturation = false;
    for (const PressureColumn& c : grid.pressures) any_saturation = any_saturation || c.saturation;

    // Each temperature and pressure is computed at the value that QELT reads
    // back from its field.
    std::vector<double> t_C(NT);
    for (size_t i = 0; i < NT; ++i) {
        double t = grid.temperatures[i];
        if (!std::isfinite(t) || t + kCelsiusToKelvin <= 0)
            throw ArgumentError("temperature " + message_number(t) + " degC is not above absolute zero");
        std::optional<double> back = as_written(t, kTemperatureWidth, kTemperatureDecimals);
        if (!back) throw ArgumentError("temperature " + celsius_text(t) + " does not fit its 5 columns");
        if (!(*back + kCelsiusToKelvin > 0))
            throw ArgumentError("temperature " + celsius_text(t) + " is written as " + celsius_text(*back));
        if (*back != t)
            file.warnings.push_back("temperature " + celsius_text(t) + " is written, and computed, as " +
                                    celsius_text(*back));
        if (any_saturation && *back + kCelsiusToKelvin >= kCriticalTemperature)
            throw ArgumentError("a psat column needs temperatures below the critical temperature " +
                                celsius_text(kCriticalTemperature - kCelsiusToKelvin) + ", not " +
                                celsius_text(*back));
        if (*back < kDielectricMinCelsius || *back > kDielectricMaxCelsius)
            file.warnings.push_back("temperature " + celsius_text(*back) +
                                    " is outside 0-1000 degC, the range of the dielectric constant");
        t_C[i] = *back;
    }
    std::vector<Column> columns(NP);
    for (size_t j = 0; j < NP; ++j) {
        const PressureColumn& c = grid.pressures[j];
        columns[j].saturation = c.saturation;
        if (c.saturation) continue;
        if (!std::isfinite(c.bar) || c.bar <= 0)
            throw ArgumentError("pressure " + message_number(c.bar) + " bar is not positive");
        std::optional<double> back = as_written(c.bar, kPressureWidth, kPressureDecimals);
        if (!back || *back <= 0) throw ArgumentError("pressure " + message_number(c.bar) + " bar does not fit its 8 columns");
        if (*back != c.bar)
            file.warnings.push_back("pressure " + message_number(c.bar) + " bar is written, and computed, as " +
                                    message_number(*back) + " bar");
        if (*back < kDielectricMinBar || *back > kDielectricMaxBar)
            file.warnings.push_back("pressure " + message_number(*back) +
                                    " bar is outside 1-5000 bar, the range of the dielectric constant");
        columns[j].bar = *back;
    }

    std::vector<formats::WaterRecord> records;
    records.reserve(NT * NP);
    for (size_t j = 0; j < NP; ++j) {
        for (size_t i = 0; i < NT; ++i) {
            double T = t_C[i] + kCelsiusToKelvin;
            // A psat column has temperatures below the critical one (checked above).
            const WaterPoint w = columns[j].saturation ? *psat_water(T) : water_at(T, columns[j].bar);
            if (w.rho < kLowDensity)
                file.warnings.push_back("at " + celsius_text(t_C[i]) + " and " + message_number(w.P) +
                                        " bar the density is " + message_number(w.rho, 4) +
                                        " g/cm3, below 0.35, where the aqueous model is not meant to be used");
            records.push_back({w.P, t_C[i], w.G, w.eps, w.Q, w.X, w.Y, w.g, w.dgdT, w.dgdP, w.d2gdT2});
        }
    }
    {
        StringSink sink(file.text);
        formats::write_water_grid(sink, kTitle1, kTitle2, int(NT), int(NP), records, grid.default_pressures,
                                  grid.default_temperatures);
    }
    return file;
}

}  // namespace qelt::water
