#include "formats/database_entry.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "formats/result_layouts.hpp"
#include "records/records.hpp"

namespace qelt {

namespace {

// Line 1 of a gas or mineral entry, read and written alike. The tail value and
// the flag have the form of a pair, so for n < 11 they take the (n+1)-th place
// of the 11-pair group, and for n = 11 the two fields after it.
const Layout kEntryLine1("(A8,2X,F7.2,I2,1X,11(F6.3,I2),F6.3,I2)");
// The tail value and the flag alone, behind more pairs than line 1 has.
const Layout kTailAndFlag("(F6.3,I2)");
const Layout kLine2In("(8X,8F8.3,A8)");
const Layout kLine3In("(68X,F6.3)");

}  // namespace

using namespace result_layouts::database_files;

namespace {

// Columns 1-8 name, 9-16 text, 17 species count, 18-25 text, 26-73 six pairs
// (coefficient F6.3, component index I2), 74-78 a value, 79-80 a number.
const Layout kComplexLine1("(A8,A8,I1,A8,6(F6.3,I2),F5.3,I2)");

constexpr int kLine1Head = 3;                                      // name, lead value, pair count
constexpr int kLine1Fields = kLine1Head + 2 * kMaxEntryPairs + 2;  // with every pair, tail and flag
constexpr int kComplexHead = 3;                                    // name, text, species count
constexpr int kComplexFields = 4 + 2 * kMaxComplexPairs + 2;
constexpr int kLine1Columns = 20;  // columns before the first pair
constexpr int kPairColumns = 8;    // F6.3 and I2

// The fields of line 1 in the order the layout takes them: name, lead value,
// pair count, the n pairs, then the tail value and the flag. Field k (from 0);
// a read or a write uses the first 5 + 2n, the rest only fill the list.
template <class Field, class Entry>
Field line1_field(Entry& e, int k) {
    const int pairs_end = kLine1Head + 2 * e.pair_count;
    if (k == 0) return Field(e.name);
    if (k == 1) return Field(e.lead);
    if (k == 2) return Field(e.pair_count);
    if (k < pairs_end) {
        const int pair = (k - kLine1Head) / 2 + 1;
        if ((k - kLine1Head) % 2 == 0) return Field(e.coefficient(pair));
        return Field(e.component(pair));
    }
    if (k == pairs_end) return Field(e.tail);
    return Field(e.extension_flag);
}

template <class Field, class Entry>
std::array<Field, kLine1Fields> line1_fields(Entry& e) {
    return [&]<size_t... k>(std::index_sequence<k...>) {
        return std::array<Field, kLine1Fields>{line1_field<Field>(e, int(k))...};
    }(std::make_index_sequence<kLine1Fields>{});
}

int line1_field_count(const DatabaseEntry& e) { return kLine1Head + 2 * e.pair_count + 2; }

// The first line of a complex entry, every field.
template <class Field, class Entry>
std::array<Field, kComplexFields> complex_fields(Entry& e) {
    return {Field(e.name),           Field(e.complex_text_1),  Field(e.species_count),
            Field(e.complex_text_2), Field(e.coefficient(1)),  Field(e.component(1)),
            Field(e.coefficient(2)), Field(e.component(2)),    Field(e.coefficient(3)),
            Field(e.component(3)),   Field(e.coefficient(4)),  Field(e.component(4)),
            Field(e.coefficient(5)), Field(e.component(5)),    Field(e.coefficient(6)),
            Field(e.component(6)),   Field(e.complex_value),   Field(e.complex_number)};
}

// An entry with blank names and zero values.
void clear(DatabaseEntry& e) {
    e = DatabaseEntry{};
    const Name blank = Name::of("");
    e.name = e.label = e.complex_text_1 = e.complex_text_2 = blank;
    for (int i = 1; i <= kExtensionNames; ++i) e.extension(i) = blank;
}

std::string trimmed(const Name& name) {
    std::string s(name.view());
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string where(const LineSource& database) {
    return database.name() + " line " + std::to_string(database.line_number());
}

std::string entry_line(int line, const DatabaseEntry& e) {
    return "line " + std::to_string(line) + " of " + (e.is_complex ? "complex entry " : "entry ") + trimmed(e.name);
}

// A first line as a blank line reads: the only first line the database may
// end after (a blank line at its end); after any other, the end is a cut.
bool blank_line_at_end(const DatabaseEntry& e) {
    return e.name.is_blank() && e.lead == 0 && e.pair_count == 0 && e.tail == 0 && e.extension_flag == 0;
}

void check_pair_count(const DatabaseEntry& e) {
    const int most = e.is_complex ? kMaxComplexPairs : kMaxEntryPairs;
    if (e.pair_count < 0 || e.pair_count > most)
        throw std::logic_error("entry " + trimmed(e.name) + " with " + std::to_string(e.pair_count) +
                               " pairs cannot be written");
}

}  // namespace

EntryStatus read_entry_first_line(LineSource& database, DatabaseEntry& entry) {
    std::string_view line;
    if (!database.next(line)) return EntryStatus::EndOfFile;
    const std::string at = where(database);
    clear(entry);
    const bool cut = database.line_unended();
    read_stored_line(line, kEntryLine1, {entry.name, entry.lead, entry.pair_count}, at, cut);
    if (entry.pair_count < 0 || entry.pair_count > kMaxEntryPairs) {
        // The tail value and the flag stand behind the stated pairs; the pair
        // fields themselves are not read.
        const int pairs = std::max<int>(entry.pair_count, 0);
        const size_t tail_column = size_t(kLine1Columns + kPairColumns * pairs);
        double tail = 0;
        int16_t flag = 0;
        read_stored_line(line.substr(std::min(tail_column, line.size())), kTailAndFlag, {tail, flag}, at, cut);
        entry.extension_flag = flag;
        return EntryStatus::BadPairCount;
    }
    const auto fields = line1_fields<In>(entry);
    read_stored_line(line, kEntryLine1, std::span<const In>(fields.data(), size_t(line1_field_count(entry))), at,
                     cut);
    return EntryStatus::Read;
}

EntryStatus read_complex_first_line(LineSource& database, DatabaseEntry& entry) {
    std::string_view line;
    if (!database.next(line)) return EntryStatus::EndOfFile;
    const std::string at = where(database);
    clear(entry);
    entry.is_complex = true;
    const auto fields = complex_fields<In>(entry);
    // The species count first: a count of 0 ends the block, whatever the rest holds.
    const bool cut = database.line_unended();
    read_stored_line(line, kComplexLine1, std::span<const In>(fields.data(), kComplexHead), at, cut);
    if (entry.species_count == 0) return EntryStatus::EndOfBlock;
    entry.pair_count = int16_t(entry.species_count - 1);
    if (entry.pair_count < 0 || entry.pair_count > kMaxComplexPairs) return EntryStatus::BadPairCount;
    read_stored_line(line, kComplexLine1, fields, at, cut);
    return EntryStatus::Read;
}

bool read_entry_rest(LineSource& database, DatabaseEntry& entry) {
    Vec<double, kLogKColumns>& k = entry.log_k;
    std::initializer_list<In> line2 = {k(1), k(2), k(3), k(4), k(5), k(6), k(7), k(8), entry.label};
    if (entry.is_complex || !blank_line_at_end(entry))
        require_record(database, kLine2In, line2, entry_line(2, entry));
    else if (!read_record(database, kLine2In, line2))
        return false;
    require_record(database, kLine3In, {entry.side}, entry_line(3, entry));
    if (!entry.is_complex && entry.extension_flag == kExtensionFollows) {
        Vec<Name, kExtensionNames>& x = entry.extension;
        require_record(database, kExtensionLine, {x(1), x(2), x(3), x(4), x(5), x(6), x(7), x(8), x(9), x(10)},
                       entry_line(4, entry));
    }
    return true;
}

bool skip_entry_rest(LineSource& database, const DatabaseEntry& entry) {
    if (entry.is_complex || !blank_line_at_end(entry))
        require_record(database, kLine2In, {}, entry_line(2, entry));
    else if (!read_record(database, kLine2In, {}))
        return false;
    require_record(database, kLine3In, {}, entry_line(3, entry));
    if (!entry.is_complex && entry.extension_flag == kExtensionFollows)
        require_record(database, kExtensionLine, {}, entry_line(4, entry));
    return true;
}

void write_klog_entry(LineSink& klog, const DatabaseEntry& entry, const Vec<double, kMaxTemperatures>& new_log_k,
                      int16_t computed) {
    check_pair_count(entry);
    const int filled = std::clamp<int>(computed, 0, kLogKColumns);
    if (entry.is_complex) {
        const auto fields = complex_fields<Out>(entry);
        write_record(klog, kComplexLine1, fields, NumberForm::ImpliedOnOverflow);
    } else {
        const auto fields = line1_fields<Out>(entry);
        write_record(klog, kEntryLine1, std::span<const Out>(fields.data(), size_t(line1_field_count(entry))),
                     NumberForm::ImpliedOnOverflow);
    }
    // A column not computed keeps its stored value.
    auto k = [&](int t) { return t <= filled ? new_log_k(t) : entry.log_k(t); };
    const Out line2[] = {entry.name, k(1), k(2), k(3), k(4), k(5), k(6), k(7), k(8), entry.label};
    write_record(klog, kLine2Out, line2, NumberForm::ImpliedOnOverflow);
    const Out line3[] = {entry.name, entry.side};
    write_record(klog, kLine3Out, line3, NumberForm::ImpliedOnOverflow);
    if (!entry.is_complex && entry.extension_flag == kExtensionFollows) {
        const Vec<Name, kExtensionNames>& x = entry.extension;
        write_record(klog, kExtensionLine, {x(1), x(2), x(3), x(4), x(5), x(6), x(7), x(8), x(9), x(10)});
    }
}

void write_kdiff_line(LineSink& kdiff, const DatabaseEntry& entry, const Vec<double, kMaxTemperatures>& new_log_k,
                      int16_t computed) {
    const int filled = std::clamp<int>(computed, 0, kLogKColumns);
    auto d = [&](int t) { return new_log_k(t) - entry.log_k(t); };
    const Out line[] = {entry.name, d(1), d(2), d(3), d(4), d(5), d(6), d(7), d(8)};
    // The layout stops before the first field without a value.
    write_record(kdiff, kDifferenceLine, std::span<const Out>(line, size_t(1 + filled)));
}

}  // namespace qelt
