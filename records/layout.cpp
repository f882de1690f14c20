#include "records/layout.hpp"

#include <cctype>
#include <stdexcept>

namespace qelt {

namespace {
bool at(const std::string& s, size_t pos, char c) { return pos < s.size() && s[pos] == c; }

void skip_blanks(const std::string& s, size_t& pos) {
    while (pos < s.size() && s[pos] == ' ') ++pos;
}

// A decimal number at pos, or -1 when there is none.
int number(const std::string& s, size_t& pos) {
    if (pos >= s.size() || !std::isdigit(static_cast<unsigned char>(s[pos]))) return -1;
    int n = 0;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
        n = n * 10 + (s[pos++] - '0');
        if (n > 30000) throw std::logic_error("layout number too large");
    }
    return n;
}
}  // namespace

Layout::Layout(std::string_view text) : source_(text) {
    size_t pos = 0;
    skip_blanks(source_, pos);
    if (!at(source_, pos, '(')) fail(pos, "a layout starts with '('");
    ++pos;
    parse_list(pos, 0);
    if (!at(source_, pos, ')')) fail(pos, "')' expected");
    ++pos;
    skip_blanks(source_, pos);
    if (pos != source_.size()) fail(pos, "text after the closing ')'");
    items_.push_back({LayoutItem::End});
}

void Layout::parse_list(size_t& pos, int depth) {
    for (;;) {
        skip_blanks(source_, pos);
        if (pos >= source_.size()) fail(pos, "unclosed '('");
        if (source_[pos] == ')') return;
        parse_item(pos, depth);
        skip_blanks(source_, pos);
        if (at(source_, pos, ',')) {
            ++pos;
            continue;
        }
        // A slash or a closing parenthesis needs no comma before it, nor
        // does anything after a slash.
        if (at(source_, pos, ')') || at(source_, pos, '/') ||
            (pos > 0 && source_[pos - 1] == '/'))
            continue;
        fail(pos, "',' expected");
    }
}

void Layout::parse_item(size_t& pos, int depth) {
    if (source_[pos] == '/') {
        items_.push_back({LayoutItem::Slash});
        ++pos;
        return;
    }
    if (source_[pos] == '\'') {
        ++pos;
        std::string text;
        for (;;) {
            if (pos >= source_.size()) fail(pos, "unclosed literal");
            if (source_[pos] == '\'') {
                if (at(source_, pos + 1, '\'')) {
                    text.push_back('\'');
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            text.push_back(source_[pos++]);
        }
        LayoutItem item{LayoutItem::Literal};
        item.text_begin = int32_t(texts_.size());
        item.text_length = int32_t(text.size());
        texts_ += text;
        items_.push_back(item);
        return;
    }
    int repeat = number(source_, pos);
    if (repeat == 0) fail(pos, "a repeat count of 0");
    if (at(source_, pos, '(')) {
        ++pos;
        int begin = int(items_.size());
        LayoutItem group{LayoutItem::GroupBegin};
        group.count = repeat < 0 ? 1 : repeat;
        items_.push_back(group);
        parse_list(pos, depth + 1);
        ++pos;  // the ')'
        LayoutItem end{LayoutItem::GroupEnd};
        end.count = begin;
        items_.push_back(end);
        if (depth == 0) reversion_ = begin;
        return;
    }
    if (pos >= source_.size()) fail(pos, "descriptor expected");
    char code = char(std::toupper(static_cast<unsigned char>(source_[pos])));
    ++pos;
    if (code == 'X') {
        LayoutItem item{LayoutItem::Skip};
        item.width = int16_t(repeat < 0 ? 1 : repeat);
        items_.push_back(item);
        return;
    }
    if (code != 'A' && code != 'I' && code != 'F' && code != 'E') fail(pos - 1, "unknown descriptor");
    LayoutItem item{LayoutItem::Data};
    item.code = code;
    int w = number(source_, pos);
    if (w < 0 && code != 'A') fail(pos, "field width expected");
    item.width = int16_t(w < 0 ? 0 : w);
    if (code == 'A' && w == 0) fail(pos, "A0 has no width");
    if (code == 'F' || code == 'E') {
        if (!at(source_, pos, '.')) fail(pos, "'.d' expected");
        ++pos;
        int d = number(source_, pos);
        if (d < 0) fail(pos, "decimals expected");
        if (code == 'E' && d == 0) fail(pos, "E needs at least one decimal");
        item.decimals = int16_t(d);
    }
    has_data_ = true;
    for (int k = 0; k < (repeat < 0 ? 1 : repeat); ++k) items_.push_back(item);
}

void Layout::fail(size_t pos, const char* what) const {
    throw std::logic_error("layout " + source_ + ", column " + std::to_string(pos + 1) + ": " + what);
}

}  // namespace qelt
