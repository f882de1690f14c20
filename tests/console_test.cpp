// The free-form console dialogue: lists, retyping, yes/no answers, messages.
#include <gtest/gtest.h>

#include "console/console.hpp"
#include "records/errors.hpp"

namespace qelt {
namespace {

struct Console {
    std::string screen;
    MemorySource in;
    StringSink out{screen};
    explicit Console(const std::string& typed) : in("the console", typed) {
        reset_tables();
        FileUnits.unit(kConsole) = 5;
        bind_input(5, &in);
        bind_output(5, &out);
    }
    ~Console() { unbind_all_channels(); }
    std::string shown() {
        out.flush();
        return screen;
    }
};

TEST(FreeForm, SlashKeepsTheRestOfTheList) {
    Console c("2 1/\n");
    int16_t v[5] = {7, 7, 7, 7, 7};
    read_list({v[0], v[1], v[2], v[3], v[4]});
    EXPECT_EQ(v[0], 2);
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[2], 7);
    EXPECT_EQ(v[4], 7);

    Console first("/\n");
    double x = 3.5;
    int16_t n = 4;
    read_list({x, n});
    EXPECT_EQ(x, 3.5);
    EXPECT_EQ(n, 4);
}

TEST(FreeForm, ValuesSpanLinesAndCommas) {
    Console c("1.5, 2\n  -3E2\nnext\n");
    double a = 0, b = 0, d = 0;
    read_list({a, b, d});
    EXPECT_EQ(a, 1.5);
    EXPECT_EQ(b, 2.0);  // a real typed without a point is read as written
    EXPECT_EQ(d, -300.0);
    EXPECT_EQ(console_line(), "next");  // the rest of the last line was dropped
}

TEST(FreeForm, TabsSeparateValuesAsBlanksDo) {
    Console c("\t-2\t1\t0.5,\t4\n\t\n\t7 \t/\n");
    double a = 0, d = 0, e = 0, f = 0;
    int16_t n = 0, m = 0;
    read_list({a, n, d, e});
    EXPECT_EQ(a, -2.0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(d, 0.5);
    EXPECT_EQ(e, 4.0);
    read_list({m, f});  // a line of a tab only holds no value
    EXPECT_EQ(m, 7);
    EXPECT_EQ(f, 0.0);
    EXPECT_EQ(c.shown(), "");  // nothing refused
}

TEST(FreeForm, AWordIsRefusedAndRetypedFromANewLine) {
    Console c("1 abc 2\n3 4\n");
    double a = 0, b = 0, d = 0;
    read_list({a, b, d});
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(b, 3.0);
    EXPECT_EQ(d, 4.0);
    EXPECT_EQ(c.shown(), "<-- Illegal list-directed input, re-type\n");

    Console real_for_int("2.5\n3\n");
    int16_t n = 0;
    read_list({n});
    EXPECT_EQ(n, 3);
}

TEST(FreeForm, RepeatCountsAndEmptyValues) {
    Console c("2*1.5,,4\n");
    double v[4] = {9, 9, 9, 9};
    read_list({v[0], v[1], v[2], v[3]});
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(v[1], 1.5);
    EXPECT_EQ(v[2], 9.0);  // empty between the commas: unchanged
    EXPECT_EQ(v[3], 4.0);
}

TEST(FreeForm, EndOfInputIsAnError) {
    Console c("1\n");
    double a, b;
    EXPECT_THROW(read_list({a, b}), RunError);
}

TEST(YesNo, FirstCharacterOfTheLine) {
    Console c("yes please\nY\n\nN\nx\n");
    EXPECT_TRUE(answer_is('Y'));
    EXPECT_TRUE(answer_is('y'));
    EXPECT_FALSE(answer_is('Y'));  // an empty line is a blank
    EXPECT_TRUE(answer_is('N'));
    EXPECT_FALSE(answer_is('N'));
}

TEST(Say, FreeFormMessages) {
    Console c("\n");
    say({"    INDEX", int16_t(5), "|"});
    say({std::string_view("a\0b", 3)});
    say({});
    pause();
    EXPECT_EQ(c.shown(), "     INDEX      5|\n a b\n\n           <Return to continue>\n");
}

}  // namespace
}  // namespace qelt
