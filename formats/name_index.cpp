#include "formats/name_index.hpp"

#include <algorithm>
#include <functional>

namespace qelt::formats {

namespace {

uint64_t hash_of(std::string_view key) { return std::hash<std::string_view>()(key); }

}  // namespace

void NameIndex::build(const std::vector<std::pair<std::string_view, size_t>>& entries) {
    // The keys copied one after another in the order given (one pass over
    // the rows they view), then sorted by hash: after that only this array
    // and the copies are read, never the rows again.
    struct Item {
        uint64_t hash;
        size_t key_at, key_size, row;
    };
    std::vector<Item> items(entries.size());
    keys_.clear();
    size_t most = 0;
    for (size_t k = 0; k < entries.size(); ++k) {
        const auto& [key, row] = entries[k];
        items[k] = {hash_of(key), keys_.size(), key.size(), row};
        keys_.append(key);
        most = std::max(most, row + 1);
    }
    const auto key_at = [&](const Item& i) { return std::string_view(keys_).substr(i.key_at, i.key_size); };
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        if (a.hash != b.hash) return a.hash < b.hash;
        return key_at(a) < key_at(b);
    });
    entries_.clear();
    rows_.clear();
    rows_.reserve(entries.size());
    std::vector<bool> seen(most, false);
    for (size_t k = 0; k < items.size();) {
        Entry e{items[k].hash, items[k].key_at, items[k].key_size, rows_.size(), 0};
        const std::string_view key = key_at(items[k]);
        size_t end = k;
        for (; end < items.size() && items[end].hash == e.hash && key_at(items[end]) == key; ++end) {
            if (!seen[items[end].row]) rows_.push_back(items[end].row);
            seen[items[end].row] = true;
        }
        e.row_count = rows_.size() - e.rows_at;
        for (size_t r = e.rows_at; r < rows_.size(); ++r) seen[rows_[r]] = false;
        entries_.push_back(e);
        k = end;
    }
}

std::span<const size_t> NameIndex::find(std::string_view key) const {
    const uint64_t h = hash_of(key);
    auto it = std::lower_bound(entries_.begin(), entries_.end(), h,
                               [](const Entry& e, uint64_t hash) { return e.hash < hash; });
    for (; it != entries_.end() && it->hash == h; ++it)
        if (key_of(*it) == key) return {rows_.data() + it->rows_at, it->row_count};
    return {};
}

}  // namespace qelt::formats
