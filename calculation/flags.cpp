#include "calculation/flags.hpp"

#include <algorithm>

namespace qelt::calc {

namespace {

struct FlagInfo {
    Flag flag;
    std::string_view name;
};

// The one table of the flags.
constexpr FlagInfo kFlags[] = {
    {Flag::NoPsat, "no-psat"},
    {Flag::Vapour, "vapour"},
    {Flag::OutsideWaterRange, "outside-water-range"},
    {Flag::LowDensity, "low-density"},
    {Flag::Unsupported, "unsupported"},
    {Flag::BeyondCpLimit, "beyond-cp-limit"},
    {Flag::BeyondStability, "beyond-stability"},
    {Flag::ZeroBornRadius, "zero-born-radius"},
    {Flag::NotFinite, "not-finite"},
};

constexpr bool in_order() {
    for (size_t i = 0; i < std::size(kFlags); ++i)
        if (static_cast<size_t>(kFlags[i].flag) != i) return false;
    return std::size(kFlags) == static_cast<size_t>(Flag::NotFinite) + 1;
}
static_assert(in_order(), "kFlags holds every flag, in the order of the enum");

const FlagInfo& info(Flag flag) { return kFlags[static_cast<size_t>(flag)]; }

}  // namespace

std::string_view flag_name(Flag flag) { return info(flag).name; }

void Flags::add(Flag flag, std::string_view species) {
    const FlagEntry entry{flag, std::string(species)};
    if (std::find(entries_.begin(), entries_.end(), entry) == entries_.end()) entries_.push_back(entry);
}

bool Flags::has(Flag flag) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const FlagEntry& e) { return e.flag == flag; });
}

std::string Flags::text() const {
    if (entries_.empty()) return "ok";
    std::string out;
    for (const FlagEntry& e : entries_) {
        if (!out.empty()) out += ';';
        out += flag_name(e.flag);
        if (!e.species.empty()) (out += ':') += e.species;
    }
    return out;
}

bool Flags::only(Flag flag) const {
    return std::all_of(entries_.begin(), entries_.end(), [&](const FlagEntry& e) { return e.flag == flag; });
}

}  // namespace qelt::calc
