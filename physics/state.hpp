// The standard molal properties of one species at one temperature and pressure.
#pragma once

namespace qelt::physics {

// Apparent standard properties (Benson-Helgeson convention): G and H are the
// apparent Gibbs energy and enthalpy of formation from the elements (the
// elements at Tr, Pr), S the third-law entropy.
struct StandardState {
    double G;   // apparent Gibbs energy, cal/mol
    double H;   // apparent enthalpy, cal/mol
    double S;   // entropy, cal/(mol K)
    double Cp;  // isobaric heat capacity, cal/(mol K)
    double V;   // volume, cm3/mol
};

}  // namespace qelt::physics
