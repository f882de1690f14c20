// Values that are not finite numbers (an overflow, a division by zero) are
// written into the result files as their fields' asterisks. A table writer
// takes a note before it writes a table and tells it which table it wrote:
// when the table holds such a value, the screen says so, once for the table.
#pragma once

#include <string_view>

#include "records/records.hpp"

namespace qelt {

class NonFiniteNote {
public:
    NonFiniteNote() : before_(non_finite_values_written()) {}
    // where names the file and the table: "QELTOUT.DAT: the reaction table".
    void tell(std::string_view where) const;

private:
    long before_;
};

}  // namespace qelt
