#include "databases/activity_model.hpp"

#include <cmath>

namespace qelt::dbgen {

const char* const kIonSizeRule =
    "by charge, the value most common in the LLNL set for it: 3.0 A neutral, 4.0 A for |z| = 1, 4.5 A for 2, "
    "5.0 A for 3, 5.5 A for 4 or more";

std::optional<formats::ActivityModel> activity_model_named(std::string_view name) {
    if (name == "bdot") return formats::ActivityModel::Bdot;
    if (name == "truesdell-jones") return formats::ActivityModel::TruesdellJones;
    if (name == "davies") return formats::ActivityModel::Davies;
    return std::nullopt;
}

const char* activity_model_name(formats::ActivityModel model) {
    switch (model) {
    case formats::ActivityModel::Bdot: return "bdot";
    case formats::ActivityModel::TruesdellJones: return "truesdell-jones";
    case formats::ActivityModel::Davies: return "davies";
    }
    return "";
}

double ion_size_by_charge(double z) {
    const double a = std::fabs(z);
    if (a < 0.5) return 3.0;
    if (a < 1.5) return 4.0;
    if (a < 2.5) return 4.5;
    if (a < 3.5) return 5.0;
    return 5.5;
}

}  // namespace qelt::dbgen
