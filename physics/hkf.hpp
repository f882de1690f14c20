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
    // Charged: the Born coefficient from the effective radius at the
    // reference in place of the crystallographic radius, where re_ref is not
    // 0 (the compilation's form, omega_r giving re_ref whatever its sign):
    // re = re_ref + |Z| (g - g_ref).
    double re_ref = 0;  // angstrom
    double g_ref = 0;   // the solvent function at the reference, angstrom
};

// The Born reference values: Z = -1/eps and Y of water at Tr, Pr. They must
// be those of the water model the solvent state comes from for G at Tr, Pr to
// equal Gf; the default is the console's pair.
struct HkfReference {
    double eps_r = kEpsilonRefConsole;
    double Y_r = kYRefConsole;  // 1/K
};

// The Born reference values of a water model from its solvent state at Tr,
// Pr (water::reference_solvent() for the water equations).
inline HkfReference reference_of(const water::SolventProps& at_reference) {
    return {at_reference.eps, at_reference.Y};
}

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

// The effective radius at the reference of a species of charge Z (not 0)
// whose Born coefficient there is omega_r (cal/mol), angstrom (Shock et al.
// 1992): re_ref = Z^2 / (omega_r / eta + Z / 3.082). It may be negative.
double reference_effective_radius(int Z, double omega_r);

// omega of a species of charge Z (not 0) from its effective radius re_ref at
// the reference, where g was g_ref, at the solvent function g:
//   omega = eta (Z^2 / re - Z / (3.082 + g)),  re = re_ref + |Z| (g - g_ref).
BornCoefficient born_coefficient_from_reference(int Z, double re_ref, double g_ref, double g);

// G, H, S, Cp and V of the species at T (K) and P (bar) in the solvent w. A
// neutral species keeps omega_r; a charged one takes omega from g.
StandardState hkf_state(const HkfParams& p, double T, double P, const water::SolventProps& w,
                        const HkfReference& ref = {}, double Tr = kTr, double Pr = kPr);

}  // namespace qelt::physics
