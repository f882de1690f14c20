#include "console/console.hpp"

#include <stdexcept>
#include <string>

#include "records/errors.hpp"
#include "records/fields.hpp"

namespace qelt {

LineSource& console_in() { return input_channel(unit_of(kConsole)); }
LineSink& console_out() { return output_channel(unit_of(kConsole)); }

namespace {

std::string_view next_answer_line(LineSource& source) {
    flush_all_channels();
    std::string_view line;
    if (!source.next(line)) throw RunError("input ended while a question was waiting");
    return line;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Parses one free-form token into var; false when it is not a value of its kind.
bool assign(const In& var, std::string_view token) {
    if (var.kind == In::Int16) {
        long value;
        if (!get_integer(token, value) || value < -32768 || value > 32767) return false;
        *static_cast<int16_t*>(var.target) = int16_t(value);
        return true;
    }
    if (var.kind == In::Real) {
        double value;
        if (!get_real(token, 0, value)) return false;
        *static_cast<double*>(var.target) = value;
        return true;
    }
    throw std::logic_error("free-form input of a text");
}

}  // namespace

std::string_view console_line() { return next_answer_line(console_in()); }

void read_console_record(const Layout& layout, std::span<const In> vars) {
    flush_all_channels();
    if (!read_record(console_in(), layout, vars)) throw RunError("input ended while a question was waiting");
}

void say(std::span<const Out> items) {
    std::string line;
    if (!items.empty()) line.push_back(' ');
    for (const Out& item : items) {
        switch (item.kind) {
            case Out::Chars: line.append(item.text); break;
            case Out::Int: put_integer(line, 7, item.integer); break;
            case Out::Real: throw std::logic_error("free-form output of a real");
        }
    }
    // A name read from a damaged file may hold zero characters: they show as blanks.
    for (char& c : line)
        if (c == '\0') c = ' ';
    console_out().write(line);
}

void read_list(LineSource& source, LineSink& screen, std::span<const In> vars) {
    std::string_view line = next_answer_line(source);
    size_t pos = 0;
    size_t k = 0;
    bool after_value = false;  // a value stands since the last comma
    while (k < vars.size()) {
        if (pos >= line.size()) {
            line = next_answer_line(source);
            pos = 0;
            continue;
        }
        char c = line[pos];
        if (is_blank(c)) {
            ++pos;
            continue;
        }
        if (c == ',') {
            ++pos;
            if (after_value)
                after_value = false;
            else
                ++k;  // an empty value: the variable keeps what it had
            continue;
        }
        if (c == '/') return;
        size_t end = pos;
        while (end < line.size() && !is_blank(line[end]) && line[end] != ',' && line[end] != '/') ++end;
        std::string_view token = line.substr(pos, end - pos);
        pos = end;
        size_t repeat = 1;
        size_t star = token.find('*');
        bool ok = true;
        if (star != std::string_view::npos) {
            long r;
            ok = star > 0 && get_integer(token.substr(0, star), r) && r > 0;
            repeat = ok ? size_t(r) : 0;
            token = token.substr(star + 1);
        }
        if (ok && !token.empty()) {
            for (size_t i = 0; ok && i < repeat && k + i < vars.size(); ++i) ok = assign(vars[k + i], token);
        }
        if (!ok) {
            screen.write("<-- Illegal list-directed input, re-type");
            line = next_answer_line(source);
            pos = 0;
            after_value = false;
            continue;
        }
        k += repeat;
        after_value = true;
    }
}

void read_list(std::span<const In> vars) { read_list(console_in(), console_out(), vars); }

char read_answer() {
    std::string_view line = console_line();
    return line.empty() ? ' ' : line[0];
}

bool answer_is(char letter) {
    char c = read_answer();
    char upper = char(letter & ~0x20);
    return c == upper || c == char(upper | 0x20);
}

void pause() {
    say({"          <Return to continue>"});
    console_line();
}

}  // namespace qelt
