// The catalogue's lookup table: each key (a name, an abbreviation, a
// formula) to the rows it names, once each, in the order they were given.
// Built in one piece from all the keys at once, as one sorted array: a
// table of a million rows is built in about the time of reading it, where a
// node for each key grew slower than its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qelt::formats {

class NameIndex {
public:
    // (key, row) in order; a row given twice for a key is kept once, at its first place.
    void build(const std::vector<std::pair<std::string_view, size_t>>& entries);
    std::span<const size_t> find(std::string_view key) const;

    // Every key with its rows, in no particular order.
    template <class F>
    void for_each(F&& f) const {
        for (const Entry& e : entries_) f(key_of(e), std::span<const size_t>(rows_.data() + e.rows_at, e.row_count));
    }

private:
    struct Entry {
        uint64_t hash;
        size_t key_at, key_size, rows_at, row_count;
    };
    std::string_view key_of(const Entry& e) const { return std::string_view(keys_).substr(e.key_at, e.key_size); }

    std::vector<Entry> entries_;  // by hash, then key
    std::string keys_;            // the keys one after another
    std::vector<size_t> rows_;    // the rows of each key one after another
};

}  // namespace qelt::formats
