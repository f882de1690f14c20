// The rows of a run and the three ways of writing them: an aligned table,
// CSV and JSON. Rows are written as they come, a batch at a time, so that a
// run of many reactions at many points holds few of them in memory; the CSV
// and JSON of a batch are formatted on several threads, the text the same.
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
    // CSV and JSON rows are formatted a batch at a time, the batch split
    // over threads where it is large, and written in order.
    void append_csv(const ResultRow& r, std::string& out) const;
    void append_json(const ResultRow& r, bool first, std::string& out) const;
    void flush_batch();

    std::ostream& out_;
    Format format_;
    Units units_;
    const ResultHeader* header_ = nullptr;
    std::vector<Column> columns_;
    bool first_row_ = true;
    int block_subject_ = -1;
    std::vector<std::vector<std::string>> block_;  // the table's cells of one subject
    std::string buffer_;
    std::vector<ResultRow> batch_;  // CSV and JSON rows not yet formatted
};

// CSV, JSON or the table of a header and its rows, as one text.
std::string write_results(const ResultHeader& header, const std::vector<ResultRow>& rows, Format format,
                          Units units);

}  // namespace qelt::calc
