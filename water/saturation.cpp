#include "water/saturation.hpp"

namespace qelt::water {

namespace {

// Water boils at 1 bar at 99.61 degC: below this its saturation pressure is
// certainly under 1 bar, and the saturation state need not be solved.
constexpr double kSurelyBelowOneBar = 372.5;  // K

}  // namespace

std::optional<WaterPoint> psat_water(double T) {
    if (!(T > 0 && T < kCriticalTemperature)) return std::nullopt;
    if (T < kSaturationFloorT) return water_at(T, kSaturationFloorBar);
    return saturated_liquid(T);
}

PsatPoint psat_at_least_one_bar(double T) {
    if (!(T > 0 && T < kCriticalTemperature)) return PsatPoint::None;
    if (T < kSurelyBelowOneBar) return PsatPoint::OneBar;
    const std::optional<Saturation> sat = saturation(T);
    return sat && sat->p < 1e5 ? PsatPoint::OneBar : PsatPoint::Saturation;
}

}  // namespace qelt::water
