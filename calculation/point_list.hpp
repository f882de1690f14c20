// The temperatures and pressures of -T and -P: comma-separated items, each a
// number or an inclusive range FROM:TO:STEP, with a unit suffix.
#pragma once

#include <string_view>
#include <vector>

namespace qelt::calc {

struct Temperature {
    double celsius;  // as written (degC) or K - 273.15
    double kelvin;
};

// degC, or K with a K suffix ("25", "0:100:25", "298.15K", "300:400:50K").
// Throws CalcError (bad input) naming the option and the item.
std::vector<Temperature> parse_temperatures(std::string_view list);

struct Pressure {
    bool psat;   // 1 bar below 100 degC, the saturation pressure from there to the critical point
    double bar;  // when not psat
};

// bar, or MPa / kbar with those suffixes (a "bar" suffix is allowed), or
// psat ("psat", "500", "1:5:2kbar", "50MPa").
std::vector<Pressure> parse_pressures(std::string_view list);

// One temperature or pressure, checked as every list of them is: finite, the
// temperature above absolute zero (K when kelvin, else degC), the pressure
// above zero (bar). Throws CalcError (bad input) naming the option and item,
// the text the value was written as.
Temperature checked_temperature(double value, bool kelvin, std::string_view item);
Pressure checked_pressure(double bar, std::string_view item);

// The default lists.
inline constexpr std::string_view kDefaultTemperatures = "0,25,60,100,150,200,250,300";
inline constexpr std::string_view kDefaultPressures = "psat";

}  // namespace qelt::calc
