// The console dialogue: free-form messages and lists, yes/no questions and
// the pause. The free-form reader and the yes/no question are the only ways
// the dialogue reads the console.
#pragma once

#include <initializer_list>
#include <span>

#include "records/channels.hpp"
#include "console/tables.hpp"
#include "records/records.hpp"

namespace qelt {

// The console's channels, from FileUnits.
LineSource& console_in();
LineSink& console_out();

// The next line typed at the console. Every result file is flushed first, so
// nothing written is lost while the program waits; the end of input is an
// error ("input ended while a question was waiting").
std::string_view console_line();

// Reads the next typed line(s) through a layout, as console_line does.
void read_console_record(const Layout& layout, std::span<const In> vars);
inline void read_console_record(const Layout& layout, std::initializer_list<In> vars) {
    read_console_record(layout, std::span<const In>(vars.begin(), vars.size()));
}

// A free-form message: one blank, then the items with no separator; a 16-bit
// integer takes seven columns. No items: an empty line.
void say(std::span<const Out> items);
inline void say(std::initializer_list<Out> items) { say(std::span<const Out>(items.begin(), items.size())); }

// Reads a free-form list: values separated by blanks, commas or line ends,
// possibly over several lines; a slash ends the list early and leaves the
// rest unchanged. An unreadable value is refused with
// "<-- Illegal list-directed input, re-type" and read again from a new line.
// Also: r*value repeats a value r times, and an empty value between commas
// (or r*) leaves its variable unchanged.
void read_list(LineSource& source, LineSink& screen, std::span<const In> vars);
void read_list(std::span<const In> vars);
inline void read_list(std::initializer_list<In> vars) { read_list(std::span<const In>(vars.begin(), vars.size())); }

// The answer to a yes/no question: the first character of the typed line,
// blank for an empty line.
char read_answer();
// True when the answer is the given letter, in upper or lower case.
bool answer_is(char letter);

// "          <Return to continue>", then one line whose content is ignored.
void pause();

// A line of text through a layout to the console.
inline void show(const Layout& layout, std::initializer_list<Out> values) {
    write_record(console_out(), layout, values);
}
inline void show(const Layout& layout, std::span<const Out> values) { write_record(console_out(), layout, values); }

}  // namespace qelt
