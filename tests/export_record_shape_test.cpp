// qelt-export recognises a record by the layout that wrote it: literal texts
// in their columns, blanks where the layout writes blanks, a value in every
// number field, and it keeps each field's text as printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/errors.hpp"
#include "records/records.hpp"
#include "tools/export/record_shape.hpp"
#include "tools/export/results_tables.hpp"

namespace qelt::exporter {
namespace {

std::string written(const Layout& layout, std::initializer_list<Out> values,
                    NumberForm form = NumberForm::Standard) {
    std::string text;
    {
        StringSink sink(text);
        write_record(sink, layout, std::span<const Out>(values.begin(), values.size()), form);
    }
    return text;
}

std::vector<std::string> texts(const Record& r) {
    std::vector<std::string> t;
    for (const FieldText& f : r.fields) t.push_back(f.text);
    return t;
}

// What the writer puts down is found again, field by field, at the columns
// the layouts give (the expected texts are those columns of the written line).
TEST(ExportRecordShape, FindsWhatTheWriterWrote) {
    struct Case {
        const char* layout;
        std::vector<Out> values;
        std::vector<std::string> fields;
        size_t lines;  // lines with content
    };
    const std::vector<Case> cases = {
        // A reaction table row: t in columns 2-6, P 9-17, then E12.5 and F8.3 pairs.
        {"(1X,F5.0,2X,F9.4,2X,2(E12.5,2X,F8.3,2X))",
         {25.0, 1.0, -142500.0, 104.453, -142910.0, 104.754},
         {"25.", "1.0000", "-0.14250E+06", "104.453", "-0.14291E+06", "104.754"},
         1},
        // A grid point line: its leading empty line is not looked for.
        {"(/,2X,F6.2,' Deg.C',4X,F9.4,' Bars')", {100.0, 1.0142}, {"100.00", "1.0142"}, 1},
        // Ten gas names: eight on the line, two on the next as 6X,A8.
        {"(3X,'TEMP DEG.C',5X,A8,7(6X,A8))",
         {"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "G9", "G10"},
         {"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "G9", "G10"},
         2},
        // A bare A field takes the rest of the line.
        {"(1X,F5.0,2X,F9.4,2X,E12.5,2X,F8.3,2X,A)",
         {300.0, 85.838, 1.5, -0.25, "an activity is not positive"},
         {"300.", "85.8380", "0.15000E+01", "-0.250", "an activity is not positive"},
         1},
        // Two lines of one write, the second starting with 47 blanks.
        {"(1X,A8,2X,F12.0,2X,E12.4,/,47X,E12.4)", {"Na+", -62591.0, 0.1839, 18.18},
         {"Na+", "-62591.", "0.1839E+00", "0.1818E+02"}, 2},
    };
    for (const Case& c : cases) {
        const Layout layout(c.layout);
        std::string text;
        {
            StringSink sink(text);
            write_record(sink, layout, std::span<const Out>(c.values.data(), c.values.size()));
        }
        // The record's first line with content, after any empty lines it writes.
        const TextFile file = TextFile::from_text("T.DAT", text);
        size_t first = 0;
        while (file.blank(first)) ++first;
        std::optional<Record> r = match_record(file, first, layout, int(c.values.size()));
        ASSERT_TRUE(r) << c.layout << "\n" << text;
        EXPECT_EQ(texts(*r), c.fields) << c.layout;
        EXPECT_EQ(r->end - r->first, c.lines) << c.layout;
        for (size_t k = 0; k < c.values.size(); ++k)
            if (c.values[k].kind == Out::Real) {
                EXPECT_EQ(r->fields[k].number, std::stod(c.fields[k])) << c.layout;
            }
    }
}

// A line that differs from the record anywhere is not that record.
TEST(ExportRecordShape, AnyDifferenceIsAnotherLine) {
    const Layout point("(/,2X,F6.2,' Deg.C',4X,F9.4,' Bars')");
    const std::string good = "  100.00 Deg.C       1.0142 Bars";
    ASSERT_TRUE(match_record(TextFile::from_text("T.DAT", good), 0, point, 2));
    ASSERT_TRUE(match_record(TextFile::from_text("T.DAT", good + "   "), 0, point, 2)) << "trailing blanks are blanks";
    const std::vector<std::string> others = {
        "  100.00 Deg.F       1.0142 Bars",  // another literal text
        " x100.00 Deg.C       1.0142 Bars",  // text where the layout writes blanks
        "  100.00 Deg.C       1.0142 Bars x",  // text past the record's end
        "  100.00 Deg.C                Bars",  // a number field left blank
        "  100.00 Deg.C       1.0x42 Bars",  // a number field that does not read
        "",
    };
    for (const std::string& line : others)
        EXPECT_FALSE(match_record(TextFile::from_text("T.DAT", line), 0, point, 2)) << line;
    // A record of two lines needs both.
    const Layout two("(1X,A8,/,1X,F5.0)");
    EXPECT_FALSE(match_record(TextFile::from_text("T.DAT", " quartz"), 0, two, 2));
    // A text field must hold text unless it may be blank (a title piece).
    const Layout title("(2X,10A8)");
    const TextFile blank_title = TextFile::from_text("T.DAT", "  ");
    EXPECT_FALSE(match_record(blank_title, 0, title, 10));
    EXPECT_TRUE(match_record(blank_title, 0, title, 10, Texts::MayBeBlank));
}

// A number too large for its field was printed as asterisks: the record is
// still there, the field has no value, and the others are read.
TEST(ExportRecordShape, AsterisksAreAnOverflowedField) {
    const Layout row("(1X,F5.0,2X,F9.4,2X,2(E12.5,2X,F8.3,2X))");
    const std::string line = written(row, {25.0, 12345.0, -1.0, 1.0, -1.0, 1.0});
    ASSERT_NE(line.find("*********"), std::string::npos) << line;
    std::optional<Record> r = match_record(TextFile::from_text("T.DAT", line), 0, row, 6);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->fields[1].overflow);
    EXPECT_FALSE(value_of(r->fields[1]).known);
    EXPECT_EQ(value_of(r->fields[1]).text, "*********");
    EXPECT_EQ(r->fields[0].number, 25.0);
    EXPECT_EQ(r->fields[3].number, 1.0);
}

// When the caller insists, a number that does not read is the record
// layer's error: file, line and columns.
TEST(ExportRecordShape, AnUnreadableNumberNamesFileLineAndColumns) {
    const Layout point("(/,2X,F6.2,' Deg.C',4X,F9.4,' Bars')");
    const TextFile file = TextFile::from_text("QELTOUT.DAT", "\n\n  100.00 Deg.C       1.0x42 Bars\n");
    try {
        match_record(file, 2, point, 2, Texts::NotBlank, Numbers::MustRead);
        FAIL() << "no error";
    } catch (const RunError& e) {
        EXPECT_STREQ(e.what(), "QELTOUT.DAT line 3, columns 19-27: \"1.0x42\" is not a number");
    }
}

// The texts copied to the CSV files are the printed ones; where a field left
// its decimal point or its E implied, the notation is completed, digits unchanged.
TEST(ExportRecordShape, ImpliedNotationIsMadeExplicit) {
    struct Case {
        const char* printed;
        int decimals;
        const char* copied;
    };
    const Case cases[] = {
        {"104.453", 3, "104.453"},          {"-0.14250E+06", 5, "-0.14250E+06"}, {"-199190.", 0, "-199190."},
        {"-1000000", 3, "-1000.000"},       {"5", 3, "0.005"},                   {"-25", 3, "-0.025"},
        {"0.12345+100", 5, "0.12345E+100"}, {"1.5D+02", 1, "1.5E+02"},           {"12", 0, "12"},
    };
    for (const Case& c : cases) EXPECT_EQ(explicit_notation(c.printed, c.decimals), c.copied) << c.printed;

    // A KLOG.DAT log K too wide for F8.3 is written with implied decimals.
    const Layout line2("(A8,8F8.3,A8)");
    const std::string text = written(line2, {"corundum", -1234.5, 1.0}, NumberForm::ImpliedOnOverflow);
    std::optional<Record> r = match_record(TextFile::from_text("KLOG.DAT", text), 0, line2, 3);
    ASSERT_TRUE(r) << text;
    EXPECT_EQ(r->fields[1].text, "-1234500");
    EXPECT_EQ(value_of(r->fields[1]).text, "-1234.500");
    EXPECT_EQ(value_of(r->fields[1]).number, -1234.5);
}

}  // namespace
}  // namespace qelt::exporter
