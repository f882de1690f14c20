#include "water/solvent_function.hpp"

#include <algorithm>
#include <cmath>

namespace qelt::water {

namespace {

// g = a_g (1 - rho)**b_g - f(T, P), with a_g = a1 + a2 t + a3 t**2 and
// b_g = b1 + b2 t + b3 t**2, t in degC (Shock et al. 1992; the coefficients
// are also tabulated by Johnson, Oelkers and Helgeson 1992, Comput. Geosci.
// 18, 899-947, tables 2 and 3).
constexpr double ag1 = -2.037662, ag2 = 5.747000e-3, ag3 = -6.557892e-6;  // angstrom, /degC, /degC**2
constexpr double bg1 = 6.107361, bg2 = -1.074377e-2, bg3 = 1.268348e-5;   // 1, /degC, /degC**2

// f(T, P) = [((t - 155)/300)**4.8 + c1 ((t - 155)/300)**16] [c2 (1000 - P)**3 + c3 (1000 - P)**4]
// (Shock et al. 1992).
constexpr double fc1 = 36.6666;         // 1
constexpr double fc2 = -1.504956e-10;   // angstrom/bar**3
constexpr double fc3 = 5.017990e-14;    // angstrom/bar**4

constexpr double kRegionLowCelsius = 155;   // degC
constexpr double kRegionHighCelsius = 355;  // degC
constexpr double kRegionSpanCelsius = 300;  // degC, the scale of (t - 155)/300
constexpr double kRegionMaxBar = 1000;      // bar

}  // namespace

bool in_correction_region(double t_C, double P) {
    return t_C >= kRegionLowCelsius && t_C <= kRegionHighCelsius && P <= kRegionMaxBar;
}

SolventFunction solvent_function(double t_C, double P, double rho, double rho_T, double rho_P, bool correction) {
    SolventFunction r{0, 0, 0};
    if (rho >= 1) return r;
    double a = ag1 + ag2 * t_C + ag3 * t_C * t_C;
    double b = bg1 + bg2 * t_C + bg3 * t_C * t_C;
    double a_T = ag2 + 2 * ag3 * t_C;
    double b_T = bg2 + 2 * bg3 * t_C;
    double u = 1 - rho;
    double ub = std::pow(u, b);
    r.g = a * ub;
    // d(u**b)/dT = u**b (b_T ln u - b rho_T / u); d(u**b)/dP = -b u**(b-1) rho_P.
    r.g_T = a_T * ub + a * ub * (b_T * std::log(u) - b * rho_T / u);
    r.g_P = -a * b * ub / u * rho_P;
    if (correction) {
        // f is 0 below 155 degC, where a point just inside the region asks
        // for it (the central differences of water_point step below).
        double w = std::max(0.0, (t_C - kRegionLowCelsius) / kRegionSpanCelsius);
        double w4_8 = std::pow(w, 4.8);
        double w15 = 1;
        for (int i = 0; i < 15; ++i) w15 *= w;
        double q = kRegionMaxBar - P;
        double fT = w4_8 + fc1 * w15 * w;
        double fP = fc2 * q * q * q + fc3 * q * q * q * q;
        double fT_T = (4.8 * std::pow(w, 3.8) + 16 * fc1 * w15) / kRegionSpanCelsius;
        double fP_P = -(3 * fc2 * q * q + 4 * fc3 * q * q * q);
        r.g -= fT * fP;
        r.g_T -= fT_T * fP;
        r.g_P -= fT * fP_P;
    }
    return r;
}

}  // namespace qelt::water
