#include "formats/csv_text.hpp"

#include <algorithm>

namespace qelt::formats {

std::vector<CsvRow> parse_csv(std::string_view text, const std::string& file) {
    std::vector<CsvRow> rows;
    size_t i = 0;
    int line = 1;
    size_t width = 0;  // fields of the row before: room kept for as many
    while (i < text.size()) {
        CsvRow row;
        row.line = line;
        row.fields.reserve(width);
        for (;;) {
            std::string field;
            if (i < text.size() && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i == text.size())
                        throw FormatError(file + " line " + std::to_string(row.line) + ": a quote is not closed");
                    const char c = text[i++];
                    if (c == '"') {
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n') ++line;
                    field += c;
                }
            }
            // Up to the next comma or line end (after a closing quote too: what
            // follows it is kept, as written). A CR counts only before an LF.
            size_t end = i;
            for (;;) {
                while (end < text.size() && text[end] != ',' && text[end] != '\n' && text[end] != '\r') ++end;
                if (end < text.size() && text[end] == '\r' && !(end + 1 < text.size() && text[end + 1] == '\n')) {
                    ++end;
                    continue;
                }
                break;
            }
            if (field.empty())
                field.assign(text.data() + i, end - i);
            else
                field.append(text.data() + i, end - i);
            row.fields.push_back(std::move(field));
            i = end;
            if (i == text.size()) break;
            if (text[i] == ',') {
                ++i;
                continue;
            }
            i += text[i] == '\r' ? 2 : 1;  // the line end
            ++line;
            break;
        }
        width = row.fields.size();
        rows.push_back(std::move(row));
    }
    return rows;
}

CsvTable::CsvTable(std::string_view text, const std::string& file, const std::vector<std::string>& known,
                   const std::vector<std::string>& required)
    : file_(file), rows_(parse_csv(text, file)) {
    if (rows_.empty()) throw FormatError(file + ": the file is empty (a header row is needed)");
    const CsvRow& header = rows_[0];
    for (size_t k = 0; k < header.fields.size(); ++k) {
        const std::string& column = header.fields[k];
        if (std::find(known.begin(), known.end(), column) == known.end())
            throw FormatError(file + " line 1: \"" + column + "\" is not a column of the format");
        if (!index_.emplace(column, k).second)
            throw FormatError(file + " line 1: the column " + column + " is there twice");
    }
    for (const std::string& column : required)
        if (!index_.count(column)) throw FormatError(file + " line 1: the column " + column + " is missing");
    for (size_t r = 1; r < rows_.size(); ++r) {
        const CsvRow& row = rows_[r];
        if (row.fields.size() == 1 && row.fields[0].empty()) continue;  // a blank line
        if (row.fields.size() != header.fields.size())
            throw FormatError(where(row) + ": " + std::to_string(row.fields.size()) + " fields, the header has " +
                              std::to_string(header.fields.size()));
        body_.push_back(&row);
    }
}

int CsvTable::column(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? -1 : int(it->second);
}

const std::string& CsvTable::cell(const CsvRow& row, int column) const {
    static const std::string none;
    return column < 0 ? none : row.fields[size_t(column)];
}

std::string CsvTable::where(const CsvRow& row) const { return file_ + " line " + std::to_string(row.line); }

std::string CsvTable::where(const CsvRow& row, const std::string& column) const {
    return where(row) + ", column " + column;
}

std::string csv_field(std::string_view text) {
    bool quote = !text.empty() && (text.front() == ' ' || text.back() == ' ');
    for (char c : text)
        if (c == ',' || c == '"' || c == '\n' || c == '\r') quote = true;
    if (!quote) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string csv_line(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t k = 0; k < fields.size(); ++k) {
        if (k) out += ',';
        out += csv_field(fields[k]);
    }
    out += '\n';
    return out;
}

}  // namespace qelt::formats
