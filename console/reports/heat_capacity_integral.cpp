#include "console/reports/heat_capacity_integral.hpp"

#include "physics/heat_capacity.hpp"

namespace qelt {

void GT(const double& k7, const double& k6, const double& k5, const double& k4, const double& k3,
        const double& k2, const double& k1, const double& Tb, const double& Ta, const double& Tx,
        double& result) {
    result = physics::gibbs_share(physics::cp_integral({{k1, k2, k3, k4, k5, k6, k7}}, Ta, Tb), Tx);
}

void GP(const double& p1, const double& p2, const double& v, double& result) {
    result = physics::volume_share(p1, p2, v);
}

}  // namespace qelt
