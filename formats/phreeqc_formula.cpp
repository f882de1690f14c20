#include "formats/phreeqc_formula.hpp"

#include <cmath>
#include <string>

#include "formats/exact_decimal.hpp"

namespace qelt::formats::phreeqc {

namespace {

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return (c >= 'a' && c <= 'z') || c == '_'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

using Counts = std::vector<std::pair<std::string, double>>;

void add(Counts& into, std::string_view symbol, double n) {
    for (auto& [s, k] : into)
        if (s == symbol) {
            k += n;
            return;
        }
    into.emplace_back(std::string(symbol), n);
}

struct Parser {
    std::string_view whole;  // for messages
    std::string_view text;   // the formula without its charge
    size_t i = 0;
    std::string error;
    // Groups are read by recursion; a formula nests a few deep, and text
    // that nests deeper is refused before it can exhaust the stack.
    static constexpr int kMaxDepth = 32;
    int depth = 0;

    bool fail(const std::string& why) {
        if (error.empty()) error = std::string(whole) + ": " + why;
        return false;
    }

    // digits [. digits] or . digits; none there gives 1.
    bool count(double& n) {
        size_t start = i;
        while (i < text.size() && is_digit(text[i])) ++i;
        if (i < text.size() && text[i] == '.') {
            ++i;
            while (i < text.size() && is_digit(text[i])) ++i;
        }
        n = 1;
        if (i == start) return true;
        std::optional<double> v = exact_decimal(text.substr(start, i - start));
        if (!v) return fail("the count \"" + std::string(text.substr(start, i - start)) + "\" is not a number");
        n = *v;
        return true;
    }

    // Elements and groups up to the closing ')' (close set) or to a ':' or the end.
    bool sequence(Counts& counts, bool close) {
        bool any = false;
        while (i < text.size()) {
            const char c = text[i];
            if (c == ')') {
                if (!close) return fail("a ) without its (");
                if (!any) return fail("an empty ( )");
                return true;
            }
            if (c == ':') {
                if (close) return fail("a ( is not closed");
                break;
            }
            double n = 1;
            if (c == '(') {
                const size_t open = i++;
                if (depth == kMaxDepth) return fail("( nested more than " + std::to_string(kMaxDepth) + " deep");
                Counts inner;
                ++depth;
                const bool inner_read = sequence(inner, true);
                --depth;
                if (!inner_read) return false;
                if (i >= text.size()) {
                    i = open;
                    return fail("a ( is not closed");
                }
                ++i;  // ')'
                if (!count(n)) return false;
                for (const auto& [s, k] : inner) add(counts, s, k * n);
            } else if (c == '[') {
                const size_t end = text.find(']', i);
                if (end == std::string_view::npos) return fail("a [ is not closed");
                if (end == i + 1) return fail("an empty [ ]");
                const std::string_view symbol = text.substr(i, end + 1 - i);
                i = end + 1;
                if (!count(n)) return false;
                add(counts, symbol, n);
            } else if (is_upper(c)) {
                const size_t start = i++;
                while (i < text.size() && is_lower(text[i])) ++i;
                const std::string_view symbol = text.substr(start, i - start);
                if (!count(n)) return false;
                add(counts, symbol, n);
            } else {
                return fail(std::string("\"") + c + "\" where an element or a ( belongs");
            }
            any = true;
        }
        if (close) return fail("a ( is not closed");
        if (!any) return fail("a part without elements");
        return true;
    }
};

// The charge of the text from its first sign: "+2", "-", "--", "-0.01".
bool read_charge(std::string_view c, double& charge) {
    const double sign = c[0] == '+' ? 1 : -1;
    size_t same = 0;
    while (same < c.size() && c[same] == c[0]) ++same;
    if (same == c.size()) {
        charge = sign * double(same);
        return true;
    }
    std::string_view digits = c.substr(1);
    if (digits.empty() || !(is_digit(digits[0]) || digits[0] == '.')) return false;
    for (char ch : digits)
        if (!is_digit(ch) && ch != '.') return false;
    std::optional<double> v = exact_decimal(digits);
    if (!v) return false;
    charge = sign * *v;
    return true;
}

// Where the charge starts: the first sign outside brackets, or npos.
size_t charge_start(std::string_view text) {
    bool bracket = false;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '[') bracket = true;
        else if (text[k] == ']') bracket = false;
        else if (!bracket && (text[k] == '+' || text[k] == '-')) return k;
    }
    return std::string_view::npos;
}

}  // namespace

std::string species_key(std::string_view name) {
    const size_t sign = charge_start(name);
    double charge = 0;
    if (sign == std::string_view::npos || !read_charge(name.substr(sign), charge)) return std::string(name);
    std::string key(name.substr(0, sign));
    if (charge == 0) return key;
    key += charge > 0 ? '+' : '-';
    if (std::abs(charge) != 1) key += shortest_text(std::abs(charge));
    return key;
}

FormulaResult parse_formula(std::string_view text) {
    FormulaResult r;
    if (text == "e-") {
        r.formula.charge = -1;
        return r;
    }
    if (text.empty()) {
        r.error = "an empty formula";
        return r;
    }
    // The charge: from the first sign outside brackets to the end.
    const size_t sign = charge_start(text);
    if (sign != std::string_view::npos) {
        if (!read_charge(text.substr(sign), r.formula.charge)) {
            r.error = std::string(text) + ": the charge \"" + std::string(text.substr(sign)) + "\" is not a number";
            return r;
        }
    }
    Parser p{text, text.substr(0, sign), 0, {}};
    Counts counts;
    bool first = true;
    while (p.error.empty()) {
        double n = 1;
        if (!first) {
            ++p.i;  // ':'
            if (!p.count(n)) break;
        } else if (p.i < p.text.size() && (is_digit(p.text[0]) || p.text[0] == '.')) {
            p.fail("a count before the first element");
            break;
        }
        Counts part;
        if (!p.sequence(part, false)) break;
        for (const auto& [s, k] : part) add(counts, s, k * n);
        first = false;
        if (p.i >= p.text.size()) break;
    }
    if (!p.error.empty()) {
        r.error = p.error;
        return r;
    }
    for (auto& [s, k] : counts)
        if (k != 0) r.formula.elements.emplace_back(std::move(s), k);
    return r;
}

}  // namespace qelt::formats::phreeqc
