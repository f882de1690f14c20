#include "physics/heat_capacity.hpp"

#include <cmath>

#include "physics/units.hpp"

namespace qelt::physics {

CpIntegral cp_integral(const CpCoefficients& c, double Ta, double Tb) {
    const double k1 = c.k[0], k2 = c.k[1], k3 = c.k[2], k4 = c.k[3], k5 = c.k[4], k6 = c.k[5], k7 = c.k[6];
    const double two_k4 = k4 + k4;
    const double ln_ratio = std::log(Tb / Ta);
    CpIntegral i;
    i.dH = k1 * (Tb - Ta) + (k2 / 2) * (Tb * Tb - Ta * Ta) - k3 * (1 / Tb - 1 / Ta) +
           two_k4 * (std::sqrt(Tb) - std::sqrt(Ta)) + (k5 * kThird) * (Tb * Tb * Tb - Ta * Ta * Ta) -
           (k6 / 2) * (1 / (Tb * Tb) - 1 / (Ta * Ta)) + k7 * ln_ratio;
    i.dS = k1 * ln_ratio + k2 * (Tb - Ta) - (k3 / 2) * (1 / (Tb * Tb) - 1 / (Ta * Ta)) -
           two_k4 * (1 / std::sqrt(Tb) - 1 / std::sqrt(Ta)) + (k5 / 2) * (Tb * Tb - Ta * Ta) -
           (k6 * kThird) * (1 / (Tb * Tb * Tb) - 1 / (Ta * Ta * Ta)) - k7 * (1 / Tb - 1 / Ta);
    return i;
}

double gibbs_share(const CpIntegral& i, double Tx) { return i.dH - Tx * i.dS; }

double heat_capacity(const CpCoefficients& c, double T) {
    return c.k[0] + c.k[1] * T + c.k[2] / (T * T) + c.k[3] / std::sqrt(T) + c.k[4] * T * T + c.k[5] / (T * T * T) +
           c.k[6] / T;
}

double volume_share(double p1, double p2, double v) { return (p1 - p2) * v; }

}  // namespace qelt::physics
