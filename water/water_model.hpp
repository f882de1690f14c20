// A model of water, the seam through which the calculators take it: the
// state at (T, P) and on the saturation curve, the state at its reference
// point (where the Born reference values of the aqueous species are taken),
// the range it holds over, and where it comes from. A model may also carry
// species rows that replace the catalogue's under it (a model of its own
// aqueous parameters). The models a program offers are registered by name
// (calculation/water_models.hpp).
#pragma once

#include <string>
#include <string_view>

#include "water/solvent.hpp"

namespace qelt::water {

// How the density moves at one point: what a model of the solute's own
// density term needs (NaN where the source does not give it).
struct Expansivity {
    double alpha;     // -(d ln rho/dT) at constant P, 1/K
    double beta;      // (d ln rho/dP) at constant T, 1/bar
    double dalphadT;  // (d alpha/dT) at constant P, 1/K2
};

// Water at one point, as the species models need it.
struct WaterState {
    double P;     // bar (the saturation pressure on the saturation curve)
    double rho;   // g/cm3
    double G, H;  // apparent Gibbs energy and enthalpy of formation, cal/mol
    double S;     // third-law entropy, cal/(mol K)
    double Cp;    // cal/(mol K)
    double V;     // cm3/mol
    SolventProps solvent;
    Expansivity expansivity;
};

// Where a model holds: outside it a point is flagged, computed on where it can be.
struct WaterRange {
    double T_min, T_max;  // K
    double P_max;         // bar
};

class WaterModel {
public:
    virtual ~WaterModel() = default;
    // "IAPWS-95 (Wagner and Pruss 2002); dielectric constant: ..."
    virtual std::string provenance() const = 0;
    virtual WaterRange range() const = 0;
    // The stable phase at T (K) and P (bar). Throws ComputationError where
    // the model has no answer.
    virtual WaterState at(double T, double P) const = 0;
    // The saturated liquid at T (K) below the critical temperature.
    virtual WaterState saturated_liquid(double T) const = 0;
    // The state at the reference point, 25 degC and 1 bar unless the model has its own.
    virtual WaterState reference() const = 0;
    // Species rows (a table of the catalogue's format) that replace the
    // catalogue's under this model; empty for none.
    virtual std::string species_rows() const { return {}; }
};

}  // namespace qelt::water
