#include "records/records.hpp"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "records/errors.hpp"
#include "records/fields.hpp"

namespace qelt {

namespace {

// The loop counters of the groups being walked.
struct GroupStack {
    struct Entry {
        int begin;
        int remaining;
    };
    Entry entries[16];
    int depth = 0;

    void push(int begin, int count) {
        if (depth == 16) throw std::logic_error("layout groups nested too deeply");
        entries[depth++] = {begin, count};
    }
    // At a group's end: where to continue.
    int end(int pos) {
        Entry& top = entries[depth - 1];
        if (--top.remaining > 0) return top.begin + 1;
        --depth;
        return pos + 1;
    }
};

thread_local long non_finite_count = 0;

void put_value(std::string& line, const LayoutItem& item, const Out& value, const Layout& layout,
               NumberForm form) {
    switch (item.code) {
        case 'A':
            if (value.kind != Out::Chars) break;
            if (item.width == 0)
                put_text(line, int(value.text.size()), value.text);
            else
                put_text(line, item.width, value.text);
            return;
        case 'I':
            if (value.kind != Out::Int) break;
            put_integer(line, item.width, value.integer);
            return;
        case 'F':
        case 'E': {
            if (value.kind == Out::Chars) break;
            double v = value.kind == Out::Real ? value.real : double(value.integer);
            if (!std::isfinite(v)) ++non_finite_count;
            if (form == NumberForm::Closest)
                put_closest(line, item.width, item.decimals, v);
            else if (item.code == 'E')
                put_exponent(line, item.width, item.decimals, v);
            else if (form == NumberForm::ImpliedOnOverflow)
                put_fixed_or_implied(line, item.width, item.decimals, v);
            else
                put_fixed(line, item.width, item.decimals, v);
            return;
        }
    }
    throw std::logic_error("value does not match its descriptor in layout " + layout.source());
}

}  // namespace

long non_finite_values_written() { return non_finite_count; }

void write_record(LineSink& sink, const Layout& layout, std::span<const Out> values, NumberForm form) {
    thread_local std::string line;
    line.clear();
    const auto& items = layout.items();
    GroupStack groups;
    size_t v = 0;
    int pos = 0;
    for (;;) {
        const LayoutItem& item = items[size_t(pos)];
        switch (item.kind) {
            case LayoutItem::Data:
                if (v == values.size()) goto done;
                put_value(line, item, values[v++], layout, form);
                ++pos;
                break;
            case LayoutItem::Skip:
                line.append(size_t(item.width), ' ');
                ++pos;
                break;
            case LayoutItem::Literal:
                line.append(layout.literal(item));
                ++pos;
                break;
            case LayoutItem::Slash:
                sink.write(line);
                line.clear();
                ++pos;
                break;
            case LayoutItem::GroupBegin:
                groups.push(pos, item.count);
                ++pos;
                break;
            case LayoutItem::GroupEnd:
                pos = groups.end(pos);
                break;
            case LayoutItem::End:
                if (v == values.size()) goto done;
                if (!layout.has_data()) throw std::logic_error("values left for layout " + layout.source());
                sink.write(line);
                line.clear();
                pos = layout.reversion();
                groups.depth = 0;
                break;
        }
    }
done:
    sink.write(line);
}

namespace {

[[noreturn]] void not_a_number(std::string_view where, int line, int first, int last, std::string_view field) {
    size_t b = field.find_first_not_of(' ');
    size_t e = field.find_last_not_of(' ');
    std::string text = b == std::string_view::npos ? std::string() : std::string(field.substr(b, e - b + 1));
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    std::string message(where);
    if (line > 0) message += " line " + std::to_string(line);
    message += ", columns " + std::to_string(first) + "-" + std::to_string(last) + ": \"" + text + "\" is not a number";
    throw RunError(message);
}

// A number field that reaches past the end of a last line without a line end:
// the file was cut short there, and the digits present are not the number.
[[noreturn]] void cut_short(std::string_view where, int line, int first, int last, std::string_view field) {
    size_t b = field.find_first_not_of(' ');
    size_t e = field.find_last_not_of(' ');
    std::string message(where);
    if (line > 0) message += " line " + std::to_string(line);
    message += ", columns " + std::to_string(first) + "-" + std::to_string(last);
    if (b == std::string_view::npos)
        message += ": the file ends before this field";
    else
        message += ": the file ends inside this field, after \"" + std::string(field.substr(b, e - b + 1)) + "\"";
    throw RunError(message);
}

// Walks a layout over lines supplied by next_line; false when they run out.
// next_line also says whether the line is the input's last and has no line
// end; blanks stand for the columns past the end of any other line.
template <class NextLine>
bool read_through(const Layout& layout, std::span<const In> vars, NextLine next_line, std::string_view where) {
    std::string_view line;
    int line_number = 0;
    bool unended = false;
    if (!next_line(line, line_number, unended)) return false;
    size_t col = 0;
    const auto& items = layout.items();
    GroupStack groups;
    size_t v = 0;
    int pos = 0;
    char padded[512];
    for (;;) {
        const LayoutItem& item = items[size_t(pos)];
        switch (item.kind) {
            case LayoutItem::Data: {
                if (v == vars.size()) return true;
                const In& var = vars[v++];
                size_t w = item.width == 0 ? size_t(var.size) : size_t(item.width);
                // The field's columns, padded with blanks past the line end.
                std::string_view field;
                if (col + w <= line.size()) {
                    field = line.substr(col, w);
                } else {
                    size_t have = col < line.size() ? line.size() - col : 0;
                    if (w > sizeof padded) throw std::logic_error("field too wide");
                    if (have > 0) std::memcpy(padded, line.data() + col, have);  // a blank line may have no data
                    std::memset(padded + have, ' ', w - have);
                    field = std::string_view(padded, w);
                }
                int first = int(col) + 1, last = int(col + w);
                if (unended && item.code != 'A' && col + w > line.size())
                    cut_short(where, line_number, first, last, field);
                col += w;
                if (item.code == 'A') {
                    if (var.kind != In::Chars) throw std::logic_error("A descriptor for a number");
                    char* target = static_cast<char*>(var.target);
                    size_t n = size_t(var.size);
                    if (n >= w) {
                        std::memcpy(target, field.data(), w);
                        std::memset(target + w, ' ', n - w);
                    } else {
                        std::memcpy(target, field.data() + (w - n), n);
                    }
                } else if (item.code == 'I') {
                    long value;
                    if (var.kind != In::Int16) throw std::logic_error("I descriptor for a non-integer");
                    if (!get_integer(field, value) || value < -32768 || value > 32767)
                        not_a_number(where, line_number, first, last, field);
                    *static_cast<int16_t*>(var.target) = int16_t(value);
                } else {
                    double value;
                    if (var.kind != In::Real) throw std::logic_error("F or E descriptor for a non-real");
                    if (!get_real(field, item.decimals, value))
                        not_a_number(where, line_number, first, last, field);
                    *static_cast<double*>(var.target) = value;
                }
                ++pos;
                break;
            }
            case LayoutItem::Skip:
                col += size_t(item.width);
                ++pos;
                break;
            case LayoutItem::Literal:
                col += size_t(item.text_length);
                ++pos;
                break;
            case LayoutItem::Slash:
                if (!next_line(line, line_number, unended)) return false;
                col = 0;
                ++pos;
                break;
            case LayoutItem::GroupBegin:
                groups.push(pos, item.count);
                ++pos;
                break;
            case LayoutItem::GroupEnd:
                pos = groups.end(pos);
                break;
            case LayoutItem::End:
                if (v == vars.size()) return true;
                if (!layout.has_data()) throw std::logic_error("variables left for layout " + layout.source());
                if (!next_line(line, line_number, unended)) return false;
                col = 0;
                pos = layout.reversion();
                groups.depth = 0;
                break;
        }
    }
}

}  // namespace

bool read_record(LineSource& source, const Layout& layout, std::span<const In> vars) {
    return read_through(
        layout, vars,
        [&source](std::string_view& line, int& number, bool& unended) {
            if (!source.next(line)) return false;
            number = source.line_number();
            unended = source.line_unended();
            return true;
        },
        source.name());
}

void require_record(LineSource& source, const Layout& layout, std::span<const In> vars, std::string_view what) {
    if (!read_record(source, layout, vars))
        throw RunError(source.name() + " ended at line " + std::to_string(source.line_number()) + ": " +
                       std::string(what) + " is missing");
}

void read_stored_line(std::string_view stored, const Layout& layout, std::span<const In> vars,
                      std::string_view where, bool stored_unended) {
    bool first = true;
    read_through(
        layout, vars,
        [&](std::string_view& line, int& number, bool& unended) {
            // A stored line is a file of one line: later lines read as blank.
            line = first ? stored : std::string_view();
            unended = first && stored_unended;
            first = false;
            number = 0;
            return true;
        },
        where);
}

}  // namespace qelt
