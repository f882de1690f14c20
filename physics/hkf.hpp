// Aqueous species by the revised Helgeson-Kirkham-Flowers equations of state
// (Tanger and Helgeson 1988, Am. J. Sci. 288, 19-98; Shock and Helgeson 1988,
// Geochim. Cosmochim. Acta 52, 2009-2036), with the Born coefficient of
// charged species taken from the solvent function g (Shock, Oelkers, Johnson,
// Sverjensky and Helgeson 1992, J. Chem. Soc. Faraday Trans. 88, 803-826).
#pragma once

#include "physics/state.hpp"
#include "physics/units.hpp"
#include "water/solvent.hpp"

namespace qelt::physics {

// The parameters of a species, in the units of the tables of Shock and
// Helgeson 1988 without their scale factors.
struct HkfParams {
    double Gf;       // apparent Gibbs energy of formation at Tr, Pr, cal/mol
    double Hf;       // enthalpy of formation at Tr, Pr, cal/mol
    double Sr;       // entropy at Tr, Pr, cal/(mol K)
    double a1;       // cal/(mol bar)
    double a2;       // cal/mol
    double a3;       // cal K/(mol bar)
    double a4;       // cal K/mol
    double c1;       // cal/(mol K)
    double c2;       // cal K/mol
    double omega_r;  // Born coefficient at Tr, Pr, cal/mol
    double radius;   // crystallographic radius, angstrom (charged species)
    int Z;           // charge
};

// The Born reference values: Z = -1/eps and Y of water at Tr, Pr. They must
// be those of the water model the solvent state comes from for G at Tr, Pr to
// equal Gf; the default is the console's pair.
struct HkfReference {
    double eps_r = kEpsilonRefConsole;
    double Y_r = kYRefConsole;  // 1/K
};

// The Born coefficient omega (cal/mol) and its first and second derivatives
// with respect to g (cal/(mol angstrom), cal/(mol angstrom**2)).
struct BornCoefficient {
    double omega;
    double omega_g;
    double omega_gg;
};

// omega of a species of charge Z (not 0) and crystallographic radius rx
// (angstrom) at the solvent function g (angstrom):
//   omega = eta (Z^2 / re - Z / (3.082 + g)),  re = rx + |Z| (g + kZ),
// kZ = 0.94 for cations and 0 for anions.
BornCoefficient born_coefficient(int Z, double rx, double g);

// G, H, S, Cp and V of the species at T (K) and P (bar) in the solvent w. A
// neutral species keeps omega_r; a charged one takes omega from g.
StandardState hkf_state(const HkfParams& p, double T, double P, const water::SolventProps& w,
                        const HkfReference& ref = {}, double Tr = kTr, double Pr = kPr);

}  // namespace qelt::physics
