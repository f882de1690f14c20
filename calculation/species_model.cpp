#include "calculation/species_model.hpp"

#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "physics/units.hpp"
#include "water/water_properties.hpp"

namespace qelt::calc {

namespace {

bool finite(const physics::StandardState& s) {
    return std::isfinite(s.G) && std::isfinite(s.H) && std::isfinite(s.S) && std::isfinite(s.Cp) && std::isfinite(s.V);
}

// A model's values that are not all finite are no values at all.
SpeciesPoint checked(SpeciesPoint p) {
    if (p.computed && !finite(p.state)) {
        p.computed = false;
        p.not_finite = true;
    }
    return p;
}

double or_zero(const std::optional<double>& v, const char* name, std::string& zeroed) {
    if (v) return *v;
    if (!zeroed.empty()) zeroed += ',';
    zeroed += name;
    return 0;
}

// r_e = r_e,ref + |Z| (g - g_ref), angstrom.
double effective_radius(const physics::HkfParams& p, double g) { return p.re_ref + std::abs(p.Z) * (g - p.g_ref); }

}  // namespace

namespace {

SpeciesModel hkf_model(const formats::Species& s, const BornReference& born) {
    SpeciesModel m;
    HkfSpecies& a = m.model.emplace<HkfSpecies>();
    const formats::HkfParameters& h = s.hkf;
    physics::HkfParams& p = a.hkf;
    a.G_r = s.G.value_or(0);
    a.H_r = s.H.value_or(0);
    p.Gf = 0;
    p.Hf = 0;
    p.Sr = s.S.value_or(0);
    // A row that gives none of a1-a4 but its V, or neither c1 nor c2 but
    // its Cp, keeps that V or Cp: the part of it that is not solvation at
    // the reference is held constant (a1 alone, c1 alone).
    const bool hold_V = !h.a1 && !h.a2 && !h.a3 && !h.a4 && s.V;
    const bool hold_Cp = !h.c1 && !h.c2 && s.Cp;
    if (!hold_V) {
        p.a1 = or_zero(h.a1, "a1", m.zeroed);
        p.a2 = or_zero(h.a2, "a2", m.zeroed);
        p.a3 = or_zero(h.a3, "a3", m.zeroed);
        p.a4 = or_zero(h.a4, "a4", m.zeroed);
    }
    if (!hold_Cp) {
        p.c1 = or_zero(h.c1, "c1", m.zeroed);
        p.c2 = or_zero(h.c2, "c2", m.zeroed);
    }
    p.omega_r = or_zero(h.omega, "omega", m.zeroed);
    p.Z = int(std::lround(h.z.value_or(0)));
    // A charged species takes omega from g at every T and P, as the
    // compilation's parameters were regressed: from the effective radius
    // r_e,ref = Z^2 / (omega_r / eta + Z / 3.082), whatever its sign. H+,
    // whose omega is 0 by convention, keeps it.
    p.radius = 0;
    if (p.Z != 0 && p.omega_r != 0) {
        p.re_ref = physics::reference_effective_radius(p.Z, p.omega_r);
        p.g_ref = born.g;
        // omega as the effective radius gives it at the reference (the
        // tabulated one to about 1e-15 of itself), so that omega b - omega_r
        // b_r is 0 there and G at 25 degC, 1 bar is the tabulated G to the
        // last bit.
        p.omega_r = physics::born_coefficient_from_reference(p.Z, p.re_ref, p.g_ref, born.g).omega;
        a.radius_sign = p.re_ref > 0 ? 1 : -1;
    } else {
        p.Z = 0;
    }
    // The solvation parts at the reference, where g and its derivatives are
    // 0: V = -omega Q, Cp = omega T X.
    if (hold_V) p.a1 = (*s.V / physics::kCm3PerCalBar) + p.omega_r * born.Q;
    if (hold_Cp) p.c1 = *s.Cp - p.omega_r * physics::kTr * born.X;
    static const std::string kHeld[] = {"", "V", "Cp", "V and Cp"};
    m.held = kHeld[int(hold_V) + 2 * int(hold_Cp)];
    return m;
}

SpeciesModel cgl_model(const formats::Catalogue& catalogue, const formats::Species& s) {
    SpeciesModel m;
    physics::CglSpecies& cgl = m.model.emplace<CglModel>().cgl;
    for (const formats::Species* ph : catalogue.phases(s)) {
        physics::CglPhase p{};
        p.G = ph->G.value_or(0);
        p.H = ph->H.value_or(0);
        p.S = ph->S.value_or(0);
        std::string zeroed;
        const std::string phase = ph->phase() > 1 ? ph->state + ": " : std::string();
        p.V = ph->state == "gas" ? 0 : or_zero(ph->V, "V", zeroed);
        const formats::CglParameters& k = ph->cgl;
        if (!k.a && !k.b && !k.c && !k.d && !k.e && !k.f && ph->Cp) {
            // No heat-capacity coefficients: the tabulated Cp held constant.
            p.a = *ph->Cp;
            p.b = p.c = p.d = p.e = p.f = p.lambda = 0;
            if (!m.held.empty()) m.held += ';';
            m.held += phase + "Cp";
        } else {
            p.a = or_zero(k.a, "a", zeroed);
            p.b = or_zero(k.b, "b", zeroed);
            p.c = or_zero(k.c, "c", zeroed);
            p.d = or_zero(k.d, "d", zeroed);
            p.e = or_zero(k.e, "e", zeroed);
            p.f = or_zero(k.f, "f", zeroed);
            p.lambda = p.f != 0 ? or_zero(k.lambda, "lambda", zeroed) : k.lambda.value_or(0);
        }
        if (!zeroed.empty()) {
            if (!m.zeroed.empty()) m.zeroed += ';';
            m.zeroed += phase + zeroed;
        }
        p.T_limit = 0;
        if (ph->T_max && *ph->T_max > 0) {
            if (ph->limit == formats::Limit::CpLimit)
                p.T_limit = -*ph->T_max;
            else if (ph->limit != formats::Limit::None)
                p.T_limit = *ph->T_max;
        }
        cgl.phases.push_back(p);
    }
    // Quartz and coesite: the volumes of Helgeson et al. (1978), alpha and beta.
    if (s.is_solid() && cgl.phases.size() == 2 && cgl.phases[0].T_limit > 0) {
        if (s.name == "quartz") cgl.volume = physics::CglVolume::Quartz;
        if (s.name == "coesite") cgl.volume = physics::CglVolume::Coesite;
    }
    return m;
}

}  // namespace

const formats::Species* ad_gas(const formats::Catalogue& catalogue, const formats::Species& row) {
    const formats::Species* only = nullptr;
    int count = 0;
    for (const formats::Species& s : catalogue.species()) {
        if (s.state != "gas" || s.formula != row.formula || s.model != formats::Model::Cgl) continue;
        if (s.name == row.name) return &s;
        only = &s;
        ++count;
    }
    return count == 1 ? only : nullptr;
}

std::optional<ModelKind> model_kind_of(const formats::Species& row) {
    switch (row.model) {
    case formats::Model::Hkf: return ModelKind::Hkf;
    case formats::Model::Cgl: return ModelKind::Cgl;
    case formats::Model::WaterVapour: return ModelKind::WaterVapour;
    case formats::Model::Berman: return ModelKind::Berman;
    case formats::Model::Ad: return ModelKind::Ad;
    case formats::Model::Other: break;
    }
    return std::nullopt;
}

SpeciesModel make_model(const formats::Catalogue& catalogue, ModelKind kind, const formats::Species* row,
                        const BornReference& born) {
    switch (kind) {
    case ModelKind::Water:
        return {};
    case ModelKind::Hkf:
        return hkf_model(*row, born);
    case ModelKind::Cgl:
        return cgl_model(catalogue, *row);
    case ModelKind::Electron: {
        SpeciesModel h2 = cgl_model(catalogue, *catalogue.find("H2(g)").species);
        h2.model = ElectronSpecies{std::get<CglModel>(h2.model).cgl};
        return h2;
    }
    case ModelKind::WaterVapour:
        return {WaterVapourSpecies{}, {}, {}};
    case ModelKind::Berman: {
        BermanSpecies b{row->berman};
        if (!std::isfinite(b.berman.G)) b.berman.G = row->G.value_or(NAN) * 4.184;  // filled from H and S
        return {b, {}, {}};
    }
    case ModelKind::Ad: {
        // resolve_species made sure that the gas is there.
        SpeciesModel gas = cgl_model(catalogue, *ad_gas(catalogue, *row));
        gas.model = AdSpecies{row->ad, std::get<CglModel>(gas.model).cgl};
        return gas;
    }
    }
    return {};
}

bool needs_solvent(const SpeciesModel& m) {
    return std::holds_alternative<WaterSpecies>(m.model) || std::holds_alternative<HkfSpecies>(m.model) ||
           std::holds_alternative<AdSpecies>(m.model);
}

SpeciesPoint species_at(const SpeciesModel& m, double T, double P, const PointWater* water,
                        const BornReference& born) {
    return std::visit(
        [&](const auto& model) -> SpeciesPoint {
            using Model = std::decay_t<decltype(model)>;
            SpeciesPoint out;
            if constexpr (std::is_same_v<Model, WaterSpecies>) {
                if (!water || !std::isfinite(water->G)) return out;
                out.state = {water->G, water->H, water->S, water->Cp, water->V};
                out.computed = true;
                return out;
            } else if constexpr (std::is_same_v<Model, HkfSpecies>) {
                if (!water) return out;
                if (water->rho < kLowestSolventDensity) {  // NaN: a file gives no density; computed
                    out.low_density = true;
                    return out;
                }
                if (model.radius_sign != 0 && !(effective_radius(model.hkf, water->solvent.g) * model.radius_sign > 0)) {
                    out.zero_radius = true;  // omega would pass through a pole on the way here
                    return out;
                }
                out.state = physics::hkf_state(model.hkf, T, P, water->solvent, born.ref);
                out.state.G += model.G_r;
                out.state.H += model.H_r;
                out.computed = true;
                return checked(out);
            } else if constexpr (std::is_same_v<Model, BermanSpecies>) {
                out.state = physics::berman_state(model.berman, T, P);
                out.computed = true;
                return checked(out);
            } else if constexpr (std::is_same_v<Model, AdSpecies>) {
                // From low to high density, near the critical point too; it
                // needs the water's density and how it moves.
                if (!water || !std::isfinite(water->rho) || !std::isfinite(water->expansivity.dalphadT) ||
                    !std::isfinite(water->G))
                    return out;
                const physics::CglPoint gas = physics::cgl_state(model.gas, T, P);
                const water::IdealGasWater ig = water::ideal_gas_water(T);
                const physics::AdWater w{water->rho, water->expansivity.alpha, water->expansivity.beta,
                                         water->expansivity.dalphadT,
                                         {water->G, water->H, water->S, water->Cp, water->V},
                                         {ig.G, ig.H, ig.S, ig.Cp, 0}};
                out.state = physics::ad_state(model.ad, gas.state, w, T);
                out.beyond_cp_limit = gas.beyond_cp_limit;
                out.computed = true;
                return checked(out);
            } else if constexpr (std::is_same_v<Model, WaterVapourSpecies>) {
                const water::IdealGasWater g = water::ideal_gas_water(T);
                out.state = {g.G, g.H, g.S, g.Cp, 0};  // a gas's V is 0, as the gas rows have it
                out.computed = true;
                return checked(out);
            } else {
                const bool electron = std::is_same_v<Model, ElectronSpecies>;
                const physics::CglPoint c = [&] {
                    if constexpr (std::is_same_v<Model, ElectronSpecies>)
                        return physics::cgl_state(model.hydrogen, T, P);
                    else
                        return physics::cgl_state(model.cgl, T, P);
                }();
                out.state = c.state;
                out.beyond_cp_limit = c.beyond_cp_limit;
                out.beyond_stability = c.beyond_stability;
                out.computed = true;
                if (electron) {
                    physics::StandardState& s = out.state;
                    s = {s.G / 2, s.H / 2, s.S / 2, s.Cp / 2, s.V / 2};
                }
                return checked(out);
            }
        },
        m.model);
}

}  // namespace qelt::calc
