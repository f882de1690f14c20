// Minerals of the internally consistent set of Berman (1988, J. Petrol. 29,
// 445-522) and its revisions, in the model's own units (joules, J/bar):
//   Cp = k0 + k1 T^-0.5 + k2 T^-2 + k3 T^-3 (+ k4 T^-1 + k5 T + k6 T^2)
//   V  = V0 [1 + v1 (T - Tr) + v2 (T - Tr)^2 + v3 (P - Pr) + v4 (P - Pr)^2]
// with G = Gf - S0 (T - Tr) + int Cp dT - T int Cp/T dT + int V dP (V
// integrated at T from Pr), the apparent Gibbs energy of formation (Benson-
// Helgeson), and two further terms where a mineral has them:
// - a lambda transition (Berman and Brown 1985): Cp_l = T (l1 + l2 T)^2
//   from T_ref up to T_lambda, with DtH taken up at T_lambda. Pressure moves
//   the whole anomaly to higher temperature by dTdP (P - Pr); at each
//   pressure its H and S are the integrals of that heat capacity over T
//   (S of Cp/T), and G_l = H_l - T S_l, so that S stays continuous at the
//   transition at every pressure. Above it they are constant (quartz is
//   then beta-quartz).
// - order-disorder: Cp_d = d0 + d1 T^-0.5 + d2 T^-2 + d3 T + d4 T^2 from
//   T_min up to T_max, constant above, with the volume of disorder
//   V_d = H_d / Vad and G_d = H_d - T S_d + V_d (P - Pr).
// S, H, Cp and V are the derivatives of that G, exactly, so that the four
// agree with G at every point, across the terms' ends included.
#pragma once

#include "physics/state.hpp"

namespace qelt::physics {

struct BermanParams {
    double G = 0, H = 0;      // J/mol, of formation at 298.15 K and 1 bar
    double S = 0;             // J/(mol K)
    double V = 0;             // J/bar (10 cm3/mol)
    double k[7] = {};         // k0..k6, J/(mol K) with T in K
    double v1 = 0, v2 = 0;    // 1/K, 1/K2
    double v3 = 0, v4 = 0;    // 1/bar, 1/bar2
    double T_lambda = 0;      // K; 0: no lambda transition
    double T_ref = 0;         // K, where the lambda heat capacity starts
    double dTdP = 0;          // K/bar
    double l1 = 0, l2 = 0;    // (J/mol)^0.5 / K, (J/mol)^0.5 / K2
    double DtH = 0;           // J/mol, taken up at T_lambda
    double T_max = 0;         // K; 0: no disorder
    double T_min = 0;         // K, where the disorder starts
    double d[5] = {};         // d0..d4, J/(mol K) with T in K
    double Vad = 0;           // bar; 0: no volume of disorder
};

// The properties at T (K) and P (bar), in cal and cm3 (1 cal = 4.184 J).
StandardState berman_state(const BermanParams& m, double T, double P);

}  // namespace qelt::physics
