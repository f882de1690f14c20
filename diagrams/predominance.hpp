// Predominance diagrams: which of a set of candidate species and minerals
// is stable at each point of a grid of two basis variables (pH, Eh, pe, T,
// or the log activity or fugacity of a basis species), at one temperature
// and pressure or along temperature, on any water model. The stable one at
// a point is the candidate of the greatest affinity of formation from the
// basis species per mole of the balanced element, minerals and aqueous
// species alike; every log K is the calculator's. Its writers (SVG, CSV) come
// with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calculation/calculation_request.hpp"
#include "formats/diagram_files.hpp"
#include "formats/predominance_diagram.hpp"

namespace qelt::diagram {

enum class AxisKind { Ph, Eh, Pe, T, LogActivity };

struct AxisRequest {
    AxisKind kind = AxisKind::Ph;
    std::string species;  // LogActivity: the basis species, as named
    double from = 0, to = 0;
};

// "pH=0:14", "Eh=-1:1.2" (volts), "pe=-12:20", "T=25:300" (degC), or the
// log activity (fugacity for a gas) of a basis species, "SiO2(aq)=-6:-2".
// option names the option in messages. Throws calc::CalcError (bad input).
AxisRequest parse_axis(std::string_view text, const char* option);

// The most grid points a side.
inline constexpr int kMostGridPoints = 4096;

struct DiagramRequest {
    std::vector<std::string> basis;     // one species per element; H2O, H+ and e- as needed
    std::string balance;                // empty: the first basis species with an element other than H and O
    std::vector<std::string> species;   // the candidates
    bool all_of_elements = false;       // in place of species: every catalogue species of the basis elements
    std::optional<double> aqueous_log_activity;  // of every aqueous candidate (aq=); default 0
    std::vector<std::pair<std::string, double>> activities;  // log activity (fugacity) of a species
    AxisRequest x, y;
    int nx = 256, ny = 256;
    calc::Temperature T{25, 298.15};
    calc::Pressure P{true, 0};
    std::string water = "iapws95";
    std::string catalogue;              // the catalogue's folder
    formats::ModelSets sets;
};

// Throws calc::CalcError: bad input (an axis that is not a basis variable,
// a bad range, points where the water model gives nothing, named) or a bad
// species (a candidate holding an element outside the basis, or none of the
// balanced element, or one that cannot be computed).
formats::PredominanceDiagram compute_diagram(const DiagramRequest& request, const calc::ReadFile& read_file);
// The same from a catalogue loaded before (request.catalogue and sets are
// then not read).
formats::PredominanceDiagram compute_diagram(const DiagramRequest& request, const calc::LoadedCatalogue& catalogue,
                                             const calc::ReadFile& read_file);

}  // namespace qelt::diagram
