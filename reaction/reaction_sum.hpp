// The sums over a reaction's species: Delta G, log K and log(K/Q) in the
// console's arithmetic, and every Delta property for the calculators.
#pragma once

#include <span>
#include <utility>

#include "physics/state.hpp"

namespace qelt::reaction {

// One species of a reaction: its coefficient (negative for a reactant), its
// apparent Gibbs energy (cal/mol) and its activity (or fugacity).
struct Term {
    double nu;
    double G;
    double activity;
};

// The reaction at one point. dG and logKQ exist only when every activity is
// positive; else they are NaN and activities_positive is false.
struct Point {
    double dG0;    // cal/mol, all activities 1
    double logK;
    bool activities_positive;
    double dG;     // cal/mol, at the activities given
    double logKQ;  // log(K/Q)
};

// In the order of the terms (the console's: aqueous species in entry order
// with water in its place, then gases, then minerals):
//   dG0 = sum of nu G, sigma = sum of R T ln(a) nu, logK = -dG0 / (ln 10 R T),
//   dG = dG0 + sigma, logKQ = -dG / (ln 10 R T),
// with R and ln 10 as the console's single-precision values. T in K.
Point reaction_at(std::span<const Term> terms, double T);

// Delta G, H, S, Cp and V of sum nu X over (nu, state) pairs, in the units of
// StandardState, and log K = -Delta G / (ln 10 R T) with the exact R and ln 10.
struct Properties {
    double dG, dH, dS, dCp, dV, logK;
};
Properties reaction_properties(std::span<const std::pair<double, physics::StandardState>> terms, double T);

}  // namespace qelt::reaction
