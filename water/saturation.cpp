#include "water/saturation.hpp"

namespace qelt::water {

std::optional<WaterPoint> psat_water(double T) {
    if (!(T > 0 && T < kCriticalTemperature)) return std::nullopt;
    if (T < kSaturationFloorT) return water_at(T, kSaturationFloorBar);
    return saturated_liquid(T);
}

std::optional<SolventProps> psat_solvent(double T) {
    std::optional<WaterPoint> w = psat_water(T);
    if (!w) return std::nullopt;
    return solvent_props(*w);
}

}  // namespace qelt::water
