#include "water/water_properties.hpp"

#include <optional>

#include "water/dielectric.hpp"
#include "water/reference_state.hpp"
#include "water/iapws95.hpp"
#include "water/solvent_function.hpp"
#include "water/water_errors.hpp"

namespace qelt::water {

namespace {

constexpr double kJoulesPerCalorie = 4.184;   // J/cal
constexpr double kMolarMass = 18.015268e-3;   // kg/mol
constexpr double kPascalsPerBar = 1e5;        // Pa/bar
constexpr double kGibbsRef = kWaterGr;        // apparent Gibbs energy at Tr, Pr, cal/mol
constexpr double kEntropyRef = kWaterSr;      // third-law entropy at Tr, Pr, cal/(mol K)

// The temperature step of the central differences that give X = dY/dT and
// d2g/dT2 from the analytic Y and dg/dT, as a fraction of T. The analytic
// first derivatives carry a relative rounding error eta of about 1e-13 (sums
// of the 56 terms of the equation of state, the density solved to a few
// units in the last place); the central difference of a function that
// varies on the scale of T itself is off by eta |Y| T / h from rounding and
// by h**2 |Y'''| / 6 from truncation, smallest near h = (3 eta)**(1/3) T, or
// about 7e-5 T. A step of 3e-5 T (0.009 K at 298 K) sits on the flat bottom
// of that error curve: from 25 to 300 degC a step ten times shorter changes
// X by less than 2e-8 of its value.
constexpr double kDifferenceStep = 3e-5;

// The electrostatic part at one state: Born functions Y and Q and g.
struct Electrostatics {
    double eps, Y, Q;
    SolventFunction g;
};

Electrostatics electrostatics(const FluidState& st, double P, bool correction) {
    double rho = st.rho * 1e-3;                          // g/cm3
    double rho_T = st.drho_dT * 1e-3;                    // (g/cm3)/K
    double rho_P = st.drho_dp * 1e-3 * kPascalsPerBar;   // (g/cm3)/bar
    Dielectric d = johnson_norton(st.T, rho);
    // Through rho(T, P): (d eps/dT)_P = (d eps/dT)_rho + (d eps/d rho)_T (d rho/dT)_P.
    double eps_T = d.eps_T + d.eps_rho * rho_T;
    double eps_P = d.eps_rho * rho_P;
    Electrostatics e;
    e.eps = d.eps;
    // Z = -1/eps: dZ = d eps / eps**2.
    e.Y = eps_T / (d.eps * d.eps);
    e.Q = eps_P / (d.eps * d.eps);
    e.g = solvent_function(st.T - kCelsiusToKelvin, P, rho, rho_T, rho_P, correction);
    return e;
}

// Molar enthalpy and entropy of IAPWS-95 (its own zero), cal/mol and cal/(mol K).
struct Molar {
    double H, S;
};
Molar molar(const FluidState& st) {
    return {st.h * kMolarMass / kJoulesPerCalorie, st.s * kMolarMass / kJoulesPerCalorie};
}

std::string at_text(double T, double P) {
    return "T = " + message_number(T) + " K (" + message_number(T - kCelsiusToKelvin) + " degC), P = " +
           message_number(P) + " bar";
}

double density_or_fail(double T, double P) {
    std::optional<double> rho = density(T, P * kPascalsPerBar);
    if (!rho) throw ComputationError("no density of water found at " + at_text(T, P));
    return *rho;
}

// H and S of IAPWS-95 at Tr, Pr: the anchors of the apparent Gibbs energy.
const Molar& reference_state() {
    static const Molar ref = molar(fluid_state(kTr, density_or_fail(kTr, kPr)));
    return ref;
}

}  // namespace

WaterPoint water_point(double T, double P, double rho) {
    FluidState st = fluid_state(T, rho);
    bool correction = in_correction_region(T - kCelsiusToKelvin, P);
    Electrostatics e = electrostatics(st, P, correction);

    // X and d2g/dT2: central differences of Y and dg/dT at constant P, the
    // density followed on the branch of the central point (a saturated
    // liquid stays liquid on both sides).
    double h = kDifferenceStep * T;
    double Tp = T + h, Tm = T - h;
    std::optional<FluidState> sp = fluid_state_near(Tp, P * kPascalsPerBar, rho + st.drho_dT * (Tp - T));
    std::optional<FluidState> sm = fluid_state_near(Tm, P * kPascalsPerBar, rho + st.drho_dT * (Tm - T));
    if (!sp || !sm) throw ComputationError("the liquid density cannot be followed near " + at_text(T, P));
    Electrostatics ep = electrostatics(*sp, P, correction);
    Electrostatics em = electrostatics(*sm, P, correction);

    // G(T, P) = G(Tr, Pr) + [H(T, P) - H(Tr, Pr)] - [T S(T, P) - Tr S(Tr, Pr)],
    // S(T, P) = S95(T, P) - S95(Tr, Pr) + S(Tr, Pr).
    const Molar& ref = reference_state();
    Molar m = molar(st);
    double S = m.S - ref.S + kEntropyRef;

    WaterPoint w;
    w.T = T;
    w.P = P;
    w.rho = rho * 1e-3;
    w.G = kGibbsRef + (m.H - ref.H) - (T * S - kTr * kEntropyRef);
    w.S = S;
    w.V = kMolarMass / rho * 1e6;
    w.eps = e.eps;
    w.Q = e.Q;
    w.Y = e.Y;
    w.X = (ep.Y - em.Y) / (Tp - Tm);
    w.g = e.g.g;
    w.dgdT = e.g.g_T;
    w.dgdP = e.g.g_P;
    w.d2gdT2 = (ep.g.g_T - em.g.g_T) / (Tp - Tm);
    // The expansivity and compressibility, and alpha's slope from the same
    // two neighbours.
    auto alpha_of = [](const FluidState& f) { return -f.drho_dT / f.rho; };
    w.alpha = alpha_of(st);
    w.beta = st.drho_dp / rho * kPascalsPerBar;
    w.dalphadT = (alpha_of(*sp) - alpha_of(*sm)) / (Tp - Tm);
    return w;
}

WaterPoint water_at(double T, double P) { return water_point(T, P, density_or_fail(T, P)); }

SolventProps solvent_at(double T, double P) { return solvent_props(water_at(T, P)); }

const SolventProps& reference_solvent() {
    static const SolventProps ref = solvent_at(kTr, kPr);
    return ref;
}

IdealGasWater ideal_gas_water(double T) {
    // At 1 bar the ideal gas's density is p / (R T).
    const double rho = kPr * kPascalsPerBar / (kGasConstant * T);
    const double tau = kCriticalTemperature / T;
    const Helmholtz f = helmholtz(rho / kCriticalDensity, tau);
    // J/kg and J/(kg K) to cal/mol and cal/(mol K), as molar() converts.
    const double h = kGasConstant * T * (1 + tau * f.phi0_t) * kMolarMass / kJoulesPerCalorie;
    const double s95 = kGasConstant * (tau * f.phi0_t - f.phi0) * kMolarMass / kJoulesPerCalorie;
    const double cp = kGasConstant * (1 - tau * tau * f.phi0_tt) * kMolarMass / kJoulesPerCalorie;
    const Molar& ref = reference_state();
    const double S = s95 - ref.S + kEntropyRef;
    return {kGibbsRef + (h - ref.H) - (T * S - kTr * kEntropyRef), kWaterHr + (h - ref.H), S, cp};
}

WaterPoint saturated_liquid(double T) {
    std::optional<Saturation> sat = saturation(T);
    if (!sat)
        throw ComputationError("no liquid-vapour equilibrium found at T = " + message_number(T) + " K (" +
                               message_number(T - kCelsiusToKelvin) + " degC)");
    return water_point(T, sat->p / kPascalsPerBar, sat->rho_liquid);
}

}  // namespace qelt::water
