#include "physics/berman.hpp"

#include <algorithm>
#include <cmath>

#include "physics/units.hpp"

namespace qelt::physics {

namespace {

constexpr double kJoulesPerCal = 4.184;
constexpr double kCm3PerJoulePerBar = 10;  // 1 J/bar = 10 cm3

// One term's share of G and of its derivatives, in joules: S = -dG/dT, V =
// dG/dP, Cp = -T d2G/dT2 and the apparent H = (G - Gf) + T S + Hf, kept as
// h = G + T S of the term.
struct Term {
    double G = 0, S = 0, h = 0, Cp = 0, V = 0;
};

// The heat capacity k0..k6 integrated from Tr: int Cp dT and int Cp/T dT.
struct CpIntegrals {
    double H, S, Cp;
};
CpIntegrals heat_capacity(const double* k, double T) {
    const double Tr = kTr;
    const double sT = std::sqrt(T), sTr = std::sqrt(Tr);
    CpIntegrals c;
    c.Cp = k[0] + k[1] / sT + k[2] / (T * T) + k[3] / (T * T * T) + k[4] / T + k[5] * T + k[6] * T * T;
    c.H = k[0] * (T - Tr) + 2 * k[1] * (sT - sTr) - k[2] * (1 / T - 1 / Tr) - k[3] / 2 * (1 / (T * T) - 1 / (Tr * Tr)) +
          k[4] * std::log(T / Tr) + k[5] / 2 * (T * T - Tr * Tr) + k[6] / 3 * (T * T * T - Tr * Tr * Tr);
    c.S = k[0] * std::log(T / Tr) - 2 * k[1] * (1 / sT - 1 / sTr) - k[2] / 2 * (1 / (T * T) - 1 / (Tr * Tr)) -
          k[3] / 3 * (1 / (T * T * T) - 1 / (Tr * Tr * Tr)) - k[4] * (1 / T - 1 / Tr) + k[5] * (T - Tr) +
          k[6] / 2 * (T * T - Tr * Tr);
    return c;
}

// int V dP from Pr at T, and its derivatives.
Term volume(const BermanParams& m, double T, double P) {
    const double dT = T - kTr, dP = P - kPr;
    const double t = 1 + m.v1 * dT + m.v2 * dT * dT;
    Term v;
    v.G = m.V * (t * dP + m.v3 * dP * dP / 2 + m.v4 * dP * dP * dP / 3);
    v.S = -m.V * (m.v1 + 2 * m.v2 * dT) * dP;
    v.Cp = -T * m.V * 2 * m.v2 * dP;
    v.V = m.V * (t + m.v3 * dP + m.v4 * dP * dP);
    v.h = v.G + T * v.S;
    return v;
}

// The lambda transition at P: the 1-bar anomaly c(u) = u (l1 + l2 u)^2,
// T_ref < u < T_lambda, moved by s = dTdP (P - Pr) to higher temperature,
// its H and S integrated over the actual temperature at constant P:
//   H = int_R^X c(t - s) dt,  S = int_R^X c(t - s)/t dt,  G = H - T S,
// R = T_ref + s, X = min(T, T_lambda + s); DtH is taken up at T_lambda + s.
Term lambda(const BermanParams& m, double T, double P) {
    Term out;
    if (m.T_lambda <= 0) return out;
    const double q = m.dTdP;        // ds/dP
    const double s = q * (P - kPr);
    const double R = m.T_ref + s, top = m.T_lambda + s;
    if (T <= R) return out;
    const bool inside = T < top;
    const double X = inside ? T : top;
    // c(u) = a u + b u^2 + c3 u^3, and c(t - s) = p0 + p1 t + p2 t^2 + p3 t^3.
    const double a = m.l1 * m.l1, b = 2 * m.l1 * m.l2, c3 = m.l2 * m.l2, d = -s;
    auto c = [&](double u) { return a * u + b * u * u + c3 * u * u * u; };
    const double p0 = a * d + b * d * d + c3 * d * d * d;
    const double p1 = a + 2 * b * d + 3 * c3 * d * d;
    const double p2 = b + 3 * c3 * d;
    const double p3 = c3;
    const double u = X + d, r = m.T_ref;  // the 1-bar temperatures of X and R
    double H = a / 2 * (u * u - r * r) + b / 3 * (u * u * u - r * r * r) + c3 / 4 * (u * u * u * u - r * r * r * r);
    const double lnXR = std::log(X / R);
    double S = p0 * lnXR + p1 * (X - R) + p2 / 2 * (X * X - R * R) + p3 / 3 * (X * X * X - R * R * R);
    // d/dP of S through s: the integrand, -int c'(t - s)/t dt, and the ends
    // (R moves with s, and X too above the transition).
    const double J = p1 * lnXR + 2 * p2 * (X - R) + 1.5 * p3 * (X * X - R * R);
    double dS_dP = -q * c(r) / R - q * J;
    double dH_dP = 0;
    if (inside) {
        dH_dP = -q * c(u);
        out.Cp = c(u);
    } else {
        dS_dP += q * c(m.T_lambda) / X;
        if (m.DtH != 0) {
            H += m.DtH;
            S += m.DtH / top;
            dS_dP -= m.DtH * q / (top * top);
        }
    }
    out.G = H - T * S;
    out.S = S;
    out.h = H;
    out.V = dH_dP - T * dS_dP;
    return out;
}

Term disorder(const BermanParams& m, double T, double P) {
    Term out;
    if (m.T_max <= 0 || T <= m.T_min) return out;
    const double* d = m.d;
    const double t = std::min(T, m.T_max), r = m.T_min;
    const double st = std::sqrt(t), sr = std::sqrt(r);
    const double Cp = d[0] + d[1] / st + d[2] / (t * t) + d[3] * t + d[4] * t * t;
    const double dCp = -d[1] / (2 * st * t) - 2 * d[2] / (t * t * t) + d[3] + 2 * d[4] * t;
    const double H = d[0] * (t - r) + 2 * d[1] * (st - sr) - d[2] * (1 / t - 1 / r) + d[3] / 2 * (t * t - r * r) +
                     d[4] / 3 * (t * t * t - r * r * r);
    const double S = d[0] * std::log(t / r) - 2 * d[1] * (1 / st - 1 / sr) - d[2] / 2 * (1 / (t * t) - 1 / (r * r)) +
                     d[3] * (t - r) + d[4] / 2 * (t * t - r * r);
    const double dP = P - kPr;
    const double per_bar = m.Vad != 0 ? 1 / m.Vad : 0;  // V_d = H_d / Vad
    out.G = H - T * S + H * per_bar * dP;
    out.V = H * per_bar;
    if (T < m.T_max) {
        // dG/dT = Cp - S - T Cp / T + Cp dP / Vad.
        out.S = S - Cp * per_bar * dP;
        out.Cp = Cp - T * dCp * per_bar * dP;
    } else {
        out.S = S;
    }
    out.h = out.G + T * out.S;
    return out;
}

}  // namespace

StandardState berman_state(const BermanParams& m, double T, double P) {
    const CpIntegrals c = heat_capacity(m.k, T);
    const Term terms[3] = {volume(m, T, P), lambda(m, T, P), disorder(m, T, P)};
    double G = m.G - m.S * (T - kTr) + c.H - T * c.S;
    double H = m.H + c.H;
    double S = m.S + c.S;
    double Cp = c.Cp;
    double V = 0;
    for (const Term& t : terms) {
        G += t.G;
        H += t.h;
        S += t.S;
        Cp += t.Cp;
        V += t.V;
    }
    return {G / kJoulesPerCal, H / kJoulesPerCal, S / kJoulesPerCal, Cp / kJoulesPerCal, V * kCm3PerJoulePerBar};
}

}  // namespace qelt::physics
