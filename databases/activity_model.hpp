// The activity models a database can be written for, by name, and the ion
// size given to an aqueous species that no published table gives one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/database.hpp"

namespace qelt::dbgen {

// "bdot", "truesdell-jones", "davies"; nothing for another name.
std::optional<formats::ActivityModel> activity_model_named(std::string_view name);
const char* activity_model_name(formats::ActivityModel model);

// The ion size (Angstrom) by charge: the value most common in the LLNL set
// (data0.com.V8.R6) for the charge: 3.0 neutral, 4.0 for |z| = 1, 4.5 for 2,
// 5.0 for 3, 5.5 for 4 or more.
double ion_size_by_charge(double z);

// The rule as the headers state it.
extern const char* const kIonSizeRule;

}  // namespace qelt::dbgen
