// The water models a run may name with --water (and the module's water=):
// each registered by name; "iapws95", the water equations, is there from
// the start. A name that is not a model is a water file of the console's
// layout (water_grid.hpp's file_grid). A new model is its class and one
// register_water_model call.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "water/water_model.hpp"

namespace qelt::calc {

inline constexpr char kDefaultWaterModel[] = "iapws95";

using WaterModelMaker = std::function<std::unique_ptr<water::WaterModel>()>;

// Registers a model under a new name, made when first asked for; false, and
// nothing changed, where the name is taken.
bool register_water_model(const std::string& name, WaterModelMaker make);

// The model of that name, or null for a name that is none.
const water::WaterModel* water_model(std::string_view name);

}  // namespace qelt::calc
