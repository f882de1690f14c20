#include "formats/pflotran_file.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "formats/csv_text.hpp"
#include "formats/exact_decimal.hpp"
#include "formats/text_fields.hpp"

namespace qelt::formats::pflotran {

namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

std::vector<Token> tokens_of(const std::string& line, bool& ok) {
    std::vector<Token> out;
    ok = true;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        if (line[i] == '\'') {
            const size_t end = line.find('\'', i + 1);
            if (end == std::string::npos) {
                ok = false;
                return out;
            }
            out.push_back({line.substr(i + 1, end - i - 1), true});
            i = end + 1;
        } else {
            const size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            out.push_back({line.substr(start, i - start), false});
        }
    }
    return out;
}

struct Reader {
    const std::string& file;
    int line = 0;
    std::vector<Token> t = {};
    size_t k = 0;

    [[noreturn]] void fail(const std::string& what) const {
        throw FormatError(file + " line " + std::to_string(line) + ": " + what);
    }
    double number(const char* what) {
        if (k >= t.size() || t[k].quoted) fail(std::string(what) + " expected");
        // Fortran's double-precision exponent: 500.d0.
        std::string text = t[k].text;
        for (char& c : text)
            if (c == 'd' || c == 'D') c = 'e';
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (*end != '\0' || !std::isfinite(v)) fail("\"" + t[k].text + "\" is not a number (" + what + ")");
        ++k;
        return v;
    }
    // A name, quoted or (as some entries of PFLOTRAN's own file) not.
    std::string name(const char* what) {
        if (k >= t.size()) fail(std::string(what) + " expected");
        return t[k++].text;
    }
    std::vector<Term> terms() {
        const double m = number("the number of species in the reaction");
        if (m < 0 || m != std::floor(m) || m > double(t.size() - k) / 2)
            fail("the number of species in the reaction is not a count of the pairs that follow");
        std::vector<Term> out;
        for (int j = 0; j < int(m); ++j) {
            const double c = number("a coefficient");
            out.push_back({c, name("a species")});
            split_run_together(out.back().name);
        }
        return out;
    }
    // An unquoted name run into the next coefficient (PFLOTRAN's own file has
    // "HCO3-1.0000" once): the name, then the coefficient as a token of its own.
    void split_run_together(std::string& name) {
        if (k == 0 || t[k - 1].quoted) return;
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos || dot + 1 >= name.size()) return;
        size_t start = dot;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
        if (start == dot || start == 0 || (name[start - 1] != '-' && name[start - 1] != '+')) return;
        for (size_t i = dot + 1; i < name.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(name[i]))) return;
        t.insert(t.begin() + long(k), Token{name.substr(start), false});
        name.erase(start);
    }
    std::vector<double> values(size_t n) {
        std::vector<double> v;
        for (size_t j = 0; j < n; ++j) v.push_back(number("a log K"));
        return v;
    }
    // The quoted tag, and what follows it on the line: PFLOTRAN reads no
    // further (its own file once starts a second entry there).
    void end_of_line(Entry& e) {
        if (k < t.size() && t[k].quoted) e.tag = t[k++].text;
        if (k < t.size() && e.tag.empty()) fail("\"" + t[k].text + "\" after the end of the entry");
        for (; k < t.size(); ++k) e.ignored.push_back(t[k].quoted ? "'" + t[k].text + "'" : t[k].text);
    }
};

std::string quoted(const std::string& s) {
    std::string q(1, '\'');
    q += s;
    q += '\'';
    return q;
}

// Fields joined by single blanks.
struct Line {
    std::string text;
    Line& operator<<(const std::string& field) {
        if (!text.empty()) text += ' ';
        text += field;
        return *this;
    }
};

// A coefficient with 4 decimals, or as many more (up to 6) as it needs.
std::string coefficient_text(double c) { return fixed_text(c, 4, 6); }

void put_terms(Line& l, const std::vector<Term>& terms) {
    l << std::to_string(terms.size());
    for (const Term& t : terms) l << coefficient_text(t.coefficient) << quoted(t.name);
}

void put_values(Line& l, const std::vector<double>& v) {
    for (double x : v) l << value_text(x);
}

}  // namespace

std::string value_text(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

File read(std::string_view text, const std::string& file) {
    File f;
    Reader r{file};
    std::vector<std::string> lines;
    for (std::string_view l : text::lines(text)) lines.emplace_back(l);
    size_t i = 0;
    auto next = [&]() -> bool {
        while (i < lines.size()) {
            r.line = int(i) + 1;
            const std::string& l = lines[i++];
            const size_t first = l.find_first_not_of(" \t");
            if (first == std::string::npos) continue;
            if (l[first] == '#') {
                if (f.temperatures.empty()) f.comments.push_back(l);
                continue;
            }
            bool ok = true;
            r.t = tokens_of(l, ok);
            r.k = 0;
            if (!ok) r.fail("a quote is not closed");
            return true;
        }
        return false;
    };
    if (!next() || r.t.empty() || r.t[0].text != "temperature points") throw FormatError(file + ": no 'temperature points' line");
    r.k = 1;
    const double n = r.number("the number of temperature points");
    if (n < 1 || n != std::floor(n) || n > double(r.t.size() - r.k))
        r.fail("the number of temperature points is not a count of the values that follow");
    f.temperatures = r.values(size_t(n));
    const size_t points = f.temperatures.size();

    std::vector<Entry>* blocks[] = {&f.primary, &f.secondary, &f.gases, &f.minerals, &f.surface};
    for (int b = 0; b < 5; ++b) {
        for (;;) {
            if (!next()) {
                if (b == 4) return f;  // the surface complexes may be left out
                throw FormatError(file + ": the file ends inside a block, before its 'null' line");
            }
            Entry e;
            e.name = r.name("a name");
            if (e.name == "null") break;  // the block's end, whatever follows on the line
            switch (b) {
            case 0:
                e.a0 = r.number("a0");
                e.charge = r.number("the charge");
                e.gfw = r.number("the gram formula weight");
                break;
            case 1:
                e.reaction = r.terms();
                e.log_k = r.values(points);
                e.a0 = r.number("a0");
                e.charge = r.number("the charge");
                e.gfw = r.number("the gram formula weight");
                break;
            case 2:
            case 3:
                e.molar_volume = r.number("the molar volume");
                e.reaction = r.terms();
                e.log_k = r.values(points);
                // One gas of PFLOTRAN's own file (O2(g)) has a0 and charge before its weight.
                if (r.k + 3 <= r.t.size() && !r.t[r.k + 1].quoted && !r.t[r.k + 2].quoted) {
                    e.a0 = r.number("a0");
                    e.charge = r.number("the charge");
                }
                e.gfw = r.number("the gram formula weight");
                break;
            default:
                e.reaction = r.terms();
                e.log_k = r.values(points);
                e.charge = r.number("the charge");
                e.gfw = r.number("the gram formula weight");
                break;
            }
            r.end_of_line(e);
            blocks[b]->push_back(std::move(e));
        }
    }
    if (next()) r.fail("a line after the last block");
    return f;
}

std::string write(const File& f) {
    std::string out;
    for (const std::string& c : f.comments) {
        out += c;
        out += '\n';
    }
    auto emit = [&](const Line& l) {
        out += l.text;
        out += '\n';
    };
    {
        Line l;
        l << "'temperature points'" << std::to_string(f.temperatures.size());
        for (double t : f.temperatures) {
            std::string text = shortest_text(t);
            if (t == std::floor(t)) text += '.';
            l << text;
        }
        emit(l);
    }
    auto tail = [](Line& l, const Entry& e) {
        if (!e.tag.empty()) l << quoted(e.tag);
        for (const std::string& x : e.ignored) l << x;
    };
    auto null_line = [&](const char* head, size_t zeros) {
        Line l;
        l << head;
        for (size_t i = 0; i < zeros; ++i) l << "0.";
        emit(l);
    };
    const size_t n = f.temperatures.size();
    for (const Entry& e : f.primary) {
        Line l;
        l << quoted(e.name) << value_text(e.a0.value_or(0)) << value_text(e.charge.value_or(0)) << value_text(e.gfw);
        tail(l, e);
        emit(l);
    }
    emit(Line{"'null' 0 0 0"});
    for (const Entry& e : f.secondary) {
        Line l;
        l << quoted(e.name);
        put_terms(l, e.reaction);
        put_values(l, e.log_k);
        l << value_text(e.a0.value_or(0)) << value_text(e.charge.value_or(0)) << value_text(e.gfw);
        tail(l, e);
        emit(l);
    }
    null_line("'null' 1 0. '0'", n + 3);
    for (const std::vector<Entry>* block : {&f.gases, &f.minerals}) {
        for (const Entry& e : *block) {
            Line l;
            l << quoted(e.name) << value_text(e.molar_volume.value_or(0));
            put_terms(l, e.reaction);
            put_values(l, e.log_k);
            if (e.a0) l << value_text(*e.a0) << value_text(e.charge.value_or(0));
            l << value_text(e.gfw);
            tail(l, e);
            emit(l);
        }
        null_line(block == &f.gases ? "'null' 0. 1 1. '0'" : "'null' 0. 1 0. '0'", n + 1);
    }
    for (const Entry& e : f.surface) {
        Line l;
        l << quoted(e.name);
        put_terms(l, e.reaction);
        put_values(l, e.log_k);
        l << value_text(e.charge.value_or(0)) << value_text(e.gfw);
        tail(l, e);
        emit(l);
    }
    null_line("'null' 1 0. '0'", n + 3);
    return out;
}

}  // namespace qelt::formats::pflotran
