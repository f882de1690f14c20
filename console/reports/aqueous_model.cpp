#include "console/reports/aqueous_model.hpp"

#include "console/non_finite_note.hpp"
#include "console/tables.hpp"
#include "formats/ion_file.hpp"
#include "formats/result_layouts.hpp"
#include "physics/hkf.hpp"
#include "records/records.hpp"
#include "water/solvent.hpp"

namespace qelt {

using namespace result_layouts::aqueous;

void WCALC(const int16_t& Z, const double& rx, const double& g, double& omega_gg, double& omega_g, double& omega) {
    const physics::BornCoefficient b = physics::born_coefficient(Z, rx, g);
    omega = b.omega;
    omega_g = b.omega_g;
    omega_gg = b.omega_gg;
}

namespace {

// The solvent at a point of the water grid.
water::SolventProps solvent_at(int it, int ip) {
    const WaterBornTable& w = WaterBorn;
    return {w.DIEL(it, ip), w.Q(it, ip),    w.X(it, ip),    w.Y(it, ip),
            w.g(it, ip),    w.dgdT(it, ip), w.dgdP(it, ip), w.d2gdT2(it, ip)};
}

// The species in slot s of the ion table, in the units of the model.
physics::HkfParams hkf_params(int s) {
    const IonDataTable& d = IonData;
    formats::IonRecord r;
    r.Z = d.Z(s);
    r.Gref = d.Gref(s);
    r.Href = d.Href(s);
    r.Sref = d.Sref(s);
    r.a1 = d.a1(s);
    r.a2 = d.a2(s);
    r.a3 = d.a3(s);
    r.a4 = d.a4(s);
    r.c1 = d.c1(s);
    r.c2 = d.c2(s);
    r.omega = d.omega(s);
    r.radius = d.radius(s);
    return formats::to_hkf(r);
}

}  // namespace

void AQUION() {
    const int16_t out = unit_of(kResultsFile);
    const double Tr = PTGrid.Tr;
    const double Pr = PTGrid.Pr;
    // The Born reference values of the console.
    const physics::HkfReference reference{};
    const NonFiniteNote note;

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
            const water::SolventProps solvent = solvent_at(it, ip);

            for (int i = 1; i <= ReactionSpecies.NAQ; ++i) {
                const int s = ReactionSpecies.aq_index(i);
                if (s == ReactionSpecies.water_index) {
                    write_record(out, kWater, {FreeEnergies.G_w(it, ip)});
                    continue;
                }
                const physics::StandardState st = physics::hkf_state(hkf_params(s), T, P, solvent, reference, Tr, Pr);
                FreeEnergies.G_aq(s, it, ip) = st.G;
                write_record(out, kSpecies, {SpeciesNames.ion(s), st.G, st.H, st.S, st.Cp, st.V});
            }
        }
    }
    note.tell("QELTOUT.DAT: the aqueous species table");
}

}  // namespace qelt
