#include "formats/exact_decimal.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qelt::formats {

namespace {

// A decimal text split into its significant digits and the power of ten of
// the last one: value = sign * digits * 10**exponent.
struct Decimal {
    bool negative = false;
    std::string digits;  // without leading zeros; empty for zero
    long exponent = 0;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::optional<Decimal> split(std::string_view t) {
    Decimal d;
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) d.negative = t[i++] == '-';
    size_t mantissa_digits = 0;
    while (i < t.size() && is_digit(t[i])) {
        d.digits += t[i++];
        ++mantissa_digits;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && is_digit(t[i])) {
            d.digits += t[i++];
            --d.exponent;
            ++mantissa_digits;
        }
    }
    if (mantissa_digits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
        if (i == t.size()) return std::nullopt;
        long e = 0;
        while (i < t.size() && is_digit(t[i])) {
            if (e < 100000) e = e * 10 + (t[i] - '0');
            ++i;
        }
        d.exponent += negative ? -e : e;
    }
    if (i != t.size()) return std::nullopt;
    size_t first = d.digits.find_first_not_of('0');
    d.digits = first == std::string::npos ? std::string() : d.digits.substr(first);
    return d;
}

// The double nearest sign * digits * 10**exponent (from_chars rounds exactly).
std::optional<double> nearest(bool negative, const std::string& digits, long exponent) {
    if (digits.empty()) return negative ? -0.0 : 0.0;
    std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The slow way, through the digits: for long texts and results out of range.
std::optional<double> nearest_of(std::string_view text, int power) {
    std::optional<Decimal> d = split(text);
    if (!d) return std::nullopt;
    return nearest(d->negative, d->digits, d->exponent + power);
}

}  // namespace

std::optional<double> exact_decimal(std::string_view text, int power) {
    // The common case without a heap: the text checked as split() would, then
    // handed to from_chars (which rounds exactly) with the power of ten as its
    // exponent.
    size_t i = 0, digits = 0;
    const size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t mantissa = i == 1 && text[0] == '+' ? 1 : 0;  // from_chars takes no '+'
    while (i < n && is_digit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    const size_t mantissa_end = i;
    long exponent = power;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        if (i == n) return std::nullopt;
        long e = 0;
        while (i < n && is_digit(text[i])) {
            if (e < 100000) e = e * 10 + (text[i] - '0');
            ++i;
        }
        exponent += negative ? -e : e;
    }
    if (i != n) return std::nullopt;
    char buffer[96];
    const size_t length = mantissa_end - mantissa;
    if (length + 24 > sizeof buffer) return nearest_of(text, power);
    std::string_view m = text.substr(mantissa, length);
    size_t k = 0;
    for (char c : m) buffer[k++] = c;
    if (exponent != 0) {
        buffer[k++] = 'e';
        auto [end, ec] = std::to_chars(buffer + k, buffer + sizeof buffer, exponent);
        (void)ec;
        k = size_t(end - buffer);
    }
    double v = 0;
    auto [end, ec] = std::from_chars(buffer, buffer + k, v);
    if (ec == std::errc::result_out_of_range) {
        // Below the smallest double: zero, as split() and nearest() give it;
        // beyond the largest: nothing.
        return nearest_of(text, power);
    }
    if (ec != std::errc() || end != buffer + k || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> exact_decimal_joules_as_calories(std::string_view text, int power) {
    std::optional<Decimal> d = split(text);
    if (!d) return std::nullopt;
    if (d->digits.empty()) return d->negative ? -0.0 : 0.0;
    // value / 4.184 = digits * 10**(exponent + 3) / 4184, by long division to
    // 40 significant digits, then a last digit 1 if anything remains: the
    // remainder then only decides the side of a halfway point, which 40 digits
    // are far more than enough to keep away from.
    std::string quotient;
    long remainder = 0;
    long shift = 0;  // zeros appended to digits
    size_t significant = 0;
    for (size_t i = 0;; ++i) {
        if (i >= d->digits.size()) {
            if (remainder == 0 || significant >= 40) break;
            ++shift;
        }
        remainder = remainder * 10 + (i < d->digits.size() ? d->digits[i] - '0' : 0);
        char q = char('0' + remainder / 4184);
        remainder %= 4184;
        if (q != '0' || significant > 0) {
            quotient += q;
            ++significant;
        }
    }
    long exponent = d->exponent + power + 3 - shift;
    if (remainder != 0) {
        quotient += '1';
        --exponent;
    }
    return nearest(d->negative, quotient, exponent);
}

std::string shortest_text(double v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    (void)ec;
    return std::string(buffer, end);
}

std::string fixed_text(double v, int min_decimals, int max_decimals) {
    char buffer[400];  // enough for every finite double in fixed notation
    for (int decimals = min_decimals; decimals <= max_decimals; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
        if (std::fabs(std::strtod(buffer, nullptr) - v) < 1e-9 * std::max(1.0, std::fabs(v))) break;
    }
    return buffer;
}

}  // namespace qelt::formats
