#include "calculation/point_list.hpp"

#include <cmath>
#include <string>

#include "calculation/calc_errors.hpp"
#include "calculation/number_text.hpp"

namespace qelt::calc {

namespace {

constexpr double kCelsiusToKelvin = 273.15;
// More points than a run needs is a typing error (a step of 0.0001).
constexpr size_t kMostPoints = 100000;

[[noreturn]] void refuse(std::string_view option, std::string_view item, const std::string& why) {
    throw CalcError(Fault::BadInput, std::string(option) + ": \"" + std::string(item) + "\": " + why);
}

std::vector<std::string_view> items_of(std::string_view list, std::string_view option) {
    std::vector<std::string_view> items;
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(',', start);
        std::string_view item = list.substr(start, comma == std::string_view::npos ? list.npos : comma - start);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (item.empty()) throw CalcError(Fault::BadInput, std::string(option) + ": empty item in \"" + std::string(list) + "\"");
        items.push_back(item);
        if (comma == std::string_view::npos) return items;
        start = comma + 1;
    }
}

bool strip_suffix(std::string_view& text, std::string_view suffix) {
    if (text.size() <= suffix.size() || text.substr(text.size() - suffix.size()) != suffix) return false;
    text.remove_suffix(suffix.size());
    return true;
}

// A number or FROM:TO:STEP (inclusive of TO when the steps reach it to
// within a millionth of a step), in the item's own unit.
std::vector<double> values_of(std::string_view body, std::string_view option, std::string_view item,
                              std::string_view what) {
    const size_t c1 = body.find(':');
    if (c1 == std::string_view::npos) {
        const auto v = read_number(body);
        if (!v) refuse(option, item, "not a " + std::string(what));
        return {*v};
    }
    const size_t c2 = body.find(':', c1 + 1);
    if (c2 == std::string_view::npos || body.find(':', c2 + 1) != std::string_view::npos)
        refuse(option, item, "a range is FROM:TO:STEP");
    const auto from = read_number(body.substr(0, c1));
    const auto to = read_number(body.substr(c1 + 1, c2 - c1 - 1));
    const auto step = read_number(body.substr(c2 + 1));
    if (!from || !to || !step) refuse(option, item, "a range is FROM:TO:STEP, three numbers");
    if (*step == 0 || (*to - *from) * *step < 0)
        refuse(option, item, "the step must be nonzero and lead from FROM to TO");
    const double n = std::floor((*to - *from) / *step + 1e-6);
    if (n + 1 > double(kMostPoints)) refuse(option, item, "more than " + std::to_string(kMostPoints) + " points");
    std::vector<double> values;
    for (int i = 0; i <= int(n); ++i) values.push_back(*from + i * *step);
    return values;
}

}  // namespace

Temperature checked_temperature(double value, bool kelvin, std::string_view item) {
    if (!std::isfinite(value)) refuse("-T", item, "not a temperature");
    const Temperature t = kelvin ? Temperature{value - kCelsiusToKelvin, value}
                                 : Temperature{value, value + kCelsiusToKelvin};
    if (!(t.kelvin > 0)) refuse("-T", item, "at or below absolute zero");
    return t;
}

Pressure checked_pressure(double bar, std::string_view item) {
    if (!std::isfinite(bar)) refuse("-P", item, "not a pressure (bar, psat, or with MPa or kbar)");
    if (!(bar > 0)) refuse("-P", item, "a pressure must be above zero");
    return {false, bar};
}

std::vector<Temperature> parse_temperatures(std::string_view list) {
    const std::string_view option = "-T";
    std::vector<Temperature> out;
    for (std::string_view item : items_of(list, option)) {
        std::string_view body = item;
        const bool kelvin = strip_suffix(body, "K");
        for (double v : values_of(body, option, item, "temperature")) out.push_back(checked_temperature(v, kelvin, item));
        if (out.size() > kMostPoints) refuse(option, item, "more than " + std::to_string(kMostPoints) + " points");
    }
    return out;
}

std::vector<Pressure> parse_pressures(std::string_view list) {
    const std::string_view option = "-P";
    std::vector<Pressure> out;
    for (std::string_view item : items_of(list, option)) {
        if (item == "psat") {
            out.push_back({true, 0});
            continue;
        }
        std::string_view body = item;
        double factor = 1;
        if (strip_suffix(body, "kbar"))
            factor = 1000;
        else if (strip_suffix(body, "MPa"))
            factor = 10;
        else
            strip_suffix(body, "bar");
        for (double v : values_of(body, option, item, "pressure (bar, psat, or with MPa or kbar)"))
            out.push_back(checked_pressure(v * factor, item));
        if (out.size() > kMostPoints) refuse(option, item, "more than " + std::to_string(kMostPoints) + " points");
    }
    return out;
}

}  // namespace qelt::calc
