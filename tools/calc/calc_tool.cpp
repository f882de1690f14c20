#include "tools/calc/calc_tool.hpp"

#include <ostream>

#include "tools/calc/calc_errors.hpp"
#include "tools/calc/command_line.hpp"
#include "tools/calc/equation.hpp"

namespace qelt::calc {

std::vector<FileEquation> equations_of_file(const std::string& text) {
    std::vector<FileEquation> out;
    size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string s = text.substr(start, end - start);
        start = end + 1;
        if (const size_t hash = s.find('#'); hash != std::string::npos) s.erase(hash);
        if (!s.empty() && s.back() == '\r') s.pop_back();
        const size_t first = s.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
        out.push_back({line, s});
    }
    return out;
}

int run_calc_tool(std::span<const std::string> args, std::ostream& out, std::ostream& err, const ReadFile& read_file) {
    try {
        const CalcOptions o = parse_arguments(args);
        if (o.help) {
            out << o.help_text << std::flush;
            return out ? kDone : kBadInput;
        }
        std::vector<Equation> equations;
        for (const std::string& e : o.equations) equations.push_back(parse_equation(e));
        if (!o.file.empty()) {
            std::string why;
            const std::optional<std::string> text = read_file(o.file, why);
            if (!text) throw CalcError(kBadInput, "--file " + o.file + ": " + why);
            for (const FileEquation& e : equations_of_file(*text)) {
                try {
                    equations.push_back(parse_equation(e.text));
                } catch (const CalcError& x) {
                    throw CalcError(x.status, o.file + " line " + std::to_string(e.line) + ": " + x.what());
                }
            }
            if (equations.empty()) throw CalcError(kBadInput, "--file " + o.file + ": no equation in it");
        }
        throw CalcError(kBadInput, "the species catalogue is not part of this build yet");
    } catch (const CalcError& e) {
        err << "qelt-calc: " << e.what() << "\n" << std::flush;
        return e.status;
    }
}

}  // namespace qelt::calc
