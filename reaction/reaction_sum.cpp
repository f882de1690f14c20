#include "reaction/reaction_sum.hpp"

#include <cmath>
#include <limits>
#include <numbers>

#include "physics/units.hpp"

namespace qelt::reaction {

Point reaction_at(std::span<const Term> terms, double T) {
    constexpr double kR = physics::kGasConstantCal;
    constexpr double kLn10 = physics::kLn10;
    double dG0 = 0;
    double sigma = 0;
    bool positive = true;
    for (const Term& t : terms) {
        dG0 += t.nu * t.G;
        // The activities must be positive for their logarithms to exist.
        if (t.activity <= 0)
            positive = false;
        else
            sigma += kR * T * std::log(t.activity) * t.nu;
    }
    Point p;
    p.dG0 = dG0;
    p.logK = -dG0 / (kLn10 * kR * T);
    p.activities_positive = positive;
    p.dG = std::numeric_limits<double>::quiet_NaN();
    p.logKQ = std::numeric_limits<double>::quiet_NaN();
    if (positive) {
        p.dG = dG0 + sigma;
        p.logKQ = -p.dG / (kLn10 * kR * T);
    }
    return p;
}

Properties reaction_properties(std::span<const std::pair<double, physics::StandardState>> terms, double T) {
    Properties p{0, 0, 0, 0, 0, 0};
    for (const auto& [nu, s] : terms) {
        p.dG += nu * s.G;
        p.dH += nu * s.H;
        p.dS += nu * s.S;
        p.dCp += nu * s.Cp;
        p.dV += nu * s.V;
    }
    p.logK = -p.dG / (std::numbers::ln10 * physics::kGasConstantCalExact * T);
    return p;
}

}  // namespace qelt::reaction
