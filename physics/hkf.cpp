#include "physics/hkf.hpp"

#include <cmath>
#include <cstdlib>

namespace qelt::physics {

namespace {

// omega and its derivatives in g of a species of charge Z at its effective
// radius re, where the solvent function is g.
BornCoefficient born_at_effective_radius(int Z, double re, double g) {
    const double z = Z;
    const double zabs = std::abs(Z);
    const double rH = kRadiusH + g;
    BornCoefficient b;
    b.omega = kEta * (z * z / re - z / rH);
    b.omega_g = -kEta * (zabs * zabs * zabs / (re * re) - z / (rH * rH));
    b.omega_gg = 2 * kEta * (z * z * z * z / (re * re * re) - z / (rH * rH * rH));
    return b;
}

}  // namespace

BornCoefficient born_coefficient(int Z, double rx, double g) {
    const double k = Z > 0 ? kGammaCation : 0.0;
    return born_at_effective_radius(Z, rx + std::abs(double(Z)) * (g + k), g);
}

double reference_effective_radius(int Z, double omega_r) {
    const double z = Z;
    return z * z / (omega_r / kEta + z / kRadiusH);
}

BornCoefficient born_coefficient_from_reference(int Z, double re_ref, double g_ref, double g) {
    return born_at_effective_radius(Z, re_ref + std::abs(double(Z)) * (g - g_ref), g);
}

StandardState hkf_state(const HkfParams& p, double T, double P, const water::SolventProps& w,
                        const HkfReference& ref, double Tr, double Pr) {
    const double tau_r = Tr - kTheta;
    const double b_r = 1 / ref.eps_r - 1;
    const double Yr = ref.Y_r;

    const double dP = P - Pr;
    const double L = std::log((kPsi + P) / (kPsi + Pr));
    const double tau = T - kTheta;
    const double B = std::log(Tr * tau / (T * tau_r));
    const double b = 1 / w.eps - 1;

    const double Gf = p.Gf, Hf = p.Hf, Sr = p.Sr;
    const double a1 = p.a1, a2 = p.a2, a3 = p.a3, a4 = p.a4, c1 = p.c1, c2 = p.c2;
    const double omega_r = p.omega_r;

    double omega = omega_r, omega_g = 0, omega_gg = 0;
    if (p.Z != 0) {
        const BornCoefficient born = p.re_ref != 0 ? born_coefficient_from_reference(p.Z, p.re_ref, p.g_ref, w.g)
                                                   : born_coefficient(p.Z, p.radius, w.g);
        omega = born.omega;
        omega_g = born.omega_g;
        omega_gg = born.omega_gg;
    }
    const double omega_T = omega_g * w.dgdT;
    const double omega_P = omega_g * w.dgdP;
    const double omega_TT = omega_gg * w.dgdT * w.dgdT + omega_g * w.d2gdT2;

    const double A = a3 * dP + a4 * L;

    StandardState s;
    s.G = Gf - Sr * (T - Tr) - c1 * (T * std::log(T / Tr) - T + Tr) + a1 * dP + a2 * L -
          c2 * ((1 / tau - 1 / tau_r) * (kTheta - T) / kTheta - (T / (kTheta * kTheta)) * B) + A / tau +
          omega_r * Yr * (T - Tr) + omega * b - omega_r * b_r;
    s.S = Sr + c1 * std::log(T / Tr) - (c2 / kTheta) * (1 / tau - 1 / tau_r + B / kTheta) + A / (tau * tau) +
          omega * w.Y - b * omega_T - omega_r * Yr;
    s.H = Hf + (s.G - Gf) + T * s.S - Tr * Sr;
    s.Cp = c1 + c2 / (tau * tau) - 2 * T * A / (tau * tau * tau) + omega * T * w.X + 2 * T * w.Y * omega_T -
           T * b * omega_TT;
    s.V = kCm3PerCalBar * (a1 + a2 / (kPsi + P) + (a3 + a4 / (kPsi + P)) / tau - omega * w.Q + b * omega_P);
    return s;
}

}  // namespace qelt::physics
