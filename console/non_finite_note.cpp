#include "console/non_finite_note.hpp"

#include "console/console.hpp"

namespace qelt {

void NonFiniteNote::tell(std::string_view where) const {
    if (non_finite_values_written() == before_) return;
    say({"   ", where, " holds values that are not finite numbers (written as asterisks)."});
}

}  // namespace qelt
