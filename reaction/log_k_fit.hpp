// The temperature function of log K that PHREEQC's databases carry
// (-analytical_expression), log K = A1 + A2 T + A3/T + A4 log10 T + A5/T^2
// + A6 T^2 with T in K, and its least-squares fit to log K at given
// temperatures.
//
// The fit: the six columns are scaled to unit length, then factored by
// Householder QR in long double (the columns of T, 1/T, log10 T, ... are close
// to dependent over a few hundred kelvins, and the normal equations would
// square that), and the solution is refined once on its residual. The
// residuals are those of the coefficients as returned (doubles), evaluated
// as a reader of the database would.
#pragma once

#include <array>
#include <optional>
#include <span>

namespace qelt::reaction {

using AnalyticCoefficients = std::array<double, 6>;  // A1..A6

// log K at T (K).
double analytic_log_k(const AnalyticCoefficients& a, double T);

struct AnalyticFit {
    AnalyticCoefficients a{};
    double max_residual = 0;    // the largest |fitted - given log K| over the points
    double max_residual_T = 0;  // the temperature (K) where it is
    double rms_residual = 0;    // the root mean square over the points
};

// The least-squares fit of the six coefficients to log_k[i] at T[i] (K).
// Nothing when the spans differ in length, a temperature is not finite and
// positive or a log K not finite, or the points do not fix six coefficients
// (fewer than six distinct temperatures).
std::optional<AnalyticFit> fit_analytic(std::span<const double> T, std::span<const double> log_k);

}  // namespace qelt::reaction
