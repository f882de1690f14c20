// Solids and gases with a heat-capacity polynomial and a constant volume, one
// set of values per phase (the model "CGL" of the OBIGT compilation):
//   Cp = a + b T + c T^-2 + d T^-0.5 + e T^2 + f T^lambda   (T in K)
// Each phase carries its own G, H and S at 298.15 K and 1 bar, chosen by the
// compiler so that the phases' G agree at the transition temperatures; the
// transition enthalpy is then H_high(Ttr) - H_low(Ttr). A phase is used from
// the previous phase's transition up to its own.
//
// Quartz and coesite are the exceptions to constant volume (Helgeson et al.
// 1978, Am. J. Sci. 278A, 1-229): the volume of alpha-quartz rises toward the
// alpha-beta transition, whose temperature rises with pressure,
//   V = Va + ca (P - Pr) + (Vt - Va - ca (P - Pr)) (T - Tr) / (Tt(P) - Tr),
//   Tt(P) = Tt(Pr) + (P - Pr) / k,
// beta-quartz has the constant volume Vb, and coesite is quartz with every
// volume shifted by the same amount. G, H and S gain the integrals of V over
// P along the isotherm from 1 bar, across the transition where the isotherm
// meets it (above 848 K, alpha is reached from beta at 1 bar), so that G is
// continuous across the transition at every pressure.
#pragma once

#include <vector>

#include "physics/state.hpp"

namespace qelt::physics {

struct CglPhase {
    double G, H, S;    // at 298.15 K and 1 bar: cal/mol, cal/mol, cal/(mol K)
    double V;          // cm3/mol; 0 for a gas, whose standard state does not depend on P
    double a, b, c, d, e, f, lambda;  // Cp coefficients, cal/(mol K) with T in K
    // Positive: the temperature (K) of the transition to the next phase or,
    // for the last phase, its upper limit of stability. Negative: minus the
    // upper limit of the Cp equation. Zero: no limit given.
    double T_limit;
};

enum class CglVolume {
    Constant,  // each phase's V
    Quartz,    // alpha- and beta-quartz of Helgeson et al. (1978); phases[0] alpha, phases[1] beta
    Coesite,   // the same, shifted by kCoesiteShift
};

struct CglSpecies {
    std::vector<CglPhase> phases;  // in order of increasing temperature; at least one
    CglVolume volume = CglVolume::Constant;
};

struct CglPoint {
    StandardState state;
    int phase;              // index into phases
    bool beyond_cp_limit;   // above the phase's Cp-equation limit: computed on
    bool beyond_stability;  // above the last phase's upper limit of stability: computed on
};

// Helgeson et al. (1978): the alpha-quartz volume at Tr, Pr and at the
// transition, its pressure coefficient, the beta-quartz volume, the slope of
// the transition and coesite's shift.
inline constexpr double kQuartzVa = 22.688;       // cm3/mol
inline constexpr double kQuartzVt = 23.348;       // cm3/mol
inline constexpr double kQuartzCa = -4.973e-5;    // cm3/(mol bar)
inline constexpr double kQuartzVbeta = 23.72;     // cm3/mol
inline constexpr double kQuartzSlope = 38.5;      // dP/dT of the alpha-beta transition, bar/K
inline constexpr double kCoesiteShift = -2.047;   // cm3/mol

// The alpha-beta transition temperature (K) of quartz at P (bar), from its
// temperature Tt_r at 1 bar.
double quartz_transition(double Tt_r, double P);

// The properties at T (K) and P (bar). Needs phases non-empty (two for quartz
// and coesite) and T > 0.
CglPoint cgl_state(const CglSpecies& s, double T, double P);

}  // namespace qelt::physics
