// qelt-calc run in the test process on the files of the source tree, and its
// CSV read back as numbers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_support.hpp"
#include "tools/calc/calc_tool.hpp"

namespace qelt::calc::testing {

struct CalcRun {
    int status;
    std::string out, err;
};

inline std::string source_path(const std::string& relative) { return qelt::testing::source_dir() + "/" + relative; }

// Paths are taken as they are; files named by the test fixtures are read
// from memory first.
inline CalcRun run_calc(const std::vector<std::string>& args, const std::map<std::string, std::string>& files = {}) {
    std::ostringstream out, err;
    auto read_file = [&](const std::string& path, std::string& why) -> std::optional<std::string> {
        if (auto it = files.find(path); it != files.end()) return it->second;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            why = "cannot be opened";
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const int status = run_calc_tool(args, out, err, read_file, source_path("data/catalogue"));
    return {status, out.str(), err.str()};
}

// One CSV row: every column by name; an empty field is NaN in number().
struct CsvRecord {
    std::map<std::string, std::string> field;
    double number(const std::string& column) const {
        const std::string& s = field.at(column);
        return s.empty() ? NAN : std::stod(s);
    }
    const std::string& text(const std::string& column) const { return field.at(column); }
};

// The rows of qelt-calc's CSV (names hold no comma or quote here).
inline std::vector<CsvRecord> csv_records(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> head;
    std::vector<CsvRecord> rows;
    auto split = [](const std::string& l) {
        std::vector<std::string> f;
        size_t start = 0;
        for (size_t comma; (comma = l.find(',', start)) != std::string::npos; start = comma + 1)
            f.push_back(l.substr(start, comma - start));
        f.push_back(l.substr(start));
        return f;
    };
    while (std::getline(in, line)) {
        const std::vector<std::string> f = split(line);
        if (head.empty()) {
            head = f;
            continue;
        }
        CsvRecord r;
        for (size_t i = 0; i < head.size() && i < f.size(); ++i) r.field[head[i]] = f[i];
        rows.push_back(std::move(r));
    }
    return rows;
}

// The rows of one run in CSV, which must succeed.
inline std::vector<CsvRecord> calc_rows(std::vector<std::string> args) {
    args.insert(args.begin(), {"--format", "csv"});
    const CalcRun r = run_calc(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return csv_records(r.out);
}

}  // namespace qelt::calc::testing
