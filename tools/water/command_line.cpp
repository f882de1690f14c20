#include "tools/water/command_line.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include <CLI/CLI.hpp>

#include "tools/water/argument_error.hpp"
#include "water/water_errors.hpp"

namespace qelt::water {

const char kUsage[] =
    "Usage: qelt-water --temperatures LIST --pressures LIST [--default-pressures LIST]\n"
    "                  [--default-temperatures LIST] [--output FILE]\n"
    "\n"
    "Writes NWATER.DAT, the water data file of QELT: the properties of water on a grid\n"
    "of temperatures and pressures (IAPWS-95, Johnson and Norton 1991, Shock et al. 1992).\n"
    "Lists are separated by commas.\n"
    "\n"
    "  --temperatures LIST          temperatures in degC, at most 24\n"
    "  --pressures LIST             pressure columns, at most 5: each a pressure in bar, or\n"
    "                               psat for the saturation pressure (1 bar below 100 degC)\n"
    "  --default-pressures LIST     pressure indexes of the default grid (default: 1)\n"
    "  --default-temperatures LIST  temperature indexes of the default grid, at most 16\n"
    "                               (default: the first 16 temperatures)\n"
    "  --output FILE                the file to write (default: NWATER.DAT)\n"
    "  --help                       show this text\n"
    "\n"
    "Example:\n"
    "  qelt-water --temperatures 0,25,50 --pressures psat,500 --default-pressures 1 \\\n"
    "             --default-temperatures 1,2\n";

namespace {

std::vector<std::string> split_list(const std::string& text, const std::string& option) {
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item.empty()) throw ArgumentError(option + ": empty item in \"" + text + "\"");
        items.push_back(item);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items;
}

double number(const std::string& item, const std::string& option) {
    const char* begin = item.c_str();
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v))
        throw ArgumentError(option + ": \"" + item + "\" is not a number");
    return v;
}

int16_t index(const std::string& item, const std::string& option) {
    const char* begin = item.c_str();
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(begin, &end, 10);
    if (end == begin || *end != '\0' || errno == ERANGE || v < 1 || v > 32767)
        throw ArgumentError(option + ": \"" + item + "\" is not an index (a whole number from 1)");
    return int16_t(v);
}

bool is_psat(const std::string& item) {
    std::string lower(item);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower == "psat";
}

// The options as CLI11 reads them: each may be given with or without its
// value (so that a missing value gets its own message), and any number of
// times (so that a second one does too). Anything else is kept aside.
struct Parsed {
    static constexpr int kOptions = 5;
    std::vector<std::string> values[kOptions];
    size_t count[kOptions] = {};
    std::vector<std::string> rest;
    bool help = false;
};

Parsed parse_with_cli11(std::span<const std::string> args, const char* const (&names)[Parsed::kOptions]) {
    Parsed p;
    CLI::App app("qelt-water");
    app.set_help_flag("-h,--help");
    app.allow_extras();
    CLI::Option* options[Parsed::kOptions];
    for (int k = 0; k < Parsed::kOptions; ++k)
        options[k] = app.add_option(names[k], p.values[k])
                         ->expected(0, 1)
                         ->allow_extra_args(false)
                         ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        p.help = true;
        return p;
    } catch (const CLI::ParseError& e) {
        throw ArgumentError(e.what());
    }
    for (int k = 0; k < Parsed::kOptions; ++k) p.count[k] = options[k]->count();
    p.rest = app.remaining();
    return p;
}

}  // namespace

ToolOptions parse_arguments(std::span<const std::string> args) {
    ToolOptions options;
    const char* const names[Parsed::kOptions] = {"--temperatures", "--pressures", "--default-pressures",
                                                 "--default-temperatures", "--output"};
    const Parsed p = parse_with_cli11(args, names);
    if (p.help) {
        options.help = true;
        return options;
    }
    if (!p.rest.empty()) {
        const std::string& arg = p.rest.front();
        if (arg.compare(0, 1, "-") == 0) throw ArgumentError("unknown option " + arg.substr(0, arg.find('=')));
        throw ArgumentError("unexpected argument \"" + arg + "\"");
    }
    std::string values[Parsed::kOptions];
    bool given[Parsed::kOptions] = {};
    for (int k = 0; k < Parsed::kOptions; ++k) {
        if (p.count[k] > 1) throw ArgumentError(std::string(names[k]) + " is given twice");
        if (p.count[k] == 0) continue;
        if (p.values[k].empty() || p.values[k].front().empty())
            throw ArgumentError(std::string(names[k]) + " needs a value");
        given[k] = true;
        values[k] = p.values[k].front();
    }
    if (!given[0]) throw ArgumentError("--temperatures is required");
    if (!given[1]) throw ArgumentError("--pressures is required");

    for (const std::string& item : split_list(values[0], names[0]))
        options.grid.temperatures.push_back(number(item, names[0]));
    for (const std::string& item : split_list(values[1], names[1])) {
        PressureColumn c;
        if (is_psat(item))
            c.saturation = true;
        else
            c.bar = number(item, names[1]);
        options.grid.pressures.push_back(c);
    }
    if (given[2]) {
        for (const std::string& item : split_list(values[2], names[2]))
            options.grid.default_pressures.push_back(index(item, names[2]));
    } else {
        options.grid.default_pressures = {1};
    }
    if (given[3]) {
        for (const std::string& item : split_list(values[3], names[3]))
            options.grid.default_temperatures.push_back(index(item, names[3]));
    } else {
        size_t n = std::min<size_t>(options.grid.temperatures.size(), 16);
        for (size_t i = 1; i <= n; ++i) options.grid.default_temperatures.push_back(int16_t(i));
    }
    if (given[4]) options.output = values[4];
    return options;
}

int run_water_tool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                   const WriteFile& write_file) {
    try {
        ToolOptions options = parse_arguments(args);
        if (options.help) {
            out << kUsage;
            return 0;
        }
        WaterFile file = make_water_file(options.grid);
        for (const std::string& w : file.warnings) err << "qelt-water: warning: " << w << '\n';
        std::string why;
        if (!write_file(options.output, file.text, why)) {
            err << "qelt-water: cannot write " << options.output << ": " << why << '\n';
            return 3;
        }
        out << "qelt-water: wrote " << options.output << " (" << options.grid.temperatures.size()
            << " temperatures, " << options.grid.pressures.size() << " pressures)\n";
        return 0;
    } catch (const ArgumentError& e) {
        err << "qelt-water: " << e.what() << "\nTry 'qelt-water --help'.\n";
        return 1;
    } catch (const ComputationError& e) {
        err << "qelt-water: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace qelt::water
