// The rows of a run and the three ways of writing them: an aligned table,
// CSV and JSON. Rows are written as they come, so that a run of many
// reactions at many points holds none of them in memory.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace qelt::calc {

// One reaction (or one species) at one point. Energies in cal; the writers
// convert. NaN: not computed there (the status says why).
struct ResultRow {
    int subject = 0;  // index of the reaction (or species) in ResultHeader::subjects
    double T_C = 0, P_bar = 0;
    double rho = 0;   // g/cm3
    double logK = 0, G = 0, H = 0, S = 0, Cp = 0, V = 0;  // a reaction's Delta values, or a species' own
    std::string status = "ok";  // "ok" or flags joined by ';'
};

struct SpeciesInfo {
    std::string name, state, formula, model;
    std::vector<std::string> references;  // key: citation
};

// What comes before the rows.
struct ResultHeader {
    bool species_mode = false;          // rows of species' standard properties, not reactions
    std::vector<std::string> subjects;  // the reactions as balanced, or the species, in order
    std::vector<SpeciesInfo> species;
    std::vector<std::string> warnings;
    std::string water;                  // the source of water's properties
};

enum class Units { Joule, Calorie };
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
