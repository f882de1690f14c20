#include "records/fields.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qelt {

namespace {

void right_justify(std::string& line, int w, const char* text, size_t n) {
    if (int(n) > w) {
        line.append(size_t(w), '*');
        return;
    }
    line.append(size_t(w) - n, ' ');
    line.append(text, n);
}

// A value that is not a finite number fits no field: asterisks, as for a
// value too wide.
bool put_non_finite(std::string& line, int w, double value) {
    if (std::isfinite(value)) return false;
    line.append(size_t(w), '*');
    return true;
}

}  // namespace

void put_integer(std::string& line, int w, long value) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    right_justify(line, w, buf, size_t(end - buf));
}

void put_fixed(std::string& line, int w, int d, double value) {
    if (put_non_finite(line, w, value)) return;
    if (d > 100) d = 100;
    // to_chars rounds the binary value correctly, ties to even, as printf does.
    char buf[448];
    buf[0] = '-';
    int n = int(std::to_chars(buf + 1, buf + sizeof buf - 1, std::fabs(value), std::chars_format::fixed, d).ptr -
                (buf + 1));
    if (d == 0) buf[1 + n++] = '.';
    bool negative = std::signbit(value);
    const char* text = negative ? buf : buf + 1;
    size_t length = size_t(n) + (negative ? 1 : 0);
    // A value below 1 in magnitude keeps its leading zero only when the field
    // has a column to spare for it.
    if (int(length) > w && buf[1] == '0' && buf[2] == '.') {
        buf[1] = '-';
        text = negative ? buf + 1 : buf + 2;
        --length;
    }
    right_justify(line, w, text, length);
}

void put_exponent(std::string& line, int w, int d, double value) {
    if (put_non_finite(line, w, value)) return;
    if (d > 60) d = 60;
    char digits[80];
    int exponent = 0;
    if (value == 0) {
        std::memset(digits, '0', size_t(d));
    } else {
        // d significant digits, correctly rounded: "D.DDDDe+XX".
        char buf[96];
        *std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, d - 1).ptr = '\0';
        const char* p = buf;
        int k = 0;
        digits[k++] = *p++;
        if (*p == '.') ++p;
        while (k < d) digits[k++] = *p++;
        exponent = std::atoi(p + 1) + 1;  // 0.DDDDD form
    }
    char out[96];
    size_t n = 0;
    if (std::signbit(value)) out[n++] = '-';
    size_t zero_at = n;
    out[n++] = '0';
    out[n++] = '.';
    std::memcpy(out + n, digits, size_t(d));
    n += size_t(d);
    int magnitude = std::abs(exponent);
    if (magnitude > 999) {
        line.append(size_t(w), '*');
        return;
    }
    // E, sign, two digits; a three-digit exponent drops the E.
    if (magnitude <= 99) out[n++] = 'E';
    out[n++] = exponent < 0 ? '-' : '+';
    if (magnitude > 99) out[n++] = char('0' + magnitude / 100);
    out[n++] = char('0' + magnitude / 10 % 10);
    out[n++] = char('0' + magnitude % 10);
    if (int(n) > w) {  // no column to spare for the leading zero
        std::memmove(out + zero_at, out + zero_at + 1, n - zero_at - 1);
        --n;
    }
    right_justify(line, w, out, n);
}

void put_text(std::string& line, int w, std::string_view text) {
    size_t start = line.size();
    if (text.size() >= size_t(w)) {
        line.append(text.substr(0, size_t(w)));
    } else {
        line.append(size_t(w) - text.size(), ' ');
        line.append(text);
    }
    // A name never filled holds zero characters; it shows as blanks.
    for (size_t i = start; i < line.size(); ++i)
        if (line[i] == '\0') line[i] = ' ';
}

namespace {

// value with its last d digits implied: the rounded integer of value * 10**d.
bool implied_form(int w, int d, double value, std::string& text) {
    char buf[64];
    double scaled = std::nearbyint(value * std::pow(10.0, d));
    if (!(std::fabs(scaled) < 1e18)) return false;
    int n = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(scaled));
    if (n > w) return false;
    text.assign(buf, size_t(n));
    return true;
}

}  // namespace

void put_fixed_or_implied(std::string& line, int w, int d, double value) {
    size_t start = line.size();
    put_fixed(line, w, d, value);
    std::string text;
    if (line[start] == '*' && std::isfinite(value) && implied_form(w, d, value, text)) {
        line.resize(start);
        right_justify(line, w, text.data(), text.size());
    }
}

void put_closest(std::string& line, int w, int d, double value) {
    if (put_non_finite(line, w, value)) return;
    std::string best;
    double best_error = INFINITY;
    bool best_exact = false;
    auto consider = [&](std::string text) {
        if (text.empty() || int(text.size()) > w) return;
        double back;
        if (!get_real(text, d, back)) return;
        double error = std::fabs(back - value);
        bool exact = back == value;
        // Exact beats inexact; among exact ones the shortest; else the closest.
        bool better = best.empty() || (exact && !best_exact) ||
                      (exact && best_exact && text.size() < best.size()) || (!exact && !best_exact && error < best_error);
        if (better) {
            best = std::move(text);
            best_error = error;
            best_exact = exact;
        }
    };
    char buf[512];
    // Fixed form, the shortest exact number of decimals or the most that fit;
    // "0." shortened to "." when that gains a digit.
    for (int p = 0; p <= w; ++p) {
        int n = std::snprintf(buf, sizeof buf, "%.*f", p, value);
        std::string text(buf, size_t(n));
        if (p == 0) text += '.';
        // (Zero itself stays "0.": a lone point is not a number.)
        if (text.size() > 2 && text.compare(0, 2, "0.") == 0) text.erase(0, 1);
        else if (text.size() > 3 && text.compare(0, 3, "-0.") == 0) text.erase(1, 1);
        if (int(text.size()) > w) break;
        consider(text);
        if (best_exact) break;
    }
    if (!best_exact) {
        // Exponent form with a short exponent: "-1.23456E-5".
        for (int p = 0; p <= w; ++p) {
            std::snprintf(buf, sizeof buf, "%.*E", p, value);
            std::string text(buf);
            size_t e = text.find('E');
            int exponent = std::atoi(text.c_str() + e + 1);
            text.resize(e);
            if (text.find('.') == std::string::npos) text += '.';
            text += 'E' + std::to_string(exponent);
            if (int(text.size()) > w) break;
            consider(text);
            if (best_exact) break;
        }
    }
    std::string implied;
    if (!best_exact && d > 0 && implied_form(w, d, value, implied)) consider(implied);
    if (best.empty()) {
        line.append(size_t(w), '*');
        return;
    }
    right_justify(line, w, best.data(), best.size());
}

namespace {

// The field without its blanks, in buf; false when it is too long to be a number.
bool squeeze(std::string_view field, char* buf, size_t size, size_t& n) {
    n = 0;
    for (char c : field) {
        if (c == ' ' || c == '\t') continue;
        if (n + 1 >= size) return false;
        buf[n++] = c;
    }
    buf[n] = '\0';
    return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool get_integer(std::string_view field, long& value) {
    char buf[64];
    size_t n;
    if (!squeeze(field, buf, sizeof buf, n)) return false;
    if (n == 0) {
        value = 0;
        return true;
    }
    size_t i = 0;
    bool negative = false;
    if (buf[i] == '+' || buf[i] == '-') negative = buf[i++] == '-';
    if (i == n) return false;
    long v = 0;
    for (; i < n; ++i) {
        if (!is_digit(buf[i])) return false;
        v = v * 10 + (buf[i] - '0');
        if (v > 2147483647L) return false;
    }
    value = negative ? -v : v;
    return true;
}

bool get_real(std::string_view field, int d, double& value) {
    char buf[128];
    size_t n;
    if (!squeeze(field, buf, sizeof buf, n)) return false;
    if (n == 0) {
        value = 0;
        return true;
    }
    // Rebuild the number as "[-]digits.digitse<exp>" for from_chars, which
    // rounds correctly.
    char num[160];
    size_t k = 0;
    size_t i = 0;
    if (buf[i] == '+' || buf[i] == '-') {
        if (buf[i] == '-') num[k++] = '-';
        ++i;
    }
    size_t digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        char c = buf[i];
        if (is_digit(c)) {
            num[k++] = c;
            ++digits;
        } else if (c == '.' && !point) {
            num[k++] = c;
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    long exponent = 0;
    if (i < n) {
        char c = buf[i];
        bool marked = c == 'E' || c == 'e' || c == 'D' || c == 'd';
        if (marked) ++i;
        if (!marked && c != '+' && c != '-') return false;
        bool negative = false;
        if (i < n && (buf[i] == '+' || buf[i] == '-')) negative = buf[i++] == '-';
        else if (!marked) return false;
        if (i == n) return false;
        for (; i < n; ++i) {
            if (!is_digit(buf[i])) return false;
            if (exponent < 100000) exponent = exponent * 10 + (buf[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    if (!point) exponent -= d;
    num[k++] = 'e';
    k = size_t(std::to_chars(num + k, num + sizeof num - 1, exponent).ptr - num);
    double v;
    auto [end, error] = std::from_chars(num, num + k, v);
    if (error == std::errc::result_out_of_range) {
        // from_chars refuses underflow too; strtod rounds it to zero or a denormal.
        num[k] = '\0';
        v = std::strtod(num, nullptr);
    } else if (error != std::errc() || end != num + k) {
        return false;
    }
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

}  // namespace qelt
