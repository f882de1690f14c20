// One species of the catalogue, as read from QELT's catalogue files or from a
// table in the OBIGT format, in plain units: energies in cal (per mol),
// entropies and heat capacities in cal/(mol K), temperatures in K, pressures
// in bar, volumes in cm3/mol; no scale factors left. A value the table does not
// give is empty (std::nullopt), never 0.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "physics/akinfiev_diamond.hpp"
#include "physics/berman.hpp"

namespace qelt::formats {

enum class Model {
    Hkf,    // revised Helgeson-Kirkham-Flowers (aqueous species)
    Cgl,    // heat-capacity polynomial with constant volume (solids and gases)
    WaterVapour,  // H2O as an ideal gas at 1 bar, from the ideal-gas part of IAPWS-95 (state gas)
    Berman,  // minerals of Berman (1988): its heat capacity, volume, lambda and disorder terms (state cr)
    Ad,      // aqueous non-electrolytes of Akinfiev and Diamond (2003), from the gas of the same formula (aq)
    Other,  // any other model: kept, listed, never computed
};

// The model name of Model::WaterVapour as the tables write it.
inline constexpr const char* kWaterVapourModel = "IAPWS95-ideal";

// The model names of Model::Berman and Model::Ad as the tables write them.
inline constexpr const char* kBermanModel = "Berman";
inline constexpr const char* kAdModel = "AD";

// Revised HKF parameters in the usual units, unscaled.
struct HkfParameters {
    std::optional<double> a1;     // cal/(mol bar)
    std::optional<double> a2;     // cal/mol
    std::optional<double> a3;     // cal K/(mol bar)
    std::optional<double> a4;     // cal K/mol
    std::optional<double> c1;     // cal/(mol K)
    std::optional<double> c2;     // cal K/mol
    std::optional<double> omega;  // cal/mol, the Born coefficient at 298.15 K and 1 bar
    std::optional<double> z;      // charge
};

// Cp = a + b T + c T^-2 + d T^-0.5 + e T^2 + f T^lambda, T in K, Cp in cal/(mol K).
struct CglParameters {
    std::optional<double> a;       // cal/(mol K)
    std::optional<double> b;       // cal/(mol K2)
    std::optional<double> c;       // cal K/mol
    std::optional<double> d;       // cal/(mol K0.5)
    std::optional<double> e;       // cal/(mol K3)
    std::optional<double> f;       // cal/(mol K^(1+lambda))
    std::optional<double> lambda;  // the exponent of the f term
};

// What the upper temperature of a row means.
enum class Limit {
    None,        // no temperature given
    Transition,  // this phase changes to the next one (cr -> cr2 ...) there
    Stability,   // the last phase's upper limit of stability
    CpLimit,     // the heat-capacity equation's upper limit (beyond it: a warning, computed on)
    Upper,       // as read from an OBIGT table (a positive z.T): Transition when a next
                 // phase follows, else Stability; the catalogue decides
};

struct Species {
    std::string name;     // e.g. "calcite", "Ca+2", "carbon dioxide"
    std::string abbrv;    // empty when not given
    std::string formula;  // e.g. "CaCO3", "(Z-1)" for the electron
    std::string state;    // "aq", "gas", "liq", "cr" (a solid's first phase), "cr2", "cr3", ...
    Model model = Model::Other;
    std::string model_name;  // as written: "HKF", "CGL", "H2O", ...
    std::string ref1, ref2;  // reference keys; empty when not given
    std::string date;
    // "cal", or "J" for a row given in joules: its energy-bearing values were
    // divided by 4.184 exactly (each the double nearest the exact quotient).
    std::string source_units = "cal";

    std::optional<double> G;   // cal/mol, of formation at 298.15 K and 1 bar
    std::optional<double> H;   // cal/mol, of formation at 298.15 K and 1 bar
    std::optional<double> S;   // cal/(mol K), third-law, at 298.15 K and 1 bar
    std::optional<double> Cp;  // cal/(mol K), at 298.15 K and 1 bar
    std::optional<double> V;   // cm3/mol, at 298.15 K and 1 bar
    HkfParameters hkf;         // Model::Hkf only
    CglParameters cgl;         // Model::Cgl only
    physics::BermanParams berman;  // Model::Berman only, in joules
    physics::AdParams ad;          // Model::Ad only
    std::optional<double> T_max;  // K, the upper temperature of the row (see limit); Model::Cgl only
    Limit limit = Limit::None;

    // Which of G, H, S the catalogue computed from the other two (0: none).
    char filled = 0;
    // Where the row came from: "inorganic_aq.csv line 12".
    std::string origin;

    // 1 for "cr", 2 for "cr2" ...; 0 for a state that is not a solid phase.
    int phase() const;
    bool is_solid() const { return phase() > 0; }
};

// "aq", "gas", "liq", "cr", "cr2", ... (cr1 is written cr).
bool is_known_state(const std::string& state);

// The names of the parameters a row of its model needs and lacks, in QELT's
// column names ("a1", "omega", "V", "lambda" only when f is not 0 ...).
std::vector<std::string> missing_parameters(const Species& s);

}  // namespace qelt::formats
