// Reading and writing records through a layout: the one engine behind every
// line that QELT reads from a file or the console or writes anywhere.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "records/channels.hpp"
#include "records/fixed_arrays.hpp"
#include "records/layout.hpp"

namespace qelt {

// A value to write.
struct Out {
    enum Kind : uint8_t { Real, Int, Chars };
    Kind kind;
    double real = 0;
    long integer = 0;
    std::string_view text;

    Out() : kind(Real) {}
    Out(double v) : kind(Real), real(v) {}
    Out(int v) : kind(Int), integer(v) {}
    Out(std::string_view v) : kind(Chars), text(v) {}
    Out(const char* v) : kind(Chars), text(v) {}
    // Only for the duration of one write: the text is not copied.
    Out(const std::string& v) : kind(Chars), text(v) {}
    template <int N>
    Out(const Text<N>& v) : kind(Chars), text(v.view()) {}
};

// A variable to read into.
struct In {
    enum Kind : uint8_t { Real, Int16, Chars };
    Kind kind;
    void* target;
    int size = 0;  // Chars: the variable's length

    In() : kind(Real), target(nullptr) {}
    In(double& v) : kind(Real), target(&v) {}
    In(int16_t& v) : kind(Int16), target(&v) {}
    In(char& v) : kind(Chars), target(&v), size(1) {}
    In(char* chars, int n) : kind(Chars), target(chars), size(n) {}
    template <int N>
    In(Text<N>& v) : kind(Chars), target(v.c), size(N) {}
};

// How F and E fields are written: as the layout says; with implied decimals
// where the usual form would overflow; or in the form that reads back closest
// (for data files written to be read again).
enum class NumberForm : uint8_t { Standard, ImpliedOnOverflow, Closest };

// Writes values through a layout; each write begins a new line.
void write_record(LineSink& sink, const Layout& layout, std::span<const Out> values,
                  NumberForm form = NumberForm::Standard);
inline void write_record(LineSink& sink, const Layout& layout, std::initializer_list<Out> values) {
    write_record(sink, layout, std::span<const Out>(values.begin(), values.size()));
}
inline void write_record(int16_t unit, const Layout& layout, std::span<const Out> values) {
    write_record(output_channel(unit), layout, values);
}
inline void write_record(int16_t unit, const Layout& layout, std::initializer_list<Out> values) {
    write_record(output_channel(unit), layout, std::span<const Out>(values.begin(), values.size()));
}

// How many values that are not finite numbers write_record has written so far
// (each as its field's asterisks).
long non_finite_values_written();

// Reads the next line(s) of a source through a layout. False when the source
// ends first (the variables read so far keep their values). A field that does
// not hold a number throws a RunError naming the source, line and columns.
bool read_record(LineSource& source, const Layout& layout, std::span<const In> vars);
inline bool read_record(LineSource& source, const Layout& layout, std::initializer_list<In> vars) {
    return read_record(source, layout, std::span<const In>(vars.begin(), vars.size()));
}

// As read_record, but the end of the source is an error: "<file> ended at line
// <n>: <what> is missing".
void require_record(LineSource& source, const Layout& layout, std::span<const In> vars, std::string_view what);
inline void require_record(LineSource& source, const Layout& layout, std::initializer_list<In> vars,
                           std::string_view what) {
    require_record(source, layout, std::span<const In>(vars.begin(), vars.size()), what);
}

// Reads a kept line of text through a layout, as a file of that one line;
// columns past its end read as blanks. where names the line in error reports.
// unended: the line was a file's last and had no line end, so that a number
// field reaching past its end is an input error (the file was cut there).
void read_stored_line(std::string_view line, const Layout& layout, std::span<const In> vars,
                      std::string_view where, bool unended = false);
inline void read_stored_line(std::string_view line, const Layout& layout, std::initializer_list<In> vars,
                             std::string_view where, bool unended = false) {
    read_stored_line(line, layout, std::span<const In>(vars.begin(), vars.size()), where, unended);
}

}  // namespace qelt
