// CSV text as the species tables keep it: one header row, fields separated by
// commas, a field in double quotes may hold commas, line ends and "" for one
// quote; lines end in LF or CR LF; an empty last line is no row.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qelt::formats {

// A file that cannot be read as the format says. The message names the file,
// the line and, where there is one, the column: "my.csv line 4, column G: ...".
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CsvRow {
    int line = 0;  // line of the file where the row starts, from 1
    std::vector<std::string> fields;
};

// Every row, the header first. A quote left open is a FormatError naming file.
std::vector<CsvRow> parse_csv(std::string_view text, const std::string& file);

// A table of one header row and rows of as many fields, its columns found by
// name. Blank lines are skipped.
class CsvTable {
public:
    // Every header cell must be one of known, and each of required there;
    // throws FormatError otherwise, or for a row with another number of
    // fields.
    CsvTable(std::string_view text, const std::string& file, const std::vector<std::string>& known,
             const std::vector<std::string>& required);
    CsvTable(const CsvTable&) = delete;  // the rows point into the table
    CsvTable& operator=(const CsvTable&) = delete;

    const std::vector<const CsvRow*>& rows() const { return body_; }
    // The position of a column, -1 when the table does not have it.
    int column(const std::string& name) const;
    // The cell, empty for a column the table does not have (-1).
    const std::string& cell(const CsvRow& row, int column) const;

    std::string where(const CsvRow& row) const;                              // "f.csv line 4"
    std::string where(const CsvRow& row, const std::string& column) const;  // "f.csv line 4, column G"

private:
    std::string file_;
    std::vector<CsvRow> rows_;
    std::vector<const CsvRow*> body_;
    std::map<std::string, size_t> index_;
};

// A field as written to a CSV file: quoted when it holds a comma, a quote, a
// line end or a blank at either end.
std::string csv_field(std::string_view text);

// The fields as one line of a CSV file, with its line end.
std::string csv_line(const std::vector<std::string>& fields);

}  // namespace qelt::formats
