#include "calculation/empty_rows.hpp"

#include <cmath>
#include <cstdio>

#include "water/iapws95.hpp"

namespace qelt::calc {

namespace {

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string celsius(double t) { return fixed(t, t == std::round(t) ? 0 : 2) + " C"; }

std::string point(const ResultRow& r) {
    return celsius(r.T_C) + ", " +
           (std::isfinite(r.P_bar) ? fixed(r.P_bar, r.P_bar == std::round(r.P_bar) ? 0 : 2) + " bar" : "psat");
}

// The cause's key (the flag's text) and its message for the row.
std::pair<std::string, std::string> cause_of(const FlagEntry& f, const ResultRow& r) {
    const std::string at = point(r);
    std::string key(flag_name(f.flag));
    if (!f.species.empty()) (key += ':') += f.species;
    switch (f.flag) {
    case Flag::Vapour: {
        const auto sat = water::saturation(r.T_C + 273.15);
        return {key, at + " is steam: psat there is " + (sat ? fixed(sat->p / 1e5, 2) : std::string("?")) +
                         " bar; give -P psat or a pressure above it"};
    }
    case Flag::NoPsat:
        return {key, celsius(r.T_C) + " is above the critical temperature of water (373.95 C): psat has no "
                     "value there; give a pressure with -P"};
    case Flag::LowDensity:
        return {key, at + ": water of " + fixed(r.rho, 4) +
                         " g/cm3 is below the aqueous model's 0.35 g/cm3; raise the pressure"};
    case Flag::OutsideWaterRange:
        return {key, at + " is outside the range of the water equations (0-1000 C, up to 5000 bar)"};
    case Flag::ZeroBornRadius:
        return {key, f.species + ": its effective Born radius reaches 0 by " + at + ", where its omega has no value"};
    case Flag::NotFinite:
        return {key, at + ": the values overflow" +
                         (f.species.empty() ? std::string() : " (the model of " + f.species + ")") +
                         "; check the species' parameters"};
    case Flag::Unsupported:
    case Flag::BeyondCpLimit:
    case Flag::BeyondStability:
        break;
    }
    return {"", ""};
}

}  // namespace

void EmptyRows::observe(const ResultRow& row) {
    if (std::isfinite(row.G)) {
        any_value_ = true;
        return;
    }
    for (const FlagEntry& f : row.flags.entries()) {
        const auto [key, message] = cause_of(f, row);
        if (key.empty()) continue;
        auto [it, fresh] = causes_.try_emplace(key);
        if (fresh) {
            it->second.message = message;
            order_.push_back(key);
        }
        ++it->second.rows;
    }
}

std::vector<std::string> EmptyRows::messages() const {
    std::vector<std::string> out;
    for (const std::string& key : order_) {
        const Cause& c = causes_.at(key);
        std::string line = c.message;
        if (c.rows > 1) line += " (" + std::to_string(c.rows) + " rows left empty for this)";
        out.push_back(line);
    }
    return out;
}

}  // namespace qelt::calc
