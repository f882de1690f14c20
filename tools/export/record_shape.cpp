#include "tools/export/record_shape.hpp"

#include <algorithm>
#include <map>
#include <utility>
#include <stdexcept>

#include "records/errors.hpp"
#include "records/records.hpp"

namespace qelt::exporter {

namespace {

struct OpenGroup {
    int begin;
    int remaining;
};

// Adds a segment, joining it to the one before when both are literals or
// both blanks and they touch.
void add_segment(RecordShape& shape, ShapeSegment segment) {
    if (!shape.segments.empty()) {
        ShapeSegment& last = shape.segments.back();
        if (last.kind == segment.kind && segment.kind != ShapeSegment::Field && last.line == segment.line &&
            last.column + last.width == segment.column) {
            last.width += segment.width;
            last.text += segment.text;
            return;
        }
    }
    shape.segments.push_back(std::move(segment));
}

std::string_view trimmed(std::string_view s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

// Columns [column, column + width) of a line, blanks past its end.
std::string columns(const std::string& line, int column, int width) {
    std::string out(size_t(width), ' ');
    for (int k = 0; k < width; ++k)
        if (size_t(column + k) < line.size()) out[size_t(k)] = line[size_t(column + k)];
    return out;
}

bool all_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

bool all_asterisks(std::string_view s) { return !s.empty() && s.find_first_not_of('*') == std::string_view::npos; }

}  // namespace

RecordShape shape_of(const Layout& layout, int values) {
    RecordShape shape;
    const auto& items = layout.items();
    std::vector<OpenGroup> groups;
    int v = 0, pos = 0, line = 0, column = 0;
    auto place = [&](ShapeSegment::Kind kind, int width, std::string text, const LayoutItem* item) {
        if (column < 0) throw std::logic_error("layout " + layout.source() + ": nothing may follow a bare A field");
        ShapeSegment segment{kind, line, column, width, std::move(text)};
        if (item) {
            segment.code = item->code;
            segment.decimals = item->decimals;
        }
        add_segment(shape, std::move(segment));
        column = width < 0 ? -1 : column + width;
    };
    for (;;) {
        const LayoutItem& item = items[size_t(pos)];
        switch (item.kind) {
            case LayoutItem::Data:
                if (v == values) goto done;
                place(ShapeSegment::Field, item.width == 0 ? -1 : item.width, {}, &item);
                ++v;
                ++pos;
                break;
            case LayoutItem::Skip:
                place(ShapeSegment::Blank, item.width, std::string(size_t(item.width), ' '), nullptr);
                ++pos;
                break;
            case LayoutItem::Literal: {
                std::string_view text = layout.literal(item);
                place(ShapeSegment::Literal, int(text.size()), std::string(text), nullptr);
                ++pos;
                break;
            }
            case LayoutItem::Slash:
                ++line;
                column = 0;
                ++pos;
                break;
            case LayoutItem::GroupBegin:
                groups.push_back({pos, item.count});
                ++pos;
                break;
            case LayoutItem::GroupEnd:
                if (--groups.back().remaining > 0) {
                    pos = groups.back().begin + 1;
                } else {
                    groups.pop_back();
                    ++pos;
                }
                break;
            case LayoutItem::End:
                if (v == values) goto done;
                if (!layout.has_data()) throw std::logic_error("values left for layout " + layout.source());
                ++line;
                column = 0;
                pos = layout.reversion();
                groups.clear();
                break;
        }
    }
done:
    shape.lines = line + 1;
    shape.first_content = shape.lines;
    for (const ShapeSegment& s : shape.segments)
        if (s.kind != ShapeSegment::Blank) {
            shape.first_content = std::min(shape.first_content, s.line);
            shape.last_content = std::max(shape.last_content, s.line);
        }
    return shape;
}

std::optional<Record> match_record(const TextFile& file, size_t at, const Layout& layout, int values, Texts texts,
                                   Numbers numbers) {
    // Recognising a file tries the same few shapes at every line.
    // (By the layout's text: a layout object may not outlive its caller.)
    thread_local std::map<std::pair<std::string, int>, RecordShape> shapes;
    auto key = std::make_pair(layout.source(), values);
    auto known = shapes.find(key);
    if (known == shapes.end()) known = shapes.emplace(key, shape_of(layout, values)).first;
    const RecordShape& shape = known->second;
    if (shape.last_content < 0) throw std::logic_error("layout " + layout.source() + " writes nothing to recognise");
    const int content_lines = shape.last_content - shape.first_content + 1;
    if (at + size_t(content_lines) > file.size()) return std::nullopt;

    struct Span {
        int line, column, width;
    };
    std::vector<Span> spans;
    std::vector<int> line_end(size_t(content_lines), 0);
    std::vector<FieldText> fields;
    for (const ShapeSegment& s : shape.segments) {
        if (s.line < shape.first_content || s.line > shape.last_content) continue;  // blanks only
        const int k = s.line - shape.first_content;
        const std::string& text = file.lines[at + size_t(k)];
        const int width = s.width >= 0 ? s.width : std::max(0, int(text.size()) - s.column);
        const std::string cols = columns(text, s.column, width);
        switch (s.kind) {
            case ShapeSegment::Literal:
                if (cols != s.text) return std::nullopt;
                break;
            case ShapeSegment::Blank:
                if (!all_blank(cols)) return std::nullopt;
                break;
            case ShapeSegment::Field: {
                FieldText field;
                field.code = s.code;
                field.decimals = s.decimals;
                field.columns = cols;
                field.text = std::string(trimmed(cols));
                if (field.code == 'A') {
                    if (field.text.empty() && texts == Texts::NotBlank) return std::nullopt;
                } else {
                    if (field.text.empty()) return std::nullopt;
                    field.overflow = all_asterisks(field.text);
                }
                fields.push_back(std::move(field));
                spans.push_back({k, s.column, width});
                break;
            }
        }
        line_end[size_t(k)] = std::max(line_end[size_t(k)], s.column + width);
    }
    for (int k = 0; k < content_lines; ++k) {
        const std::string& text = file.lines[at + size_t(k)];
        if (text.size() > size_t(line_end[size_t(k)]) && !all_blank(std::string_view(text).substr(size_t(line_end[size_t(k)]))))
            return std::nullopt;
    }

    // The values, through the layout: the record's lines as the writer wrote
    // them, blank lines where the layout writes them, an overflowed field
    // blanked (it holds no value to read).
    std::vector<std::string> lines(file.lines.begin() + long(at), file.lines.begin() + long(at) + content_lines);
    for (size_t f = 0; f < fields.size(); ++f)
        if (fields[f].overflow) {
            std::string& line = lines[size_t(spans[f].line)];
            for (int c = spans[f].column; c < spans[f].column + spans[f].width && size_t(c) < line.size(); ++c)
                line[size_t(c)] = ' ';
        }
    NumberedLines source(file.name);
    for (int k = 0; k < shape.first_content; ++k) source.add("", 0);
    for (int k = 0; k < content_lines; ++k) source.add(lines[size_t(k)], line_number(at + size_t(k)));
    for (int k = shape.last_content + 1; k < shape.lines; ++k) source.add("", 0);

    std::vector<double> reals(fields.size(), 0.0);
    std::vector<int16_t> integers(fields.size(), 0);
    std::vector<std::string> chars(fields.size());
    std::vector<In> vars;
    vars.reserve(fields.size());
    for (size_t f = 0; f < fields.size(); ++f) {
        switch (fields[f].code) {
            case 'A':
                chars[f].assign(size_t(std::max(1, spans[f].width)), ' ');
                vars.emplace_back(chars[f].data(), int(chars[f].size()));
                break;
            case 'I':
                vars.emplace_back(integers[f]);
                break;
            default:
                vars.emplace_back(reals[f]);
                break;
        }
    }
    try {
        if (!read_record(source, layout, vars))
            throw std::logic_error("the lines of a recognised record ran out for layout " + layout.source());
    } catch (const RunError&) {
        if (numbers == Numbers::MustRead) throw;
        return std::nullopt;
    }
    for (size_t f = 0; f < fields.size(); ++f) {
        if (fields[f].code == 'I') fields[f].number = integers[f];
        if (fields[f].code == 'F' || fields[f].code == 'E') fields[f].number = reals[f];
    }

    Record record;
    record.first = at;
    record.end = at + size_t(content_lines);
    record.fields = std::move(fields);
    return record;
}

}  // namespace qelt::exporter
