// A calculation as qelt-calc's command line asks for it, on random text: the
// first line is the -T list, the second the -P list, the rest equations, or
// --species names when the third line starts with '@' (the names are the
// words after it, one a line). The shipped catalogue is loaded once. Every
// row is checked against the rows' rules (calc_support.hpp); refusals are
// CalcError, anything else thrown is a finding. At most 24 points and 8
// equations an input, so that one input stays fast.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/calc_support.hpp"

namespace qelt::fuzz {
namespace {

constexpr size_t kMostPoints = 24;
constexpr size_t kMostSubjects = 8;

std::vector<std::string> lines_of(const std::string& input) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at <= input.size()) {
        size_t end = input.find('\n', at);
        if (end == std::string::npos) end = input.size();
        lines.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

void run(const std::string& input) {
    const std::vector<std::string> lines = lines_of(input);
    if (lines.size() < 3) return;
    calc::CalcRequest request;
    try {
        request.temperatures = calc::parse_temperatures(lines[0]);
        request.pressures = calc::parse_pressures(lines[1]);
    } catch (const calc::CalcError&) {
        return;
    }
    if (request.temperatures.size() * request.pressures.size() > kMostPoints) return;
    const bool species_mode = !lines[2].empty() && lines[2][0] == '@';
    for (size_t i = 2; i < lines.size() && i < 2 + kMostSubjects; ++i) {
        if (species_mode)
            request.species.push_back(i == 2 ? lines[i].substr(1) : lines[i]);
        else
            request.equations.push_back({lines[i], "line " + std::to_string(i + 1) + ": "});
    }
    try {
        check_rows(calc::prepare_calculation(request, shipped_catalogue(), memory_files({})));
    } catch (const calc::CalcError&) {
    }
}

}  // namespace
}  // namespace qelt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qelt::fuzz::run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
