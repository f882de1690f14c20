// Writing and reading records through layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/errors.hpp"
#include "records/fields.hpp"
#include "records/records.hpp"

#include <cmath>

namespace qelt {
namespace {

std::string written(const char* layout, std::initializer_list<Out> values) {
    std::string text;
    {
        StringSink sink(text);
        write_record(sink, Layout(layout), values);
    }
    return text;
}

struct WriteCase {
    const char* layout;
    std::vector<Out> values;
    std::string expected;
};

TEST(WriteRecord, LayoutCases) {
    const WriteCase cases[] = {
        // Running out of values stops before the next data descriptor, after the 5X.
        {"(5X,3(I2,':',1X,F10.0,5X))", {1, 2.0, 3, 150.0},
         "      1:         2.      3:       150.     \n"},
        {"(I5)", {-42}, "  -42\n"},
        {"(I2)", {123}, "**\n"},
        // Leading zero only when there is a column for it.
        {"(F6.3)", {0.5}, " 0.500\n"},
        {"(F5.3)", {0.5}, "0.500\n"},
        {"(F4.3)", {0.5}, ".500\n"},
        {"(F5.3)", {-0.5}, "-.500\n"},
        {"(F6.3)", {-0.5}, "-0.500\n"},
        {"(F3.3)", {0.5}, "***\n"},
        {"(F8.3)", {-0.0001}, "  -0.000\n"},
        {"(F12.0)", {-56686.0}, "     -56686.\n"},
        {"(F5.0)", {0.4}, "   0.\n"},
        {"(F4.2)", {1.0}, "1.00\n"},
        {"(F6.2)", {0.125}, "  0.12\n"},  // ties to even
        {"(F6.2)", {123456.0}, "******\n"},
        // Exponent form.
        {"(E11.4)", {0.0}, " 0.0000E+00\n"},
        {"(E11.4)", {-140282.0}, "-0.1403E+06\n"},
        {"(E11.5)", {-56686.0}, "-.56686E+05\n"},
        {"(E11.5)", {78.46}, "0.78460E+02\n"},
        {"(E11.4)", {9.99995}, " 0.1000E+02\n"},
        {"(E12.5)", {1.5e-120}, " 0.15000-119\n"},
        {"(E12.5)", {1.5e200}, " 0.15000+201\n"},
        {"(E11.4)", {-1.5e-3}, "-0.1500E-02\n"},
        {"(E6.4)", {1.0}, "******\n"},
        // Texts: longer cut, shorter right-justified, A without width whole.
        {"(A4)", {"ABCDEFG"}, "ABCD\n"},
        {"(A4)", {"AB"}, "  AB\n"},
        {"(A,'|')", {"free text"}, "free text|\n"},
        {"('It''s')", {}, "It's\n"},
        // Line ends and reversion to the last top-level group.
        {"(/)", {}, "\n\n"},
        {"(1X,/,1X,'Species')", {}, " \n Species\n"},
        {"(I2,2(I3))", {1, 2, 3, 4, 5}, " 1  2  3\n  4  5\n"},
        {"(I3)", {1, 2}, "  1\n  2\n"},
        {"(3X,I1,2X)", {}, "   \n"},
        {"(5X,'PRESSURES:    ',6(F7.2,2X),/,19X,4(F7.2,2X),/)", {},
         "     PRESSURES:    \n"},
        {"(1X,120('+'))", {}, " " + std::string(120, '+') + "\n"},
        {"(2I3,/,2I3)", {1, 2, 3}, "  1  2\n  3\n"},
    };
    for (const WriteCase& c : cases) {
        std::string text;
        {
            StringSink sink(text);
            write_record(sink, Layout(c.layout), std::span<const Out>(c.values));
        }
        EXPECT_EQ(text, c.expected) << c.layout;
    }
}

TEST(WriteRecord, NonFiniteValuesAreAsterisksInEveryForm) {
    const double values[] = {INFINITY, -INFINITY, NAN};
    for (NumberForm form : {NumberForm::Standard, NumberForm::ImpliedOnOverflow, NumberForm::Closest})
        for (double v : values) {
            const long before = non_finite_values_written();
            std::string text;
            {
                StringSink sink(text);
                write_record(sink, Layout("(F12.0,'|',E12.5,'|',F8.3)"), std::vector<Out>{v, v, v}, form);
            }
            EXPECT_EQ(text, "************|************|********\n") << v << " form " << int(form);
            EXPECT_EQ(non_finite_values_written() - before, 3);
        }
    const long before = non_finite_values_written();
    written("(F12.0,E12.5)", {1e308, 1e308});  // too wide but finite: not counted
    EXPECT_EQ(non_finite_values_written(), before);
}

TEST(WriteRecord, EmptyNameShowsAsBlanks) {
    Name empty{};
    std::string text = written("('[',A8,']')", {empty});
    EXPECT_EQ(text, "[        ]\n");
}

TEST(Layout, RejectsMalformedLayouts) {
    for (const char* bad : {"I5", "(I5", "(Q5)", "(F5)", "(E5.0)", "('open)", "(0I5)", "(I5 I5)"})
        EXPECT_THROW(Layout{bad}, std::logic_error) << bad;
}

struct RealCase {
    const char* field;
    int decimals;
    double expected;
};

TEST(ReadRecord, NumbersInFields) {
    const RealCase cases[] = {
        {"       125", 2, 1.25},     // no point: the last d digits are decimals
        {"    1.25  ", 2, 1.25},     // a typed point fixes the decimals
        {"          ", 2, 0.0},      // all blank reads as zero
        {"  -12345", 2, -123.45},
        {"   2000", 3, 2.0},         // F6.3 "2000" reads 2.000
        {" -10000", 3, -10.0},
        {"1.5E+03", 4, 1500.0},
        {"1.5D+03", 4, 1500.0},
        {"1.5+03", 4, 1500.0},       // a bare sign starts the exponent
        {"1.5-03", 4, 0.0015},
        {"15E2", 1, 150.0},          // implied decimal, then the exponent
        {" 1 . 5 ", 1, 1.5},         // blanks inside are ignored
        {"\t\t1.25\t", 2, 1.25},    // a tab is a blank, before, after
        {"  1\t25", 2, 1.25},        // and inside a number
        {"-1.5\tE+03", 4, -1500.0},
        {"+.5", 1, 0.5},
        {"-0.5669E+05", 4, -56690.0},
    };
    for (const RealCase& c : cases) {
        double v = -1;
        std::string line = c.field;
        read_stored_line(line, Layout("(F" + std::to_string(line.size()) + "." + std::to_string(c.decimals) + ")"),
                         {v}, "test");
        EXPECT_DOUBLE_EQ(v, c.expected) << '"' << c.field << '"';
    }
}

TEST(ReadRecord, IntegersIgnoreBlanks) {
    int16_t a = -1, b = -1;
    read_stored_line("1 2      ", Layout("(2I5)"), {a, b}, "test");
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 0);
    read_stored_line("\t1\t2\t\t\t 3\t", Layout("(2I5)"), {a, b}, "test");
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 3);
}

TEST(ReadRecord, ShortLineReadsAsBlanksAndTextsFit) {
    Name name;
    Text<4> shorter;
    Text<10> longer;
    char answer = 'x';
    read_stored_line("AB", Layout("(A8)"), {name}, "test");
    EXPECT_EQ(name, Name::of("AB"));
    read_stored_line("ABCDEFGH", Layout("(A8)"), {shorter}, "test");
    EXPECT_EQ(shorter, Text<4>::of("EFGH"));  // a shorter variable keeps the last characters
    read_stored_line("ABCDEFGH", Layout("(A8)"), {longer}, "test");
    EXPECT_EQ(longer, Text<10>::of("ABCDEFGH"));
    read_stored_line("", Layout("(A1)"), {answer}, "test");
    EXPECT_EQ(answer, ' ');
}

TEST(ReadRecord, SlashesAndReversionReadFurtherLines) {
    MemorySource file("F.DAT", "1\n2\n3\n4\n5\n6\n7\n8\n9\n");
    int16_t a = 0, b = 0, c = 0;
    ASSERT_TRUE(read_record(file, Layout("(/)"), std::span<const In>()));  // passes over two lines
    ASSERT_TRUE(read_record(file, Layout("(I1)"), {a, b}));              // reversion: next line
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    // With its values read, a read still passes over the line ends up to the
    // next data descriptor: this one takes lines 5 and 6.
    ASSERT_TRUE(read_record(file, Layout("(I1,/,I1)"), {c}));
    EXPECT_EQ(c, 5);
    ASSERT_TRUE(read_record(file, Layout("(/,/)"), std::span<const In>()));  // lines 7 to 9
    EXPECT_FALSE(read_record(file, Layout("(I1)"), {a}));
}

TEST(ReadRecord, BadFieldNamesFileLineAndColumns) {
    MemorySource file("NWATER.DAT", "ok\n     1.2x3E+01\n");
    double v;
    Text<80> line;
    read_record(file, Layout("(A80)"), {line});
    try {
        read_record(file, Layout("(5X,E11.3)"), {v});
        FAIL();
    } catch (const RunError& e) {
        EXPECT_STREQ(e.what(), "NWATER.DAT line 2, columns 6-16: \"1.2x3E+01\" is not a number");
    }
}

TEST(ReadRecord, RequireNamesWhatIsMissing) {
    MemorySource file("NION.DAT", "   1\n");
    int16_t n;
    require_record(file, Layout("(I5)"), {n}, "line 1");
    try {
        require_record(file, Layout("(I5)"), {n}, "title line 2");
        FAIL();
    } catch (const RunError& e) {
        EXPECT_STREQ(e.what(), "NION.DAT ended at line 1: title line 2 is missing");
    }
}

}  // namespace
}  // namespace qelt

namespace qelt {
namespace {

struct ClosestCase {
    int w, d;
    double value;
    const char* expected;
};

TEST(WriteRecord, DataFileFormsReadBackWhatWasWritten) {
    const ClosestCase cases[] = {
        {11, 4, -140282.0, "   -140282."},   // E11.4 would keep only 5 digits
        {10, 2, 0.013078, "   .013078"},     // F10.2 would keep two decimals
        {11, 3, -5.81e-5, "  -.0000581"},
        {11, 3, 1.234567891e-7, "1.234568E-7"},
        {11, 3, -1.23456789e-5, "-1.23457E-5"},
        {6, 3, -10.0, "  -10."},
        {5, 3, 1.8104, " 1.81"},             // five columns cannot hold all digits
        {5, 0, 0.0, "   0."},
    };
    for (const ClosestCase& c : cases) {
        std::string line;
        put_closest(line, c.w, c.d, c.value);
        EXPECT_EQ(line, c.expected);
    }
    std::string line;
    put_fixed_or_implied(line, 6, 3, -10.0);
    EXPECT_EQ(line, "-10000");
    line.clear();
    put_fixed_or_implied(line, 6, 3, 2.0);
    EXPECT_EQ(line, " 2.000");
}

}  // namespace
}  // namespace qelt

namespace qelt {
namespace {

TEST(ReadRecord, NumbersAtTheEdgesOfDoublePrecision) {
    double v = -1;
    ASSERT_TRUE(get_real("1.0E-400", 0, v));  // underflows to zero
    EXPECT_EQ(v, 0.0);
    ASSERT_TRUE(get_real("4.9E-324", 0, v));  // the smallest denormal
    EXPECT_GT(v, 0.0);
    EXPECT_FALSE(get_real("1.0E+400", 0, v));  // no double holds it
    ASSERT_TRUE(get_real("0.1", 0, v));
    EXPECT_EQ(v, 0.1);  // correctly rounded
}

}  // namespace
}  // namespace qelt
