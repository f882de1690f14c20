// Water at every point of a run, computed once per point and shared by every
// species there: from the water equations at each temperature of the -T list
// at each pressure of the -P list, or the records of a water file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calculation/flags.hpp"
#include "calculation/point_list.hpp"
#include "calculation/species_model.hpp"
#include "water/water_model.hpp"

namespace qelt::calc {

struct GridPoint {
    double T_C, T;  // degC, K
    double P;       // bar; NaN where psat has no value (above the critical temperature)
    std::optional<PointWater> water;  // empty where the equations give no answer or psat has none
    Flags flags;                      // no-psat, outside-water-range, vapour, low-density
};

// Water at one temperature and pressure from a model, with the point's
// flags (psat the larger of 1 bar and the saturation pressure).
GridPoint water_point(const water::WaterModel& model, const Temperature& t, const Pressure& p);

// Pressure outer, temperature inner.
std::vector<GridPoint> water_grid(const water::WaterModel& model, const std::vector<Temperature>& temperatures,
                                  const std::vector<Pressure>& pressures);

// Water at one (T, P) from a model: T in K, P in bar, or the saturated
// liquid (no P). P_out is the pressure of the point. Throws
// water::ComputationError where the model has no answer.
PointWater water_state(const water::WaterModel& model, double T, std::optional<double> P, double* P_out = nullptr);

// The Born reference of a model: its state at its reference point.
BornReference born_reference(const water::WaterModel& model);

// The same with the water equations (the model "iapws95").
const water::WaterModel& equations_water();
GridPoint water_point(const Temperature& t, const Pressure& p);
std::vector<GridPoint> water_grid(const std::vector<Temperature>& temperatures,
                                  const std::vector<Pressure>& pressures);
PointWater water_state(double T, std::optional<double> P, double* P_out = nullptr);
BornReference equations_born_reference();

// The points of a water file of the console's layout: every record (every
// temperature of every pressure column, the columns in order), or those that
// -T and -P select when given (a saturation column, whose pressure changes
// with temperature, is "psat"). G and the solvent state are the record's;
// the density, H, S, Cp and V of water come from the equations at the
// record's T and P (NaN where they give none). born is the record's at 25
// degC and 1 bar, when the file has one; else it is left as it is. Throws
// CalcError (bad input) for a file that cannot be read, naming its line and
// field, or for a -T or -P value that selects no record.
std::vector<GridPoint> file_grid(const std::string& text, const std::string& file,
                                 const std::vector<Temperature>* temperatures,
                                 const std::vector<Pressure>* pressures, BornReference& born,
                                 bool& born_from_file);

}  // namespace qelt::calc
