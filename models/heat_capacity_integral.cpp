#include "models/heat_capacity_integral.hpp"

#include <cmath>

#include "physics/units.hpp"

namespace qelt {

using physics::kThird;

void GT(const double& k7, const double& k6, const double& k5, const double& k4, const double& k3,
        const double& k2, const double& k1, const double& Tb, const double& Ta, const double& Tx,
        double& result) {
    const double two_k4 = k4 + k4;
    const double ln_ratio = std::log(Tb / Ta);

    // Enthalpy gained from Ta to Tb, integral of Cp dT.
    const double dH = k1 * (Tb - Ta) + (k2 / 2) * (Tb * Tb - Ta * Ta) - k3 * (1 / Tb - 1 / Ta) +
                      two_k4 * (std::sqrt(Tb) - std::sqrt(Ta)) + (k5 * kThird) * (Tb * Tb * Tb - Ta * Ta * Ta) -
                      (k6 / 2) * (1 / (Tb * Tb) - 1 / (Ta * Ta)) + k7 * ln_ratio;

    // Entropy gained from Ta to Tb, integral of Cp/T dT.
    const double dS = k1 * ln_ratio + k2 * (Tb - Ta) - (k3 / 2) * (1 / (Tb * Tb) - 1 / (Ta * Ta)) -
                      two_k4 * (1 / std::sqrt(Tb) - 1 / std::sqrt(Ta)) + (k5 / 2) * (Tb * Tb - Ta * Ta) -
                      (k6 * kThird) * (1 / (Tb * Tb * Tb) - 1 / (Ta * Ta * Ta)) - k7 * (1 / Tb - 1 / Ta);

    result = dH - Tx * dS;
}

void GP(const double& p1, const double& p2, const double& v, double& result) { result = (p1 - p2) * v; }

}  // namespace qelt
