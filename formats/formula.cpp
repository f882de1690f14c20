#include "formats/formula.hpp"

#include <cmath>

#include "formats/exact_decimal.hpp"

namespace qelt::formats {

double Formula::count(std::string_view element) const {
    for (const auto& [symbol, n] : elements)
        if (symbol == element) return n;
    return 0;
}

namespace {

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Element counts in the order of first appearance.
using Counts = std::vector<std::pair<std::string_view, double>>;

void add(Counts& into, std::string_view symbol, double n) {
    for (auto& [s, k] : into)
        if (s == symbol) {
            k += n;
            return;
        }
    into.emplace_back(symbol, n);
}

struct Parser {
    std::string_view text;
    size_t i = 0;
    std::string error;
    // Groups are read by recursion; a formula nests a few deep, and text
    // that nests deeper is refused before it can exhaust the stack.
    static constexpr int kMaxDepth = 32;
    int depth = 0;

    bool fail(const std::string& why) {
        if (error.empty()) error = std::string(text) + ": " + why;
        return false;
    }

    // digits [. digits] or . digits; nothing there gives 1.
    bool number(double& n, bool& present) {
        size_t start = i;
        while (i < text.size() && is_digit(text[i])) ++i;
        if (i < text.size() && text[i] == '.' && i + 1 < text.size() && is_digit(text[i + 1])) {
            ++i;
            while (i < text.size() && is_digit(text[i])) ++i;
        }
        present = i > start;
        n = 1;
        if (!present) return true;
        std::optional<double> v = exact_decimal(text.substr(start, i - start));
        if (!v) return fail("the count \"" + std::string(text.substr(start, i - start)) + "\" is not a number");
        n = *v;
        return true;
    }

    // A sequence of symbols and groups, up to the closing bracket `close`
    // (0 at the top: up to an adduct separator or the end).
    bool sequence(Counts& counts, char close) {
        bool any = false;
        while (i < text.size()) {
            char c = text[i];
            if (c == ')' || c == ']') {
                if (c != close) return fail(std::string("a ") + c + " without its opening bracket");
                if (!any) return fail("an empty group");
                return true;
            }
            if (close == 0 && (c == '*' || c == ':' || (c == '.' && i + 1 < text.size() && !is_digit(text[i + 1]))))
                break;
            if (c == '(' || c == '[') {
                if (depth == kMaxDepth) return fail("brackets nested more than " + std::to_string(kMaxDepth) + " deep");
                ++i;
                Counts inner;
                size_t open = i - 1;
                ++depth;
                const bool inner_read = sequence(inner, c == '(' ? ')' : ']');
                --depth;
                if (!inner_read) return false;
                if (i >= text.size()) {
                    i = open;
                    return fail(std::string("a ") + c + " is not closed");
                }
                ++i;  // the closing bracket
                double n;
                bool present;
                if (!number(n, present)) return false;
                for (const auto& [symbol, k] : inner) add(counts, symbol, k * n);
            } else if (is_upper(c)) {
                size_t start = i++;
                while (i < text.size() && is_lower(text[i]) && i - start < 3) ++i;
                std::string_view symbol = text.substr(start, i - start);
                double sign = 1;
                if (i + 1 < text.size() && (text[i] == '-' || text[i] == '+') &&
                    (is_digit(text[i + 1]) || text[i + 1] == '.')) {
                    sign = text[i] == '-' ? -1 : 1;
                    ++i;
                }
                double n;
                bool present;
                if (!number(n, present)) return false;
                add(counts, symbol, sign * n);
            } else {
                return fail(std::string("\"") + c + "\" at character " + std::to_string(i + 1) +
                            " is not part of a formula");
            }
            any = true;
        }
        if (close != 0) return true;  // the caller reports the bracket left open
        if (!any) return fail(i == 0 ? "no element" : "an empty part");
        return true;
    }
};

}  // namespace

FormulaResult parse_formula(std::string_view text) {
    FormulaResult result;
    if (text.empty()) {
        result.error = "the formula is empty";
        return result;
    }
    if (text == "e-") {  // the electron: a charge and no element
        result.formula.charge = -1;
        return result;
    }
    // The charge: + or - at the end, with an optional magnitude after it.
    std::string_view body = text;
    double charge = 0;
    {
        size_t end = body.size();
        size_t k = end;
        while (k > 0 && (is_digit(body[k - 1]) || body[k - 1] == '.')) --k;
        if (k > 0 && (body[k - 1] == '+' || body[k - 1] == '-')) {
            std::string_view magnitude = body.substr(k, end - k);
            double m = 1;
            if (!magnitude.empty()) {
                std::optional<double> v = exact_decimal(magnitude);
                if (!v) {
                    result.error = std::string(text) + ": the charge \"" + std::string(body.substr(k - 1)) +
                                   "\" is not a number";
                    return result;
                }
                m = *v;
            }
            charge = body[k - 1] == '-' ? -m : m;
            body = body.substr(0, k - 1);
        }
    }
    Parser p{body, 0, {}};
    Counts total;
    for (;;) {
        // An adduct's count in front: 2H2O.
        double n = 1;
        bool present = false;
        if (!p.number(n, present)) break;
        Counts part;
        if (!p.sequence(part, 0)) break;
        for (const auto& [symbol, k] : part) add(total, symbol, k * n);
        if (p.i == body.size()) break;
        ++p.i;  // the separator
        if (p.i == body.size()) {
            p.fail("nothing after the last separator");
            break;
        }
    }
    if (!p.error.empty()) {
        result.error = std::string(text) + p.error.substr(body.size());
        return result;
    }
    for (const auto& [symbol, n] : total) {
        if (symbol == "Z")
            charge += n;
        else if (n != 0)
            result.formula.elements.emplace_back(std::string(symbol), n);
    }
    result.formula.charge = charge;
    return result;
}

}  // namespace qelt::formats
