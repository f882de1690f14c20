#include "physics/cgl.hpp"

#include <cmath>

#include "physics/units.hpp"

namespace qelt::physics {

namespace {

// cm3 bar per cal: 4.184 J/cal over 0.1 J/(cm3 bar).
constexpr double kCm3BarPerCal = 41.84;

double heat_capacity(const CglPhase& p, double T) {
    double cp = p.a + p.b * T + p.c / (T * T) + p.d / std::sqrt(T) + p.e * T * T;
    if (p.f != 0) cp += p.f * std::pow(T, p.lambda);
    return cp;
}

// The integrals of Cp dT and of Cp/T dT from Tr to T.
struct CpIntegrals { double dH, dS; };

CpIntegrals cp_integrals(const CglPhase& p, double T) {
    const double Tr = kTr;
    CpIntegrals i;
    i.dH = p.a * (T - Tr) + p.b / 2 * (T * T - Tr * Tr) - p.c * (1 / T - 1 / Tr) +
           2 * p.d * (std::sqrt(T) - std::sqrt(Tr)) + p.e / 3 * (T * T * T - Tr * Tr * Tr);
    i.dS = p.a * std::log(T / Tr) + p.b * (T - Tr) - p.c / 2 * (1 / (T * T) - 1 / (Tr * Tr)) -
           2 * p.d * (1 / std::sqrt(T) - 1 / std::sqrt(Tr)) + p.e / 2 * (T * T - Tr * Tr);
    if (p.f != 0) {
        const double l = p.lambda;
        i.dH += l == -1 ? p.f * std::log(T / Tr) : p.f * (std::pow(T, l + 1) - std::pow(Tr, l + 1)) / (l + 1);
        i.dS += l == 0 ? p.f * std::log(T / Tr) : p.f * (std::pow(T, l) - std::pow(Tr, l)) / l;
    }
    return i;
}

// One phase at T and 1 bar.
StandardState at_reference_pressure(const CglPhase& p, double T) {
    const CpIntegrals i = cp_integrals(p, T);
    return {p.G - p.S * (T - kTr) + i.dH - T * i.dS, p.H + i.dH, p.S + i.dS, heat_capacity(p, T), 0};
}

// Adds the work of compression at constant volume V (cm3/mol) from Pr to P.
void add_constant_volume(StandardState& s, double V, double P) {
    const double w = V * (P - kPr) / kCm3BarPerCal;
    s.G += w;
    s.H += w;
    s.V = V;
}

// Quartz and coesite: the volume terms (cm3 bar) added to the phase that is
// stable at (T, Pr), integrated along the isotherm from Pr to P and across
// the alpha-beta transition where the isotherm meets it. With x = P - Pr,
// D(x) = Tt(P) - Tr = D0 + x/k and A = Vt - Va, alpha's
//   dV/dT = (A - ca x) / D(x),
//   I(x)  = integral of dV/dT over x from 0 = k (A + ca k D0) ln(D(x)/D0) - ca k x,
//   F(x)  = integral of V over x from 0      = Va x + ca x^2/2 + (T - Tr) I(x),
// so that alpha alone gains G = F(x) and S = -I(x). The isotherm meets the
// transition at x* = k (T - Tt(Pr)), where alpha's volume is Vt; there G is
// continuous, and since x* moves with T, S gains k (V_beta - Vt) on the way
// from beta to alpha, and Cp the T derivative of I(x*) times T.
struct VolumeTerms {
    double G, S, V, Cp;  // cm3 bar/mol, cm3 bar/(mol K), cm3/mol, cm3 bar/(mol K)
};

VolumeTerms quartz_volume(double Va, double Tt_r, double T, double P, bool beta) {
    const double k = kQuartzSlope, ca = kQuartzCa;
    const double A = kQuartzVt - kQuartzVa;
    const double Vb = kQuartzVbeta + (Va - kQuartzVa);  // beta's volume, shifted as Va is
    const double D0 = Tt_r - kTr;
    auto I = [&](double x) { return k * (A + ca * k * D0) * std::log1p(x / (k * D0)) - ca * k * x; };
    auto F = [&](double x) { return Va * x + ca * x * x / 2 + (T - kTr) * I(x); };
    auto V_alpha = [&](double x) { return Va + ca * x + (A - ca * x) * (T - kTr) / (D0 + x / k); };
    const double x = P - kPr;
    const bool beta_at_Pr = T > Tt_r;
    if (beta == beta_at_Pr) return beta ? VolumeTerms{Vb * x, 0, Vb, 0} : VolumeTerms{F(x), -I(x), V_alpha(x), 0};
    const double xs = k * (T - Tt_r);
    const double dS = k * (Vb - (kQuartzVt + (Va - kQuartzVa)));
    const double dCp = T * k * (A - ca * xs) / (T - kTr);
    if (beta_at_Pr)  // beta from Pr to x*, then alpha
        return {Vb * xs + F(x) - F(xs), I(xs) - I(x) - dS, V_alpha(x), dCp};
    return {F(xs) + Vb * (x - xs), -I(xs) + dS, Vb, -dCp};  // alpha, then beta (P below Pr)
}

}  // namespace

double quartz_transition(double Tt_r, double P) { return Tt_r + (P - kPr) / kQuartzSlope; }

CglPoint cgl_state(const CglSpecies& s, double T, double P) {
    const int last = static_cast<int>(s.phases.size()) - 1;
    CglPoint out{};
    if (s.volume != CglVolume::Constant && last >= 1) {
        // Alpha below the transition at this pressure, beta above it; the
        // heat capacity is that of the phase stable at (T, Pr).
        const double Tt_r = s.phases[0].T_limit;
        const double shift = s.volume == CglVolume::Coesite ? kCoesiteShift : 0;
        const bool beta = T > quartz_transition(Tt_r, P);
        const CglPhase& p = s.phases[T > Tt_r ? 1 : 0];
        out.phase = beta ? 1 : 0;
        out.state = at_reference_pressure(p, T);
        const VolumeTerms v = quartz_volume(kQuartzVa + shift, Tt_r, T, P, beta);
        out.state.G += v.G / kCm3BarPerCal;
        out.state.S += v.S / kCm3BarPerCal;
        out.state.H += (v.G + T * v.S) / kCm3BarPerCal;
        out.state.Cp += v.Cp / kCm3BarPerCal;
        out.state.V = v.V;
        out.beyond_cp_limit = p.T_limit < 0 && T > -p.T_limit;
        return out;
    }
    int i = 0;
    while (i < last && s.phases[i].T_limit > 0 && T > s.phases[i].T_limit) ++i;
    const CglPhase& p = s.phases[i];
    out.phase = i;
    out.state = at_reference_pressure(p, T);
    add_constant_volume(out.state, p.V, P);
    out.beyond_cp_limit = p.T_limit < 0 && T > -p.T_limit;
    out.beyond_stability = i == last && p.T_limit > 0 && T > p.T_limit;
    return out;
}

}  // namespace qelt::physics
