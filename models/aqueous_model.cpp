#include "models/aqueous_model.hpp"

#include <cmath>
#include <cstdlib>

#include "driver/records.hpp"
#include "driver/tables.hpp"
#include "physics/units.hpp"
#include "reaction/result_layouts.hpp"

namespace qelt {

namespace {

using physics::kCm3PerCalBar;
using physics::kEta;
using physics::kGammaCation;
using physics::kPsi;
using physics::kRadiusH;
using physics::kTheta;
constexpr double kYr = physics::kYRefConsole;
constexpr double kEpsilonR = physics::kEpsilonRefConsole;

}  // namespace

// Shared with the readers of the result files (reaction/result_layouts.hpp).
namespace result_layouts::aqueous {

const Layout kBlankLines("(/)");
const Layout kHead(
    "(1X,/,1X,'Species',2X,'App. Free Energy',2X,'App. Enthalpy',2X,'Third Law Entropy',2X,"
    "'Heat Capacity',2X,'Partial Molal Volume')");
const Layout kUnits("(14X,'Cal/Mole',9X,'Cal/Mole',7X,'Cal/Deg/Mole',5X,'Cal/Deg/Mole',9X,'CC/Mole',/,1X,96('-'))");
const Layout kGridPoint("(/,2X,F6.2,' Deg.C',4X,F9.4,' Bars')");
const Layout kSpecies("(1X,A8,2X,F12.0,4X,F12.0,4X,F12.2,4X,F12.3,6X,F12.3)");
const Layout kWater("(1X,'H2O     ',2X,F12.0,13X,'--',14X,'--',13X,'--',16X,'--')");

}  // namespace result_layouts::aqueous
using namespace result_layouts::aqueous;

void WCALC(const int16_t& Z, const double& rx, const double& g, double& omega_gg, double& omega_g, double& omega) {
    const double z = Z;
    const double zabs = std::abs(Z);
    const double k = Z > 0 ? kGammaCation : 0.0;
    const double re = rx + zabs * (g + k);
    const double rH = kRadiusH + g;
    omega = kEta * (z * z / re - z / rH);
    omega_g = -kEta * (zabs * zabs * zabs / (re * re) - z / (rH * rH));
    omega_gg = 2 * kEta * (z * z * z * z / (re * re * re) - z / (rH * rH * rH));
}

void AQUION() {
    const int16_t out = unit_of(kResultsFile);
    const double Tr = PTGrid.Tr;
    const double Pr = PTGrid.Pr;
    const double tau_r = Tr - kTheta;
    const double b_r = 1 / kEpsilonR - 1;

    for (int k = 1; k <= GridSelection.NPS; ++k) {
        const int ip = GridSelection.pressures(k);
        write_record(out, kBlankLines, {});
        write_record(out, kHead, {});
        write_record(out, kUnits, {});
        for (int j = 1; j <= GridSelection.NTS; ++j) {
            const int it = GridSelection.temperatures(j);
            const double T = PTGrid.T(it);
            const double P = PTGrid.P(it, ip);
            write_record(out, kGridPoint, {PTGrid.t_C(it), P});

            const double eps = WaterBorn.DIEL(it, ip);
            const double gs = WaterBorn.g(it, ip);
            const double Q = WaterBorn.Q(it, ip);
            const double X = WaterBorn.X(it, ip);
            const double Y = WaterBorn.Y(it, ip);
            const double g_T = WaterBorn.dgdT(it, ip);
            const double g_P = WaterBorn.dgdP(it, ip);
            const double g_TT = WaterBorn.d2gdT2(it, ip);

            const double dP = P - Pr;
            const double L = std::log((kPsi + P) / (kPsi + Pr));
            const double tau = T - kTheta;
            const double B = std::log(Tr * tau / (T * tau_r));
            const double b = 1 / eps - 1;

            for (int i = 1; i <= ReactionSpecies.NAQ; ++i) {
                const int s = ReactionSpecies.aq_index(i);
                if (s == ReactionSpecies.water_index) {
                    write_record(out, kWater, {FreeEnergies.G_w(it, ip)});
                    continue;
                }
                const double Gf = IonData.Gref(s);
                const double Hf = IonData.Href(s);
                const double Sr = IonData.Sref(s);
                const double a1 = IonData.a1(s), a2 = IonData.a2(s), a3 = IonData.a3(s), a4 = IonData.a4(s);
                const double c1 = IonData.c1(s), c2 = IonData.c2(s);
                const double omega_r = IonData.omega(s);

                double omega = omega_r, omega_g = 0, omega_gg = 0;
                if (IonData.Z(s) != 0) WCALC(IonData.Z(s), IonData.radius(s), gs, omega_gg, omega_g, omega);
                const double omega_T = omega_g * g_T;
                const double omega_P = omega_g * g_P;
                const double omega_TT = omega_gg * g_T * g_T + omega_g * g_TT;

                const double A = a3 * dP + a4 * L;

                const double G = Gf - Sr * (T - Tr) - c1 * (T * std::log(T / Tr) - T + Tr) + a1 * dP + a2 * L -
                                 c2 * ((1 / tau - 1 / tau_r) * (kTheta - T) / kTheta - (T / (kTheta * kTheta)) * B) +
                                 A / tau + omega_r * kYr * (T - Tr) + omega * b - omega_r * b_r;
                FreeEnergies.G_aq(s, it, ip) = G;

                const double S = Sr + c1 * std::log(T / Tr) - (c2 / kTheta) * (1 / tau - 1 / tau_r + B / kTheta) +
                                 A / (tau * tau) + omega * Y - b * omega_T - omega_r * kYr;
                const double H = Hf + (G - Gf) + T * S - Tr * Sr;
                const double Cp = c1 + c2 / (tau * tau) - 2 * T * A / (tau * tau * tau) + omega * T * X +
                                  2 * T * Y * omega_T - T * b * omega_TT;
                const double V = kCm3PerCalBar * (a1 + a2 / (kPsi + P) + (a3 + a4 / (kPsi + P)) / tau - omega * Q +
                                                  b * omega_P);
                write_record(out, kSpecies, {SpeciesNames.ion(s), G, H, S, Cp, V});
            }
        }
    }
}

}  // namespace qelt
