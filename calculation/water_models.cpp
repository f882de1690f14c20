#include "calculation/water_models.hpp"

#include <mutex>
#include <vector>

#include "water/iapws95_water_model.hpp"

namespace qelt::calc {

namespace {

struct Entry {
    std::string name;
    WaterModelMaker make;
    std::unique_ptr<water::WaterModel> model;  // made on first use
};

// The table of models, shared by every run of the process (the module runs
// calls from several threads at once).
struct Registry;
bool add(Registry& r, const std::string& name, WaterModelMaker make);

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;  // the models stay where they are made: entries only grow, each made once
    // The models of every program, registered as any other is.
    Registry() { add(*this, kDefaultWaterModel, [] { return std::make_unique<water::Iapws95Water>(); }); }
};

bool add(Registry& r, const std::string& name, WaterModelMaker make) {
    for (const Entry& e : r.entries)
        if (e.name == name) return false;
    r.entries.push_back({name, std::move(make), nullptr});
    return true;
}

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

bool register_water_model(const std::string& name, WaterModelMaker make) {
    Registry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    return add(r, name, std::move(make));
}

const water::WaterModel* water_model(std::string_view name) {
    Registry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    for (Entry& e : r.entries)
        if (e.name == name) {
            if (!e.model) e.model = e.make();
            return e.model.get();
        }
    return nullptr;
}

}  // namespace qelt::calc
