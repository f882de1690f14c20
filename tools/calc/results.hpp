// The rows of a run and the three ways of writing them: an aligned table,
// CSV and JSON. Rows are written as they come, so that a run of many
// reactions at many points holds none of them in memory.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/result_row.hpp"

namespace qelt::calc {

enum class Format { Table, Csv, Json };

class ResultWriter {
public:
    ResultWriter(std::ostream& out, Format format, Units units);
    ~ResultWriter();
    void begin(const ResultHeader& header);
    // Rows of one subject come together, subjects in order.
    void row(const ResultRow& r);
    void end();

private:
    struct Column;
    void flush_block();
    std::string number(double v) const;

    std::ostream& out_;
    Format format_;
    Units units_;
    const ResultHeader* header_ = nullptr;
    std::vector<Column> columns_;
    bool first_row_ = true;
    int block_subject_ = -1;
    std::vector<std::vector<std::string>> block_;  // the table's cells of one subject
    std::string buffer_;
    std::string subject_json_;  // the start of a JSON row of the current subject
};

// CSV, JSON or the table of a header and its rows, as one text.
std::string write_results(const ResultHeader& header, const std::vector<ResultRow>& rows, Format format,
                          Units units);

}  // namespace qelt::calc
