// A database in PHREEQC's format on random file text: read; where it reads
// without a fault, written, read again and written again, and the second
// text must be the first (and the second reading must find no fault); the
// rules of a database checked on both values, which must find the same
// faults. Nothing here is allowed to throw.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/phreeqc_checks.hpp"
#include "formats/phreeqc_database.hpp"

namespace qelt::fuzz {
namespace {

namespace ph = formats::phreeqc;

[[noreturn]] void fail(const char* why, const std::string& a, const std::string& b) {
    std::fprintf(stderr, "%s\n--- first\n%s\n--- second\n%s\n", why, a.c_str(), b.c_str());
    std::abort();
}

void run(const std::string& input) {
    const ph::ReadResult read = ph::read_database(input, "fuzz.dat");
    const std::vector<std::string> faults = ph::check_database(read.database, "fuzz.dat");
    if (!read.ok()) return;
    const std::string first = ph::write_database(read.database);
    const ph::ReadResult again = ph::read_database(first, "fuzz.dat");
    if (!again.ok()) fail(("the written database does not read: " + again.errors.front()).c_str(), first, "");
    const std::string second = ph::write_database(again.database);
    if (second != first) fail("written twice, the texts differ", first, second);
    if (!(again.database == read.database)) fail("read back, the value differs", first, second);
    if (ph::check_database(again.database, "fuzz.dat").size() != faults.size())
        fail("the checks find other faults in the database read back", first, second);
}

}  // namespace
}  // namespace qelt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qelt::fuzz::run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
