#include "calculation/file_lines.hpp"

namespace qelt::calc {

std::vector<FileLine> lines_of_file(std::string_view text) {
    std::vector<FileLine> out;
    size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view s = text.substr(start, end - start);
        start = end + 1;
        if (const size_t hash = s.find('#'); hash != std::string_view::npos) s = s.substr(0, hash);
        const size_t first = s.find_first_not_of(" \t\r");
        if (first == std::string_view::npos) continue;
        out.push_back({line, std::string(s.substr(first, s.find_last_not_of(" \t\r") - first + 1))});
    }
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace qelt::calc
