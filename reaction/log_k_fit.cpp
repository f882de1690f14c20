#include "reaction/log_k_fit.hpp"

#include <cmath>
#include <limits>
#include <vector>

namespace qelt::reaction {

namespace {

constexpr int kTerms = 6;
using Real = long double;

std::array<Real, kTerms> basis(Real T) {
    return {Real(1), T, Real(1) / T, std::log10(T), Real(1) / (T * T), T * T};
}

// The Householder factors of the scaled columns, applied to right-hand sides
// as they come.
class Factors {
public:
    // A is n x 6, column-major.
    Factors(std::vector<Real> A, size_t n) : A_(std::move(A)), n_(n), beta_(kTerms), diag_(kTerms) {
        for (int k = 0; k < kTerms; ++k) {
            Real* a = &A_[k * n_];
            Real norm = 0;
            for (size_t i = k; i < n_; ++i) norm += a[i] * a[i];
            norm = std::sqrt(norm);
            const Real alpha = a[k] > 0 ? -norm : norm;
            diag_[k] = alpha;
            a[k] -= alpha;  // v = x - alpha e1, stored in place
            Real vv = 0;
            for (size_t i = k; i < n_; ++i) vv += a[i] * a[i];
            beta_[k] = vv > 0 ? 2 / vv : 0;
            for (int j = k + 1; j < kTerms; ++j) reflect(k, &A_[j * n_]);
        }
    }

    // |R_kk| relative to the largest: how far from dependent the columns are.
    Real conditioning() const {
        Real lo = std::numeric_limits<Real>::infinity(), hi = 0;
        for (Real d : diag_) {
            lo = std::min(lo, std::abs(d));
            hi = std::max(hi, std::abs(d));
        }
        return hi > 0 ? lo / hi : 0;
    }

    // The least-squares solution of (scaled A) y = b.
    std::array<Real, kTerms> solve(std::vector<Real> b) const {
        for (int k = 0; k < kTerms; ++k) reflect(k, b.data());
        std::array<Real, kTerms> y{};
        for (int k = kTerms - 1; k >= 0; --k) {
            Real s = b[k];
            for (int j = k + 1; j < kTerms; ++j) s -= R(k, j) * y[j];
            y[k] = s / diag_[k];
        }
        return y;
    }

private:
    Real R(int row, int col) const { return A_[col * n_ + row]; }

    void reflect(int k, Real* x) const {
        const Real* v = &A_[k * n_];
        Real dot = 0;
        for (size_t i = k; i < n_; ++i) dot += v[i] * x[i];
        dot *= beta_[k];
        for (size_t i = k; i < n_; ++i) x[i] -= dot * v[i];
    }

    std::vector<Real> A_;
    size_t n_;
    std::vector<Real> beta_, diag_;
};

}  // namespace

double analytic_log_k(const AnalyticCoefficients& a, double T) {
    return a[0] + a[1] * T + a[2] / T + a[3] * std::log10(T) + a[4] / (T * T) + a[5] * T * T;
}

std::optional<AnalyticFit> fit_analytic(std::span<const double> T, std::span<const double> log_k) {
    const size_t n = T.size();
    if (n != log_k.size() || n < size_t(kTerms)) return std::nullopt;
    std::vector<double> distinct;
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(T[i]) || T[i] <= 0 || !std::isfinite(log_k[i])) return std::nullopt;
        bool seen = false;
        for (double d : distinct) seen = seen || d == T[i];
        if (!seen) distinct.push_back(T[i]);
    }
    if (distinct.size() < size_t(kTerms)) return std::nullopt;

    std::vector<Real> A(n * kTerms);
    for (size_t i = 0; i < n; ++i) {
        const std::array<Real, kTerms> row = basis(T[i]);
        for (int j = 0; j < kTerms; ++j) A[j * n + i] = row[j];
    }
    std::array<Real, kTerms> scale{};
    for (int j = 0; j < kTerms; ++j) {
        Real s = 0;
        for (size_t i = 0; i < n; ++i) s += A[j * n + i] * A[j * n + i];
        scale[j] = std::sqrt(s);
        for (size_t i = 0; i < n; ++i) A[j * n + i] /= scale[j];
    }
    const std::vector<Real> scaled = A;
    const Factors qr(std::move(A), n);
    if (qr.conditioning() < 1e3L * std::numeric_limits<Real>::epsilon()) return std::nullopt;

    std::vector<Real> b(log_k.begin(), log_k.end());
    std::array<Real, kTerms> y = qr.solve(b);
    // One refinement: the least-squares correction of the residual.
    std::vector<Real> r(n);
    for (size_t i = 0; i < n; ++i) {
        Real fit = 0;
        for (int j = 0; j < kTerms; ++j) fit += scaled[j * n + i] * y[j];
        r[i] = b[i] - fit;
    }
    const std::array<Real, kTerms> dy = qr.solve(std::move(r));
    AnalyticFit f;
    for (int j = 0; j < kTerms; ++j) f.a[j] = double((y[j] + dy[j]) / scale[j]);

    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const double d = std::abs(analytic_log_k(f.a, T[i]) - log_k[i]);
        sum += d * d;
        if (d > f.max_residual || i == 0) {
            f.max_residual = d;
            f.max_residual_T = T[i];
        }
    }
    f.rms_residual = std::sqrt(sum / double(n));
    return f;
}

}  // namespace qelt::reaction
