// Data-file records written so that they read back as they were meant.
#pragma once

#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/channels.hpp"
#include "records/fixed_arrays.hpp"
#include "records/layout.hpp"
#include "records/records.hpp"

namespace qelt::formats {

// A value that a record cannot hold as it was meant; the message names the
// record and the field.
struct UnfaithfulRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes one line through layout with every number in its closest form, then
// reads the line back with the same layout, as QELT reads it: each number must
// come back exactly. The values at the positions listed in may_round (from 0)
// may come back rounded (a field too narrow for the value); each one that does
// is told in notes. Any other difference is an UnfaithfulRecord naming what.
void write_exact(LineSink& sink, const Layout& layout, std::span<const Out> values, const std::string& what,
                 std::vector<std::string>& notes, std::initializer_list<int> may_round = {});
inline void write_exact(LineSink& sink, const Layout& layout, std::initializer_list<Out> values,
                        const std::string& what, std::vector<std::string>& notes) {
    write_exact(sink, layout, std::span<const Out>(values.begin(), values.size()), what, notes);
}

// A number in a message (not in a record): as short as it reads.
std::string message_number(double value);

// A name in a message: without the blanks that pad it to 8 columns.
std::string message_name(const Name& name);

}  // namespace qelt::formats
