#include "water/iapws95.hpp"

#include <cmath>
#include <initializer_list>

namespace qelt::water {

namespace {

// Ideal-gas part, IAPWS R6-95(2018) table 1 (Wagner and Pruss 2002, table 6.1).
constexpr double kN0[9] = {0, -8.3204464837497, 6.6832105275932, 3.00632, 0.012436,
                           0.97315, 1.27950,           0.96956,         0.24873};
constexpr double kGamma0[9] = {0, 0, 0, 0, 1.28728967, 3.53734222, 7.74073708, 9.24437796, 27.5075105};

// Residual part, terms 1 to 51: n delta**d tau**t exp(-delta**c), c = 0
// meaning no exponential (R6-95(2018) table 2; Wagner and Pruss 2002, table 6.2).
struct PowerTerm {
    int c, d;
    double t, n;
};
constexpr PowerTerm kPowerTerms[51] = {
    {0, 1, -0.5, 0.12533547935523e-1},   {0, 1, 0.875, 0.78957634722828e1},
    {0, 1, 1.0, -0.87803203303561e1},    {0, 2, 0.5, 0.31802509345418},
    {0, 2, 0.75, -0.26145533859358},     {0, 3, 0.375, -0.78199751687981e-2},
    {0, 4, 1.0, 0.88089493102134e-2},    {1, 1, 4, -0.66856572307965},
    {1, 1, 6, 0.20433810950965},         {1, 1, 12, -0.66212605039687e-4},
    {1, 2, 1, -0.19232721156002},        {1, 2, 5, -0.25709043003438},
    {1, 3, 4, 0.16074868486251},         {1, 4, 2, -0.40092828925807e-1},
    {1, 4, 13, 0.39343422603254e-6},     {1, 5, 9, -0.75941377088144e-5},
    {1, 7, 3, 0.56250979351888e-3},      {1, 9, 4, -0.15608652257135e-4},
    {1, 10, 11, 0.11537996422951e-8},    {1, 11, 4, 0.36582165144204e-6},
    {1, 13, 13, -0.13251180074668e-11},  {1, 15, 1, -0.62639586912454e-9},
    {2, 1, 7, -0.10793600908932},        {2, 2, 1, 0.17611491008752e-1},
    {2, 2, 9, 0.22132295167546},         {2, 2, 10, -0.40247669763528},
    {2, 3, 10, 0.58083399985759},        {2, 4, 3, 0.49969146990806e-2},
    {2, 4, 7, -0.31358700712549e-1},     {2, 4, 10, -0.74315929710341},
    {2, 5, 10, 0.47807329915480},        {2, 6, 6, 0.20527940895948e-1},
    {2, 6, 10, -0.13636435110343},       {2, 7, 10, 0.14180634400617e-1},
    {2, 9, 1, 0.83326504880713e-2},      {2, 9, 2, -0.29052336009585e-1},
    {2, 9, 3, 0.38615085574206e-1},      {2, 9, 4, -0.20393486513704e-1},
    {2, 9, 8, -0.16554050063734e-2},     {2, 10, 6, 0.19955571979541e-2},
    {2, 10, 9, 0.15870308324157e-3},     {2, 12, 8, -0.16388568342530e-4},
    {3, 3, 16, 0.43613615723811e-1},     {3, 4, 22, 0.34994005463765e-1},
    {3, 4, 23, -0.76788197844621e-1},    {3, 5, 23, 0.22446277332006e-1},
    {4, 14, 10, -0.62689710414685e-4},   {6, 3, 50, -0.55711118565645e-9},
    {6, 6, 44, -0.19905718354408},       {6, 6, 46, 0.31777497330738},
    {6, 6, 50, -0.11841182425981},
};

// Terms 52 to 54: n delta**d tau**t exp(-alpha (delta - eps)**2 - beta (tau - gamma)**2).
struct GaussianTerm {
    int d, t;
    double n, alpha, beta, gamma, eps;
};
constexpr GaussianTerm kGaussianTerms[3] = {
    {3, 0, -0.31306260323435e2, 20, 150, 1.21, 1},
    {3, 1, 0.31546140237781e2, 20, 150, 1.21, 1},
    {3, 4, -0.25213154341695e4, 20, 250, 1.25, 1},
};

// Terms 55 and 56, the non-analytic terms: n Delta**b delta psi.
struct CriticalTerm {
    double a, b, B, n, C, D, A, beta;
};
constexpr CriticalTerm kCriticalTerms[2] = {
    {3.5, 0.85, 0.2, -0.14874640856724, 28, 700, 0.32, 0.3},
    {3.5, 0.95, 0.2, 0.31806110878444, 32, 800, 0.32, 0.3},
};

// Starting values of the saturation solve: the auxiliary equations for the
// saturated liquid and vapour densities (Wagner and Pruss 2002, eqs. 2.6 and 2.7).
constexpr double kLiquidB[6] = {1.99274064, 1.09965342, -0.510839303, -1.75493479, -45.5170352, -6.74694450e5};
constexpr double kVapourC[6] = {-2.03150240, -2.68302940, -5.38626492, -17.2991605, -44.7586581, -63.9201063};

// When a Newton iteration has converged: its relative step is below
// kTightStep, or the step has stopped shrinking once below kLooseStep. The
// second is the rounding noise of the residual reached: some units in the
// 15th digit for a liquid near 1 bar, where 1 + delta phir_d nearly cancels,
// and up to 1e-10 next to the critical point, where the Jacobian of the
// saturation solve nearly vanishes. Either lies far below any digit written.
constexpr double kTightStep = 1e-13;
constexpr double kLooseStep = 1e-8;

class Convergence {
public:
    // relative_step: the size of the step just taken over the value.
    bool reached(double relative_step) {
        bool done = relative_step <= kTightStep || (relative_step <= kLooseStep && relative_step >= 0.5 * last_);
        last_ = relative_step;
        return done;
    }
    // After a step that was not a Newton step.
    void restart() { last_ = INFINITY; }

private:
    double last_ = INFINITY;
};

// x**k for a whole k >= 0, as repeated products.
double power(double x, int k) {
    double r = 1;
    for (int i = 0; i < k; ++i) r *= x;
    return r;
}

void add_critical_term(const CriticalTerm& c, double delta, double tau, Helmholtz& h) {
    double dm1 = delta - 1;
    double s = dm1 * dm1;  // (delta - 1)**2
    double e = 1 / (2 * c.beta);
    double theta = (1 - tau) + c.A * std::pow(s, e);
    double Delta = theta * theta + c.B * std::pow(s, c.a);
    double psi = std::exp(-c.C * s - c.D * (tau - 1) * (tau - 1));

    // Delta and its delta derivatives; dDelta/ddelta / (delta - 1) is kept
    // whole so that delta = 1 needs no division by zero.
    double Delta_d_over = c.A * theta * (2 / c.beta) * std::pow(s, e - 1) + 2 * c.B * c.a * std::pow(s, c.a - 1);
    double Delta_d = dm1 * Delta_d_over;
    double Delta_dd = Delta_d_over +
                      4 * c.B * c.a * (c.a - 1) * std::pow(s, c.a - 1) +
                      2 * c.A * c.A / (c.beta * c.beta) * std::pow(s, 2 * e - 1) +
                      c.A * theta * (4 / c.beta) * (e - 1) * std::pow(s, e - 1);

    // Delta**b and its derivatives.
    double Db = std::pow(Delta, c.b);
    double Db1 = Delta == 0 ? 0 : std::pow(Delta, c.b - 1);
    double Db2 = Delta == 0 ? 0 : std::pow(Delta, c.b - 2);
    double Db_d = c.b * Db1 * Delta_d;
    double Db_dd = c.b * (Db1 * Delta_dd + (c.b - 1) * Db2 * Delta_d * Delta_d);
    double Db_t = -2 * theta * c.b * Db1;
    double Db_tt = 2 * c.b * Db1 + 4 * theta * theta * c.b * (c.b - 1) * Db2;
    double Db_dt = -c.A * c.b * (2 / c.beta) * Db1 * dm1 * std::pow(s, e - 1) -
                   2 * theta * c.b * (c.b - 1) * Db2 * Delta_d;

    // psi and its derivatives.
    double psi_d = -2 * c.C * dm1 * psi;
    double psi_dd = (2 * c.C * s - 1) * 2 * c.C * psi;
    double psi_t = -2 * c.D * (tau - 1) * psi;
    double psi_tt = (2 * c.D * (tau - 1) * (tau - 1) - 1) * 2 * c.D * psi;
    double psi_dt = 4 * c.C * c.D * dm1 * (tau - 1) * psi;

    h.phir += c.n * Db * delta * psi;
    h.phir_d += c.n * (Db * (psi + delta * psi_d) + Db_d * delta * psi);
    h.phir_dd += c.n * (Db * (2 * psi_d + delta * psi_dd) + 2 * Db_d * (psi + delta * psi_d) + Db_dd * delta * psi);
    h.phir_t += c.n * delta * (Db_t * psi + Db * psi_t);
    h.phir_tt += c.n * delta * (Db_tt * psi + 2 * Db_t * psi_t + Db * psi_tt);
    h.phir_dt += c.n * (Db * (psi_t + delta * psi_dt) + delta * Db_d * psi_t + Db_t * (psi + delta * psi_d) +
                        Db_dt * delta * psi);
}

// p / (rho_c R T) and its delta derivative, from the residual part.
struct ReducedPressure {
    double r, r_d;
};
ReducedPressure reduced_pressure(double delta, double tau) {
    Helmholtz h = helmholtz(delta, tau);
    return {delta * (1 + delta * h.phir_d), 1 + 2 * delta * h.phir_d + delta * delta * h.phir_dd};
}

// Newton steps on p(rho) = p kept inside [lo, hi], where p(lo) < p < p(hi)
// on a branch along which p rises with rho; bisection where a step would
// leave the bracket.
std::optional<double> solve_bracketed(double T, double p, double lo, double hi, double x) {
    double tau = kCriticalTemperature / T;
    double scale = kCriticalDensity * kGasConstant * T;  // Pa per unit of reduced pressure
    Convergence convergence;
    for (int i = 0; i < 200; ++i) {
        ReducedPressure rp = reduced_pressure(x / kCriticalDensity, tau);
        double f = rp.r * scale - p;
        if (f == 0) return x;
        if (f < 0)
            lo = x;
        else
            hi = x;
        double slope = rp.r_d * scale / kCriticalDensity;
        double step = slope > 0 ? f / slope : INFINITY;
        // A step below the tight bound is taken even when it rounds onto
        // the end of the bracket.
        if (std::fabs(step) <= kTightStep * x) return x - step;
        double next = x - step;
        if (next > lo && next < hi) {
            if (convergence.reached(std::fabs(step) / x)) return next;
        } else {
            next = 0.5 * (lo + hi);
            convergence.restart();
        }
        x = next;
    }
    return std::nullopt;
}

}  // namespace

Helmholtz helmholtz(double delta, double tau) {
    Helmholtz h{};
    // Ideal-gas part, phi0 = ln delta + n1 + n2 tau + n3 ln tau + sum n_i ln(1 - exp(-gamma_i tau)).
    h.phi0 = std::log(delta) + kN0[1] + kN0[2] * tau + kN0[3] * std::log(tau);
    h.phi0_t = kN0[2] + kN0[3] / tau;
    h.phi0_tt = -kN0[3] / (tau * tau);
    for (int i = 4; i <= 8; ++i) {
        double x = std::exp(-kGamma0[i] * tau);
        h.phi0 += kN0[i] * std::log(1 - x);
        h.phi0_t += kN0[i] * kGamma0[i] * (1 / (1 - x) - 1);
        h.phi0_tt -= kN0[i] * kGamma0[i] * kGamma0[i] * x / ((1 - x) * (1 - x));
    }

    // Terms 1 to 51.
    double expo[7] = {};
    for (int c : {1, 2, 3, 4, 6}) expo[c] = std::exp(-power(delta, c));
    for (const PowerTerm& k : kPowerTerms) {
        double tau_t = k.c == 0 ? std::pow(tau, k.t) : power(tau, int(k.t));
        double E = k.c == 0 ? 1.0 : expo[k.c];
        double cdc = k.c == 0 ? 0.0 : k.c * power(delta, k.c);  // c delta**c
        double base = k.n * power(delta, k.d) * tau_t * E;
        h.phir += base;
        h.phir_d += base * (k.d - cdc) / delta;
        h.phir_dd += base * ((k.d - cdc) * (k.d - 1 - cdc) - k.c * cdc) / (delta * delta);
        h.phir_t += base * k.t / tau;
        h.phir_tt += base * k.t * (k.t - 1) / (tau * tau);
        h.phir_dt += base * (k.d - cdc) * k.t / (delta * tau);
    }

    // Terms 52 to 54.
    for (const GaussianTerm& k : kGaussianTerms) {
        double de = delta - k.eps, tg = tau - k.gamma;
        double base = k.n * power(delta, k.d) * power(tau, k.t) * std::exp(-k.alpha * de * de - k.beta * tg * tg);
        double Dd = k.d / delta - 2 * k.alpha * de;
        double Dt = k.t / tau - 2 * k.beta * tg;
        h.phir += base;
        h.phir_d += base * Dd;
        h.phir_dd += base * (Dd * Dd - k.d / (delta * delta) - 2 * k.alpha);
        h.phir_t += base * Dt;
        h.phir_tt += base * (Dt * Dt - k.t / (tau * tau) - 2 * k.beta);
        h.phir_dt += base * Dd * Dt;
    }

    // Terms 55 and 56.
    for (const CriticalTerm& k : kCriticalTerms) add_critical_term(k, delta, tau, h);
    return h;
}

FluidState fluid_state(double T, double rho) {
    double delta = rho / kCriticalDensity;
    double tau = kCriticalTemperature / T;
    Helmholtz h = helmholtz(delta, tau);
    double R = kGasConstant;
    FluidState st{};
    st.T = T;
    st.rho = rho;
    // R6-95(2018) table 3.
    st.p = rho * R * T * (1 + delta * h.phir_d);
    st.h = R * T * (1 + tau * (h.phi0_t + h.phir_t) + delta * h.phir_d);
    st.s = R * (tau * (h.phi0_t + h.phir_t) - h.phi0 - h.phir);
    st.cv = -R * tau * tau * (h.phi0_tt + h.phir_tt);
    double pt = 1 + delta * h.phir_d - delta * tau * h.phir_dt;
    double pd = 1 + 2 * delta * h.phir_d + delta * delta * h.phir_dd;
    st.w = std::sqrt(R * T * (pd - pt * pt / (tau * tau * (h.phi0_tt + h.phir_tt))));
    st.dp_drho = R * T * pd;
    st.dp_dT = rho * R * pt;
    st.drho_dT = -st.dp_dT / st.dp_drho;
    st.drho_dp = 1 / st.dp_drho;
    return st;
}

std::optional<Saturation> saturation(double T) {
    if (!(T > 0 && T < kCriticalTemperature)) return std::nullopt;
    double tau = kCriticalTemperature / T;
    double th = 1 - T / kCriticalTemperature;
    double c3 = std::cbrt(th);  // theta**(1/3)
    double dl = 1 + kLiquidB[0] * c3 + kLiquidB[1] * std::pow(th, 2.0 / 3) + kLiquidB[2] * std::pow(th, 5.0 / 3) +
                kLiquidB[3] * std::pow(th, 16.0 / 3) + kLiquidB[4] * std::pow(th, 43.0 / 3) +
                kLiquidB[5] * std::pow(th, 110.0 / 3);
    double dv = std::exp(kVapourC[0] * std::pow(th, 2.0 / 6) + kVapourC[1] * std::pow(th, 4.0 / 6) +
                         kVapourC[2] * std::pow(th, 8.0 / 6) + kVapourC[3] * std::pow(th, 18.0 / 6) +
                         kVapourC[4] * std::pow(th, 37.0 / 6) + kVapourC[5] * std::pow(th, 71.0 / 6));

    // Newton steps on the reduced densities for equal pressure,
    //   F1 = dl (1 + dl phir_d(dl)) - dv (1 + dv phir_d(dv)) = 0,
    // and equal Gibbs energy,
    //   F2 = dl phir_d(dl) + phir(dl) + ln dl - [dv phir_d(dv) + phir(dv) + ln dv] = 0.
    // With K = 1 + 2 delta phir_d + delta**2 phir_dd the Jacobian is
    // [[Kl, -Kv], [Kl/dl, -Kv/dv]].
    Convergence convergence;
    for (int i = 0; i < 100; ++i) {
        if (!(dl > dv && dv > 0)) return std::nullopt;
        Helmholtz hl = helmholtz(dl, tau);
        Helmholtz hv = helmholtz(dv, tau);
        double F1 = dl * (1 + dl * hl.phir_d) - dv * (1 + dv * hv.phir_d);
        double F2 = dl * hl.phir_d + hl.phir + std::log(dl) - (dv * hv.phir_d + hv.phir + std::log(dv));
        double Kl = 1 + 2 * dl * hl.phir_d + dl * dl * hl.phir_dd;
        double Kv = 1 + 2 * dv * hv.phir_d + dv * dv * hv.phir_dd;
        double det = Kl * Kv * (1 / dl - 1 / dv);
        if (!(det != 0) || !std::isfinite(det)) return std::nullopt;
        double step_l = (F1 * Kv / dv - Kv * F2) / det;
        double step_v = (Kl * F1 / dl - Kl * F2) / det;
        dl += step_l;
        dv += step_v;
        if (convergence.reached(std::fmax(std::fabs(step_l) / dl, std::fabs(step_v) / dv))) {
            if (!(dl > dv && dv > 0)) return std::nullopt;
            Saturation sat;
            sat.rho_liquid = dl * kCriticalDensity;
            sat.rho_vapour = dv * kCriticalDensity;
            // From the vapour: on the liquid side 1 + delta phir_d nearly
            // cancels at low temperature.
            sat.p = fluid_state(T, sat.rho_vapour).p;
            return sat;
        }
    }
    return std::nullopt;
}

std::optional<double> density(double T, double p) {
    if (!(T > 0 && p > 0)) return std::nullopt;
    double ideal = p / (kGasConstant * T);  // the ideal-gas density
    auto pressure_at = [T](double rho) { return fluid_state(T, rho).p; };
    if (T < kCriticalTemperature) {
        std::optional<Saturation> sat = saturation(T);
        if (!sat) return std::nullopt;
        if (p >= sat->p) {
            // The bracket starts a little inside the metastable liquid, so
            // that the rounding noise of the liquid-side pressure cannot put
            // its lower end above p when p is the saturation pressure.
            double lo = sat->rho_liquid * (1 - 1e-9);
            double hi = 1.25 * sat->rho_liquid;
            for (int i = 0; i < 8 && pressure_at(hi) < p; ++i) hi *= 1.25;
            if (pressure_at(hi) < p) return std::nullopt;
            return solve_bracketed(T, p, lo, hi, sat->rho_liquid);
        }
        // A vapour is at least as dense as the ideal gas at the same T and p.
        double lo = 0.5 * ideal;
        return solve_bracketed(T, p, lo, sat->rho_vapour, std::fmin(ideal, sat->rho_vapour));
    }
    double lo = 0.5 * ideal;
    for (int i = 0; i < 60 && pressure_at(lo) >= p; ++i) lo *= 0.5;
    double hi = 1200;
    for (int i = 0; i < 8 && pressure_at(hi) < p; ++i) hi *= 1.25;
    if (pressure_at(lo) >= p || pressure_at(hi) < p) return std::nullopt;
    return solve_bracketed(T, p, lo, hi, std::fmin(std::fmax(ideal, lo), hi));
}

std::optional<double> density_near(double T, double p, double guess) {
    double tau = kCriticalTemperature / T;
    double scale = kCriticalDensity * kGasConstant * T;
    double x = guess;
    Convergence convergence;
    for (int i = 0; i < 50; ++i) {
        ReducedPressure rp = reduced_pressure(x / kCriticalDensity, tau);
        double slope = rp.r_d * scale / kCriticalDensity;
        if (!(slope > 0)) return std::nullopt;  // past the spinodal: off the branch
        double next = x - (rp.r * scale - p) / slope;
        if (!(next > 0.5 * x && next < 2 * x)) return std::nullopt;
        if (convergence.reached(std::fabs(next - x) / x)) return next;
        x = next;
    }
    return std::nullopt;
}

}  // namespace qelt::water
