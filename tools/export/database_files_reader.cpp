#include "tools/export/database_files_reader.hpp"

#include <string>

#include "formats/database_entry.hpp"
#include "formats/result_layouts.hpp"
#include "records/errors.hpp"

namespace qelt::exporter {

namespace {

namespace files = result_layouts::database_files;

constexpr int kNameAndLogK = 1 + kLogKColumns;  // line 2 and the KDIFF line: name, then the columns
constexpr int kLine2Values = kNameAndLogK + 1;   // and the label

[[noreturn]] void fail(const TextFile& file, size_t line, const std::string& what) {
    throw RunError(file.name + " line " + std::to_string(line_number(line)) + ": " + what);
}

std::string trimmed(std::string_view s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// A line of KDIFF.DAT: the name and as many differences as columns were computed.
Record difference_line(const TextFile& kdiff, size_t i) {
    for (int columns = kLogKColumns; columns >= 0; --columns)
        if (std::optional<Record> r = match_record(kdiff, i, files::kDifferenceLine, 1 + columns)) return *r;
    fail(kdiff, i, "not a line of differences (an entry name and up to eight numbers of 8 columns)");
}

// Line 1 of a KLOG.DAT entry, as the database reader reads it: a gas or
// mineral entry, or else a complex entry. The name, and whether line 4 follows.
struct FirstLine {
    std::string name;
    bool extension_line = false;
};

FirstLine first_line(const TextFile& klog, size_t i) {
    NumberedLines line(klog.name);
    line.add(klog.lines[i], line_number(i));
    DatabaseEntry entry;
    try {
        EntryStatus status = read_entry_first_line(line, entry);
        return {trimmed(entry.name.view()), status == EntryStatus::Read && entry.extension_flag == kExtensionFollows};
    } catch (const RunError& as_entry) {
        line.rewind();
        try {
            read_complex_first_line(line, entry);
        } catch (const RunError&) {
            throw as_entry;
        }
        return {trimmed(entry.name.view()), false};
    }
}

// The next KLOG.DAT entry, which must carry name; i moves past it. Its
// fields of line 2 go to line2.
void klog_entry(const TextFile& klog, const TextFile& kdiff, size_t& i, const std::string& name, Record& line2) {
    if (i >= klog.size())
        throw RunError(klog.name + " ends after " + std::to_string(klog.size()) + " lines, before the entry " + name +
                       " that " + kdiff.name + " lists");
    const FirstLine first = first_line(klog, i);
    if (first.name != name)
        fail(klog, i,
             "the entry " + first.name + " stands where " + kdiff.name + " has " + name + " (not the files of one run?)");
    std::optional<Record> second = match_record(klog, i + 1, files::kLine2Out, kLine2Values, Texts::MayBeBlank);
    if (!second || trimmed(second->fields[0].text) != name)
        fail(klog, i + 1, "line 2 of the entry " + name + " is not its name, eight log K and a label");
    std::optional<Record> third = match_record(klog, i + 2, files::kLine3Out, 2);
    if (!third || third->fields[0].text != name) fail(klog, i + 2, "line 3 of the entry " + name + " is missing");
    i = third->end;
    if (first.extension_line) {
        std::optional<Record> fourth = match_record(klog, i, files::kExtensionLine, kExtensionNames, Texts::MayBeBlank);
        if (!fourth) fail(klog, i, "line 4 of the entry " + name + " (its extension names) is missing");
        i = fourth->end;
    }
    line2 = *second;
}

// The temperatures of the log K columns: the rows of the entry's reaction
// table at the last selected pressure, in order.
std::vector<Value> column_temperatures(const ResultTables& results, int reaction) {
    int last = 0;
    for (const ReactionRow& row : results.reaction_rows)
        if (row.reaction == reaction && row.pressure > last) last = row.pressure;
    std::vector<Value> t;
    for (const ReactionRow& row : results.reaction_rows)
        if (row.reaction == reaction && row.pressure == last) t.push_back(row.t);
    return t;
}

}  // namespace

std::vector<DifferenceEntry> read_database_files(const TextFile& klog, const TextFile& kdiff,
                                                 const ResultTables& results) {
    std::vector<DifferenceEntry> entries;
    size_t klog_line = 0;
    size_t next_reaction = 0;  // the search for each entry's reaction goes forward
    for (size_t i = 0; i < kdiff.size(); ++i) {
        if (kdiff.blank(i)) continue;
        const Record differences = difference_line(kdiff, i);
        DifferenceEntry entry;
        entry.name = differences.fields[0].text;
        entry.kdiff_line = size_t(line_number(i));
        entry.klog_line = size_t(line_number(klog_line));
        Record line2;
        klog_entry(klog, kdiff, klog_line, entry.name, line2);

        for (size_t r = next_reaction; r < results.reactions.size(); ++r) {
            const Reaction& reaction = results.reactions[r];
            if (reaction.database_entry && reaction.has_reaction_table && reaction.entry_name == entry.name) {
                entry.reaction = reaction.number;
                next_reaction = r + 1;
                break;
            }
        }
        const std::vector<Value> t = entry.reaction ? column_temperatures(results, entry.reaction) : std::vector<Value>();
        for (size_t c = 1; c < differences.fields.size(); ++c) {
            DifferenceColumn column;
            column.column = int(c);
            column.difference = value_of(differences.fields[c]);
            column.new_log_k = value_of(line2.fields[c]);
            if (c - 1 < t.size()) column.t = t[c - 1];
            entry.columns.push_back(std::move(column));
        }
        entries.push_back(std::move(entry));
        i = differences.end - 1;
    }
    for (; klog_line < klog.size(); ++klog_line)
        if (!klog.blank(klog_line)) fail(klog, klog_line, "an entry that " + kdiff.name + " does not list");
    return entries;
}

}  // namespace qelt::exporter
