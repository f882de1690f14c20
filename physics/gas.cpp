#include "physics/gas.hpp"

#include "physics/heat_capacity.hpp"

namespace qelt::physics {

StandardState gas_state(const MaierKelleyGas& g, double T, double Tr) {
    const CpCoefficients cp{{g.a, g.b, g.c, 0, 0, 0, 0}};
    StandardState s{(Tr - T) * g.Sref + g.Gref, g.Href, g.Sref, heat_capacity(cp, T), 0};
    if (T != Tr) {
        const CpIntegral i = cp_integral(cp, Tr, T);
        s.G = s.G + gibbs_share(i, T);
        s.H = g.Href + i.dH;
        s.S = g.Sref + i.dS;
    }
    return s;
}

}  // namespace qelt::physics
