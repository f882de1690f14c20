// Database entries: reading them from VORNADEX.DAT, writing them to KLOG.DAT
// and KDIFF.DAT, and reading the written entries back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/database/database_mode.hpp"
#include "formats/database_entry.hpp"
#include "records/errors.hpp"

namespace qelt {
namespace {

struct EntrySpec {
    const char* name;
    double lead;
    std::vector<std::pair<double, int16_t>> pairs;
    double tail;
    int16_t flag;
    std::vector<double> log_k;  // eight stored values
    const char* label;
    double side;
    std::vector<const char*> extension;  // up to ten names
};

DatabaseEntry make_entry(const EntrySpec& s) {
    DatabaseEntry e{};
    e.name = Name::of(s.name);
    e.lead = s.lead;
    e.pair_count = int16_t(s.pairs.size());
    for (size_t k = 0; k < s.pairs.size(); ++k) {
        e.coefficient(int(k) + 1) = s.pairs[k].first;
        e.component(int(k) + 1) = s.pairs[k].second;
    }
    e.tail = s.tail;
    e.extension_flag = s.flag;
    for (int t = 1; t <= kLogKColumns; ++t) e.log_k(t) = s.log_k[size_t(t - 1)];
    e.label = Name::of(s.label);
    e.side = s.side;
    for (int i = 1; i <= kExtensionNames; ++i)
        e.extension(i) = Name::of(size_t(i) <= s.extension.size() ? s.extension[size_t(i - 1)] : "");
    return e;
}

Vec<double, kMaxTemperatures> log_k_array(std::vector<double> values) {
    Vec<double, kMaxTemperatures> v{};
    for (size_t t = 0; t < values.size(); ++t) v(int(t) + 1) = values[t];
    return v;
}

std::string klog_text(const DatabaseEntry& e, const Vec<double, kMaxTemperatures>& new_log_k, int16_t computed) {
    std::string text;
    {
        StringSink sink(text);
        write_klog_entry(sink, e, new_log_k, computed);
    }
    return text;
}

std::string kdiff_text(const DatabaseEntry& e, const Vec<double, kMaxTemperatures>& new_log_k, int16_t computed) {
    std::string text;
    {
        StringSink sink(text);
        write_kdiff_line(sink, e, new_log_k, computed);
    }
    return text;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

const std::vector<double> kStored = {-1.5, -2.25, -4.5, 0.125, 10.0, -100.5, 3.0, 0.0};
const std::vector<double> kNew = {-1.25, -2.0, -4.25, 0.5, 9.875, -99.5, 2.75, -0.375};

void expect_same_entry(const DatabaseEntry& expected, const std::vector<double>& log_k, const DatabaseEntry& got) {
    EXPECT_EQ(got.name, expected.name);
    EXPECT_EQ(got.lead, expected.lead);
    ASSERT_EQ(got.pair_count, expected.pair_count);
    for (int k = 1; k <= expected.pair_count; ++k) {
        EXPECT_EQ(got.coefficient(k), expected.coefficient(k)) << "pair " << k;
        EXPECT_EQ(got.component(k), expected.component(k)) << "pair " << k;
    }
    EXPECT_EQ(got.tail, expected.tail);
    EXPECT_EQ(got.extension_flag, expected.extension_flag);
    for (int t = 1; t <= kLogKColumns; ++t) EXPECT_EQ(got.log_k(t), log_k[size_t(t - 1)]) << "column " << t;
    EXPECT_EQ(got.label, expected.label);
    EXPECT_EQ(got.side, expected.side);
    if (expected.extension_flag == kExtensionFollows) {
        for (int i = 1; i <= kExtensionNames; ++i) EXPECT_EQ(got.extension(i), expected.extension(i)) << i;
    }
}

// Every value below is exact in three decimals, so reading back is exact.
const EntrySpec kRoundTrip[] = {
    // No pairs, with a fourth line.
    {"O2(g)   ", -2.5, {}, 1.25, 6, kStored, "LABEL01 ", 0.5,
     {"EXT1    ", "  EXT2  ", "", "ext 4", "", "", "", "", "", "LAST ONE"}},
    // One pair whose coefficient needs the implied-decimal form.
    {"MINONE  ", 105.75, {{-10.0, 3}}, -0.5, 0, kStored, "        ", -1.5, {}},
    // All eleven places, the wide coefficients in implied form too.
    {"ELEVEN  ", -12.34,
     {{1.0, 1}, {-2.5, 2}, {0.125, 3}, {-10.5, 4}, {99.999, 5}, {-0.001, 6},
      {4.0, 7}, {-3.75, 8}, {0.0, 9}, {-12.0, 10}, {-1.0, 40}},
     3.5, 6, kStored, "PHASE-11", 2.0, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
    // Names are kept over all eight characters, blanks inside included.
    {"Ca SO4  ", 0.0, {{2.0, 4}, {-1.0, 1}}, 0.0, 5, kStored, "lower   ", 0.0, {}},
};

TEST(DatabaseEntry, WrittenEntriesReadBackTheSame) {
    std::string klog;
    std::vector<DatabaseEntry> entries;
    for (const EntrySpec& spec : kRoundTrip) {
        entries.push_back(make_entry(spec));
        klog += klog_text(entries.back(), log_k_array(kNew), 8);
    }
    MemorySource source("KLOG.DAT", klog);
    for (const DatabaseEntry& expected : entries) {
        SCOPED_TRACE(std::string(expected.name.view()));
        DatabaseEntry got;
        ASSERT_EQ(read_entry_first_line(source, got), EntryStatus::Read);
        ASSERT_TRUE(read_entry_rest(source, got));
        expect_same_entry(expected, kNew, got);
    }
    DatabaseEntry after;
    EXPECT_EQ(read_entry_first_line(source, after), EntryStatus::EndOfFile);
}

TEST(DatabaseEntry, WrittenLinesHaveTheirColumns) {
    // n = 0: tail value in columns 21-26, flag in 27-28; flag 6 adds line 4.
    DatabaseEntry none = make_entry(kRoundTrip[0]);
    std::vector<std::string> lines = lines_of(klog_text(none, log_k_array(kNew), 8));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "O2(g)     " "  -2.50" " 0" " " " 1.250" " 6");
    EXPECT_EQ(lines[1], "O2(g)   " "  -1.250  -2.000  -4.250   0.500   9.875 -99.500   2.750  -0.375" "LABEL01 ");
    EXPECT_EQ(lines[2], "O2(g)   " + std::string(60, ' ') + " 0.500");
    EXPECT_EQ(lines[3], "EXT1    " "  EXT2  " "        " "ext 4   " + std::string(5 * 8, ' ') + "LAST ONE");

    // n = 1 with -10.000: the implied-decimal form in columns 21-26.
    lines = lines_of(klog_text(make_entry(kRoundTrip[1]), log_k_array(kNew), 8));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "MINONE    " " 105.75" " 1" " " "-10000" " 3" "-0.500" " 0");

    // n = 11: tail value in columns 109-114, flag in 115-116, nothing after.
    lines = lines_of(klog_text(make_entry(kRoundTrip[2]), log_k_array(kNew), 8));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "ELEVEN    " " -12.34" "11" " "
              " 1.000 1" "-2.500 2" " 0.125 3" "-10500 4" "99.999 5" "-0.001 6" " 4.000 7" "-3.750 8" " 0.000 9" "-1200010"
              "-1.00040"
              " 3.500 6");
    EXPECT_EQ(lines[0].size(), 116u);
    EXPECT_EQ(lines[0].substr(108, 6), " 3.500");
    EXPECT_EQ(lines[0].substr(114, 2), " 6");
}

TEST(DatabaseEntry, FirstLineFollowsTheNumberInputRules) {
    // Columns 21-26 hold "  2000" without a point: three implied decimals.
    // Line 2 is shorter than its layout: the missing columns read as blanks.
    const std::string text = "ALBITE    " " -12.34" " 1" " " "  2000" " 5" "      " " 0" "\n"
                             "ALBITE     1.000\n"
                             "\n";
    MemorySource source("VORNADEX.DAT", text);
    DatabaseEntry e;
    ASSERT_EQ(read_entry_first_line(source, e), EntryStatus::Read);
    EXPECT_EQ(e.name, Name::of("ALBITE"));
    EXPECT_EQ(e.lead, -12.34);
    ASSERT_EQ(e.pair_count, 1);
    EXPECT_EQ(e.coefficient(1), 2.0);
    EXPECT_EQ(e.component(1), 5);
    EXPECT_EQ(e.tail, 0.0);
    ASSERT_TRUE(read_entry_rest(source, e));
    EXPECT_EQ(e.log_k(1), 1.0);
    EXPECT_EQ(e.log_k(2), 0.0);
    EXPECT_EQ(e.label, Name::of(""));
    EXPECT_EQ(e.side, 0.0);
}

TEST(DatabaseEntry, SkippedEntriesKeepTheNextInPlace) {
    // A flag-6 entry, an entry with a pair count of 12 whose flag 6 stands
    // behind the twelfth pair, one with a pair count of -1, and then the entry
    // that must be read whole.
    std::string text = klog_text(make_entry(kRoundTrip[0]), log_k_array(kNew), 8);
    text += "TOOMANY   " "   0.00" "12" " " + std::string(96, ' ') + " 0.000 6\n" + "line 2\nline 3\nline 4\n";
    text += "NEGATIVE  " "   0.00" "-1" " " " 0.000 0\n" + std::string("line 2\nline 3\n");
    const DatabaseEntry last = make_entry(kRoundTrip[1]);
    text += klog_text(last, log_k_array(kStored), 8);

    MemorySource source("VORNADEX.DAT", text);
    DatabaseEntry e;
    ASSERT_EQ(read_entry_first_line(source, e), EntryStatus::Read);
    ASSERT_TRUE(skip_entry_rest(source, e));

    ASSERT_EQ(read_entry_first_line(source, e), EntryStatus::BadPairCount);
    EXPECT_EQ(e.name, Name::of("TOOMANY"));
    EXPECT_EQ(e.pair_count, 12);
    EXPECT_EQ(e.extension_flag, 6);
    ASSERT_TRUE(skip_entry_rest(source, e));

    ASSERT_EQ(read_entry_first_line(source, e), EntryStatus::BadPairCount);
    EXPECT_EQ(e.pair_count, -1);
    ASSERT_TRUE(skip_entry_rest(source, e));

    ASSERT_EQ(read_entry_first_line(source, e), EntryStatus::Read);
    ASSERT_TRUE(read_entry_rest(source, e));
    expect_same_entry(last, kStored, e);
}

TEST(DatabaseEntry, EndOfFileInsideAnEntry) {
    const std::string entry = klog_text(make_entry(kRoundTrip[0]), log_k_array(kNew), 8);  // four lines
    const std::vector<std::string> lines = lines_of(entry);
    struct Case {
        int lines_kept;
        const char* error;  // empty: the scan ends quietly
    };
    const Case cases[] = {
        {0, ""},
        {1, "VORNADEX.DAT ended at line 1: line 2 of entry O2(g) is missing"},
        {2, "VORNADEX.DAT ended at line 2: line 3 of entry O2(g) is missing"},
        {3, "VORNADEX.DAT ended at line 3: line 4 of entry O2(g) is missing"},
    };
    for (const Case& c : cases) {
        for (bool skip : {false, true}) {
            SCOPED_TRACE(std::to_string(c.lines_kept) + (skip ? " lines, skipping" : " lines, reading"));
            std::string text;
            for (int i = 0; i < c.lines_kept; ++i) text += lines[size_t(i)] + "\n";
            MemorySource source("VORNADEX.DAT", text);
            DatabaseEntry e;
            EntryStatus status = read_entry_first_line(source, e);
            if (c.lines_kept == 0) {
                EXPECT_EQ(status, EntryStatus::EndOfFile);
                continue;
            }
            ASSERT_EQ(status, EntryStatus::Read);
            auto rest = [&] { return skip ? skip_entry_rest(source, e) : read_entry_rest(source, e); };
            if (*c.error == '\0') {
                EXPECT_FALSE(rest());
                continue;
            }
            try {
                rest();
                ADD_FAILURE() << "no error";
            } catch (const RunError& error) {
                EXPECT_STREQ(error.what(), c.error);
            }
        }
    }
    // A blank line where a first line would stand is the end of the database.
    for (bool skip : {false, true}) {
        MemorySource source("VORNADEX.DAT", "\n");
        DatabaseEntry e;
        ASSERT_EQ(read_entry_first_line(source, e), EntryStatus::Read);
        EXPECT_FALSE(skip ? skip_entry_rest(source, e) : read_entry_rest(source, e));
    }
}

TEST(DatabaseEntry, UnreadableFieldNamesFileLineAndColumns) {
    MemorySource source("VORNADEX.DAT", "FIRST     " "   1.00" " 0" " " " 0.000 0\nx\ny\n"
                                        "BROKEN    " "   1.x0" " 0" " " " 0.000 0\n");
    DatabaseEntry e;
    ASSERT_EQ(read_entry_first_line(source, e), EntryStatus::Read);
    ASSERT_TRUE(skip_entry_rest(source, e));
    try {
        read_entry_first_line(source, e);
        ADD_FAILURE() << "no error";
    } catch (const RunError& error) {
        EXPECT_STREQ(error.what(), "VORNADEX.DAT line 4, columns 11-17: \"1.x0\" is not a number");
    }
}

// Columns 1-8 name, 9-16 text, 17 species count, 18-25 text, 26-73 six pairs,
// 74-78 F5.3, 79-80 I2.
const std::string kComplexLine =
    "CaHCO3+ " "Ca-compl" "3" "  second" " 1.000 1-2.00012" " 0.500 3" " 0.000 0" " 0.000 0" " 0.000 0" "1.234" "42";

TEST(DatabaseEntry, ComplexEntryIsWrittenBackInItsColumns) {
    ASSERT_EQ(kComplexLine.size(), 80u);
    const std::string line2 = "        " "  -1.500  -2.250  -4.500   0.125  10.000-100.500   3.000   0.000" "LABELC  ";
    const std::string line3 = std::string(68, ' ') + "-1.250";
    MemorySource source("VORNADEX.DAT", kComplexLine + "\n" + line2 + "\n" + line3 + "\n");
    DatabaseEntry e;
    ASSERT_EQ(read_complex_first_line(source, e), EntryStatus::Read);
    EXPECT_TRUE(e.is_complex);
    EXPECT_EQ(e.name, Name::of("CaHCO3+"));
    EXPECT_EQ(e.species_count, 3);
    ASSERT_EQ(e.pair_count, 2);
    EXPECT_EQ(e.coefficient(1), 1.0);
    EXPECT_EQ(e.component(1), 1);
    EXPECT_EQ(e.coefficient(2), -2.0);
    EXPECT_EQ(e.component(2), 12);
    ASSERT_TRUE(read_entry_rest(source, e));
    EXPECT_EQ(e.log_k(3), -4.5);
    EXPECT_EQ(e.side, -1.25);

    // The third place lies past the pair count and is carried as it was.
    const std::vector<std::string> lines = lines_of(klog_text(e, log_k_array(kNew), 8));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], kComplexLine);
    EXPECT_EQ(lines[1], "CaHCO3+ " "  -1.250  -2.000  -4.250   0.500   9.875 -99.500   2.750  -0.375" "LABELC  ");
    EXPECT_EQ(lines[2], "CaHCO3+ " + line3.substr(8));
}

TEST(DatabaseEntry, ComplexBlockEndsAndRejects) {
    // Count 0 ends the block without reading the junk behind it; count 9 would
    // need eight pairs on a line with six places; a count of 1 has no pairs.
    MemorySource source("VORNADEX.DAT",
                        "END OF  " "        " "0" "        " "??junk??\n"
                        "TOOBIG  " "        " "9\nline 2\nline 3\n"
                        "LONE    " "        " "1\n");
    DatabaseEntry e;
    EXPECT_EQ(read_complex_first_line(source, e), EntryStatus::EndOfBlock);
    ASSERT_EQ(read_complex_first_line(source, e), EntryStatus::BadPairCount);
    EXPECT_EQ(e.name, Name::of("TOOBIG"));
    ASSERT_TRUE(skip_entry_rest(source, e));
    ASSERT_EQ(read_complex_first_line(source, e), EntryStatus::Read);
    EXPECT_EQ(e.pair_count, 0);
    // A complex entry that ends before its line 2 is an input error.
    try {
        read_entry_rest(source, e);
        ADD_FAILURE() << "no error";
    } catch (const RunError& error) {
        EXPECT_STREQ(error.what(), "VORNADEX.DAT ended at line 5: line 2 of complex entry LONE is missing");
    }
}

TEST(DatabaseEntry, DifferenceLine) {
    // Stored -4.500 and new -4.250 in column 3 give 0.250 in columns 25-32.
    DatabaseEntry e = make_entry({"CALCITE ", 0, {}, 0, 0, {1, 2, -4.5, 4, 5, 6, 7, 8}, "", 0, {}});
    std::string line = kdiff_text(e, log_k_array({1, 2, -4.25, 4, 5, 6, 7, 8.5}), 8);
    EXPECT_EQ(line, "CALCITE " "   0.000   0.000   0.250   0.000   0.000   0.000   0.000   0.500\n");
    EXPECT_EQ(line.substr(24, 8), "   0.250");
}

TEST(DatabaseEntry, FewerComputedColumnsWriteNoStaleValue) {
    DatabaseEntry e = make_entry({"CALCITE ", 0, {}, 0, 0, kStored, "LBL     ", 0, {}});
    // Columns 4 to 8 of the new array hold values left from an earlier entry.
    const auto stale = log_k_array({-1.25, -2.0, -4.25, 55.5, 55.5, 55.5, 55.5, 55.5});
    struct Case {
        int16_t computed;
        std::string klog_line2;
        std::string kdiff;
    };
    const Case cases[] = {
        {3, "CALCITE   -1.250  -2.000  -4.250   0.125  10.000-100.500   3.000   0.000LBL     ",
         "CALCITE    0.250   0.250   0.250\n"},
        // No selected pressure: nothing computed, the stored values and the bare name.
        {0, "CALCITE   -1.500  -2.250  -4.500   0.125  10.000-100.500   3.000   0.000LBL     ", "CALCITE \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.computed);
        EXPECT_EQ(lines_of(klog_text(e, stale, c.computed))[1], c.klog_line2);
        EXPECT_EQ(kdiff_text(e, stale, c.computed), c.kdiff);
    }
}

TEST(DatabaseEntry, ComputedColumnsFollowTheSelectedGrid) {
    reset_tables();
    struct Case {
        int16_t temperatures, pressures, columns;
    };
    const Case cases[] = {{3, 1, 3}, {12, 2, 8}, {8, 5, 8}, {6, 0, 0}};
    for (const Case& c : cases) {
        GridSelection.NTS = c.temperatures;
        GridSelection.NPS = c.pressures;
        EXPECT_EQ(computed_log_k_columns(), c.columns) << c.temperatures << " " << c.pressures;
    }
    reset_tables();
}

}  // namespace
}  // namespace qelt
