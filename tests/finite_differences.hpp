// Checks a kernel's H, S, Cp and V against finite differences of its own G:
//   S = -dG/dT, Cp = T dS/dT, V = dG/dP, and H = G + T S + (Href - Gref - Tr Sref),
// the apparent enthalpy differing from G + TS by the constant of its reference state.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics/state.hpp"

namespace qelt::testing {

struct Reference {
    double Gref, Href, Sref, Tr;
};

// state(T, P) is the kernel; cm3_per_cal_bar turns dG/dP into the kernel's V unit.
// Tolerances are relative to the size of each property plus 1.
template <class Kernel>
void expect_consistent_with_G(const Kernel& state, double T, double P, const Reference& ref,
                              double cm3_per_cal_bar, const std::string& where, double dT = 1e-2,
                              double dP = 1e-1, double tolerance = 2e-6) {
    const physics::StandardState s = state(T, P);
    const physics::StandardState t_up = state(T + dT, P), t_down = state(T - dT, P);
    const double S = -(t_up.G - t_down.G) / (2 * dT);
    const double Cp = T * (t_up.S - t_down.S) / (2 * dT);
    const double V = cm3_per_cal_bar * (state(T, P + dP).G - state(T, P - dP).G) / (2 * dP);
    const double H = s.G + T * s.S + (ref.Href - ref.Gref - ref.Tr * ref.Sref);
    EXPECT_NEAR(s.S, S, tolerance * (1 + std::abs(s.S)) * 10) << where << ": S";
    EXPECT_NEAR(s.Cp, Cp, tolerance * (1 + std::abs(s.Cp)) * 100) << where << ": Cp";
    EXPECT_NEAR(s.V, V, tolerance * (1 + std::abs(s.V)) * 10) << where << ": V";
    EXPECT_NEAR(s.H, H, tolerance * (1 + std::abs(s.H))) << where << ": H";
}

}  // namespace qelt::testing
