// How PHREEQC 3 reads a database's log K when its input sets no pressure.
// Above about 100 C it raises the pressure of a solution to its own
// saturation pressure (the Antoine equation of water, in atm), and it
// corrects the log K of every reaction by -dV (P - 1 atm) / (R T ln 10),
// where dV sums the molar volumes of the reaction: 18.016 / rho for each
// H2O (rho the saturated liquid of Wagner and Pruss 2002, eq. 2.6) and 0 for
// a species or phase with no volume parameters, as every one of a database
// of QELT's is written. Above 350 C it takes the pressure and the density of
// 350 C. A database whose log K are already those at its own pressure
// writes each expression with that correction added back, so that PHREEQC
// computes the database's own log K at every temperature. PHREEQC makes no
// such correction in a database with LLNL_AQUEOUS_MODEL_PARAMETERS (its
// B-dot model), and counts no H2O of a phase's own formula (steam's).
#pragma once

namespace qelt::formats {

// The pressure PHREEQC takes at T (K) with no -pressure given, atm: 1 atm,
// or its saturation pressure where that is higher (that of 350 C above).
double phreeqc_default_pressure_atm(double T_K);

// The log K PHREEQC takes off the expression of a reaction at T (K) that
// makes net_water H2O (products minus reactants): 0 up to about 100 C.
double phreeqc_pressure_shift(double T_K, double net_water);

}  // namespace qelt::formats
