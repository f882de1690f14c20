// Minerals with any number of phases in sequence of rising temperature
// (Helgeson, Delany, Nesbitt and Bird 1978, Am. J. Sci. 278-A): each phase
// has its own heat capacity and molar volume, each transition its enthalpy
// and a straight transition line P = Pr + slope (T - Ttr) in the
// pressure-temperature plane.
#pragma once

#include <string>
#include <vector>

#include "physics/heat_capacity.hpp"
#include "physics/state.hpp"
#include "physics/units.hpp"

namespace qelt::physics {

struct MineralPhase {
    CpCoefficients cp;
    double V;  // molar volume, cal/(mol bar)
};

// The transition from phase i to phase i + 1.
struct MineralTransition {
    double T;      // at Pr, K
    double H;      // enthalpy of transition, cal/mol
    double slope;  // dP/dT of its line, bar/K
};

// phases.size() == transitions.size() + 1, the transition temperatures rising.
struct MineralParams {
    double Gref;  // apparent Gibbs energy of formation at Tr, Pr, cal/mol
    double Href;  // enthalpy of formation at Tr, Pr, cal/mol
    double Sref;  // entropy at Tr, Pr, cal/(mol K)
    std::vector<MineralPhase> phases;
    std::vector<MineralTransition> transitions;
};

struct MineralPoint {
    StandardState state;
    int phase;           // the phase at (T, P), 0 for the first
    bool lines_crossed;  // two transition lines met below T
};

// The mineral at T (K) and P (bar).
//   G = Gref - Sref (T - Tr) + the heat-capacity share of each phase passed
//       through from Tr to T at Pr + Htr (1 - T/Ttr) for each transition
//       passed + the volume integral from Pr to P at T.
// The volume integral starts in the phase stable at (T, Pr) and crosses the
// transition lines of the transitions passed, from the last one back, where
// each lies below P. Where a line lies below the one before it (the lines
// have crossed), the phase between them is left out and the two become one
// boundary at the mean of their pressures, which is crossed at every P, as is
// every boundary below it. At T exactly Tr the first phase holds at every
// pressure.
MineralPoint mineral_state(const MineralParams& m, double T, double P, double Tr = kTr, double Pr = kPr);

// The Clapeyron slope dP/dT = H / ((V_above - V_below) T) of a transition at
// T (K) with enthalpy H (cal/mol) between phases of volume V_below and V_above
// (cal/(mol bar)), in bar/K.
double clapeyron_slope(double H, double T, double V_below, double V_above);

}  // namespace qelt::physics
