#include "calculation/equation.hpp"

#include <cmath>
#include <optional>

#include "calculation/calc_errors.hpp"
#include "calculation/file_lines.hpp"
#include "calculation/number_text.hpp"

namespace qelt::calc {

namespace {

// The largest coefficient: beyond it the sums of the balance lose their
// digits (1e308 made them infinite, and inf - inf is no number).
constexpr double kMostCoefficient = 1e6;

// "2", "0.5" or "1/2"; nothing when the token is not a coefficient.
std::optional<double> coefficient_of(std::string_view token) {
    const size_t slash = token.find('/');
    if (slash == std::string_view::npos) return read_number(token);
    const auto n = read_number(token.substr(0, slash)), d = read_number(token.substr(slash + 1));
    if (!n || !d || *d == 0) return std::nullopt;
    return *n / *d;
}

std::vector<EquationTerm> side_of(std::string_view side, std::string_view text, const char* which) {
    auto refuse = [&](const std::string& why) -> void {
        throw CalcError(Fault::BadInput, "equation \"" + std::string(text) + "\": " + why);
    };
    side = trimmed(side);
    if (side.empty()) refuse(std::string("nothing on the ") + which + " side");
    std::vector<EquationTerm> terms;
    size_t start = 0;
    for (;;) {
        const size_t plus = side.find(" + ", start);
        const std::string_view term =
            trimmed(side.substr(start, plus == std::string_view::npos ? side.npos : plus - start));
        if (term.empty()) refuse(std::string("an empty term on the ") + which + " side");
        EquationTerm t{1, std::string(term)};
        const size_t space = term.find_first_of(" \t");
        if (space != std::string_view::npos) {
            if (const auto c = coefficient_of(term.substr(0, space))) {
                const std::string_view name = trimmed(term.substr(space));
                if (!(*c > 0)) refuse("the coefficient of " + std::string(name) + " must be above zero");
                if (!(*c <= kMostCoefficient))
                    refuse("the coefficient of " + std::string(name) + " is " + std::string(term.substr(0, space)) +
                           ": at most 1000000");
                t = {*c, std::string(name)};
            }
        }
        if (t.species == "+" || t.species.starts_with("+ ") || t.species.ends_with(" +"))
            refuse(std::string("a stray \"+\" on the ") + which + " side");
        terms.push_back(t);
        if (plus == std::string_view::npos) return terms;
        start = plus + 3;
    }
}

}  // namespace

Equation parse_equation(std::string_view text) {
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos)
        throw CalcError(Fault::BadInput, "equation \"" + std::string(text) + "\": no \"=\" between the sides");
    if (text.find('=', eq + 1) != std::string_view::npos)
        throw CalcError(Fault::BadInput, "equation \"" + std::string(text) + "\": more than one \"=\"");
    return {side_of(text.substr(0, eq), text, "left"), side_of(text.substr(eq + 1), text, "right")};
}

}  // namespace qelt::calc
