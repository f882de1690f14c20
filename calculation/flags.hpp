// The flags of a row or of a point: what kept a value from being computed,
// or what it was computed past. Typed here; turned into text ("no-psat",
// "beyond-cp-limit:gypsum", joined by ';', "ok" for none) only by the
// writers, through flag_name's one table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qelt::calc {

enum class Flag : std::uint8_t {
    NoPsat,             // psat asked above the critical temperature: no values
    Vapour,             // the point is steam (below psat under Tc): no values
    OutsideWaterRange,  // past the solvent equations' 0-1000 C, 5 kbar, or no water found
    LowDensity,         // a liquid or supercritical fluid too thin for the aqueous model: no values
    Unsupported,        // a species of a model not computed (named): no values
    BeyondCpLimit,      // past a heat-capacity equation's limit (named): computed on
    BeyondStability,    // past a phase's upper limit of stability (named): computed on
    ZeroBornRadius,     // a charged species' r_e + |Z| g reaches 0 (named): no values
    NotFinite,          // a species' model (named) or the sum overflows: no values
};

// The flag's name in the text of a status.
std::string_view flag_name(Flag flag);

struct FlagEntry {
    Flag flag;
    std::string species;  // the species it names ("beyond-cp-limit:gypsum"), or empty
    bool operator==(const FlagEntry&) const = default;
};

// Flags in the order they were raised, each (flag, species) once.
class Flags {
public:
    void add(Flag flag, std::string_view species = {});
    bool has(Flag flag) const;
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    const std::vector<FlagEntry>& entries() const { return entries_; }
    // "ok", or the flags joined by ';' ("vapour", "beyond-cp-limit:gypsum").
    std::string text() const;
    // Whether every flag there is this one (true for none).
    bool only(Flag flag) const;
    bool operator==(const Flags&) const = default;

private:
    std::vector<FlagEntry> entries_;
};

}  // namespace qelt::calc
