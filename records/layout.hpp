// A record layout such as (A8,I4,6E11.4), parsed once into a flat list of
// items that reading and writing walk.
//
//   Aw  A  Iw  Fw.d  Ew.d   data descriptors (kD repeats one k times)
//   nX                      n blanks / n columns skipped
//   'text'                  literal text, '' standing for one apostrophe
//   k( ... )                a group, k times
//   /                       end of line
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qelt {

struct LayoutItem {
    enum Kind : uint8_t { Data, Skip, Literal, Slash, GroupBegin, GroupEnd, End };
    Kind kind;
    char code = 0;      // Data: 'A', 'I', 'F' or 'E'
    int16_t width = 0;  // Data: w (0 for a bare A); Skip: n
    int16_t decimals = 0;
    int32_t count = 0;  // GroupBegin: repeat count; GroupEnd: index of its GroupBegin
    int32_t text_begin = 0, text_length = 0;  // Literal: the text, in Layout::texts
};

class Layout {
public:
    explicit Layout(std::string_view text);

    const std::vector<LayoutItem>& items() const { return items_; }
    std::string_view literal(const LayoutItem& item) const {
        return std::string_view(texts_).substr(size_t(item.text_begin), size_t(item.text_length));
    }
    // Where the layout starts again when values remain at its end: the last
    // top-level parenthesised group, or the start.
    int reversion() const { return reversion_; }
    bool has_data() const { return has_data_; }
    const std::string& source() const { return source_; }

private:
    void parse_list(size_t& pos, int depth);
    void parse_item(size_t& pos, int depth);
    [[noreturn]] void fail(size_t pos, const char* what) const;

    std::string source_;
    std::vector<LayoutItem> items_;
    std::string texts_;
    int reversion_ = 0;
    bool has_data_ = false;
};

}  // namespace qelt
