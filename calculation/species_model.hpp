// The species of a run as the models compute them: the catalogue's HKF rows
// through the revised HKF kernel, its CGL rows (every phase of a solid)
// through the heat-capacity kernel, H2O as the water model at the point,
// steam as the ideal gas of IAPWS-95 at 1 bar, and the electron by the
// standard hydrogen electrode convention.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "formats/catalogue.hpp"
#include "physics/akinfiev_diamond.hpp"
#include "physics/berman.hpp"
#include "physics/cgl.hpp"
#include "physics/hkf.hpp"
#include "physics/state.hpp"
#include "water/solvent.hpp"
#include "water/water_model.hpp"

namespace qelt::calc {

enum class ModelKind {
    Water,     // liquid water of the water model at the point
    Hkf,       // an aqueous species
    Cgl,       // a solid (any number of phases) or a gas
    Electron,  // e-: H+ + e- = 1/2 H2(g) has log K 0 at every T and P
    WaterVapour,  // H2O(g): the ideal gas at 1 bar, whatever the liquid's water model
    Berman,    // a mineral of Berman (1988)
    Ad,        // an aqueous non-electrolyte of Akinfiev and Diamond (2003), from its gas
};

// The models, one alternative each. A new model is an alternative here, its
// case in make_model and its evaluation in species_at, all in this file.

// Liquid water of the water model at the point.
struct WaterSpecies {};

// An aqueous species: the parameters with Gf and Hf set to 0, and the
// tabulated G and H added to what the kernel returns, so that at 25 degC
// and 1 bar, where every other term is 0, they come back exactly as
// tabulated.
struct HkfSpecies {
    physics::HkfParams hkf{};
    double G_r = 0, H_r = 0;
    // Charged: the sign of the effective radius at the reference (a negative
    // one is as valid as a positive one); 0 for a species that keeps its omega.
    int radius_sign = 0;
};

// A solid (any number of phases) or a gas.
struct CglModel {
    physics::CglSpecies cgl;
};

// e-: half of hydrogen gas, so that H+ + e- = 1/2 H2(g) has log K 0.
struct ElectronSpecies {
    physics::CglSpecies hydrogen;
};

// H2O(g): the ideal-gas part of IAPWS-95 at 1 bar, on the liquid's anchors,
// whatever water model the liquid takes.
struct WaterVapourSpecies {};

// A mineral of Berman (1988), in joules as the model has it.
struct BermanSpecies {
    physics::BermanParams berman;
};

// An aqueous non-electrolyte of Akinfiev and Diamond (2003): its parameters
// and the model of its ideal gas.
struct AdSpecies {
    physics::AdParams ad;
    physics::CglSpecies gas;
};

using ModelVariant = std::variant<WaterSpecies, HkfSpecies, CglModel, ElectronSpecies, WaterVapourSpecies,
                                  BermanSpecies, AdSpecies>;

struct SpeciesModel {
    ModelVariant model;
    // Parameters the catalogue row lacks, taken as 0 ("a1,a2,a3,a4").
    std::string zeroed;
    // Tabulated properties held constant in place of the parameters the row
    // lacks ("V" for an HKF row without a1-a4, "Cp" without c1 and c2 or,
    // for a solid or gas, without a to f).
    std::string held;
};

// The water at one point, as the species models need it. Values the source
// does not give are NaN.
struct PointWater {
    double rho;   // g/cm3
    double G, H, S, Cp, V;  // cal/mol, cal/mol, cal/(mol K), cal/(mol K), cm3/mol
    water::SolventProps solvent;
    water::Expansivity expansivity;
};

// The Born reference: Z and Y of the water model at 25 degC and 1 bar, its
// solvent function g there (for the effective radii), and its Q (1/bar) and
// X (1/K2) there (for the solvation part of a tabulated V and Cp).
struct BornReference {
    physics::HkfReference ref;
    double g = 0;
    double Q = 0, X = 0;
};

// The kind of model a catalogue row's model computes it by: none for a
// model that is not computed.
std::optional<ModelKind> model_kind_of(const formats::Species& row);

// The gas an AD species is computed from: of the catalogue's gases of its
// formula, the one of its name, else the only one; null where there is none.
const formats::Species* ad_gas(const formats::Catalogue& catalogue, const formats::Species& row);

// The model of a species as resolved: its kind and its catalogue row (HKF
// or CGL, computable; none for water; the electron takes the catalogue's
// H2(g)).
SpeciesModel make_model(const formats::Catalogue& catalogue, ModelKind kind, const formats::Species* row,
                        const BornReference& born);

// Whether the model takes the water of the point (water itself, the aqueous
// species), so that the water's flags are the species' too.
bool needs_solvent(const SpeciesModel& m);

// A species at T (K) and P (bar); water is null where the point has none.
struct SpeciesPoint {
    physics::StandardState state{};
    bool computed = false;          // false: no water there, or water too thin for the aqueous model
    bool low_density = false;       // the aqueous model is not applied: water below kLowestSolventDensity
    bool beyond_cp_limit = false;   // past a phase's heat-capacity limit (computed on)
    bool beyond_stability = false;  // past the last phase's upper limit (computed on)
    bool zero_radius = false;       // the effective radius r_e + |Z| g reaches 0 between the reference
                                    // and the point: omega has a pole on the way; not computed
    bool not_finite = false;        // the model's values overflow there (parameters out of all
                                    // proportion): not computed
};

// Water below this density is not a solvent for the aqueous model (g/cm3).
inline constexpr double kLowestSolventDensity = 0.35;

SpeciesPoint species_at(const SpeciesModel& m, double T, double P, const PointWater* water,
                        const BornReference& born);

}  // namespace qelt::calc
