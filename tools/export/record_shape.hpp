// Recognising a record of a result file by the layout that wrote it.
//
// A write of k values through a layout puts each value in the columns of its
// descriptor, literal texts and blanks between them, and stops before the
// first descriptor left without a value. The shape of that write, walked the
// way the writer walks the layout, says which columns hold what. A record
// stands at a line of a file when its literal texts stand in their columns,
// blanks where the layout writes blanks, a value in every number field and
// nothing past the end of each line. The values are then read through the
// same layout by the record layer, and the text of each field is kept as it
// was printed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/layout.hpp"
#include "tools/export/text_file.hpp"

namespace qelt::exporter {

struct ShapeSegment {
    enum Kind : uint8_t { Field, Literal, Blank };
    Kind kind;
    int line;    // from 0, within the record
    int column;  // from 0
    int width;   // -1: a field of a bare A, the rest of the line
    std::string text;  // Literal
    char code = 0;     // Field: 'A', 'I', 'F' or 'E'
    int decimals = 0;  // Field
};

struct RecordShape {
    std::vector<ShapeSegment> segments;
    int lines = 0;          // lines the write produces
    int first_content = 0;  // lines before the first that holds a literal or a field
    int last_content = -1;  // the last line that does; blank lines after it are not looked for
};

// The shape of a write of `values` values through layout.
RecordShape shape_of(const Layout& layout, int values);

// One field of a recognised record.
struct FieldText {
    char code = 0;
    int decimals = 0;
    std::string text;       // the field's columns without leading and trailing blanks
    std::string columns;    // the field's columns as they stand
    bool overflow = false;  // a number field filled with asterisks: too large for its columns
    double number = 0;      // F, E, I: the value read through the layout (0 on overflow)
};

struct Record {
    size_t first = 0;  // line of the file (from 0) where its first line with content stands
    size_t end = 0;    // the line after its last line with content
    std::vector<FieldText> fields;
};

enum class Texts : uint8_t { NotBlank, MayBeBlank };
// A number field that does not hold a number: the record is not there, or an
// error (RunError naming the file, line and columns, from the record layer).
enum class Numbers : uint8_t { Test, MustRead };

// The record written with layout and `values` values, when it stands at line
// `at` of the file with its first line that has content (the blank lines a
// layout writes before it are not looked for). A fields must hold text unless
// texts is MayBeBlank.
std::optional<Record> match_record(const TextFile& file, size_t at, const Layout& layout, int values,
                                   Texts texts = Texts::NotBlank, Numbers numbers = Numbers::Test);

// The number of the line at index i, for messages.
inline int line_number(size_t i) { return int(i) + 1; }

}  // namespace qelt::exporter
