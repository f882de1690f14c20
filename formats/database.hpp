// A database for a speciation code as facts, before any code's layout: the
// master species of each element and oxidation state with the H+ each takes
// up, the aqueous species and the phases with their reactions, log K and
// Delta H at 25 C and the fit of log K over the range, and what the header
// of the file is to say (where the data come from, the water, the pressure,
// the range). Each code's writer lays it out in its own format, with that
// code's conventions (formats/phreeqc_writer.hpp: PHREEQC's).
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "formats/fitted_database.hpp"

namespace qelt::formats {

// An oxidation state of an element other than its primary species' and the
// master species that stands for it ("S", -2: HS-).
struct MasterState {
    int valence = 0;
    std::string species;
    double h_uptake = 0;  // H+ it takes up to its form that dominates at pH 4.5 (the codes' alkalinity)
};

// An element with its primary master species (H: H+, O: H2O, Ca: Ca+2, C:
// HCO3-) and its other states. A decoupled element (Ntg: the N2 kept apart
// from the redox of N) is its own species, with no states.
struct ElementMasters {
    std::string element;
    std::string species;
    int valence = 0;      // of the element in the primary species
    double h_uptake = 0;  // as MasterState's
    std::optional<double> mass;  // g/mol: of the element, or of a decoupled element's formula
    std::vector<MasterState> secondary;
    bool decoupled = false;
};

// The activity model a database is written for.
enum class ActivityModel {
    Bdot,            // extended Debye-Hueckel with B-dot (Helgeson 1969), the LLNL files' model
    TruesdellJones,  // Debye-Hueckel with Truesdell-Jones a and b (WATEQ4F)
    Davies,          // no per-species parameters
};

// The Debye-Hueckel parameters of the water at one temperature of the
// database, at its pressure.
struct DebyeHuckelPoint {
    double T_C = 0, P = 0;  // degC, bar
    double A = 0, B = 0;    // kg^0.5 mol^-0.5, and per Angstrom for B
    double bdot = 0;        // kg/mol
    // The slopes of A and B (water/activity_parameters.hpp), NaN where the
    // water has none (a water file).
    double A_H = NAN, A_V = NAN, B_H = NAN, B_V = NAN;
};

// What the header says: the program and its request, the sources, and the
// facts of the database that its reader should know.
struct DatabaseFacts {
    std::string version;          // the writer's version ("commit 1234abc")
    std::string command_line;     // the request as given
    std::string catalogue_dir;    // empty: QELT's shipped catalogue
    std::string water;            // where the water's properties come from
    std::string models;           // the model sets serving the catalogue's names (formats/model_sets.hpp)
    std::optional<double> pressure_bar;  // nothing: psat
    double T_from = 0, T_to = 0, T_step = 0;  // degC
    ActivityModel activity = ActivityModel::Bdot;
    std::vector<DebyeHuckelPoint> debye_huckel;  // on the temperatures computed, at the database's pressure
    std::string ion_size_rule;    // the rule by charge for species without a published ion size
    std::string bdot_rule;        // what B-dot is off Helgeson's table
    // 2 H2O = O2(g) + 4 H+ + 4 e- at each point of the range, and O2(g)'s own
    // Delta H of formation and V there: what a format whose redox species is
    // O2(g) in place of e- needs to write its reactions.
    std::vector<ReactionPoint> eh_points;
    std::vector<ReactionPoint> o2_formation;
    bool organics = false;
    bool electron = false;        // e- in the basis: every oxidation state
    // -log K/4 of 2 H2O = O2(g) + 4 H+ + 4 e- at T_to (water's upper pe at
    // pH 0), and water's neutral pH there.
    std::optional<double> pe_top, neutral_pH;
    bool decoupled = false;       // Ntg and Mtg written
    std::vector<std::string> references;  // "KEY: author (year), citation", sorted
    std::vector<std::string> zeroed;      // parameters taken as 0, per species
    std::vector<std::string> left_out;    // what is not written, and why
};

struct Database {
    DatabaseFacts facts;
    std::vector<ElementMasters> elements;  // H and O first, then the basis's, then the decoupled
    std::vector<FittedReaction> species;   // the master species' identity reactions among them
    std::vector<FittedReaction> phases;
};

}  // namespace qelt::formats
